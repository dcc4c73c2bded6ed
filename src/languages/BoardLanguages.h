#pragma once

#include <QString>

namespace tavorin {

// What site key board_languages asks of the boards and the kiosk page: unset or "fr", the French of
// old; "fr,ar" (in either order, blanks allowed), the Arabic names and headings beside the French.
// Anything else is refused with its reason and the board stays French.
struct BoardLanguages {
    bool arabic = false;
    QString refusal; // why the site's value was not taken; empty when it was
};

BoardLanguages boardLanguages(const QString& siteValue);

} // namespace tavorin
