#include "ui/ScriptedRun.h"

#include "platform/ManualClock.h"
#include "platform/Transfers.h"
#include "ui/QtDialogs.h"
#include "ui/ScreenCapture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>

// The entry points through which a platform hands a key or a mouse button to Qt: the same path, focus,
// shortcuts and modality included, as a person's keyboard and mouse.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace tavorin {

namespace {

void say(const QString& line) {
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

QString withoutAccessKey(QString caption) {
    return caption.remove(QLatin1Char('&'));
}

// Whether a person can see the control to click it: shown, enabled and inside its window.
bool clickable(const QWidget* w) {
    if (!w->isVisible() || !w->isEnabled()) return false;
    const QPoint centre = w->mapTo(w->window(), w->rect().center());
    return w->window()->rect().contains(centre);
}

QString namesOf(const QWidget* window) {
    QStringList names;
    for (const QWidget* w : window->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) && clickable(w))
            names << w->objectName();
    return names.join(QLatin1String(", "));
}

} // namespace

ScriptedRun::ScriptedRun(const CommandLine& cl, ManualClock& clock, QtDialogs& dialogs)
    : clock_(clock), dialogs_(dialogs), dumpFile_(cl.dumpFile),
      screenshotFile_(cl.screenshotFile) {
    const ScriptedKeys keys = parseScriptedKeys(cl.keys);
    error_ = keys.error;
    std::int64_t last = 0;
    for (const ScriptedAction& a : keys.actions) {
        steps_.push_back({a.atMs, Step::Kind::Action, a, {}});
        last = std::max(last, a.atMs);
    }
    for (const TimedScreenshot& s : cl.screenshotsAt) {
        steps_.push_back({s.atMs, Step::Kind::Screenshot, {}, s.file});
        last = std::max(last, s.atMs);
    }
    const std::int64_t end = cl.afterMs.value_or(last);
    steps_.erase(std::remove_if(steps_.begin(), steps_.end(),
                                [&](const Step& s) {
                                    if (s.atMs <= end) return false;
                                    say(QStringLiteral("après la fin de la course (%1 ms), ignoré : %2")
                                            .arg(end)
                                            .arg(s.kind == Step::Kind::Action ? s.action.source : s.file));
                                    return true;
                                }),
                 steps_.end());
    // At one moment the person acts first, then the picture is taken.
    std::stable_sort(steps_.begin(), steps_.end(), [](const Step& a, const Step& b) {
        return a.atMs < b.atMs || (a.atMs == b.atMs && a.kind < b.kind);
    });
    steps_.push_back({end, Step::Kind::End, {}, {}});
    dialogs_.setOnFault([this](const QString& what) { fail(what); });
}

void ScriptedRun::setBoard(QWidget* window, BoardDump dump, BoardRender render) {
    board_ = window;
    dumpBoard_ = std::move(dump);
    renderBoard_ = std::move(render);
    // As in a run in real time, the program ends when its last window closes (a window manager's close
    // of a borderless board).
    connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] {
        if (QGuiApplication::quitOnLastWindowClosed()) programEnded(0);
    });
}

void ScriptedRun::start() {
    QTimer::singleShot(0, this, &ScriptedRun::runNextStep);
}

void ScriptedRun::advanceTo(std::int64_t ms) {
    if (ms > elapsedMs_) {
        clock_.advance(ms - elapsedMs_);
        elapsedMs_ = ms;
    }
}

// The next step is scheduled before this one acts: an action that opens a modal window runs the rest of
// the script inside that window's event loop.
void ScriptedRun::runNextStep() {
    if (finished_ || next_ >= steps_.size()) return;
    // Virtual time holds while the network answers (the board's loop goes on meanwhile): a run's steps
    // come at the same moments of the board's life however slow the server on 127.0.0.1 is.
    if (transfers::inFlight() > 0) {
        QTimer::singleShot(10, this, &ScriptedRun::runNextStep);
        return;
    }
    // What the last step set going (a window shown, activated, laid out) settles first, as it does before
    // a person's next key.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (finished_) return;
    noteFocus();
    const Step step = steps_[next_++];
    advanceTo(step.atMs);
    if (finished_) return;
    // The window on top has the focus before the person acts in it, as it has on a screen (a list that
    // closed, a window that opened); focus given to a window not yet active would arrive later, as an
    // activation rather than as the Tab or the click that gave it.
    if (step.kind == Step::Kind::Action) {
        QWidget* window = focusedWindow();
        if (window && window->isVisible() && !window->isActiveWindow()) {
            window->activateWindow();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (finished_) return;
        }
    }
    switch (step.kind) {
    case Step::Kind::End: finish(0, QStringLiteral("script")); return;
    case Step::Kind::Screenshot:
        // Taken before the next step is scheduled: drawing delivers posted events, and a step scheduled
        // already would run inside the picture.
        if (!writeScreenshot(step.file)) return finish(1, QStringLiteral("fault"));
        QTimer::singleShot(0, this, &ScriptedRun::runNextStep);
        return;
    case Step::Kind::Action: {
        lastAction_ = step.action.source;
        // An access key presses its button and lets it go a tenth of a second later (real time, Qt's own
        // timer): the person's next step waits for it, as a person's hand would.
        const bool accessKey = step.action.kind == ScriptedAction::Kind::Key && (step.action.modifiers & Qt::AltModifier);
        QTimer::singleShot(accessKey ? 150 : 0, this, &ScriptedRun::runNextStep);
        perform(step.action);
        return;
    }
    }
}

// Where the keyboard's focus went once an action has settled, for the dump: the window and its control
// (the board is "board"). A window that lost the focus to none says so with an empty name.
void ScriptedRun::noteFocus() {
    if (lastAction_.isEmpty()) return;
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* window = focus ? focus->window() : nullptr;
    const QString windowName = !window ? QString() : window == board_ ? QStringLiteral("board") : window->objectName();
    focusTrail_.append(QJsonObject{{QStringLiteral("after"), lastAction_},
                                   {QStringLiteral("at_ms"), qint64(elapsedMs_)},
                                   {QStringLiteral("window"), windowName},
                                   {QStringLiteral("focus"), focus && focus != window ? focus->objectName() : QString()}});
    lastAction_.clear();
}

QWidget* ScriptedRun::focusedWindow() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* focus = QApplication::focusWidget()) return focus->window();
    if (QWidget* active = QApplication::activeWindow()) return active;
    return board_;
}

void ScriptedRun::perform(const ScriptedAction& action) {
    QWidget* window = focusedWindow();
    if (!window || !window->isVisible()) return fail(QStringLiteral("%1 : aucune fenêtre ouverte").arg(action.source));
    switch (action.kind) {
    case ScriptedAction::Kind::Key:
        press(window->windowHandle(), action.key, action.modifiers, action.text);
        return;
    case ScriptedAction::Kind::Text:
        for (QChar c : action.text) {
            if (finished_) return;
            press(window->windowHandle(), keyOfCharacter(c), c.isUpper() ? int(Qt::ShiftModifier) : 0, QString(c));
        }
        return;
    case ScriptedAction::Kind::Click: click(action); return;
    case ScriptedAction::Kind::Close:
        // What a window manager's close button does: the window is asked to close.
        window->windowHandle()->close();
        return;
    }
}

void ScriptedRun::press(QWindow* window, int key, int modifiers, const QString& text) {
    const QPointer<QWindow> target(window);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    qt_handleKeyEvent(window, QEvent::KeyPress, key, mods, text);
    // The press may have opened a window and closed it again, or ended the program.
    if (target && !finished_) qt_handleKeyEvent(target, QEvent::KeyRelease, key, mods, text);
}

void ScriptedRun::clickAt(QWidget* target, QPoint local) {
    QWidget* top = target->window();
    const QPointer<QWindow> window(top->windowHandle());
    const QPointF at = target->mapTo(top, local);
    const QPointF global = top->mapToGlobal(at);
    // Far enough apart that no two clicks make a double click.
    timestamp_ += 1000;
    // The mouse comes to the control from somewhere else, as a hand moves it: a list just opened under
    // the mouse takes a click only once the mouse has moved.
    for (const QPointF& on : {at + QPointF(12, 12), at})
        qt_handleMouseEvent(window, on, top->mapToGlobal(on), Qt::NoButton, Qt::NoButton, QEvent::MouseMove,
                            Qt::NoModifier, int(timestamp_ - 100));
    if (!window || finished_) return;
    qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, Qt::NoModifier,
                        int(timestamp_));
    if (window && !finished_)
        qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, int(timestamp_ + 50));
}

// A control by its name, else a button by its caption, else a combo entry or a grid row by its text;
// `NAME:TEXT` names the combo box or grid whose entry is meant.
void ScriptedRun::click(const ScriptedAction& action) {
    QWidget* window = focusedWindow();
    QString wanted = action.text;
    QString owner;
    if (const qsizetype colon = wanted.indexOf(QLatin1Char(':')); colon > 0) {
        owner = wanted.left(colon);
        wanted = wanted.mid(colon + 1);
    }
    const QString where = window->objectName().isEmpty() ? window->windowTitle() : window->objectName();
    const auto ownedBy = [&owner](const QWidget* w) { return owner.isEmpty() || w->objectName() == owner; };
    QWidget* named = nullptr;
    if (owner.isEmpty()) {
        named = window->objectName() == wanted ? nullptr : window->findChild<QWidget*>(wanted);
        if (!named)
            for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
                if (withoutAccessKey(b->text()) == withoutAccessKey(wanted)) named = b;
    }
    if (named) {
        if (!clickable(named))
            return fail(QStringLiteral("%1 : %2 de la fenêtre %3 n'est pas visible ou pas actif")
                            .arg(action.source, wanted, where));
        return clickAt(named, named->rect().center());
    }
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        const int index = combo->findText(wanted);
        if (index < 0 || !ownedBy(combo) || !clickable(combo)) continue;
        // As a person does: the list opens under the mouse, then the entry is clicked in it.
        clickAt(combo, combo->rect().center());
        if (!QApplication::activePopupWidget())
            return fail(QStringLiteral("%1 : la liste de %2 ne s'ouvre pas").arg(action.source, combo->objectName()));
        QAbstractItemView* list = combo->view();
        const QModelIndex entry = list->model()->index(index, combo->modelColumn(), list->rootIndex());
        list->scrollTo(entry);
        return clickAt(list->viewport(), list->visualRect(entry).center());
    }
    for (QTableWidget* grid : window->findChildren<QTableWidget*>()) {
        const QList<QTableWidgetItem*> found = grid->findItems(wanted, Qt::MatchExactly);
        if (found.isEmpty() || !ownedBy(grid) || !clickable(grid)) continue;
        grid->scrollToItem(found.front());
        return clickAt(grid->viewport(), grid->visualItemRect(found.front()).center());
    }
    fail(QStringLiteral("%1 : rien de tel dans la fenêtre %2 (contrôles : %3)").arg(action.source, where, namesOf(window)));
}

bool ScriptedRun::writeScreenshot(const QString& file) {
    QCoreApplication::sendPostedEvents();
    const QImage image = captureScreen(renderBoard_, board_, screenshotSize());
    if (!image.save(file, "PNG")) {
        say(QStringLiteral("impossible d'écrire ") + file);
        return false;
    }
    std::fputs(QFileInfo(file).absoluteFilePath().toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return true;
}

void ScriptedRun::programEnded(int status) {
    finish(status, QStringLiteral("program"));
}

void ScriptedRun::fail(const QString& what) {
    say(QStringLiteral("échec : ") + what);
    finish(3, QStringLiteral("fault"));
}

void ScriptedRun::finish(int status, const QString& endedBy) {
    if (finished_) return;
    finished_ = true;
    status_ = status;
    if (!dumpFile_.isEmpty()) {
        QJsonObject dump = dumpBoard_ ? dumpBoard_() : QJsonObject();
        dump[QStringLiteral("windows")] = describeOpenWindows(board_);
        // How the run ended and when, and what the person could paste from the program.
        noteFocus();
        dump[QStringLiteral("run")] = QJsonObject{{QStringLiteral("at_ms"), qint64(elapsedMs_)},
                                                  {QStringLiteral("ended_by"), endedBy},
                                                  {QStringLiteral("focus"), focusTrail_}};
        if (const QClipboard* clipboard = QGuiApplication::clipboard())
            dump[QStringLiteral("clipboard")] = clipboard->text();
        QFile out(dumpFile_);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(QJsonDocument(dump).toJson(QJsonDocument::Indented)) < 0) {
            say(QStringLiteral("impossible d'écrire ") + dumpFile_);
            status_ = 1;
        }
    }
    if (!screenshotFile_.isEmpty() && !writeScreenshot(screenshotFile_)) status_ = 1;
    // Every event loop ends, the modal windows' included; nothing opens any more while they unwind.
    dialogs_.closeForGood();
    QCoreApplication::exit(status_);
}

} // namespace tavorin
