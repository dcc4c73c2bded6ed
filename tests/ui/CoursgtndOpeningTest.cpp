// Where the dinar rate management window opens: F6 on a dinar board in the own-rates mode, modally,
// while the board runs on. The program's dialogs show its view as they show the dirham window's
// (CoursgmViewOpeningTest).
#include "boards/BoardCatalog.h"
#include "boards/BoardEngine.h"
#include "ratesheet/Coursgtnd.h"
#include "startup/StartProcedure.h"
#include "support/OfficeFixture.h"
#include "ui/StaffWindows.h"

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

struct DinarBoardWithWindows {
    // Unlike the dirham helper, this one loads the board at once.
    DinarBoardWithWindows(Edition edition, int layout, const char* mode) : office(edition) {
        office.writeStandardConfig(layout, QLatin1String(mode));
        AppContext& ctx = office.newContext();
        startUp(ctx);
        board = std::make_unique<BoardEngine>(ctx, layoutFor(std::uint8_t(layout), edition), &windows);
        board->load();
    }

    OfficeFixture office;
    StaffWindows windows;
    std::unique_ptr<BoardEngine> board;
};

TEST(CoursgtndOpening, F6OnADinarBoardInModeNOpensTheDinarWindowLoaded) {
    for (const Edition edition : {Edition::Velmora, Edition::Quenlo}) {
        // Layouts 5 and 6 are the dinar boards under test.
        for (const int layout : {5, 6}) {
            SCOPED_TRACE(editionName(edition).toStdString() + std::to_string(layout));
            DinarBoardWithWindows b(edition, layout, "N");
            QStringList shownCodes;
            // The cast is checked, so a different modal window fails the test here instead of
            // crashing.
            b.office.dialogs.onModal([&](ModalWindow& modal) {
                auto* window = dynamic_cast<Coursgtnd*>(&modal);
                ASSERT_NE(window, nullptr);
                shownCodes = window->combo1Items();
                window->ok();
            });
            b.board->keyDown(keys::F6);
            // Exactly one log entry: F6 opened only the dinar window and nothing else.
            EXPECT_EQ(b.office.dialogs.log(), QStringList{"modal: coursgtnd"});
            EXPECT_TRUE(shownCodes.contains(QStringLiteral("EUR"))) << "loaded on the dinar file";
            // The dinar itself is not offered among the currencies.
            EXPECT_FALSE(shownCodes.contains(QStringLiteral("TND")));
        }
    }
}

TEST(CoursgtndOpening, OtherModesKeepTheRefusal) {
    for (const char* mode : {"L", "R", "F"}) {
        SCOPED_TRACE(mode);
        DinarBoardWithWindows b(Edition::Quenlo, 5, mode);
        // Only the entries added by F6 are counted, so anything logged while loading is left out.
        const qsizetype before = b.office.dialogs.log().size();
        b.board->keyDown(keys::F6);
        const QStringList shown = b.office.dialogs.log().mid(before);
        // In these modes F6 gives one message, the refusal, and opens no window.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Tavorin: Vous êtes lié au cours")))
            << shown[0].toStdString();
    }
}

} // namespace
} // namespace tavorin::test
