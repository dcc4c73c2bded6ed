#pragma once

#include "platform/Dialogs.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <deque>
#include <functional>
#include <variant>

namespace tavorin {

// Dialogs answered in advance. Each question takes the next queued answer of its kind; with none
// queued it takes the default (the default button, the default text, cancel for choosers). Everything
// shown is logged as one line, and optionally echoed to a stream ("TITLE: TEXT").
class ScriptedDialogs final : public Dialogs {
public:
    explicit ScriptedDialogs(std::FILE* echo = nullptr) : echo_(echo) {}

    void queueAnswer(Answer a) { answers_.push_back(a); }
    void queueInput(std::optional<QString> text) { inputs_.push_back(std::move(text)); }
    void queueFile(std::optional<QString> path) { files_.push_back(std::move(path)); }
    void queueColor(std::optional<Color> c) { colors_.push_back(c); }
    // What a modal window does while "shown" (a test drives its presenter here).
    void onModal(std::function<void(ModalWindow&)> action) { modalActions_.push_back(std::move(action)); }

    const QStringList& log() const { return log_; }
    const std::vector<MessageRequest>& messages() const { return messages_; }
    const QString& clipboardText() const { return clipboard_; }

    Answer message(const MessageRequest& request) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    std::optional<QString> chooseFile(const FileRequest& request) override;
    std::optional<Color> chooseColor(Color initial) override;
    void showModal(ModalWindow& window) override;
    void setClipboardText(const QString& text) override;

private:
    void record(const QString& line);

    std::FILE* echo_;
    std::deque<Answer> answers_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<std::optional<QString>> files_;
    std::deque<std::optional<Color>> colors_;
    std::deque<std::function<void(ModalWindow&)>> modalActions_;
    QStringList log_;
    std::vector<MessageRequest> messages_;
    QString clipboard_;
};

} // namespace tavorin
