/*
 * Records each box it is given and answers it without showing anything: message answers by the set
 * of buttons, input by the day given, chooseFile by the import file. Every call of these three
 * adds a line to shown_, except a file chooser when there is no import file.
 */
#include "platform/UnattendedDialogs.h"

namespace tavorin {

Answer UnattendedDialogs::message(const MessageRequest& request) {
    const QString line = request.title + QStringLiteral(": ") + request.text;
    shown_ << line;
    if (request.icon == MessageIcon::Critical || request.icon == MessageIcon::Exclamation) warnings_ << line;
    switch (request.buttons) {
    case MessageButtons::YesNo:
        return Answer::No;
    case MessageButtons::YesNoCancel:
        // Yes only with an import file, so that the file chooser asked next has a file to return.
        return importFile_.isEmpty() ? Answer::No : Answer::Yes;
    case MessageButtons::OkCancel:
    case MessageButtons::RetryCancel:
        return Answer::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return Answer::Ok;
}

std::optional<QString> UnattendedDialogs::input(const QString& prompt, const QString& title,
                                                const QString& defaultText) {
    const QString answer = day_.isEmpty() ? defaultText : day_;
    shown_ << title + QStringLiteral(": ") + prompt + answer;
    return answer;
}

std::optional<QString> UnattendedDialogs::chooseFile(const FileRequest& request) {
    if (importFile_.isEmpty()) return std::nullopt;
    shown_ << request.title + QStringLiteral(": ") + importFile_;
    return importFile_;
}

} // namespace tavorin
