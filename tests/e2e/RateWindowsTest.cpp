// The dirham and dinar rate windows as the staff use them: opened with F6 on the board, driven with
// Tab, typed prices, clicks, access keys, answers to the questions and paths in the file dialog, against
// a bank played on 127.0.0.1 and files on disk. Each case checks what the staff see or get.

#include "ProgramDrive.h"

#include "ratesheet/BctPageSupport.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>

namespace tavorin::test {
namespace {

const QString kSaved = QStringLiteral("Cours modifié avec succès");

// The row of a window's grid whose currency cell holds `code`.
QStringList gridRow(const RunResult& run, const QString& window, const QString& code) {
    for (const auto& row :
         run.control(window, QStringLiteral("Gri1")).value(QStringLiteral("rows")).toArray()) {
        QStringList cells;
        for (const auto& cell : row.toArray())
            cells << cell.toString();
        if (cells.contains(code)) return cells;
    }
    return {};
}

struct DirhamOffice : DemoOffice {
    explicit DirhamOffice(const Program& program) : DemoOffice(program) {
        setConfigLine(6, QStringLiteral("N"));
    }
};

// --- Tab, typing and saving ----------------------------------------------------------------------------

struct TabOrder {
    const Program* program;
    QStringList fields; // the text fields Tab reaches from the currency, in order
    QString centre;     // the central rate once Tab has left the bank's rates (compact build)
};

class RateWindowTab : public ::testing::TestWithParam<TabOrder> {};

// After each Tab a person types a digit; the field that has the focus takes it, all its text selected.
TEST_P(RateWindowTab, TabGoesThroughTheFieldsInTheirOrderAndTypedDigitsLandInEach) {
    const TabOrder& c = GetParam();
    DirhamOffice office(*c.program);
    QStringList keys{QStringLiteral("500:F6"), QStringLiteral("600:click:EUR")};
    int at = 700;
    for (int i = 0; i < c.fields.size(); ++i) {
        keys << QStringLiteral("%1:Tab").arg(at) << QStringLiteral("%1:\"%2\"").arg(at + 50).arg(i + 1);
        at += 100;
    }
    const RunResult run = office.drive(keys.join(QLatin1Char(',')), at + 100);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    for (int i = 0; i < c.fields.size(); ++i)
        EXPECT_EQ(run.text(QStringLiteral("coursgm"), c.fields[i]), QString::number(i + 1))
            << c.fields[i].toStdString();
    EXPECT_EQ(run.window(QStringLiteral("coursgm")).value(QStringLiteral("focus")).toString(),
              c.fields.last());
    // Leaving the bank's buying and selling rates by Tab recomputes the central rate: (1 + 2) / 2.
    if (!c.centre.isEmpty()) {
        EXPECT_EQ(run.text(QStringLiteral("coursgm"), QStringLiteral("ccentre")), c.centre);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothBuilds, RateWindowTab,
    ::testing::Values(TabOrder{&velmora(), {QStringLiteral("tac"), QStringLiteral("tvc")}, QString()},
                      TabOrder{&quenlo(),
                               {QStringLiteral("tabank"), QStringLiteral("tvbank"), QStringLiteral("TPR"),
                                QStringLiteral("tach"), QStringLiteral("tvent"), QStringLiteral("tauxbq"),
                                QStringLiteral("tac"), QStringLiteral("tvc"), QStringLiteral("PRIXC"),
                                QStringLiteral("coupu")},
                               QStringLiteral("1,5")}),
    [](const auto& info) { return std::string(info.param.program->name); });

class RateWindowSave : public ::testing::TestWithParam<const Program*> {};

// The road of a price: F6, the currency, the client prices typed (the point becomes the office's comma,
// letters go nowhere), saved, the window closed, F7: the board shows them.
TEST_P(RateWindowSave, TypedPricesAreSavedAndTheBoardShowsThemAfterF7) {
    DirhamOffice office(*GetParam());
    const RunResult run =
        office.drive(QStringLiteral("500:F6,600:click:EUR,700:click:tac,710:Ctrl+A,720:\"10.8x5\","
                                    "800:click:tvc,810:Ctrl+A,820:\"11.2\",900:click:Command7,"
                                    "1000:click:Command2,1100:F7"),
                     1500);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(kSaved)) << run.err.toStdString();
    EXPECT_TRUE(run.windowNames().isEmpty()) << "OK closed the window";
    EXPECT_TRUE(run.boardCaptions().contains(QStringLiteral("10,850")));
    EXPECT_TRUE(run.boardCaptions().contains(QStringLiteral("11,200")));
}

// A price typed ten times too high under the site's guard: the staff are asked, and only Yes writes it.
TEST_P(RateWindowSave, AWildPriceIsWrittenOnlyWhenTheStaffSayYes) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        DirhamOffice office(*GetParam());
        office.appendSite(QStringLiteral("max_move_percent=50"));
        const RunResult run =
            office.drive(QStringLiteral("500:F6,600:click:EUR,700:click:tac,710:Ctrl+A,"
                                        "720:\"108.2\",800:click:tvc,810:Ctrl+A,820:\"110\",900:click:"
                                        "Command7,1000:click:Command2,1100:F7"),
                         1500, {yes ? QStringLiteral("Yes") : QStringLiteral("No")});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(
            run.err.contains(QStringLiteral("EUR : 10,820 → 108,200 (+900 %). Enregistrer quand même ?")))
            << run.err.toStdString();
        EXPECT_EQ(run.err.contains(kSaved), yes) << run.err.toStdString();
        EXPECT_EQ(run.boardCaptions().contains(QStringLiteral("108,200")), yes);
        EXPECT_EQ(run.boardCaptions().contains(QStringLiteral("10,820")), !yes);
    }
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, RateWindowSave, ::testing::Values(&velmora(), &quenlo()),
                         [](const auto& info) { return std::string(info.param->name); });

// --- The bank's loading, its questions and the manual import ---------------------------------------------

const std::string kBanknotes = "\"Cours des billets de banque\"\n"
                               "\"Devise\";\"Achat\";\"Vente\"\n"
                               "\"1 EURO\";10,8123;10,9125\n"
                               "\"1 DOLLAR U.S.A.\";9,9012;10,0514\n";

struct BamOffice : DirhamOffice {
    TestHttpServer bank{R"(/export/blockcsv/.*)", "text/csv"};
    explicit BamOffice(const Program& program) : DirhamOffice(program) {
        appendSite(
            QStringLiteral("bam_url=%1\nbam_banknote_key=0123456789abcdef0123456789ABCDEF\nhttp_timeout_s=5")
                .arg(bank.url()));
    }
};

struct LoadingCase {
    const Program* program;
    QString press; // how the person reaches the loading button
};

class BamLoadingDrive : public ::testing::TestWithParam<LoadingCase> {};

TEST_P(BamLoadingDrive, TheLoadingButtonWritesTheBankRatesTheWindowShows) {
    const LoadingCase& c = GetParam();
    BamOffice office(*c.program);
    office.bank.answer(200, kBanknotes);
    // The day asked takes its proposed answer, today.
    const RunResult run = office.drive(QStringLiteral("500:F6,") + c.press, 1500, {QStringLiteral("Ok")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_EQ(office.bank.targets().size(), 1);
    EXPECT_TRUE(office.bank.targets().front().contains(
        QDate::currentDate().toString(QStringLiteral("dd%2FMM%2Fyyyy"))));
    EXPECT_TRUE(run.err.contains(QStringLiteral("Cours de la journée de"))) << run.err.toStdString();
    const QStringList eur = gridRow(run, QStringLiteral("coursgm"), QStringLiteral("EUR"));
    EXPECT_TRUE(eur.contains(QStringLiteral("10,8123"))) << eur.join(u'|').toStdString();
    EXPECT_TRUE(eur.contains(QStringLiteral("10,9125"))) << eur.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, BamLoadingDrive,
                         // The full build keeps the button below the window's edge: its access key presses it.
                         ::testing::Values(LoadingCase{&velmora(), QStringLiteral("600:Alt+C")},
                                           LoadingCase{&quenlo(), QStringLiteral("600:click:Command12")}),
                         [](const auto& info) { return std::string(info.param.program->name); });

// The full build's failed download offers the manual import: Yes opens the file dialog, whose path is
// imported; No leaves everything as it was and opens nothing.
TEST(BamLoadingDrive, AFailedDownloadOffersTheManualImportAndTheAnswerDecides) {
    for (const bool yes : {true, false}) {
        BamOffice office(velmora());
        office.bank.answer(404, "");
        const QString csv = office.file(QStringLiteral("banknotes.csv"));
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kBanknotes.c_str());
        file.close();
        const RunResult run =
            office.drive(QStringLiteral("500:F6,600:Alt+C"), 1500,
                         {QStringLiteral("Ok"), yes ? QStringLiteral("Yes") : QStringLiteral("No")}, {csv});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Erreur durant le téléchargement ou fichier inexistant")))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("importer manuellement"))) << run.err.toStdString();
        EXPECT_EQ(run.err.contains(QStringLiteral("fichier: ")), yes) << run.err.toStdString();
        EXPECT_EQ(gridRow(run, QStringLiteral("coursgm"), QStringLiteral("EUR"))
                      .contains(QStringLiteral("10,8123")),
                  yes);
    }
}

TEST(BamLoadingDrive, TheImportButtonReadsTheFileTheDialogTakes) {
    BamOffice office(quenlo());
    const QString csv = office.file(QStringLiteral("banknotes.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kBanknotes.c_str());
    file.close();
    const RunResult run = office.drive(QStringLiteral("500:F6,600:click:Command5"), 1000, {}, {csv});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(
        gridRow(run, QStringLiteral("coursgm"), QStringLiteral("USD")).contains(QStringLiteral("9,9012")));
    EXPECT_TRUE(office.bank.targets().isEmpty()) << "an import asks the bank nothing";
}

// --- What the window hands on: print, copy, board file ----------------------------------------------------

TEST(RateWindowOutputs, PrintForTheCustomerWritesAPdfWhenNoPrinterIsThere) {
    for (const Program* program : {&velmora(), &quenlo()}) {
        DirhamOffice office(*program);
        // The full build's "&Imprimer" is reached by its access key, the compact build's by a click.
        const QString press =
            program == &velmora() ? QStringLiteral("600:Alt+I") : QStringLiteral("600:click:Command3");
        const RunResult run = office.drive(QStringLiteral("500:F6,") + press, 1500, {QStringLiteral("Yes")});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Imprimer le cours pour le client ?")))
            << run.err.toStdString();
        const QStringList pdfs =
            QDir(office.file(QStringLiteral("tavorin/etats"))).entryList({QStringLiteral("*.pdf")});
        ASSERT_EQ(pdfs.size(), 1) << program->name;
        QFile pdf(office.file(QStringLiteral("tavorin/etats/") + pdfs.front()));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
    }
}

TEST(RateWindowOutputs, CopyPutsTheTableOnTheClipboard) {
    DirhamOffice office(quenlo());
    const RunResult run = office.drive(QStringLiteral("500:F6,600:click:Command13"), 1000);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QString clipboard = run.dump.value(QStringLiteral("clipboard")).toString();
    EXPECT_TRUE(clipboard.contains(QStringLiteral("EUR"))) << clipboard.toStdString();
    EXPECT_TRUE(clipboard.contains(QStringLiteral("USD"))) << clipboard.toStdString();
}

// --- The dinar window -------------------------------------------------------------------------------------

struct DinarOffice : DemoOffice {
    TestHttpServer bank{"/bct/siteprod/cours_archiv_xls1.jsp", "application/vnd.ms-excel"};
    explicit DinarOffice(const Program& program) : DemoOffice(program, 5) {
        setConfigLine(6, QStringLiteral("N"));
        setConfigLine(2, QString());
        appendSite(QStringLiteral("bct_url=%1\nhttp_timeout_s=5").arg(bank.url()));
    }
};

class DinarWindowDrive : public ::testing::TestWithParam<const Program*> {};

// F6 on the dinar board opens its window; the BCT loading writes the day's rates, "Envoyer au tableau"
// writes the board file with points, whatever the office's separator.
TEST_P(DinarWindowDrive, F6OpensItTheBctLoadingAndTheBoardFileWork) {
    DinarOffice office(*GetParam());
    office.bank.answer(200, bctPage({bctRow("EUR", "3,3456 "), bctRow("USD", "2,9876 ")}));
    const RunResult run = office.drive(QStringLiteral("500:F6,600:click:Command12,900:click:Command10"), 1500,
                                       {QStringLiteral("Ok")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_EQ(run.windowNames(), QStringList{QStringLiteral("coursgtnd")});
    EXPECT_EQ(office.bank.targets().size(), 1);
    const QStringList eur = gridRow(run, QStringLiteral("coursgtnd"), QStringLiteral("EUR"));
    EXPECT_TRUE(eur.join(u'|').contains(QStringLiteral("3,3456"))) << eur.join(u'|').toStdString();
    QFile boardFile(office.file(QStringLiteral("cours.ini")));
    ASSERT_TRUE(boardFile.open(QIODevice::ReadOnly)) << "C:\\cours.ini";
    const QString lines = QString::fromLatin1(boardFile.readAll());
    EXPECT_TRUE(lines.contains(QStringLiteral("EUR:"))) << lines.toStdString();
    EXPECT_FALSE(lines.contains(QLatin1Char(','))) << lines.toStdString();
}

TEST_P(DinarWindowDrive, TabAndTypingReachTheFieldsAndCloseEndsTheWindowOnly) {
    DinarOffice office(*GetParam());
    const RunResult typed = office.drive(QStringLiteral("500:F6,600:click:EUR,700:Tab,750:\"3.5\""), 1000);
    ASSERT_EQ(typed.status, 0) << typed.err.toStdString();
    const QString focus = typed.window(QStringLiteral("coursgtnd")).value(QStringLiteral("focus")).toString();
    EXPECT_NE(focus, QStringLiteral("Combo1")) << "Tab left the currency";
    EXPECT_EQ(typed.text(QStringLiteral("coursgtnd"), focus), QStringLiteral("3,5"));

    const RunResult closed = office.drive(QStringLiteral("500:F6,700:close"), 1000);
    EXPECT_EQ(closed.status, 0);
    EXPECT_TRUE(closed.windowNames().isEmpty());
    EXPECT_EQ(closed.endedBy(), "script") << "the board runs on";
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, DinarWindowDrive, ::testing::Values(&velmora(), &quenlo()),
                         [](const auto& info) { return std::string(info.param->name); });

} // namespace
} // namespace tavorin::test
