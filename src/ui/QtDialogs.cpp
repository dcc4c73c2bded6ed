#include "ui/QtDialogs.h"

#include "platform/ShortText.h"
#include "ui/Colors.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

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

struct BoxButton {
    QMessageBox::StandardButton qt;
    Answer answer;
};

std::vector<BoxButton> buttonsOf(MessageButtons buttons) {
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

std::optional<Answer> answerNamed(const QString& word) {
    static const struct {
        const char* name;
        Answer answer;
    } kWords[] = {{"ok", Answer::Ok}, {"cancel", Answer::Cancel}, {"yes", Answer::Yes}, {"no", Answer::No},
                  {"retry", Answer::Retry}, {"oui", Answer::Yes}, {"non", Answer::No}, {"annuler", Answer::Cancel}};
    for (const auto& w : kWords)
        if (word.trimmed().compare(QLatin1String(w.name), Qt::CaseInsensitive) == 0) return w.answer;
    return std::nullopt;
}

// Past these a text is no message: a message box grows with it beyond the screen and takes its button
// along (a one-line page of 27 KB made a box 4258 pixels high).
constexpr qsizetype kMessageBoxChars = 1500;
constexpr qsizetype kMessageBoxLines = 25;

bool needsTextBox(const MessageRequest& request) {
    return request.fileText || request.text.size() > kMessageBoxChars ||
           request.text.count(QLatin1Char('\n')) > kMessageBoxLines;
}

// A text shown as plain text, never as markup, in a box that fits the screen and scrolls: a file, a
// server's answer, a long list.
Answer showTextBox(const MessageRequest& request, QWidget* parent) {
    QDialog box(parent);
    box.setObjectName(QStringLiteral("TextBox"));
    box.setWindowTitle(request.title);
    auto* layout = new QVBoxLayout(&box);
    auto* row = new QHBoxLayout;
    const QMessageBox::Icon icon = qtIcon(request.icon);
    if (icon != QMessageBox::NoIcon) {
        auto* picture = new QLabel(&box);
        const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_MessageBoxInformation,
                                                  QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
                                                  QStyle::SP_MessageBoxQuestion};
        const QStyle::StandardPixmap pixmap = icon == QMessageBox::Information ? pixmaps[0]
                                              : icon == QMessageBox::Warning   ? pixmaps[1]
                                              : icon == QMessageBox::Critical  ? pixmaps[2]
                                                                               : pixmaps[3];
        picture->setPixmap(box.style()->standardIcon(pixmap).pixmap(32, 32));
        picture->setAlignment(Qt::AlignTop);
        row->addWidget(picture);
    }
    auto* text = new QPlainTextEdit(&box);
    text->setObjectName(QStringLiteral("TextBoxText"));
    text->setReadOnly(true);
    text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text->setPlainText(request.text);
    row->addWidget(text, 1);
    layout->addLayout(row, 1);
    auto* buttons = new QDialogButtonBox(&box);
    const auto choices = buttonsOf(request.buttons);
    Answer answer = choices.size() > 1 ? choices.back().answer : choices.front().answer; // Esc, the close box
    for (int i = 0; i < int(choices.size()); ++i) {
        QPushButton* button = buttons->addButton(QDialogButtonBox::StandardButton(int(choices[i].qt)));
        const Answer given = choices[i].answer;
        QObject::connect(button, &QPushButton::clicked, &box, [&box, &answer, given] {
            answer = given;
            box.done(QDialog::Accepted);
        });
        if (i == request.defaultButton) {
            button->setDefault(true);
            button->setFocus();
        }
    }
    layout->addWidget(buttons);
    // At most four fifths of the screen it opens on, whatever the text.
    const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QSize most(available.width() * 4 / 5, available.height() * 4 / 5);
    const QFontMetrics metrics(text->font());
    const QSize wanted(metrics.horizontalAdvance(QLatin1Char('M')) * 90, metrics.lineSpacing() * 30);
    box.setMaximumSize(most);
    box.resize(wanted.boundedTo(most));
    box.exec();
    return answer;
}

// A box's text as one line of standard error: a file shown in a box is no line of a log.
QString oneLine(const QString& text) {
    return shortText(text, 2000);
}

QString takeFront(std::deque<QString>& queue) {
    if (queue.empty()) return {};
    QString front = std::move(queue.front());
    queue.pop_front();
    return front;
}

} // namespace

void QtDialogs::setScript(const DialogScript& script) {
    scripted_ = true;
    answers_.assign(script.answers.begin(), script.answers.end());
    files_.assign(script.files.begin(), script.files.end());
    echo_ = script.echo;
}

void QtDialogs::echo(const QString& line) const {
    if (!echo_) return;
    std::fputs(line.toLocal8Bit().constData(), echo_);
    std::fputc('\n', echo_);
    std::fflush(echo_);
}

void QtDialogs::fault(const QString& what) const {
    if (onFault_) onFault_(what);
    else echo(what);
}

Answer QtDialogs::message(const MessageRequest& request) {
    if (scripted_) {
        // The box as it stands, then the answer a person gave: the next one of the script, else its default.
        const auto choices = buttonsOf(request.buttons);
        echo(request.title + QLatin1String(": ") + oneLine(request.text));
        const Answer fallback = buttonAnswer(request.buttons, request.defaultButton);
        if (answers_.empty() || choices.size() == 1) {
            // A box with one button needs no answer of the script.
            if (choices.size() == 1) return choices.front().answer;
            return fallback;
        }
        const QString word = takeFront(answers_);
        const std::optional<Answer> answer = answerNamed(word);
        for (const BoxButton& s : choices)
            if (answer && s.answer == *answer) return *answer;
        fault(QStringLiteral("la réponse « %1 » n'est pas un bouton de « %2 »").arg(word, oneLine(request.text)));
        return fallback;
    }
    echo(request.title + QLatin1String(": ") + oneLine(request.text));
    if (needsTextBox(request)) {
        const Answer answer = showTextBox(request, parent_);
        giveFocusBack();
        return answer;
    }
    QMessageBox box(qtIcon(request.icon), request.title, request.text, QMessageBox::NoButton, parent_);
    // The texts are the program's and the files', never markup: a page's "<b>" is shown as it stands.
    box.setTextFormat(Qt::PlainText);
    const auto choices = buttonsOf(request.buttons);
    for (const BoxButton& s : choices) box.addButton(s.qt);
    if (request.defaultButton >= 0 && request.defaultButton < int(choices.size()))
        box.setDefaultButton(choices[request.defaultButton].qt);
    const int clicked = box.exec();
    giveFocusBack();
    for (const BoxButton& s : choices)
        if (clicked == s.qt) return s.answer;
    // Closed with Esc or the window's close box.
    return choices.size() > 1 ? choices.back().answer : choices.front().answer;
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title, const QString& defaultText) {
    if (scripted_) {
        echo(title + QLatin1String(": ") + prompt);
        if (answers_.empty()) return defaultText;
        const QString typed = takeFront(answers_);
        const std::optional<Answer> button = answerNamed(typed);
        if (button == Answer::Ok) return defaultText;
        if (button == Answer::Cancel) return std::nullopt;
        return typed;
    }
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, title, prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok) return std::nullopt;
    return text;
}

std::optional<QString> QtDialogs::chooseFile(const FileRequest& request) {
    if (scripted_) {
        echo(QLatin1String("fichier: ") + request.title);
        const QString path = takeFront(files_);
        if (path.isEmpty()) return std::nullopt; // no path left: the person cancels
        return path;
    }
    const QString path = request.save
                             ? QFileDialog::getSaveFileName(parent_, request.title, request.initialPath, request.filter)
                             : QFileDialog::getOpenFileName(parent_, request.title, request.initialPath, request.filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<Color> QtDialogs::chooseColor(Color initial) {
    if (scripted_) {
        echo(QStringLiteral("couleur: %1").arg(initial));
        return std::nullopt;
    }
    const QColor chosen = QColorDialog::getColor(toQColor(initial), parent_);
    if (!chosen.isValid()) return std::nullopt;
    return fromQColor(chosen);
}

void QtDialogs::showModal(ModalWindow& window) {
    if (closed_) return;
    const auto it = views_.find(window.formName());
    if (it == views_.end()) {
        fault(QStringLiteral("la fenêtre %1 n'a pas de vue").arg(window.formName()));
        return;
    }
    it->second(window, parent_);
    giveFocusBack();
}

void QtDialogs::giveFocusBack() const {
    // Without a window manager nobody hands the keyboard back once a window closes: it would stay on the
    // root window, and the next key (Esc, F6) would reach the board only if the pointer were over it.
    // A box closed over a staff window leaves the focus to that window.
    if (!parent_ || !parent_->isVisible() || QApplication::activeModalWidget()) return;
    parent_->activateWindow();
    parent_->setFocus();
}

void QtDialogs::setClipboardText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace tavorin
