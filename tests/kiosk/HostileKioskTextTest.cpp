// Texts the fuzzing of the kiosk's JSON escape found not to come back from the page as they went in.
// The page is UTF-8, so each case goes through UTF-8 on its way to the JSON reader.
#include "kiosk/KioskText.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

namespace tavorin::test {
namespace {

// The text the page's JSON gives back for the escaped text, or nullopt when it is no valid JSON.
std::optional<QString> readFromPage(const QString& escaped) {
    const QByteArray page = (QStringLiteral("[\"") + escaped + QStringLiteral("\"]")).toUtf8();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(page, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) return std::nullopt;
    return doc.array().at(0).toString();
}

QString units(std::initializer_list<char16_t> codeUnits) {
    QString text;
    for (char16_t u : codeUnits)
        text += QChar(u);
    return text;
}

struct HostileText {
    const char* what;
    QString text;
    QString escaped;
};

void PrintTo(const HostileText& c, std::ostream* os) {
    *os << c.what;
}

class HostileJsonText : public ::testing::TestWithParam<HostileText> {};

TEST_P(HostileJsonText, ComesBackFromThePageAsItWent) {
    const HostileText& c = GetParam();
    const QString escaped = JsonEscape(c.text);
    EXPECT_EQ(escaped, c.escaped);
    EXPECT_EQ(readFromPage(escaped), std::optional<QString>(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    FoundByFuzzing, HostileJsonText,
    ::testing::Values(
        // Half a surrogate pair has no UTF-8 form: written raw, the page held a '?'.
        HostileText{"high half before a letter", units({u'D', 0xD83D, 0x00B1}), QStringLiteral("D\\ud83d±")},
        HostileText{"high half at the end", units({u'x', 0xD800}), QStringLiteral("x\\ud800")},
        HostileText{"low half at the start", units({0xDC00, u'x'}), QStringLiteral("\\udc00x")},
        HostileText{"halves in the wrong order", units({0xDE00, 0xD83D}), QStringLiteral("\\ude00\\ud83d")},
        // A byte order mark opening a string was dropped by the reader.
        HostileText{"byte order mark alone", units({0xFEFF}), QStringLiteral("\\ufeff")},
        HostileText{"byte order mark inside", units({u'a', 0xFEFF, u'b'}), QStringLiteral("a\\ufeffb")},
        // A whole pair is a character like any other and stays as it is.
        HostileText{"whole pair", units({u'$', 0xD83D, 0xDCB1}), units({u'$', 0xD83D, 0xDCB1})}),
    [](const ::testing::TestParamInfo<HostileText>& info) { return "case" + std::to_string(info.index); });

} // namespace
} // namespace tavorin::test
