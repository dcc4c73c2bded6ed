// Loading layout 1: the settings record, the rows, the title and the logo.
#include "BoardTestSupport.h"

#include "startup/SystemPaths.h"

namespace tavorin::test {
namespace {

TEST(Form19Load, FillsRowsInDisplayOrderAndAppliesTheSettingsRecord) {
    OfficeFixture office;
    SettingsRecord record;
    record.scrollMs = 2500;
    record.tableMs = 7000;
    // Distinct colour values let each check tell which setting reached which control.
    record.colorTableText = 0x0011AA22;
    record.colorHeadings = 0x00334455;
    office.writeSettings(record);
    auto board = startBoard(office);

    EXPECT_EQ(caption(*board, "DEV", 1), "EUR");
    EXPECT_EQ(caption(*board, "DESC", 1), "1 EURO");
    EXPECT_EQ(caption(*board, "ACHAT", 1), "10,820");
    EXPECT_EQ(caption(*board, "VENTE", 2), "9,430");
    // Rows are filled in display order, so EUR lands in row 1 and USD in row 2.
    EXPECT_EQ(caption(*board, "DEV", 12), "100 JPY"); // ta1 of 100 comes before the code
    EXPECT_EQ(caption(*board, "DEV", 15), "100 NOK");
    for (int row = 1; row <= 15; ++row) {
        EXPECT_NE(caption(*board, "DEV", row), "MAD");
        EXPECT_NE(caption(*board, "DEV", row), "GIP") << "the sixteenth currency is not shown";
        EXPECT_FALSE(visible(*board, "Shape1", row)) << "mode N hides the trend markers";
        // The table text colour reaches each DEV label.
        EXPECT_EQ(board->form()(QStringLiteral("DEV"), row).foreColor(), 0x0011AA22u);
        // Line1 is indexed from 0, one below the row number, so rows 1 to 15 cover Line1(0) to
        // Line1(14).
        EXPECT_EQ(board->form()(QStringLiteral("Line1"), row - 1).borderColor(), colors::White);
    }
    EXPECT_EQ(board->form()(QStringLiteral("IMG"), 1).picture(), "C:\\tavorin\\drapeaux\\EUR.jpg");
    // Index 0 is the heading row, which takes the headings colour rather than the table text
    // colour.
    EXPECT_EQ(board->form()(QStringLiteral("VENTE"), 0).foreColor(), 0x00334455u);
    EXPECT_EQ(caption(*board, "ld"), "Exchange Rates : 14/12/2026");
    EXPECT_EQ(caption(*board, "rs"), "BUREAU TEST");
    // tableMs sets Timer1 and scrollMs sets Timer2.
    EXPECT_EQ(board->form().timer(QStringLiteral("Timer1")).interval(), 7000);
    EXPECT_EQ(board->form().timer(QStringLiteral("Timer2")).interval(), 2500);
    EXPECT_EQ(caption(*board, "Label2"), record.message);
    EXPECT_TRUE(visible(*board, "Shape2"));
    EXPECT_EQ(board->form()(QStringLiteral("Shape3")).backColor(), record.colorBandBack);
    // The record left scrollCount and messageFactor unset, so 5 and 3 are the defaults the board
    // copies.
    EXPECT_EQ(board->copies().scrollCount, 5);
    EXPECT_EQ(board->copies().messageFactor, 3);
}

TEST(Form19Load, CompactBuildHasFrenchHeadingsAndNoMarkers) {
    OfficeFixture office(Edition::Quenlo);
    auto board = startBoard(office);
    EXPECT_EQ(caption(*board, "DEV", 0), "DEVISE");
    EXPECT_EQ(caption(*board, "ACHAT", 0), "ACHAT");
    EXPECT_EQ(caption(*board, "ld"), "Cours de change du 14/12/2026");
    EXPECT_EQ(caption(*board, "DEV", 12), "100 JPY");
    // Shape1 is looked up as element 1 and the other names with -1; each must be absent from the
    // compact form.
    for (const char* absent : {"Shape1", "Shape2", "lmaj", "Image1", "Image2"})
        EXPECT_EQ(board->form().find(QLatin1String(absent), absent == std::string("Shape1") ? 1 : -1), nullptr)
            << absent;
    EXPECT_EQ(board->form().findTimer(QStringLiteral("Timer7")), nullptr);
    EXPECT_FALSE(timerOn(*board, "Timer5"));
    EXPECT_EQ(board->form()(QStringLiteral("Label1")).font().name, "Verdana");
    // F7 on the compact board writes "100 " before the per-hundred codes, whatever ta1 holds.
    office.setPrices(QStringLiteral("EUR"), 11, 12);
    board->keyDown(keys::F7);
    EXPECT_EQ(caption(*board, "ACHAT", 1), "11,000");
    EXPECT_EQ(caption(*board, "DEV", 12), "100 JPY");
}

TEST(Form19Load, TenCurrenciesLeaveTheLaterRowsAsDesigned) {
    OfficeFixture office;
    {
        auto db = office.openParam();
        // With display orders above 10 deleted, rows 11 to 15 get no data and keep their designed
        // empty captions.
        db->execute(QStringLiteral("delete from cours where nombreTC > 10"));
    }
    auto board = startBoard(office);
    EXPECT_EQ(caption(*board, "DEV", 10), "BHD");
    EXPECT_EQ(caption(*board, "DEV", 11), "");
    EXPECT_EQ(caption(*board, "ACHAT", 15), "");
}

TEST(Form19Load, OnlyTheNationalCurrencyGivesNoRows) {
    OfficeFixture office;
    // The national currency is never listed, so deleting every other currency leaves all 15 rows
    // empty without marking a failure.
    office.openParam()->execute(QStringLiteral("delete from cours where devise <> 'MAD'"));
    auto board = startBoard(office);
    for (int row = 1; row <= 15; ++row) EXPECT_EQ(caption(*board, "DEV", row), "");
    EXPECT_FALSE(board->dump()[QStringLiteral("state")][QStringLiteral("failure")].toBool());
}

TEST(Form19Load, LogoSwitchAndLargeFlagFolder) {
    struct Case {
        QString logoSwitch;
        bool logoVisible;
        bool logoFromFile;
    };
    for (const Case& c : {Case{QStringLiteral("AL"), true, true}, Case{QStringLiteral("SL"), false, false},
                          Case{QStringLiteral("XX"), true, false}}) {
        OfficeFixture office;
        // A small file at the logo path lets the test tell a logo loaded from disk from the
        // designed one.
        office.root.write(QStringLiteral("tavorin/logo.bmp"), "BM");
        // The switch is the fourteenth config line: six given lines, seven blank ones, then the
        // switch.
        QStringList lines = {QStringLiteral("B"), QString(), QString(), QStringLiteral("Modele 1"),
                             QString(), QStringLiteral("N")};
        lines << QString() << QString() << QString() << QString() << QString() << QString() << QString()
              << c.logoSwitch;
        office.writeConfig(lines);
        auto board = startBoard(office);
        const Control& logo = board->form()(QStringLiteral("Image1"));
        // AL shows the file's logo, SL hides the logo, and an unknown value such as XX keeps the
        // designed logo visible.
        EXPECT_EQ(logo.visible(), c.logoVisible) << c.logoSwitch.toStdString();
        EXPECT_EQ(logo.picture() == paths::logo, c.logoFromFile) << c.logoSwitch.toStdString();
        // No large flag folder: the spotlight text takes the flag's room.
        EXPECT_EQ(board->form()(QStringLiteral("Label1")).width(), 15165);
    }
}

} // namespace
} // namespace tavorin::test
