/*
 * Cuts text to at most limit UTF-16 units and turns control and line-separator characters into
 * spaces, keeping it on one line. It then appends how many units were dropped.
 */
#include "platform/ShortText.h"

#include <algorithm>

namespace tavorin {

QString shortText(QStringView text, qsizetype limit) {
    qsizetype kept = std::min(text.size(), std::max<qsizetype>(limit, 0));
    // Half a surrogate pair is no character.
    if (kept > 0 && kept < text.size() && text[kept - 1].isHighSurrogate()) --kept;
    QString shown = text.first(kept).toString();
    for (QChar& c : shown)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    if (kept < text.size()) shown += QStringLiteral("… (%1 caractères de plus)").arg(text.size() - kept);
    return shown;
}

} // namespace tavorin
