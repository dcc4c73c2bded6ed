// The boxes the staff read: a downloaded file is shown as plain text in a box that fits the screen and
// scrolls, whatever its length or content (a one-line page of 27 KB made a message box of 219 × 4258
// pixels on a 1280 × 800 screen, its OK button off the screen, and rendered the page's markup).
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace tavorin::test {
namespace {

// What the box looked like while it was open, then closed by its first button.
struct Seen {
    // Frame and screen are in global coordinates, and the screen is its available area, so it
    // excludes panels.
    QRect frame;
    QRect screen;
    QString kind;
    // kind is the class name of the modal widget, so it tells a QDialog from a QMessageBox.
    QString text; // as the box holds it
    bool plain = false;
    bool buttonShown = false;
};

// QtDialogs::message blocks in the box's modal loop. The zero-delay single shot runs inside that
// loop once the box is the active modal widget, records what it shows, then clicks its first
// button so that message returns and seen can be read.
Seen showAndLook(const MessageRequest& request) {
    QtDialogs dialogs;
    Seen seen;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        // A failed ASSERT only leaves the lambda, so the test fails and seen keeps its defaults.
        ASSERT_NE(box, nullptr);
        seen.frame = box->frameGeometry();
        seen.screen = box->screen()->availableGeometry();
        seen.kind = QString::fromLatin1(box->metaObject()->className());
        // A file's text sits in a QPlainTextEdit named TextBoxText, which can only hold plain
        // text. A QMessageBox counts as plain only when its text format is PlainText.
        if (auto* text = box->findChild<QPlainTextEdit*>(QStringLiteral("TextBoxText"))) {
            seen.text = text->toPlainText();
            seen.plain = true;
        } else if (auto* message = qobject_cast<QMessageBox*>(box)) {
            seen.text = message->text();
            seen.plain = message->textFormat() == Qt::PlainText;
        }
        QPushButton* button = box->findChild<QPushButton*>();
        ASSERT_NE(button, nullptr);
        // The button's rectangle in screen coordinates, from its mapped top-left corner, must lie
        // wholly inside the available screen.
        const QRect inScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        seen.buttonShown = button->isVisible() && seen.screen.contains(inScreen);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    dialogs.message(request);
    return seen;
}

struct BoxCase {
    const char* name;
    std::function<QString()> text;
    // Passed as the request's last field, it marks the text as a file's content rather than a
    // message.
    bool fileText;
    const char* kind; // the widget that shows it
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.name;
}

class TextBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(TextBox, FitsTheScreenShowsItsButtonAndTheTextAsItIs) {
    const BoxCase& c = GetParam();
    const QString text = c.text();
    // Each request carries the text, the title "Velmora", no icon and an OK button only.
    const Seen seen = showAndLook(MessageRequest{text, QStringLiteral("Velmora"), MessageIcon::None,
                                                 MessageButtons::Ok, 0, c.fileText});
    EXPECT_EQ(seen.kind, QLatin1String(c.kind));
    // The whole frame, title bar included, must fit inside the available screen.
    EXPECT_TRUE(seen.screen.contains(seen.frame))
        << seen.frame.width() << "x" << seen.frame.height() << " on " << seen.screen.width() << "x"
        << seen.screen.height();
    EXPECT_TRUE(seen.buttonShown);
    EXPECT_TRUE(seen.plain);
    // Comparing with the source string fails if the box rendered or trimmed the markup.
    EXPECT_EQ(seen.text, text) << "markup shown as written, never rendered";
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, TextBox,
    ::testing::Values(
        BoxCase{"AOneLinePageOf27Kilobytes",
                [] {
                    // Each row is 45 characters, so 600 of them plus the opening and closing tags
                    // make one line of 27041 characters with no line break.
                    return QStringLiteral("<html><body><table>") +
                           QStringLiteral("<tr><td><b>EURO</b></td><td>10,8123</td></tr>").repeated(600) +
                           QStringLiteral("</table></body></html>");
                },
                true, "QDialog"},
        BoxCase{"AnExportOfForty Rows",
                [] {
                    // Two header lines and 38 data rows make forty lines.
                    QStringList rows{QStringLiteral("\"Cours\""),
                                     QStringLiteral("\"Devise\";\"Achat\";\"Vente\"")};
                    for (int i = 0; i < 38; ++i)
                        rows << QStringLiteral("\"%1 DEVISE\";10,%1;11,%1").arg(i);
                    return rows.join(QLatin1Char('\n'));
                },
                true, "QDialog"},
        BoxCase{"AShortFileIsStillPlainText",
                [] { return QStringLiteral("<b>Cours</b>\n\"1 EURO\";10,8;10,9"); }, true, "QDialog"},
        BoxCase{"AShortMessageWithMarkup",
                [] { return QStringLiteral("Le serveur a répondu 500 <h1>Erreur</h1>"); }, false,
                "QMessageBox"},
        BoxCase{"AMessageTooLongForAMessageBox",
                [] {
                    // A message, not a file, but 200 repeated lines make it too long for a
                    // QMessageBox, so a QDialog is expected.
                    return QStringLiteral("Ces cours n'ont pas été enregistrés :\n") +
                           QStringLiteral("EUR : refusé\n").repeated(200);
                },
                false, "QDialog"}),
    [](const ::testing::TestParamInfo<BoxCase>& info) {
        // gtest test names allow only letters, digits and underscores, so the space in
        // "AnExportOfForty Rows" is dropped.
        QString name = QString::fromLatin1(info.param.name);
        name.remove(QLatin1Char(' '));
        return name.toStdString();
    });

} // namespace
} // namespace tavorin::test
