// The text forms the kiosk page is filled with: JSON strings and numbers, HTML text.
#include "kiosk/KioskText.h"

#include "KioskTestSupport.h"
#include "store/FieldValue.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <limits>

namespace tavorin::test {
namespace {

// What a JSON parser reads back from the escaped text, or nullopt when it is no valid JSON string.
std::optional<QString> decodeJsonString(const QString& escaped) {
    QJsonParseError error;
    // The escaped text is wrapped as the single string of an array, because QJsonDocument parses
    // only an array or an object at the top level.
    const QJsonDocument doc =
        QJsonDocument::fromJson((QStringLiteral("[\"") + escaped + QStringLiteral("\"]")).toUtf8(), &error);
    // A raw control character or a bad escape makes the parse fail. The result is then nullopt,
    // which never equals an expected decoded string.
    if (error.error != QJsonParseError::NoError || !doc.isArray()) return std::nullopt;
    return doc.array().at(0).toString();
}

struct EscapeCase {
    const char* what;
    QString text;
    QString escaped; // as written into the page
    QString decoded; // as the page reads it
};

TEST(JsonEscape, EscapesSoThatThePageReadsTheSameText) {
    const QString tab = QStringLiteral("A\tB");
    // Worked example: a\"b becomes a\\\"b. The backslash is doubled before the quote gets its own
    // backslash, since escaping the quote first would double the backslash it adds. CRLF, a lone
    // CR and a lone LF each give one \n, so \n\r gives two.
    const EscapeCase cases[] = {
        {"plain text passes", QStringLiteral("EURO"), QStringLiteral("EURO"), QStringLiteral("EURO")},
        {"backslash doubled first", QStringLiteral("a\\\"b"), QStringLiteral("a\\\\\\\"b"),
         QStringLiteral("a\\\"b")},
        {"quote and line break", QStringLiteral("DOLLAR \"US\"\r\nA"),
         QStringLiteral("DOLLAR \\\"US\\\"\\nA"), QStringLiteral("DOLLAR \"US\"\nA")},
        {"lone CR and lone LF each one break", QStringLiteral("a\rb\nc\n\rd"),
         QStringLiteral("a\\nb\\nc\\n\\nd"), QStringLiteral("a\nb\nc\n\nd")},
        {"tab", tab, QStringLiteral("A\\u0009B"), tab},
        {"other controls", QStringLiteral("x") + QChar(0x01) + QChar(0x1F) + QChar(0x0B),
         QStringLiteral("x\\u0001\\u001f\\u000b"),
         QStringLiteral("x") + QChar(0x01) + QChar(0x1F) + QChar(0x0B)},
        {"end of script", QStringLiteral("</script><b>"), QStringLiteral("\\u003c/script>\\u003cb>"),
         QStringLiteral("</script><b>")},
        {"letters beyond ASCII", QStringLiteral("FRANC CFA é € 円"), QStringLiteral("FRANC CFA é € 円"),
         QStringLiteral("FRANC CFA é € 円")},
        {"empty", QString(), QString(), QString()},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString escaped = JsonEscape(c.text);
        EXPECT_EQ(escaped, c.escaped);
        EXPECT_EQ(decodeJsonString(escaped), std::optional<QString>(c.decoded));
        EXPECT_FALSE(escaped.contains(QLatin1Char('<'))) << "nothing may close the page's script block";
    }
}

TEST(JsonEscape, EveryControlCharacterGivesValidJson) {
    // All 32 characters from 0 to 0x1F must come back from the parser, so none may be left raw.
    for (char16_t c = 0; c < 0x20; ++c) {
        const QString text = QStringLiteral("a") + QChar(c) + QStringLiteral("b");
        const auto decoded = decodeJsonString(JsonEscape(text));
        // An ASSERT stops the loop at the first character that does not parse.
        ASSERT_TRUE(decoded) << "control character " << int(c);
        // A lone CR is read back as a line feed, as every line break is.
        const QString expected = c == u'\r' ? QStringLiteral("a\nb") : text;
        EXPECT_EQ(*decoded, expected) << "control character " << int(c);
    }
}

TEST(HtmlEscape, ReplacesTheFiveCharacters) {
    // The five are &, <, >, double quote and apostrophe. Non-ASCII letters pass through unchanged.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("A & B"), QStringLiteral("A &amp; B")},
        {QStringLiteral("&lt;"), QStringLiteral("&amp;lt;")}, // the ampersand first, so nothing is undone
        {QStringLiteral("<b>\"L'Atlas\"</b>"), QStringLiteral("&lt;b&gt;&quot;L&#39;Atlas&quot;&lt;/b&gt;")},
        {QStringLiteral("Café Étoile"), QStringLiteral("Café Étoile")},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(HtmlEscape(text), expected) << text.toStdString();
}

TEST(JsonNumber, FourDecimalsWithThePointWhateverTheValue) {
    // Worked examples: a raw money of 5 prints 0.0005 and -123456 prints -12.3456, so raw units
    // are ten-thousandths. Text with spaces is read after trimming. Null, non-numeric or empty
    // text, a date, infinity and NaN all give a bare 0.
    const std::pair<FieldValue, QString> cases[] = {
        {FieldValue(), QStringLiteral("0")},
        {FieldValue(Money::fromDouble(10.5)), QStringLiteral("10.5000")},
        {FieldValue(Money::fromRaw(-123456)), QStringLiteral("-12.3456")},
        {FieldValue(Money::fromRaw(5)), QStringLiteral("0.0005")},
        {FieldValue(0.25), QStringLiteral("0.2500")},
        {FieldValue(-3), QStringLiteral("-3.0000")},
        {FieldValue(std::int64_t(1234567)), QStringLiteral("1234567.0000")},
        {FieldValue(QStringLiteral(" 11.2 ")), QStringLiteral("11.2000")},
        {FieldValue(QStringLiteral("onze")), QStringLiteral("0")},
        {FieldValue(QStringLiteral("")), QStringLiteral("0")},
        {FieldValue(QDateTime(QDate(2026, 1, 2), QTime(3, 4))), QStringLiteral("0")},
        {FieldValue(std::numeric_limits<double>::infinity()), QStringLiteral("0")},
        {FieldValue(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("0")},
    };
    for (const auto& [value, expected] : cases) {
        const QString number = JsonNumber(value);
        EXPECT_EQ(number, expected) << value.toText().toStdString();
        QJsonParseError error;
        // The number is parsed inside an array. Printing infinity or NaN as text would make this
        // check fail.
        QJsonDocument::fromJson((QStringLiteral("[") + number + QStringLiteral("]")).toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << number.toStdString();
    }
}

TEST(NzText, NullIsEmptyAndOtherValuesTheirText) {
    EXPECT_EQ(NzText(FieldValue()), QString());
    // NzText does not trim, and a number gives its decimal text.
    EXPECT_EQ(NzText(FieldValue(QStringLiteral(" eur "))), QStringLiteral(" eur "));
    EXPECT_EQ(NzText(FieldValue(42)), QStringLiteral("42"));
}

} // namespace
} // namespace tavorin::test
