#pragma once

#include "platform/Dialogs.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <deque>
#include <functional>
#include <map>

class QWidget;

namespace tavorin {

// What a run in virtual time answers in place of the person: the message boxes and the input box take
// the next answer, the file dialogs the next path; each question is written to `echo`.
struct DialogScript {
    QStringList answers;
    QStringList files;
    std::FILE* echo = stderr;
};

// The staff's dialogs as Qt widgets. Modal windows are shown by the view registered for their form
// name; a window with no view is a fault of the program, reported to `onFault`.
class QtDialogs final : public Dialogs {
public:
    using ViewFactory = std::function<void(ModalWindow&, QWidget* parent)>;
    using FaultHandler = std::function<void(const QString&)>;

    void setParent(QWidget* parent) { parent_ = parent; }
    void registerView(const QString& formName, ViewFactory factory) { views_[formName] = std::move(factory); }
    void setOnFault(FaultHandler handler) { onFault_ = std::move(handler); }

    // From now on, questions are answered by the script instead of a person.
    void setScript(const DialogScript& script);
    // Every box shown to a person is also written to `to` as TITLE: TEXT (the service's journal).
    void echoShownBoxesTo(std::FILE* to) { echo_ = to; }
    // Once a scripted run has ended, no window opens any more: what is still running unwinds.
    void closeForGood() { closed_ = true; }
    bool closed() const { return closed_; }

    Answer message(const MessageRequest& request) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> chooseFile(const FileRequest& request) override;
    std::optional<Color> chooseColor(Color initial) override;
    void showModal(ModalWindow& window) override;
    void setClipboardText(const QString& text) override;

private:
    void echo(const QString& line) const;
    void fault(const QString& what) const;
    void giveFocusBack() const;

    QWidget* parent_ = nullptr;
    std::map<QString, ViewFactory> views_;
    FaultHandler onFault_;
    bool scripted_ = false;
    bool closed_ = false;
    std::deque<QString> answers_;
    std::deque<QString> files_;
    std::FILE* echo_ = nullptr;
};

} // namespace tavorin
