// The person's input as --keys writes it: each entry read into the key, text or click it stands for,
// with the text a keyboard sends along (the Tab key's "\t" among them), and entries that cannot be
// read refused whole.
#include "ui/ScriptedKeys.h"

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

using Kind = ScriptedAction::Kind;

// One expected reading of a --keys list that holds a single entry. key and modifiers are checked
// only for Key entries; text is checked for every kind.
struct Entry {
    const char* list;
    qint64 at;
    Kind kind;
    int key;
    int modifiers;
    const char* text;
};

TEST(ScriptedKeys, EachEntryIsTheKeyTextOrClickItNames) {
    // Shift+Tab reads as Key_Backtab with Shift and a "\t" text, Alt+C and ctrl+a send no text,
    // and Shift+x carries "X". A quoted entry drops its quotes, and a click keeps everything after
    // "click:", a second colon included.
    const Entry entries[] = {
        {"3000:F6", 3000, Kind::Key, Qt::Key_F6, 0, ""},
        {"3500:Tab", 3500, Kind::Key, Qt::Key_Tab, 0, "\t"},
        {"1:Shift+Tab", 1, Kind::Key, Qt::Key_Backtab, Qt::ShiftModifier, "\t"},
        {"4000:Enter", 4000, Kind::Key, Qt::Key_Return, 0, "\r"},
        {"4100:Alt+C", 4100, Kind::Key, Qt::Key_C, Qt::AltModifier, ""},
        {"5:ctrl+a", 5, Kind::Key, Qt::Key_A, Qt::ControlModifier, ""},
        {"6:Esc", 6, Kind::Key, Qt::Key_Escape, 0, "\x1b"},
        {"7:Space", 7, Kind::Key, Qt::Key_Space, 0, " "},
        {"8:x", 8, Kind::Key, Qt::Key_X, 0, "x"},
        {"9:Shift+x", 9, Kind::Key, Qt::Key_X, Qt::ShiftModifier, "X"},
        {"3600:\"10,85\"", 3600, Kind::Text, 0, 0, "10,85"},
        {"4200:click:Command12", 4200, Kind::Click, 0, 0, "Command12"},
        {"4300:click:Combo1:EUR", 4300, Kind::Click, 0, 0, "Combo1:EUR"},
        {"4400:close", 4400, Kind::Close, 0, 0, ""},
    };
    for (const Entry& e : entries) {
        // Each list has one entry, so exactly one action and no error must come back.
        const ScriptedKeys keys = parseScriptedKeys(QString::fromUtf8(e.list));
        ASSERT_EQ(keys.error, "") << e.list;
        ASSERT_EQ(keys.actions.size(), 1u) << e.list;
        const ScriptedAction& a = keys.actions.front();
        EXPECT_EQ(a.atMs, e.at) << e.list;
        EXPECT_EQ(a.kind, e.kind) << e.list;
        if (e.kind == Kind::Key) {
            EXPECT_EQ(a.key, e.key) << e.list;
            EXPECT_EQ(a.modifiers, e.modifiers) << e.list;
        }
        EXPECT_EQ(a.text, QString::fromUtf8(e.text)) << e.list;
    }
}

TEST(ScriptedKeys, AListIsReadInTimeOrderAndABadEntryRefusesItWhole) {
    // The space after a comma is accepted, and the comma inside the quotes does not split the
    // entry.
    const ScriptedKeys keys = parseScriptedKeys(QStringLiteral("2000:F7, 1000:\"a,b\",1000:Tab"));
    ASSERT_EQ(keys.actions.size(), 3u);
    EXPECT_EQ(keys.actions[0].text, "a,b") << "a comma inside quotes is typed";
    // Both 1000 ms entries come before the 2000 ms one and keep the order they were written in, so
    // the sort is stable.
    EXPECT_EQ(keys.actions[1].key, Qt::Key_Tab) << "equal times keep their written order";
    EXPECT_EQ(keys.actions[2].key, Qt::Key_F7);

    // The refused lists: no time, a negative or non-numeric time, an unknown key or modifier,
    // empty quotes, a click with no target, a trailing comma, and two very large times. Any one of
    // them leaves no actions and sets an error.
    for (const char* bad : {"F6", "-5:F6", "x:F6", "100:F99", "100:Hyper+A", "100:\"\"", "100:click:", "100:F6,",
                            "9223372036854775807:F6", "300000000000000:Esc"}) {
        const ScriptedKeys refused = parseScriptedKeys(QString::fromUtf8(bad));
        EXPECT_TRUE(refused.actions.empty()) << bad;
        EXPECT_FALSE(refused.error.isEmpty()) << bad;
    }
    // An empty list is no error.
    EXPECT_TRUE(parseScriptedKeys(QString()).error.isEmpty());
}

TEST(ScriptedKeys, TypedCharactersComeFromTheKeysThatTypeThem) {
    // keyOfCharacter gives the key that types a character, so é maps to Key_Eacute.
    EXPECT_EQ(keyOfCharacter(QLatin1Char('1')), Qt::Key_1);
    EXPECT_EQ(keyOfCharacter(QLatin1Char(',')), Qt::Key_Comma);
    EXPECT_EQ(keyOfCharacter(QLatin1Char('.')), Qt::Key_Period);
    EXPECT_EQ(keyOfCharacter(QLatin1Char('e')), Qt::Key_E);
    EXPECT_EQ(keyOfCharacter(QChar(0x00E9)), Qt::Key_Eacute);
    // 0 is the answer for a character with no key.
    EXPECT_EQ(keyOfCharacter(QChar(0x20AC)), 0) << "no key of a Latin-1 keyboard types it";
}

} // namespace
} // namespace tavorin::test
