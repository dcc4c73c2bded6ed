// The keys of layout 1: F6 by database mode and edition, F7, Esc.
#include "BoardTestSupport.h"

#include <QFile>

namespace tavorin::test {
namespace {

// Records which window a board asked for.
class RecordingWindows final : public BoardWindows {
public:
    // Both overrides only append a window name to shown and open nothing, so a test can compare
    // the exact sequence of requests with an expected list.
    void showSettings(BoardEngine&) override { shown << QStringLiteral("Form2"); }
    void showRateWindow(BoardEngine&) override { shown << QStringLiteral("coursgm"); }
    QStringList shown;
};

// The table expects lowercase n to be refused like F and L, and Quenlo to refuse M while Velmora
// opens it, so the mode letter is matched exactly and the allowed set depends on the edition.
TEST(Form19Keys, F6OpensTheRateWindowOnlyWhereThePricesAreTheOfficesOwn) {
    struct Case {
        Edition edition;
        const char* mode;
        bool opens;
    };
    const Case cases[] = {
        {Edition::Velmora, "N", true},  {Edition::Velmora, "M", true},  {Edition::Velmora, "F", false},
        {Edition::Velmora, "L", false}, {Edition::Velmora, "n", false}, {Edition::Quenlo, "N", true},
        {Edition::Quenlo, "M", false},
    };
    for (const Case& c : cases) {
        // Each case builds its own office, context and recorder, so a refusal message or a window
        // request from one mode cannot be counted in the next.
        OfficeFixture office(c.edition);
        office.writeStandardConfig(1, QLatin1String(c.mode));
        AppContext& ctx = office.newContext();
        startUp(ctx);
        RecordingWindows windows;
        // windows is declared before board, so it is destroyed after it and the board never holds
        // a dangling pointer to it.
        BoardEngine board(ctx, layoutFor(1, c.edition), &windows);
        board.keyDown(keys::F6);
        SCOPED_TRACE(c.mode);
        // The list is compared whole: a refused F6 must ask for no window at all, not merely skip
        // the rate window.
        EXPECT_EQ(windows.shown, c.opens ? QStringList{QStringLiteral("coursgm")} : QStringList{});
        // ASSERT rather than EXPECT, so messages()[0] below is never read when no message was
        // recorded.
        ASSERT_EQ(office.dialogs.messages().size(), c.opens ? 0u : 1u);
        if (!c.opens) {
            const MessageRequest& m = office.dialogs.messages()[0];
            EXPECT_EQ(m.title, "Tavorin");
            EXPECT_EQ(m.icon, MessageIcon::Critical);
            EXPECT_TRUE(m.text.startsWith(QStringLiteral("Vous êtes lié au cours d'une base de données")));
        }
        // F5 is pressed after F6 in every case, refused or not, so shown.last() checks that a
        // refusal leaves the other keys working.
        board.keyDown(keys::F5);
        EXPECT_EQ(windows.shown.last(), "Form2");
    }
}

TEST(Form19Keys, EscapeClosesTheParameterDatabaseAndEnds) {
    OfficeFixture office;
    auto board = startBoard(office);
    bool ended = false;
    board->setOnEnd([&] { ended = true; });
    board->keyDown(keys::Escape);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(board->ended());
    // The parameter database handle is cleared by Escape itself, not by the board's destruction,
    // since board is still alive here.
    EXPECT_FALSE(office.ctx().handles.param);
    office.clock.advance(60000); // no timer fires on a closed board
    // The clock caption is first written after one second of virtual time, so it is still empty
    // only if no timer ran after Escape.
    EXPECT_EQ(caption(*board, "ltime1"), "");
}

TEST(Form19Keys, DumpCarriesTheFormModelAndTheCycleState) {
    OfficeFixture office;
    auto board = startBoard(office);
    // 1500 ms is one step of the highlight walk, so the dump reports walk 1; Timer1's 5000 and the
    // scroll count of 5 come from the default settings record.
    office.clock.advance(1500);
    const QJsonObject dump = board->dump();
    EXPECT_EQ(dump[QStringLiteral("form")].toString(), "form19");
    EXPECT_EQ(dump[QStringLiteral("edition")].toString(), "Velmora");
    const QJsonObject controls = dump[QStringLiteral("controls")].toObject();
    const QJsonObject dev1 = controls[QStringLiteral("DEV(1)")].toObject();
    EXPECT_EQ(dev1[QStringLiteral("caption")].toString(), "EUR");
    EXPECT_EQ(dev1[QStringLiteral("font")].toObject()[QStringLiteral("name")].toString(), "Georgia");
    EXPECT_EQ(controls[QStringLiteral("IMG(1)")].toObject()[QStringLiteral("pictureLoaded")].toBool(), true);
    EXPECT_EQ(controls[QStringLiteral("Timer1")].toObject()[QStringLiteral("interval")].toInt(), 5000);
    EXPECT_EQ(dump[QStringLiteral("state")].toObject()[QStringLiteral("walk")].toInt(), 1);
    EXPECT_EQ(dump[QStringLiteral("state")].toObject()[QStringLiteral("scrollCount")].toInt(), 5);
}

// USD's flag belongs to row 2, so only that picture fails; row 3's flag and row 15's price still
// load, the status mark appears and one journal line is written.
TEST(Form19Keys, MissingFlagIsMarkedAndTheOtherRowsStillLoad) {
    OfficeFixture office;
    QFile::remove(office.root.file(QStringLiteral("tavorin/drapeaux/USD.jpg")));
    auto board = startBoard(office);
    EXPECT_FALSE(board->form()(QStringLiteral("IMG"), 2).pictureLoaded());
    EXPECT_TRUE(board->form()(QStringLiteral("IMG"), 3).pictureLoaded());
    EXPECT_EQ(caption(*board, "ACHAT", 15), "90,150");
    EXPECT_TRUE(visible(*board, "StatusMark"));
    EXPECT_EQ(office.journalLines().size(), 1);
}

// The board names its rows' flags before it asks about each, in the order it then asks, at its load
// and at each refresh (so that they may be checked on a second core meanwhile); a missing flag is named
// and never asked about.
TEST(Form19Keys, FlagsAreNamedAheadInTheOrderTheyAreAskedAbout) {
    OfficeFixture office;
    QFile::remove(office.root.file(QStringLiteral("tavorin/drapeaux/USD.jpg")));
    AppContext& ctx = office.newContext();
    QList<QStringList> named;
    QStringList asked;
    // Each call appends one batch, so named.size() counts how many times the board announced its
    // flags.
    ctx.picturesAhead = [&](const QStringList& locals) { named << locals; };
    // Answering true for every file lets the test record the full order of questions without the
    // board taking a missing-picture path.
    ctx.pictureReadable = [&](const QString& local) {
        asked << local;
        return true;
    };
    const StartDecision decision = startUp(ctx);
    ASSERT_EQ(decision.kind, StartDecision::Kind::Board);
    BoardEngine board(ctx, layoutFor(decision.layout, ctx.edition));
    // One load and one refresh, hence exactly two batches at 322.
    board.load();
    board.refreshBoard();
    ASSERT_EQ(named.size(), 2);
    QStringList expected;
    for (const QStringList& batch : named) {
        EXPECT_EQ(batch.size(), 15);
        EXPECT_TRUE(batch.contains(office.root.file(QStringLiteral("tavorin/drapeaux/USD.jpg"))));
        // A flag that does not exist on disk is dropped from the expected order, which is how the
        // test checks that the missing USD flag is named in its batch but never asked about.
        for (const QString& flag : batch)
            if (QFile::exists(flag)) expected << flag;
    }
    QStringList askedFlags;
    // Other pictures asked about, such as large flags or the logo, are filtered out so only the
    // small row flags are compared.
    for (const QString& local : asked)
        if (local.contains(QLatin1String("/drapeaux/")) && !local.contains(QLatin1String("/grands/")))
            askedFlags << local;
    EXPECT_EQ(askedFlags, expected);
}

} // namespace
} // namespace tavorin::test
