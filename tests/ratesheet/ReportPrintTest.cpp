// "&Imprimer" of the rate windows: the question, the report file of each way, and what a failure
// leaves unchanged.
#include "OutputsTestSupport.h"

#include "platform/ScriptedReportOutput.h"
#include "ratesheet/OutputPaths.h"
#include "ratesheet/RatePrint.h"
#include "startup/OfficeSetup.h"
#include "startup/ReportFiles.h"

#include <functional>

namespace tavorin::test {
namespace {

using Way = ScriptedReportOutput::Shown::Way;

// An office with the shipped report files installed and two currencies to print.
struct PrintOffice : OutputOffice {
    // Installs the report files into the office's drives before anything prints, so both layouts
    // are found. An install error fails the test at once. Only EUR and SEK are then kept, with
    // client prices to print.
    explicit PrintOffice(Edition edition, SheetWindow window = SheetWindow::Dirham)
        : OutputOffice(edition, window) {
        SetupReport installed;
        installReportFiles(office.drives, installed);
        EXPECT_TRUE(installed.error.isEmpty()) << installed.error.toStdString();
        keepOnly({{"EUR", "10,699", "11,025"}, {"SEK", "97,4", "100,2"}});
    }
    // Passes the scripted output to printRates. Whatever the print hands over is recorded in
    // output.shown(), and its outcome can be set beforehand with queueOutcome.
    void print() { printRates(ctx(), window, output); }
    const QStringList& log() const { return office.dialogs.log(); }

    ScriptedReportOutput output;
};

// One way of printing: the window, the way and caption the output should get, and the PDF path it
// is written to.
struct WayCase {
    const char* name;
    SheetWindow window;
    std::optional<Answer> answer; // to the question, when asked
    Way way;
    QString caption;
    const char* columnHeading; // one that only its report file has
    QString pdf;
};

// Names each parameter in failure output by its case name alone.
void PrintTo(const WayCase& c, std::ostream* os) {
    *os << c.name;
}

class PrintWay : public testing::TestWithParam<WayCase> {};

TEST_P(PrintWay, FillsTheReportAndHandsItOver) {
    const WayCase& c = GetParam();
    // Each case gets a new office. The answer is queued before printing, so a window that asks the
    // question takes it from the queue.
    PrintOffice o(Edition::Velmora, c.window);
    if (c.answer) o.office.dialogs.queueAnswer(*c.answer);
    o.print();

    if (c.answer) {
        // The question is the first message. ASSERT stops the test here rather than read from an
        // empty list.
        ASSERT_FALSE(o.office.dialogs.messages().empty());
        const MessageRequest& question = o.office.dialogs.messages()[0];
        EXPECT_EQ(question.text, QStringLiteral("Imprimer le cours pour le client ?"));
        EXPECT_EQ(question.title, QStringLiteral("Cours de change"));
        EXPECT_EQ(question.icon, MessageIcon::Exclamation);
        EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    }
    // On a successful print the only message is the question: one when asked, none for a window
    // that prints without asking. The dialog log shows whatever else was said.
    EXPECT_EQ(o.office.dialogs.messages().size(), c.answer ? 1u : 0u)
        << o.log().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(o.output.shown().size(), 1u);
    const ScriptedReportOutput::Shown& shown = o.output.shown()[0];
    EXPECT_EQ(shown.way, c.way);
    EXPECT_EQ(shown.caption, c.caption);
    // The expected PDF path is given in system form and resolved to the office's local drives
    // before comparing.
    EXPECT_EQ(shown.job.pdfLocalPath, o.local(c.pdf));
    const QString& html = shown.job.html;
    EXPECT_TRUE(html.contains(QLatin1String(c.columnHeading))) << html.toStdString();
    EXPECT_TRUE(html.contains(QLatin1String("BUREAU TEST"))) << "the office's name";
    EXPECT_TRUE(html.contains(QLatin1String("14/12/2026"))) << "the day of the print";
    // Labels follow the window. The dirham sheet quotes SEK per 100 and EUR bare, while the dinar
    // sheet shows 10 SEK and 1 EUR. Amounts appear with three decimals, so 97,4 prints as 97,400.
    const QString sek =
        c.window == SheetWindow::Dirham ? QStringLiteral("100 SEK") : QStringLiteral("10 SEK");
    const QString eur = c.window == SheetWindow::Dirham ? QStringLiteral("EUR") : QStringLiteral("1 EUR");
    // Each cell is searched between '>' and '<', so it must be the whole text of a cell, not part
    // of a longer one.
    for (const QString& cell : {eur, QStringLiteral("10,699"), QStringLiteral("11,025"), sek,
                                QStringLiteral("97,400"), QStringLiteral("100,200")})
        EXPECT_TRUE(html.contains(QStringLiteral(">") + cell + QStringLiteral("<"))) << cell.toStdString();
    // A leftover "{{" would mean a field of the report file was not replaced.
    EXPECT_FALSE(html.contains(QLatin1String("{{"))) << "every field laid out";
}

// On the dirham window, Yes prints the client report and No previews the report with the cost
// price column, under a different PDF name. The dinar window asks nothing and previews.
INSTANTIATE_TEST_SUITE_P(
    Ways, PrintWay,
    testing::Values(WayCase{"DirhamForTheClient", SheetWindow::Dirham, Answer::Yes, Way::Printed, QString(),
                            "Achat", QStringLiteral("C:\\tavorin\\etats\\courschange-20261214-090000.pdf")},
                    WayCase{"DirhamPreview", SheetWindow::Dirham, Answer::No, Way::Previewed,
                            QStringLiteral("OBRAVEN / Visualisation de l'état/ cours de change"),
                            "Prix de revient",
                            QStringLiteral("C:\\tavorin\\etats\\courschanged-20261214-090000.pdf")},
                    WayCase{"DinarPreview", SheetWindow::Dinar, std::nullopt, Way::Previewed,
                            QStringLiteral("OBRAVEN / Visualisation de l'état/ Bordereau d'Achat "), "Achat",
                            QStringLiteral("C:\\tavorin\\etats\\courschange-20261214-090000.pdf")}),
    [](const testing::TestParamInfo<WayCase>& info) { return std::string(info.param.name); });

// Messages build up over both prints in one office. Each print first asks (messages 0 and 2), then
// its scripted outcome adds a notice (messages 1 and 3).
TEST(ReportPrint, WithoutAPrinterTheStaffAreToldWhereThePdfIs) {
    PrintOffice o(Edition::Quenlo);
    o.office.dialogs.queueAnswer(Answer::Yes);
    o.output.queueOutcome({PrintOutcome::Kind::SavedAsPdf, QString()});
    o.print();
    ASSERT_EQ(o.office.dialogs.messages().size(), 2u);
    EXPECT_EQ(o.office.dialogs.messages()[1].text,
              QStringLiteral("Aucune imprimante n'est installée : l'état a été enregistré dans le fichier "
                             "C:\\tavorin\\etats\\courschange-20261214-090000.pdf."));

    o.office.dialogs.queueAnswer(Answer::Yes);
    // The reason of a Failed outcome is appended to the failure message as given.
    o.output.queueOutcome({PrintOutcome::Kind::Failed, QStringLiteral("imprimante hors ligne")});
    o.print();
    ASSERT_EQ(o.office.dialogs.messages().size(), 4u);
    EXPECT_EQ(o.office.dialogs.messages()[3].text,
              QStringLiteral("L'impression a échoué : imprimante hors ligne"));
}

// Nothing to print, no report file of this program, or a report database that cannot be written:
// the staff are told, nothing is handed over and the report table stays as it was.
TEST(ReportPrint, FailuresAreToldAndChangeNothing) {
    // spoil breaks one thing after the office is set up, and told is the last message expected.
    // asked says whether the question comes before the failure, which also decides whether a
    // journal line is written.
    struct Case {
        const char* name;
        std::function<void(PrintOffice&)> spoil;
        QString told;
        bool asked;
    };
    const Case cases[] = {
        {"no currency", [](PrintOffice& o) { o.keepOnly({}); },
         QStringLiteral("Il n'y a aucune devise à imprimer."), false},
        {"missing report file", [](PrintOffice& o) { QFile::remove(o.local(paths::reportForClient)); },
         QStringLiteral("Le fichier d'état C:\\Program Files\\changes\\courschange.rpt est introuvable."),
         true},
        {"a report file of another program",
         [](PrintOffice& o) {
             // Overwrites the client report file with a few bytes that are not a layout of this
             // program.
             o.office.root.write(QStringLiteral("Program Files/changes/courschange.rpt"),
                                 QByteArray("\xD0\xCF\x11\xE0\0\0", 6));
         },
         QStringLiteral(
             "Le fichier d'état C:\\Program Files\\changes\\courschange.rpt n'est pas un état de ce "
             "programme."),
         true},
        {"report database that cannot be written",
         [](PrintOffice& o) {
             // Replaces the report database with plain text, so filling its table cannot succeed.
             o.office.root.write(QStringLiteral("Program Files/changes/etats.mdb"),
                                 "not a database at all, no");
         },
         QStringLiteral(
             "La base des états C:\\Program Files\\changes\\etats.mdb n'a pas pu être écrite : rien n'a "
             "été imprimé."),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintOffice o(Edition::Velmora);
        c.spoil(o);
        // Read after spoiling and before printing. bytesOf yields a fixed marker when the file
        // cannot be opened, so a database that did not exist before must still not exist
        // afterwards.
        const QByteArray reportsBefore = o.bytesOf(paths::reportDatabase);
        // Yes is queued in every case, even where no question comes. The message count below shows
        // whether it was used.
        o.office.dialogs.queueAnswer(Answer::Yes);
        o.print();
        EXPECT_TRUE(o.output.shown().empty());
        ASSERT_FALSE(o.office.dialogs.messages().empty());
        EXPECT_EQ(o.office.dialogs.messages().size(), c.asked ? 2u : 1u);
        EXPECT_EQ(o.office.dialogs.messages().back().text, c.told);
        EXPECT_EQ(o.bytesOf(paths::reportDatabase), reportsBefore);
        EXPECT_EQ(o.office.journalLines().isEmpty(), !c.asked)
            << "failures are journaled, an empty table is none";
    }
}

// Installing the report files keeps an office's own layout and adds the one it lacks.
TEST(ReportPrint, InstallingKeepsTheOfficesOwnReportFiles) {
    OutputOffice o(Edition::Velmora);
    // Gives the office its own client report file, holding only an empty row section, before
    // installing.
    o.office.root.write(QStringLiteral("Program Files/changes/courschange.rpt"), "<!--ligne--><!--/ligne-->");
    SetupReport report;
    installReportFiles(o.office.drives, report);
    EXPECT_TRUE(report.error.isEmpty());
    // Only the missing preview file is created. The existing one is listed as kept, and its bytes
    // stay as written.
    EXPECT_EQ(report.kept, QStringList{paths::reportForClient});
    EXPECT_EQ(report.created, QStringList{paths::reportForPreview});
    EXPECT_EQ(o.bytesOf(paths::reportForClient), QByteArray("<!--ligne--><!--/ligne-->"));
    EXPECT_TRUE(o.bytesOf(paths::reportForPreview).contains("<!--ligne-->"));
}

} // namespace
} // namespace tavorin::test
