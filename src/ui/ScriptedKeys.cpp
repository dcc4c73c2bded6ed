/*
 * Turns the --keys list into scripted actions sorted by time. Each comma-separated entry is
 * MS:ACTION. The moment is read by virtualMoment, and the action is quoted text, click:NAME,
 * close, or a key chord. readKey reads a chord as modifiers joined by '+' and then one key, tried
 * first against namedKey's spellings and then with QKeySequence. keyText gives the text a key
 * carries and keyOfCharacter the key for a typed character. One unreadable entry discards the
 * whole list and sets the error.
 */
#include "ui/ScriptedKeys.h"

#include "startup/CommandLine.h"

#include <QKeySequence>
#include <QStringList>

#include <algorithm>

namespace tavorin {

namespace {

// Names a person writes that the key sequence reader spells otherwise.
int namedKey(const QString& name) {
    static const struct {
        const char* name;
        Qt::Key key;
    } kNames[] = {{"enter", Qt::Key_Return}, {"return", Qt::Key_Return}, {"esc", Qt::Key_Escape},
                  {"escape", Qt::Key_Escape}, {"del", Qt::Key_Delete}, {"delete", Qt::Key_Delete},
                  {"backspace", Qt::Key_Backspace}, {"space", Qt::Key_Space}, {"tab", Qt::Key_Tab},
                  {"backtab", Qt::Key_Backtab}};
    // Names match case-insensitively, so "ENTER" and "Enter" both give Key_Return.
    for (const auto& n : kNames)
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) return n.key;
    return 0;
}

// `Alt+C`, `Shift+Tab`, `F6`: modifiers then one key.
bool readKey(const QString& written, ScriptedAction& action) {
    QStringList parts = written.split(QLatin1Char('+'));
    QString keyName = parts.takeLast();
    // "Ctrl++" splits into ["Ctrl", "", ""]. The last two empty parts stand for the plus key
    // itself, leaving modifiers ["Ctrl"].
    if (keyName.isEmpty() && !parts.isEmpty()) { // `Ctrl++`
        parts.removeLast();
        keyName = QStringLiteral("+");
    }
    int modifiers = 0;
    for (const QString& m : parts) {
        if (m.compare(QLatin1String("alt"), Qt::CaseInsensitive) == 0) modifiers |= Qt::AltModifier;
        else if (m.compare(QLatin1String("ctrl"), Qt::CaseInsensitive) == 0) modifiers |= Qt::ControlModifier;
        else if (m.compare(QLatin1String("shift"), Qt::CaseInsensitive) == 0) modifiers |= Qt::ShiftModifier;
        else return false;
    }
    int key = namedKey(keyName);
    if (!key) {
        const QKeySequence sequence = QKeySequence::fromString(keyName, QKeySequence::PortableText);
        // The key part must read as exactly one key with no modifier of its own, such as "F6".
        if (sequence.count() != 1 || sequence[0].keyboardModifiers() != Qt::NoModifier) return false;
        key = sequence[0].key();
    }
    // Shift+Tab becomes Backtab, as a keyboard sends it, and Shift stays in the modifiers.
    if (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier)) key = Qt::Key_Backtab;
    action.kind = ScriptedAction::Kind::Key;
    action.key = key;
    action.modifiers = modifiers;
    action.text = keyText(key, modifiers);
    // The fields are filled even when the result is false, but the caller discards the action
    // then.
    return key != 0 && key != Qt::Key_unknown;
}

bool readAction(const QString& written, ScriptedAction& action) {
    // A quoted entry needs both quotes. `""` gives empty text and is rejected.
    if (written.size() >= 2 && written.startsWith(QLatin1Char('"')) && written.endsWith(QLatin1Char('"'))) {
        action.kind = ScriptedAction::Kind::Text;
        action.text = written.mid(1, written.size() - 2);
        return !action.text.isEmpty();
    }
    if (written.startsWith(QLatin1String("click:"), Qt::CaseInsensitive)) {
        action.kind = ScriptedAction::Kind::Click;
        // What follows "click:" is the control's name or text, possibly NAME:TEXT.
        action.text = written.mid(6);
        return !action.text.isEmpty();
    }
    if (written.compare(QLatin1String("close"), Qt::CaseInsensitive) == 0) {
        action.kind = ScriptedAction::Kind::Close;
        return true;
    }
    return readKey(written, action);
}

} // namespace

QString keyText(int key, int modifiers) {
    // With Ctrl, Alt or Meta held a key carries no text, so Alt+C sends none.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QStringLiteral("\t");
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Delete: return QStringLiteral("\x7f");
    default: break;
    }
    // Qt codes in this Latin-1 range equal the upper-case character. Key_C gives "c", or "C" with
    // Shift.
    if (key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis) {
        const QChar c(key);
        return QString((modifiers & Qt::ShiftModifier) ? c.toUpper() : c.toLower());
    }
    return {};
}

int keyOfCharacter(QChar c) {
    const QChar upper = c.toUpper();
    // Upper-casing makes 'a' and 'A' both give Key_A, and the caller adds Shift for capitals.
    // Characters above U+00FF give 0.
    return upper.unicode() >= 0x20 && upper.unicode() <= 0xff ? int(upper.unicode()) : 0;
}

ScriptedKeys parseScriptedKeys(const QString& list) {
    ScriptedKeys keys;
    // A blank list gives no actions and no error.
    if (list.trimmed().isEmpty()) return keys;
    const QStringList entries = splitCommaList(list);
    for (const QString& raw : entries) {
        const QString e = raw.trimmed();
        const qsizetype colon = e.indexOf(QLatin1Char(':'));
        // The first colon splits the moment from the action, so "100:click:OK" acts "click:OK". A
        // colon at the start, or no colon at all, leaves no moment and the entry is refused.
        const std::optional<qint64> at = colon > 0 ? virtualMoment(e.left(colon)) : std::nullopt;
        ScriptedAction action;
        action.source = e;
        if (!at || !readAction(e.mid(colon + 1), action)) {
            keys.error = QStringLiteral("--keys : entrée illisible « %1 » (MS:TOUCHE, MS:\"texte\", MS:click:NOM, "
                                        "MS:close ; MS de 0 à la fin de l'an 9999)")
                             .arg(e);
            // Nothing read so far is kept, so a faulty list runs no action.
            keys.actions.clear();
            return keys;
        }
        action.atMs = *at;
        keys.actions.push_back(action);
    }
    // The stable sort keeps the written order for equal moments: "0:a,0:b" still types a then b.
    std::stable_sort(keys.actions.begin(), keys.actions.end(),
                     [](const ScriptedAction& a, const ScriptedAction& b) { return a.atMs < b.atMs; });
    return keys;
}

} // namespace tavorin
