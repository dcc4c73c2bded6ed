/*
 * Answers Dialogs calls from queues filled by a test. Each call first logs one line through
 * record, then takes the front of its own queue, or a default when that queue is empty. The queues
 * are separate, so an answer queued for one kind of question is never used by another.
 */
#include "platform/ScriptedDialogs.h"

namespace tavorin {

namespace {

// The next queued answer, or the default when none is queued.
template <typename T> T takeNext(std::deque<T>& queue, T fallback) {
    // An explicitly queued std::nullopt is returned as it is. For input, that means cancel even
    // when a default text exists.
    if (!queue.empty()) {
        fallback = std::move(queue.front());
        queue.pop_front();
    }
    return fallback;
}

} // namespace

void ScriptedDialogs::record(const QString& line) {
    log_.append(line);
    if (echo_) {
        std::fputs(line.toLocal8Bit().constData(), echo_);
        std::fputc('\n', echo_);
        // The echo is flushed at each line so it appears at once.
        std::fflush(echo_);
    }
}

Answer ScriptedDialogs::message(const MessageRequest& request) {
    messages_.push_back(request);
    QString oneLine = request.text;
    // CRLF is replaced before LF, so a Windows line end becomes one space, not two.
    oneLine.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    record(request.title + QLatin1String(": ") + oneLine);
    // With nothing queued, the answer is derived by buttonAnswer from the request's buttons and
    // default button.
    if (answers_.empty()) return buttonAnswer(request.buttons, request.defaultButton);
    const Answer a = answers_.front();
    answers_.pop_front();
    return a;
}

std::optional<QString> ScriptedDialogs::input(const QString& prompt, const QString& title,
                                              const QString& defaultText) {
    record(title + QLatin1String(": ") + prompt);
    return takeNext(inputs_, std::optional<QString>(defaultText));
}

std::optional<QString> ScriptedDialogs::chooseFile(const FileRequest& request) {
    record(QLatin1String("file: ") + request.title);
    return takeNext(files_, std::optional<QString>());
}

std::optional<Color> ScriptedDialogs::chooseColor(Color initial) {
    record(QStringLiteral("colour: %1").arg(initial));
    if (colors_.empty()) return std::nullopt;
    auto a = colors_.front();
    colors_.pop_front();
    return a;
}

void ScriptedDialogs::showModal(ModalWindow& window) {
    record(QLatin1String("modal: ") + window.formName());
    // Without a queued action, the window returns at once untouched.
    if (modalActions_.empty()) return;
    auto action = std::move(modalActions_.front());
    modalActions_.pop_front();
    action(window);
}

void ScriptedDialogs::setClipboardText(const QString& text) {
    // Only the length is logged, while the full text stays readable through clipboardText.
    record(QStringLiteral("clipboard: %1 characters").arg(text.size()));
    clipboard_ = text;
}

} // namespace tavorin
