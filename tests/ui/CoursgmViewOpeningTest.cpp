// Where the dirham rate management window opens: F6 on a dirham board, modally, while the board runs
// on; and how the program's dialogs show both rate windows.
#include "boards/BoardCatalog.h"
#include "boards/BoardEngine.h"
#include "startup/StartProcedure.h"
#include "support/OfficeFixture.h"
#include "ui/CoursgmView.h"
#include "ui/CoursgtndView.h"
#include "ui/QtDialogs.h"
#include "ui/StaffWindows.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

struct BoardWithWindows {
    // The order matters: config first, then a context, then startUp, and only then the board,
    // which is given the layout for this edition and the staff windows that F6 opens.
    BoardWithWindows(Edition edition, int layout, const char* mode) : office(edition) {
        office.writeStandardConfig(layout, QLatin1String(mode));
        AppContext& ctx = office.newContext();
        startUp(ctx);
        board = std::make_unique<BoardEngine>(ctx, layoutFor(std::uint8_t(layout), edition), &windows);
    }
    QString caption(const char* name, int index = -1) const {
        // An index of -1 addresses a control that is not part of an array.
        return board->form()(QLatin1String(name), index).caption();
    }

    OfficeFixture office;
    // Declared before `board`, so it is destroyed after it: the pointer the board keeps stays
    // valid for the board's whole life.
    StaffWindows windows;
    std::unique_ptr<BoardEngine> board;
};

TEST(CoursgmOpening, F6OpensTheWindowTheBoardRunsOnAndF7ShowsTheStoredPrice) {
    for (const Edition edition : {Edition::Velmora, Edition::Quenlo}) {
        SCOPED_TRACE(editionName(edition).toStdString());
        BoardWithWindows b(edition, 1, "N");
        b.board->load();
        const QString clockBefore = b.caption("ltime1");
        QString clockDuring;
        // The callback runs while the modal is shown, inside keyDown(F6). Whatever it does happens
        // with the board still alive behind the window.
        b.office.dialogs.onModal([&](ModalWindow& modal) {
            auto& window = dynamic_cast<Coursgm&>(modal);
            EXPECT_FALSE(window.combo1Items().isEmpty()) << "loaded before it is shown";
            // Advancing the fixture clock by 3000 ms here must change the board's clock caption,
            // which shows that its timers are not stopped by the modal window.
            b.office.clock.advance(3000); // the board's timers fire while the window is open
            clockDuring = b.caption("ltime1");
            window.select(QStringLiteral("EUR"));
            window.setText(u"tac", QStringLiteral("1,234"));
            window.setText(u"tvc", QStringLiteral("1,5"));
            // save() writes the prices and ok() closes the window, so keyDown returns.
            window.save();
            window.ok();
        });
        b.board->keyDown(keys::F6);
        EXPECT_TRUE(b.office.dialogs.log().contains(QStringLiteral("modal: coursgm")));
        EXPECT_NE(clockDuring, clockBefore);
        EXPECT_NE(b.caption("ACHAT", 1), "1,234") << "the board shows new prices only after a reload";
        b.board->keyDown(keys::F7);
        EXPECT_EQ(b.caption("ACHAT", 1), "1,234");
        // "1,5" is shown back with three decimals, as "1,500".
        EXPECT_EQ(b.caption("VENTE", 1), "1,500");
    }
}

TEST(CoursgmOpening, OnlyWhereTheLayoutAllowsItAndOnlyOnDirhamBoards) {
    struct Case {
        Edition edition;
        int layout;
        const char* mode;
        bool opens;
    };
    // Checked case by case, only the cases marked true open the window: market mode M on Velmora,
    // mode N on layout 2. Mode F, mode M on Quenlo and the dinar layout 5 do not.
    const Case cases[] =
        {
            {Edition::Velmora, 1, "M", true},  {Edition::Velmora, 1, "F", false},
            {Edition::Quenlo, 1, "M", false},  {Edition::Velmora, 2, "N", true},
            {Edition::Velmora, 5, "N", false}, // the dinar board's window is its own
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.layout) + c.mode + editionName(c.edition).toStdString());
        BoardWithWindows b(c.edition, c.layout, c.mode);
        // No load() here: whether F6 opens the window rests on the edition, the layout and the
        // mode alone.
        b.board->keyDown(keys::F6);
        EXPECT_EQ(b.office.dialogs.log().contains(QStringLiteral("modal: coursgm")), c.opens);
    }
}

// The program's dialogs show each rate window with its view, modally, until "&OK".
template <class Window> class RateWindowViewOpening : public testing::Test {};
// Traits for the typed test: the window class, a layout and edition that suit it, and how its view
// is registered with the dialogs.
struct DirhamWindow {
    using Window = Coursgm;
    static constexpr int layout = 1;
    static constexpr Edition edition = Edition::Quenlo;
    static void registerView(QtDialogs& dialogs, PictureStore& pictures) {
        registerCoursgmView(dialogs, pictures);
    }
};
struct DinarWindow {
    using Window = Coursgtnd;
    static constexpr int layout = 5;
    static constexpr Edition edition = Edition::Velmora;
    static void registerView(QtDialogs& dialogs, PictureStore& pictures) {
        registerCoursgtndView(dialogs, pictures);
    }
};
using RateWindows = testing::Types<DirhamWindow, DinarWindow>;
// The typed suite runs each TYPED_TEST once for each traits struct in RateWindows.
TYPED_TEST_SUITE(RateWindowViewOpening, RateWindows);

TYPED_TEST(RateWindowViewOpening, TheProgramsDialogsShowTheViewUntilOk) {
    OfficeFixture office(TypeParam::edition);
    office.writeStandardConfig(TypeParam::layout, QStringLiteral("N"));
    AppContext& ctx = office.newContext();
    startUp(ctx);
    typename TypeParam::Window window(ctx);
    window.load();
    PictureStore pictures([&office](const QString& p) { return office.drives.resolve(p); });
    QtDialogs dialogs;
    TypeParam::registerView(dialogs, pictures);

    QString shownTitle;
    // Runs inside showModal's event loop, after the view is up. The ASSERT in the lambda can only
    // leave the lambda.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        shownTitle = modal->windowTitle();
        // Clicking Command2 closes the modal window; without it, showModal would never return.
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    });
    dialogs.showModal(window);
    EXPECT_EQ(shownTitle, "OBRAVEN - Cours de change");
    // The click reaches the window object itself, not just the widget.
    EXPECT_TRUE(window.closed());
}

} // namespace
} // namespace tavorin::test
