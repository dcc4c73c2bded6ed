// Texts of the rate rows written into the kiosk page's HTML: HtmlEscape leaves no character that
// could open a tag or end an attribute, only whole character references, and nothing lost.
#include "FuzzCheck.h"
#include "FuzzInput.h"

#include "kiosk/KioskText.h"

using namespace tavorin;

namespace {

const QLatin1String kReferences[][2] = {
    {QLatin1String("&amp;"), QLatin1String("&")}, {QLatin1String("&lt;"), QLatin1String("<")},
    {QLatin1String("&gt;"), QLatin1String(">")},  {QLatin1String("&quot;"), QLatin1String("\"")},
    {QLatin1String("&#39;"), QLatin1String("'")},
};

// The text a browser shows for the escaped text, or none when an '&' starts no known reference.
std::optional<QString> unescaped(const QString& html) {
    QString out;
    for (qsizetype i = 0; i < html.size();) {
        if (html[i] != QLatin1Char('&')) {
            out += html[i++];
            continue;
        }
        bool known = false;
        for (const auto& [reference, character] : kReferences) {
            if (QStringView(html).sliced(i).startsWith(reference)) {
                out += character;
                i += reference.size();
                known = true;
                break;
            }
        }
        if (!known) return std::nullopt;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzz::FuzzInput(data, size).restAsUtf16();
    const QString html = HtmlEscape(text);
    for (const char raw : {'<', '>', '"', '\''})
        FUZZ_CHECK(!html.contains(QLatin1Char(raw)));
    FUZZ_CHECK(unescaped(html) == text);
    return 0;
}
