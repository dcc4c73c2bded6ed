#include "ui/QtDialogs.h"

#include "ui/Colors.h"

#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace tavorin {

namespace {

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSpec {
    QMessageBox::StandardButton qt;
    Answer answer;
};

std::vector<ButtonSpec> buttonsOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok: return {{QMessageBox::Ok, Answer::Ok}};
    case MessageButtons::OkCancel: return {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}};
    case MessageButtons::YesNo: return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
    case MessageButtons::YesNoCancel:
        return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}, {QMessageBox::Cancel, Answer::Cancel}};
    case MessageButtons::RetryCancel:
        return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
    }
    return {{QMessageBox::Ok, Answer::Ok}};
}

} // namespace

Answer QtDialogs::message(const MessageRequest& request) {
    QMessageBox box(qtIcon(request.icon), request.title, request.text, QMessageBox::NoButton, parent_);
    const auto specs = buttonsOf(request.buttons);
    for (const ButtonSpec& s : specs) box.addButton(s.qt);
    if (request.defaultButton >= 0 && request.defaultButton < int(specs.size()))
        box.setDefaultButton(specs[request.defaultButton].qt);
    const int clicked = box.exec();
    for (const ButtonSpec& s : specs)
        if (clicked == s.qt) return s.answer;
    // Closed with Esc or the window's close box.
    return specs.size() > 1 ? specs.back().answer : specs.front().answer;
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title, const QString& defaultText) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, title, prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok) return std::nullopt;
    return text;
}

std::optional<QString> QtDialogs::chooseFile(const FileRequest& request) {
    const QString path = request.save
                             ? QFileDialog::getSaveFileName(parent_, request.title, request.initialPath, request.filter)
                             : QFileDialog::getOpenFileName(parent_, request.title, request.initialPath, request.filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<Color> QtDialogs::chooseColor(Color initial) {
    const QColor chosen = QColorDialog::getColor(toQColor(initial), parent_);
    if (!chosen.isValid()) return std::nullopt;
    return fromQColor(chosen);
}

void QtDialogs::showModal(ModalWindow& window) {
    const auto it = views_.find(window.formName());
    if (it != views_.end()) it->second(window, parent_);
}

void QtDialogs::setClipboardText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace tavorin
