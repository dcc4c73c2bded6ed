/*
 * Tests how the rate sheet's number fields filter typed keys. fieldFilter chooses, from a control
 * name, the window and the build, whether a field takes any key (None), digits only or digits and
 * one minus. filterFieldKey and filterKey then judge each key against the whole text already in
 * the field: they return the character to insert, which may differ from the key typed, or nothing
 * to drop it. typeInto replays a key sequence through filterFieldKey, so each case shows how
 * earlier keys change later decisions. The separator tests show that the point and comma keys both
 * give the office's decimal separator, and only once per field.
 */
#include "RateTestSupport.h"

#include "ratesheet/KeyFilter.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// Types `keys` one by one at the end of an empty field, as a user with the caret at the end would.
QString typeInto(FieldFilter filter, QStringView keys, QChar separator = QLatin1Char(',')) {
    // The text starts empty and grows only by kept characters, so each key is judged against what
    // was accepted before it. The appended character is the filter's answer, not the key itself,
    // which is how a point key becomes the separator.
    QString text;
    for (QChar key : keys) {
        if (const std::optional<QChar> kept = filterFieldKey(filter, key, text, separator)) text += *kept;
    }
    return text;
}

// One typing case: the control name, window and edition select the filter through fieldFilter;
// keys are typed in order and text is the field's expected content afterwards.
struct TypingCase {
    const char* control;
    SheetWindow window;
    Edition edition;
    const char16_t* keys;
    const char16_t* text;
};

void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << c.control << (c.window == SheetWindow::Dirham ? " dirham " : " dinar ")
        << editionName(c.edition).toStdString() << " typing \"" << QString::fromUtf16(c.keys).toStdString()
        << '"';
}

class KeyFilterTyping : public testing::TestWithParam<TypingCase> {};

TEST_P(KeyFilterTyping, KeepsOnlyANumber) {
    const TypingCase& c = GetParam();
    // The filter comes from the same lookup the window uses, so these cases cover the
    // control-to-filter table as well as the key rules.
    const FieldFilter filter = fieldFilter(QString::fromLatin1(c.control), c.window, c.edition);
    EXPECT_EQ(typeInto(filter, c.keys), QString::fromUtf16(c.text));
}

constexpr SheetWindow kDirham = SheetWindow::Dirham;
constexpr SheetWindow kDinar = SheetWindow::Dinar;
constexpr Edition kFull = Edition::Velmora;
constexpr Edition kCompact = Edition::Quenlo;

INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyFilterTyping,
    testing::Values(
        // the first point becomes the comma, the second is discarded
        TypingCase{"tach", kDirham, kFull, u"1.5.", u"1,5"},
        TypingCase{"tac", kDirham, kCompact, u"10.8.7.5", u"10,875"},
        // the comma itself is only entered with the point key
        TypingCase{"tvc", kDirham, kFull, u"1,5", u"1,5"}, TypingCase{"tvc", kDirham, kFull, u",.", u","},
        // letters, blanks, signs and control characters are discarded; Backspace included
        TypingCase{"tabank", kDirham, kFull, u"a1 b2+e3", u"123"},
        TypingCase{"tvbank", kDirham, kFull, u"12\b3\r\t", u"123"},
        TypingCase{"PRIXC", kDinar, kFull,
                   u"\u0663\uFF14"
                   u"7",
                   u"7"}, // Arabic-Indic and full-width digits
        TypingCase{"tac", kDirham, kFull, u"-5", u"5"},
        // minus: one only, anywhere in the text, and only in the full build's dirham window
        TypingCase{"tvent", kDirham, kFull, u"--", u"-"},
        TypingCase{"tvent", kDirham, kFull, u"1.5-", u"1,5-"},
        TypingCase{"tauxbq", kDirham, kFull, u"-1-.5.", u"-1,5"},
        TypingCase{"tvent", kDirham, kCompact, u"--1", u"1"},
        TypingCase{"tauxbq", kDirham, kCompact, u"-2", u"2"}, TypingCase{"tvent", kDinar, kFull, u"-2", u"2"},
        TypingCase{"tvent", kDinar, kCompact, u"-2", u"2"},
        TypingCase{"tach", kDirham, kFull, u"-1",
                   u"1"}, // the buying margin has no minus even in the full build
        // the dinar window's rank field; the last-banknote field takes any key
        TypingCase{"Text1", kDinar, kFull, u"1a2.", u"12,"},
        TypingCase{"coupu", kDirham, kFull, u"a-1.5,", u"a-1.5,"},
        TypingCase{"coupu", kDinar, kCompact, u"x", u"x"}));

// The expected filter for one control in each window and build; the dinar window has a single
// column because its answer does not depend on the build.
struct FilterCase {
    const char* control;
    FieldFilter dirhamFull;
    FieldFilter dirhamCompact;
    FieldFilter dinar; // both builds
};

void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.control;
}

class FieldFilterTable : public testing::TestWithParam<FilterCase> {};

// Each control is asked about in all four window and build pairs, so a control that is missing
// from one window's table shows up as a mismatch.
TEST_P(FieldFilterTable, FollowsWindowAndBuild) {
    const FilterCase& c = GetParam();
    const QString control = QString::fromLatin1(c.control);
    EXPECT_EQ(fieldFilter(control, kDirham, kFull), c.dirhamFull);
    EXPECT_EQ(fieldFilter(control, kDirham, kCompact), c.dirhamCompact);
    EXPECT_EQ(fieldFilter(control, kDinar, kFull), c.dinar);
    EXPECT_EQ(fieldFilter(control, kDinar, kCompact), c.dinar);
}

constexpr FieldFilter kNone = FieldFilter::None;
constexpr FieldFilter kDigits = FieldFilter::Digits;
constexpr FieldFilter kMinus = FieldFilter::DigitsAndMinus;

INSTANTIATE_TEST_SUITE_P(
    Table, FieldFilterTable,
    testing::Values(
        FilterCase{"tac", kDigits, kDigits, kDigits}, FilterCase{"tvc", kDigits, kDigits, kDigits},
        FilterCase{"tabank", kDigits, kDigits, kDigits}, FilterCase{"tvbank", kDigits, kDigits, kDigits},
        FilterCase{"tach", kDigits, kDigits, kDigits}, FilterCase{"PRIXC", kDigits, kDigits, kDigits},
        FilterCase{"TPR", kDigits, kDigits, kDigits}, FilterCase{"tres", kDigits, kDigits, kDigits},
        FilterCase{"tvent", kMinus, kDigits, kDigits}, FilterCase{"tauxbq", kMinus, kDigits, kDigits},
        FilterCase{"Text1", kNone, kNone, kDigits}, FilterCase{"coupu", kNone, kNone, kNone},
        FilterCase{"Combo1", kNone, kNone, kNone}, FilterCase{"ccentre", kNone, kNone, kNone}));

// A single key decision: the key, the text already in the field, whether minus is allowed, and the
// character expected to be inserted, or nullopt when the key must be dropped.
struct KeyCase {
    char16_t key;
    const char16_t* text;
    bool allowMinus;
    std::optional<char16_t> inserted;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << "key " << int(c.key) << " into \"" << QString::fromUtf16(c.text).toStdString() << '"'
        << (c.allowMinus ? " with minus" : "");
}

class FilterKey : public testing::TestWithParam<KeyCase> {};

// filterKey is given no caret position, so the decision rests only on what the text contains. A
// minus into "1,5" is accepted, while a minus into "1-5" is refused because that text already
// holds one.
TEST_P(FilterKey, DecidesOnTheWholeTextNotTheCaret) {
    const KeyCase& c = GetParam();
    const std::optional<QChar> got = filterKey(QChar(c.key), QString::fromUtf16(c.text), c.allowMinus);
    ASSERT_EQ(got.has_value(), c.inserted.has_value());
    if (got) {
        EXPECT_EQ(*got, QChar(*c.inserted));
    }
}

// The point and comma keys both become ',' as long as the text has no separator yet; Backspace,
// DEL, letters and '+' are always refused.
INSTANTIATE_TEST_SUITE_P(
    Table, FilterKey,
    testing::Values(KeyCase{u'.', u"12", false, u','}, KeyCase{u'.', u"", false, u','},
                    KeyCase{u'.', u"1,2", false, std::nullopt}, KeyCase{u'.', u",", true, std::nullopt},
                    KeyCase{u'-', u"1,5", true, u'-'}, KeyCase{u'-', u"1-5", true, std::nullopt},
                    KeyCase{u'-', u"", false, std::nullopt}, KeyCase{u'0', u"1,5-", true, u'0'},
                    KeyCase{u'9', u"", false, u'9'}, KeyCase{u',', u"", false, u','},
                    KeyCase{u',', u"10", false, u','}, KeyCase{u',', u"10,8", false, std::nullopt},
                    KeyCase{u'\b', u"12", false, std::nullopt}, KeyCase{u'\x7f', u"12", true, std::nullopt},
                    KeyCase{u'e', u"1", false, std::nullopt}, KeyCase{u'+', u"1", true, std::nullopt}));

TEST(FilterKeySeparator, TheCommaKeyIsTheDecimalCommaNotDropped) {
    // "10,85" typed with the comma key once became 1085.
    EXPECT_EQ(typeInto(FieldFilter::Digits, u"10,85"), QStringLiteral("10,85"));
    // The second comma is dropped just as a second point would be, so "10,8,5" ends up as "10,85".
    EXPECT_EQ(typeInto(FieldFilter::Digits, u"10,8,5"), QStringLiteral("10,85"));
    // With '.' as the office separator, the comma key yields '.', so the same keystrokes give
    // "10.85".
    EXPECT_EQ(typeInto(FieldFilter::Digits, u"10,85", QLatin1Char('.')), QStringLiteral("10.85"));
}

// With '.' as the separator the point key gives '.', and a second point or a second minus is still
// refused: "-1.5.-" keeps only "-1.5".
TEST(FilterKeySeparator, ThePointKeyGivesTheOfficeSeparator) {
    EXPECT_EQ(typeInto(FieldFilter::Digits, u"1.5.", QLatin1Char('.')), QStringLiteral("1.5"));
    EXPECT_EQ(typeInto(FieldFilter::DigitsAndMinus, u"-1.5.-", QLatin1Char('.')), QStringLiteral("-1.5"));
}

} // namespace
} // namespace tavorin
