#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace tavorin {

// One thing a person does at a moment of a run in virtual time.
struct ScriptedAction {
    enum class Kind {
        Key,   // a key, with its modifiers: `F6`, `Tab`, `Alt+C`
        Text,  // characters typed one by one: `"10,85"`
        Click, // a click on a control of the focused window, by name or by text: `click:Command12`
        Close, // the window manager's close of the focused window: `close`
    };
    std::int64_t atMs = 0;
    Kind kind = Kind::Key;
    int key = 0;       // Qt::Key
    int modifiers = 0; // Qt::KeyboardModifiers
    QString text;      // the key's text, the typed characters, or the control clicked
    QString source;    // as written, for messages
};

struct ScriptedKeys {
    std::vector<ScriptedAction> actions; // in time order (stable for equal times)
    QString error;                       // what could not be read, naming the entry
};

// Reads `--keys`: entries `MS:ACTION` separated by commas, a comma inside double quotes belonging
// to the typed text.
ScriptedKeys parseScriptedKeys(const QString& list);

// The text a key sends with it, as a keyboard gives it (Tab "\t", Enter "\r", a letter in lower case
// without Shift); empty when a modifier other than Shift is held.
QString keyText(int key, int modifiers);

// The key that types a character (`1` -> Qt::Key_1, `,` -> Qt::Key_Comma), 0 when none does.
int keyOfCharacter(QChar c);

} // namespace tavorin
