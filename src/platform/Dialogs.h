#pragma once

#include "platform/Form.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavorin {

enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

struct MessageRequest {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    int defaultButton = 0; // 0 = first button
    // The text of a file, shown as it is: plain text in a box that fits the screen and scrolls.
    bool fileText = false;
};

// The first button of a set, counting from 0; what a default answer resolves to.
Answer buttonAnswer(MessageButtons buttons, int position);

struct FileRequest {
    QString title;
    QString filter;      // "Images (*.jpg *.bmp)"
    QString initialPath; // a system path
    bool save = false;
};

// A window that the system shows modally (the settings dialog, the rate management windows): a
// presenter that a view binds to. Its name selects the view.
class ModalWindow {
public:
    virtual ~ModalWindow() = default;
    virtual QString formName() const = 0;
};

// Everything the system asks of the staff goes through here: message boxes, the input box, the file
// and colour choosers, modal windows and the clipboard. Qt widgets in the program; scripted answers in
// tests and in virtual-time runs.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer message(const MessageRequest& request) = 0;
    // nullopt when cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& defaultText) = 0;
    virtual std::optional<QString> chooseFile(const FileRequest& request) = 0;
    virtual std::optional<Color> chooseColor(Color initial) = 0;
    virtual void showModal(ModalWindow& window) = 0;
    // Clears the clipboard and puts one text on it.
    virtual void setClipboardText(const QString& text) = 0;
    // Whether a person answers (or, in a test, stands for one); questions that only a person may answer
    // yes to, such as a price move the guard holds, are not asked otherwise.
    virtual bool hasPerson() const { return true; }

    Answer message(const QString& text, const QString& title, MessageIcon icon,
                   MessageButtons buttons = MessageButtons::Ok) {
        return message(MessageRequest{text, title, icon, buttons, 0});
    }
};

} // namespace tavorin
