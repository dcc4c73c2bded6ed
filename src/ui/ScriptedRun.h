#pragma once

#include "startup/CommandLine.h"
#include "ui/ScriptedKeys.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QWidget;
class QWindow;

namespace tavorin {

class ManualClock;
class QtDialogs;

// A run of the program in virtual time with a person's input from the command line: keys, typed text,
// clicks and closes go, at their moment, to whatever window has the focus through the same Qt events as
// a keyboard's and a mouse's, so key filters, focus, shortcuts and modal windows all take part. Each
// step runs from the event loop that is running, the modal windows' own included; the clock of the
// board advances to each step's moment before it. At the end (the time of --after, else the last
// step) the screen and the form are written and every event loop ends.
class ScriptedRun : public QObject {
public:
    using BoardDump = std::function<QJsonObject()>;
    using BoardRender = std::function<QImage(QSize)>;

    ScriptedRun(const CommandLine& cl, ManualClock& clock, QtDialogs& dialogs);

    // What --keys could not read; the run must not start then.
    QString error() const { return error_; }

    // The board once it is on the screen: its form goes to the dump, its picture under the windows.
    void setBoard(QWidget* window, BoardDump dump, BoardRender render);
    // Steps begin in the next event loop to run, whichever it is.
    void start();
    // The program ends by itself (Esc, a window's close): the outputs are written as they stand.
    void programEnded(int status);
    // A fault of the script or of the program's wiring: named, and the run ends with status 3.
    void fail(const QString& what);

    bool finished() const { return finished_; }
    int status() const { return status_; }

private:
    struct Step {
        std::int64_t atMs;
        enum class Kind { Action, Screenshot, End } kind;
        ScriptedAction action;
        QString file;
    };

    void runNextStep();
    void advanceTo(std::int64_t ms);
    void perform(const ScriptedAction& action);
    void press(QWindow* window, int key, int modifiers, const QString& text);
    void click(const ScriptedAction& action);
    void clickAt(QWidget* target, QPoint local);
    QWidget* focusedWindow() const;
    void noteFocus();
    bool writeScreenshot(const QString& file);
    void finish(int status, const QString& endedBy);

    ManualClock& clock_;
    QtDialogs& dialogs_;
    BoardDump dumpBoard_;
    BoardRender renderBoard_;
    QString dumpFile_;
    QString screenshotFile_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::int64_t elapsedMs_ = 0;
    QWidget* board_ = nullptr;
    QString error_;
    bool finished_ = false;
    int status_ = 0;
    ulong timestamp_ = 0;
    QString lastAction_;   // the action whose settled focus is not yet noted
    QJsonArray focusTrail_; // where the focus was after each action
};

} // namespace tavorin
