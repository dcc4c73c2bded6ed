#include "kiosk/KioskText.h"

#include "store/FieldValue.h"

#include <cmath>

namespace tavorin {

QString JsonNumber(const FieldValue& value) {
    // Money is exact: write its ten-thousandths as they are rather than through a double.
    if (value.isMoney()) return std::get<Money>(value.variant()).format(4, QLatin1Char('.'));
    const std::optional<double> number = value.toDouble();
    // JSON has no infinity and no NaN.
    if (!number || !std::isfinite(*number)) return QStringLiteral("0");
    return QString::number(*number, 'f', 4);
}

QString NzText(const FieldValue& value) {
    return value.toText();
}

namespace {

// Characters a JSON reader may not give back when they stand raw in the page: half a surrogate pair
// has no UTF-8 form (the page would hold a '?'), and a byte order mark at the start of a string is
// dropped by readers that take it for the mark of the text.
bool needsEscape(const QString& text, qsizetype i) {
    const QChar c = text[i];
    if (c.unicode() == 0xFEFF) return true;
    if (c.isHighSurrogate()) return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate()) return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

} // namespace

QString JsonEscape(const QString& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    QString out;
    out.reserve(text.size() + text.size() / 8 + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\r':
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i; // CR LF is one break
            out += QLatin1String("\\n");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'<': // "</script>" must not end the page's script block
            out += QLatin1String("\\u003c");
            break;
        default:
            if (c < 0x20 || needsEscape(text, i)) { // JSON allows no raw control character
                out += QLatin1String("\\u");
                for (int shift = 12; shift >= 0; shift -= 4)
                    out += QLatin1Char(kHex[(c >> shift) & 0xF]);
            } else {
                out += QChar(c);
            }
        }
    }
    return out;
}

QString HtmlEscape(const QString& text) {
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += ch;
        }
    }
    return out;
}

} // namespace tavorin
