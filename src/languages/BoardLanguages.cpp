/*
 * Turns the site's board_languages value into a BoardLanguages: French alone, French with Arabic,
 * or a refusal that keeps the board French.
 */
#include "languages/BoardLanguages.h"

#include "languages/Language.h"

#include <QStringList>

namespace tavorin {

BoardLanguages boardLanguages(const QString& siteValue) {
    const QString value = siteValue.trimmed().toLower();
    if (value.isEmpty() || value == language::french) return {};
    QStringList words = value.split(QLatin1Char(','));
    for (QString& w : words) w = w.trimmed();
    // Sorting drops the order: " AR , fr" becomes {ar, fr}, which matches the next check. A
    // repeated code such as "fr,fr,ar" is refused.
    words.sort();
    if (words == QStringList{language::arabic, language::french}) return {true, {}};
    return {false, QStringLiteral("board_languages=%1 refusé : seuls « fr » et « fr,ar » sont possibles ; "
                                  "le tableau reste en français")
                       .arg(siteValue.trimmed())};
}

} // namespace tavorin
