#pragma once

#include <QString>
#include <QStringView>

namespace tavorin {

// What a text from outside the program (a server's reason phrase, a row of a downloaded file, a cell
// of a page) may take of a message box or a journal line.
constexpr qsizetype kShortTextLength = 160;

// The text as the staff and the journal are shown it: line breaks and other control characters as
// blanks, at most `limit` characters, the rest counted ("… (99950 caractères de plus)"). A hundred
// kilobytes from a server are no message and no journal line.
QString shortText(QStringView text, qsizetype limit = kShortTextLength);

} // namespace tavorin
