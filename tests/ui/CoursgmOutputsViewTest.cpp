// The output buttons of the dirham rate window on screen, and the grid on the real (offscreen)
// clipboard.
#include "ratesheet/OutputPaths.h"
#include "ratesheet/OutputsTestSupport.h"
#include "startup/ReportFiles.h"
#include "ui/CoursgmView.h"
#include "ui/QtDialogs.h"
#include "ui/ReportPreview.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

// Closes the next modal window as soon as it shows, after `look` has seen it.
void closeNextModal(std::function<void(QWidget*)> look) {
    // A zero-delay single shot runs only once the event loop turns, which is inside the modal
    // window's own loop after it has opened. `look` is called even when no modal is active, so it
    // must accept null, and only a real window is closed.
    QTimer::singleShot(0, [look = std::move(look)] {
        QWidget* shown = QApplication::activeModalWidget();
        look(shown);
        if (shown) shown->close();
    });
}

struct ShownWindow {
    // Without dialogs, the window runs on the OutputOffice's own context. With them, a fresh
    // AppContext is built on the same drives and clock but sends its modals and messages through
    // the given dialogs. startUp must run on it before the window is made.
    explicit ShownWindow(Dialogs* dialogs = nullptr) : o(Edition::Quenlo) {
        if (dialogs) {
            ctx = std::make_unique<AppContext>(Edition::Quenlo, o.office.drives, SiteSettings(),
                                               o.office.clock, o.office.clock, *dialogs);
            startUp(*ctx);
        }
        // The window is built in the constructor, but its data comes only from load() in show(),
        // so a test can change the office between the two.
        window = std::make_unique<Coursgm>(context(), CoursgmView::canShowPicture);
    }
    // Chooses the context built from the given dialogs when there is one, otherwise the
    // OutputOffice's own.
    AppContext& context() { return ctx ? *ctx : o.ctx(); }
    void show() {
        // The view is made only after load(), so it starts from the loaded currencies and grid.
        window->load();
        view = std::make_unique<CoursgmView>(*window, pictures);
        view->show();
    }
    void click(const char* button) {
        auto* b = view->findChild<QPushButton*>(QLatin1String(button));
        // Inside this void helper, ASSERT returns only from click(): the test is marked failed but
        // goes on with the next line.
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }

    OutputOffice o;
    std::unique_ptr<AppContext> ctx;
    // Declared after `o`, so the drives it resolves through already exist. Stored Windows paths
    // such as C:\tavorin\... become files under the fixture's drives.
    PictureStore pictures{[this](const QString& p) { return o.office.drives.resolve(p); }};
    std::unique_ptr<Coursgm> window;
    std::unique_ptr<CoursgmView> view;
};

TEST(CoursgmOutputsView, TheButtonsWriteTheRateFileCopyTheGridAndPreviewThePrint) {
    ShownWindow s;
    // Two currencies, so the rate file has two lines and the copied grid has a header line plus
    // two rows.
    s.o.keepOnly({{"EUR", "10,699", "11,025"}, {"USD", "9,855", "10,105"}});
    SetupReport installed;
    installReportFiles(s.o.office.drives, installed);
    s.show();

    s.click("Command10"); // hidden in the compact build, whose loadings write the file themselves
    // Each line is code:buy:sell, with the decimal comma written as a dot and a CRLF ending:
    // "10,699" becomes "10.699".
    EXPECT_EQ(s.o.bytesOf(QStringLiteral("C:\\tavorin\\cours.txt")),
              "EUR:10.699:11.025\r\nUSD:9.855:10.105\r\n");

    s.click("Command13");
    EXPECT_TRUE(s.o.office.dialogs.clipboardText().startsWith(QStringLiteral("Devise\tAchat Client\t")));
    // Three line breaks: one for the header and one for each of the two rows.
    EXPECT_EQ(s.o.office.dialogs.clipboardText().count(QStringLiteral("\r\n")), 3);

    // The No is waiting in the fixture's dialogs for the print path to take. The preview is a real
    // modal window, which closeNextModal closes after reading its title.
    s.o.office.dialogs.queueAnswer(Answer::No);
    QString caption;
    closeNextModal([&](QWidget* shown) {
        if (auto* preview = dynamic_cast<ReportPreview*>(shown)) caption = preview->windowTitle();
    });
    s.click("Command3");
    EXPECT_EQ(caption, QStringLiteral("OBRAVEN / Visualisation de l'état/ cours de change"));
}

// With the program's own dialogs the grid reaches the system's clipboard, and the staff are told.
TEST(CoursgmOutputsView, AGridOfHeadersOnlyReachesTheClipboardAsOneLine) {
    QtDialogs dialogs;
    // Real dialogs: the message box is a real modal window and the copy goes to the system
    // clipboard, not to the fixture.
    ShownWindow s(&dialogs);
    s.o.keepOnly({});
    s.show();
    ASSERT_TRUE(s.window->gridRows().empty());
    // Seeding the clipboard shows that the copy replaced what was there before.
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    QString told;
    closeNextModal([&](QWidget* shown) {
        if (auto* box = qobject_cast<QMessageBox*>(shown)) told = box->text();
    });
    s.click("Command13");
    EXPECT_EQ(told,
              QStringLiteral("Le tableau a été copié, vous pouvez le coller ailleurs pour exploitation."));
    // With no rows, only the header line is copied; it still ends in a tab before the CRLF.
    EXPECT_EQ(
        QGuiApplication::clipboard()->text(),
        QStringLiteral("Devise\tAchat Client\tVente Client\tAchat Bank\tVente Bank\tCours cession\tAchat "
                       "Intérmédiaire\tVente intermédiaire\tPrix de revient\tRéserve\t\r\n"));
}

} // namespace
} // namespace tavorin::test
