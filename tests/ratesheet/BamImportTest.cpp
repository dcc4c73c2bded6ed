// The manual import of a file the staff downloaded, the full build's offer of it when a download
// fails, and the failures of a download.
#include "BamTestSupport.h"

#include "platform/TextFile.h"

namespace tavorin::test {
namespace {

// The full build's failure heading, trailing "! " included; the compact build and the reference
// use the bare phrase.
const QString kFailure = QStringLiteral("Erreur durant le téléchargement ou fichier inexistant! ");
// The import has no day, so the day slot of the success text is empty, hence the double space.
const QString kImported = QStringLiteral("Cours du  actualisé avec succès");
// The label under which the file chooser is logged; asked() checks for it.
const QString kChooser = QStringLiteral("file: Emplacement de fichier du Cours");

// The same export read by the download and by the import: the two rates land in exchanged positions.
TEST(BamImport, ReadsTheTwoRatesTheOtherWayRoundFromTheDownload) {
    // Prix_A and Prix_V are the values each case expects in the stored columns of the same name.
    struct Case {
        Edition edition;
        bool imported;
        const char* Prix_A;
        const char* Prix_V;
    };
    // A download puts field 1 into Prix_A; an import of the same export puts field 2 there, so the
    // two values trade places.
    const Case cases[] = {{Edition::Velmora, false, "10,8123", "10,9125"},
                          {Edition::Velmora, true, "10,9125", "10,8123"},
                          {Edition::Quenlo, false, "10,8123", "10,9125"},
                          {Edition::Quenlo, true, "10,9125", "10,8123"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << editionName(c.edition).toStdString() << (c.imported ? " import" : " download"));
        BamOffice o(c.edition);
        if (c.imported) {
            o.office.root.write(QStringLiteral("Documents/cours bam.csv"),
                                QByteArray::fromStdString(kBanknoteExport));
            o.office.dialogs.queueFile(QStringLiteral("C:\\Documents\\cours bam.csv"));
            o.w().importBam();
        } else {
            o.server.answer(200, kBanknoteExport);
            o.office.dialogs.queueInput(QStringLiteral("15/03/2024"));
            o.w().loadBam();
        }
        EXPECT_EQ(o.storedMoney("EUR", "Prix_A"), amount(c.Prix_A));
        EXPECT_EQ(o.storedMoney("EUR", "Prix_V"), amount(c.Prix_V));
    }
}

// The import in both builds recomputes the client prices as the compact download does: central
// (10,8123 + 10,9125) / 2 = 10,8624, then margins of 1,5 % give 10,699 and 11,025.
TEST(BamImport, AppliesTheMarginsInBothBuildsAndKeepsTheFile) {
    for (const Edition edition : {Edition::Velmora, Edition::Quenlo}) {
        BamOffice o(edition);
        o.setColumn("EUR", "taux_a", amount("1,5"));
        o.setColumn("EUR", "taux_v", amount("1,5"));
        o.setColumn("EUR", "taux_bq", amount("0"));
        // A name without quotes, as a spreadsheet saves it, and Windows line ends.
        const QByteArray file = "Cours\r\nDevise;Vente;Achat\r\n1 EURO;10,9125;10,8123\r\n";
        o.office.root.write(QStringLiteral("tavorin/import.csv"), file);
        o.office.dialogs.queueFile(o.office.root.file(QStringLiteral("tavorin/import.csv")));
        o.w().importBam();

        EXPECT_EQ(o.storedMoney("EUR", "Prix_A"), amount("10,8123"));
        EXPECT_EQ(o.storedMoney("EUR", "Prix_V"), amount("10,9125"));
        EXPECT_EQ(o.storedMoney("EUR", "Prix_Achat"), amount("10,699"));
        EXPECT_EQ(o.storedMoney("EUR", "Prix_Vente"), amount("11,025"));
        EXPECT_EQ(o.storedMoney("EUR", "prix_c"), amount("10,8624"));
        // The file is shown with CR LF turned into LF and the last line end dropped, followed by
        // the success without a day.
        EXPECT_EQ(o.shownHeads(),
                  (QStringList{plain(QStringLiteral("Cours\nDevise;Vente;Achat\n1 EURO;10,9125;10,8123")),
                               info(kImported)}));
        EXPECT_TRUE(o.asked(kChooser));
        // Unlike a successful download, an imported file is never deleted.
        EXPECT_TRUE(QFile::exists(o.office.root.file(QStringLiteral("tavorin/import.csv"))));
    }
}

// The headings are shown as the bank wrote them, whether the file is in UTF-8 or in the ANSI code page.
TEST(BamImport, AFileInUtf8IsReadAsUtf8AndAnyOtherAsWindows1252) {
    // The same heading is written three ways; é must come out the same in all of them.
    const QString heading = QStringLiteral("Cours de référence");
    const QByteArray rows = "\nDevise;Vente;Achat\n1 EURO;10,9125;10,8123\n";
    // Plain UTF-8, UTF-8 preceded by the byte-order mark EF BB BF, and Windows-1252; the mark must
    // not show in the heading.
    const QByteArray files[] = {heading.toUtf8() + rows, QByteArray("\xEF\xBB\xBF") + heading.toUtf8() + rows,
                                encodeWindows1252(heading) + rows};
    for (const QByteArray& file : files) {
        // The trace shows the first 24 bytes in hex, where the encodings differ.
        SCOPED_TRACE(file.left(24).toHex().toStdString());
        BamOffice o(Edition::Velmora);
        o.office.root.write(QStringLiteral("tavorin/import.csv"), file);
        o.office.dialogs.queueFile(o.office.root.file(QStringLiteral("tavorin/import.csv")));
        o.w().importBam();
        EXPECT_EQ(
            o.shownHeads(),
            (QStringList{plain(heading + QStringLiteral("\nDevise;Vente;Achat\n1 EURO;10,9125;10,8123")),
                         info(kImported)}));
        EXPECT_EQ(o.storedMoney("EUR", "Prix_A"), amount("10,8123"));
    }
}

// A nullopt file is a cancelled chooser: the import ends with no message.
TEST(BamImport, NoFileChosenEndsIt) {
    BamOffice o(Edition::Quenlo);
    o.office.dialogs.queueFile(std::nullopt);
    o.w().importBam();
    EXPECT_TRUE(o.shown().isEmpty());
}

// A path that does not exist ends with one critical box naming it; nothing is written.
TEST(BamImport, AFileThatCannotBeReadIsSaid) {
    BamOffice o(Edition::Velmora);
    o.office.dialogs.queueFile(QStringLiteral("C:\\nulle part\\cours.csv"));
    o.w().importBam();
    ASSERT_EQ(o.shown().size(), 1);
    EXPECT_TRUE(o.shown()[0].startsWith(
        critical(QStringLiteral("Le fichier C:\\nulle part\\cours.csv ne peut pas être lu"))))
        << o.shown()[0].toStdString();
}

// Headings only: the full build says why nothing was written, keeps the file and offers the import
// (it said it succeeded, then that the download failed, and deleted the file).
TEST(BamFallback, AFileOfHeadingsOnlySaysWhyAndOffersTheImport) {
    // answer is the reply to the import offer; chooserOpened says whether the file chooser must
    // follow.
    struct Case {
        Answer answer;
        bool chooserOpened;
    };
    // Only Yes opens the chooser; No and Cancel both end the loading.
    for (const Case& c : {Case{Answer::Yes, true}, Case{Answer::No, false}, Case{Answer::Cancel, false}}) {
        SCOPED_TRACE(int(c.answer));
        BamOffice o(Edition::Velmora);
        o.server.answer(200, "\"Cours des billets de banque\"\n\"Devise\";\"Achat\";\"Vente\"\n");
        o.office.dialogs.queueInput(QStringLiteral("15/03/2024"));
        // The two Ok answers close the file box and the failure box, so the third answer reaches
        // the import offer.
        o.office.dialogs.queueAnswer(Answer::Ok);
        o.office.dialogs.queueAnswer(Answer::Ok);
        o.office.dialogs.queueAnswer(c.answer);
        o.w().loadBam();

        EXPECT_EQ(
            o.shown(),
            (QStringList{
                plain(QStringLiteral("\"Cours des billets de banque\"\n\"Devise\";\"Achat\";\"Vente\"")),
                exclamation(QStringLiteral(
                    "Aucun cours n'a été mis à jour : le fichier C:\\QVAD\\CBBET15032024.csv ne "
                    "contient aucune ligne de cours.\nLe fichier C:\\QVAD\\CBBET15032024.csv est "
                    "gardé.")),
                exclamation(kFallbackQuestion)}));
        // The offer is the last message, asked with Yes, No and Cancel under its own title.
        const MessageRequest& question = o.office.dialogs.messages().back();
        EXPECT_EQ(question.title, QStringLiteral("Importaton cours BAM"));
        EXPECT_EQ(question.buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(o.asked(kChooser), c.chooserOpened);
        // Whatever the answer, the headings-only download stays on disk and the journal says it
        // was kept.
        EXPECT_TRUE(QFile::exists(o.download("15032024")));
        EXPECT_TRUE(o.office.journalLines().last().endsWith(QStringLiteral(
            "coursgm : cours BAM\taucun cours écrit : le fichier C:\\QVAD\\CBBET15032024.csv ne "
            "contient aucune ligne de cours ; fichier gardé")))
            << o.office.journalLines().last().toStdString();
    }
}

// A file the staff chose that gives no rate of the office says so: the import ended with no message.
TEST(BamImport, AFileOfNoOfficeCurrencySaysSo) {
    // A chosen file whose rows name no office currency ends with an exclamation box, in both
    // builds.
    for (const Edition edition : {Edition::Velmora, Edition::Quenlo}) {
        BamOffice o(edition);
        o.office.root.write(QStringLiteral("tavorin/import.csv"),
                            "h\nh\n\"1 FLORIN\";1;2\n\"1 DUCAT\";3;4\n");
        o.office.dialogs.queueFile(QStringLiteral("C:\\tavorin\\import.csv"));
        o.w().importBam();
        ASSERT_EQ(o.shown().size(), 2);
        EXPECT_EQ(o.shown()[1],
                  exclamation(QStringLiteral("Aucun cours n'a été mis à jour : le fichier "
                                             "C:\\tavorin\\import.csv ne contient le cours d'aucune "
                                             "devise du bureau.")));
        // Each unknown name is journaled once, with the name as it stands in the file.
        EXPECT_TRUE(
            o.office.journalLines().filter(QStringLiteral("aucune devise n'a le nom « 1 DUCAT »")).size() ==
            1);
    }
}

// A 404 leads to the failure box, then Yes to the offer, then the chosen file is imported.
TEST(BamFallback, YesImportsTheChosenFile) {
    BamOffice o(Edition::Velmora);
    o.office.dialogs.queueInput(QStringLiteral("15/03/2024"));
    o.office.dialogs.queueAnswer(Answer::Ok);
    o.office.dialogs.queueAnswer(Answer::Yes);
    o.office.root.write(QStringLiteral("tavorin/mon cours.csv"), QByteArray::fromStdString(kBanknoteExport));
    o.office.dialogs.queueFile(QStringLiteral("C:\\tavorin\\mon cours.csv"));
    o.server.answer(404, "introuvable");
    o.w().loadBam();
    ASSERT_EQ(o.shown().size(), 4);
    // Four messages in order: the failure with the server's answer under it, the offer, the chosen
    // file, and the import's success.
    EXPECT_EQ(o.shown().mid(0, 3),
              (QStringList{critical(kFailure + QStringLiteral("\nLe serveur a répondu 404 Not Found")),
                           exclamation(kFallbackQuestion),
                           plain(QString::fromStdString(kBanknoteExport).chopped(1))}));
    EXPECT_EQ(o.shownHeads()[3], info(kImported));
    // The import reads field 2 into Prix_A, so EUR gets 10,9125 here rather than the download's
    // 10,8123.
    EXPECT_EQ(o.storedMoney("EUR", "Prix_A"), amount("10,9125"));
}

// name gives the test its name; closedPort points bam_url at a local port where nothing listens,
// so no request reaches the test server; journaledReason is the cause both the box and the journal
// must carry.
struct FailureCase {
    const char* name;
    Edition edition;
    bool closedPort;
    const char* journaledReason;
};

class BamDownloadFailure : public ::testing::TestWithParam<FailureCase> {};

// A failed download leaves every rate as it was and no file behind; the full build offers the import,
// the compact build only says so.
TEST_P(BamDownloadFailure, LeavesTheRatesAndTellsTheStaff) {
    const FailureCase& c = GetParam();
    BamOffice o(c.edition, c.closedPort ? QStringLiteral("bam_url=http://127.0.0.1:1\n") : QString());
    o.server.answer(404, "introuvable");
    o.office.dialogs.queueInput(QStringLiteral("15/03/2024"));
    o.office.dialogs.queueAnswer(Answer::Ok);
    o.office.dialogs.queueAnswer(Answer::No);
    o.w().loadBam();

    // A closed port leaves the server without a request; otherwise it gets exactly one and answers
    // 404.
    EXPECT_EQ(o.server.targets().size(), c.closedPort ? 0 : 1);
    EXPECT_EQ(o.storedMoney("EUR", "Prix_A"), amount("0"));
    EXPECT_TRUE(o.stored("EUR", "Date_MAJ").isNull());
    EXPECT_FALSE(QFile::exists(o.download("15032024")));
    // The staff read the cause under the message, as the journal has it.
    const QString failure = (c.edition == Edition::Velmora ? kFailure : QStringLiteral("Erreur durant le téléchargement")) +
                            QStringLiteral("\n");
    ASSERT_FALSE(o.shown().isEmpty());
    EXPECT_TRUE(o.shown().front().startsWith(critical(failure))) << o.shown().front().toStdString();
    EXPECT_TRUE(o.shown().front().contains(QString::fromUtf8(c.journaledReason))) << o.shown().front().toStdString();
    // Only the full build adds the import offer after the failure.
    if (c.edition == Edition::Velmora)
        EXPECT_EQ(o.shown().mid(1), QStringList{exclamation(kFallbackQuestion)});
    else
        EXPECT_EQ(o.shown().size(), 1);
    const QString journal = o.office.journalLines().join(QLatin1Char('\n'));
    EXPECT_TRUE(journal.contains(QLatin1String("\t\tCCH : Chargement du cours de change")))
        << journal.toStdString();
    // The journal holds both the loading entry and the same cause the staff read.
    EXPECT_TRUE(journal.contains(QString::fromUtf8(c.journaledReason))) << journal.toStdString();
}

// Each case's name becomes the test's name, so gtest reports FullNotFound and the others by name.
INSTANTIATE_TEST_SUITE_P(
    Bam, BamDownloadFailure,
    ::testing::Values(
        FailureCase{"FullNotFound", Edition::Velmora, false, "Le serveur a répondu 404 Not Found"},
        FailureCase{"FullClosedPort", Edition::Velmora, true, "Le serveur 127.0.0.1:1 ne répond pas"},
        FailureCase{"CompactNotFound", Edition::Quenlo, false, "Le serveur a répondu 404 Not Found"},
        FailureCase{"CompactClosedPort", Edition::Quenlo, true, "Le serveur 127.0.0.1:1 ne répond pas"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A failed reference download shows one critical box with the cause and offers no import.
TEST(BamReference, AFailedDownloadIsSaidWithoutFallback) {
    BamOffice o(Edition::Velmora);
    o.server.answer(404, "introuvable");
    o.office.dialogs.queueInput(QStringLiteral("15/03/2024"));
    o.w().loadBamReference();
    EXPECT_EQ(o.shown(),
              QStringList{critical(QStringLiteral("Erreur durant le téléchargement\nLe serveur a répondu 404 Not Found"))});
}

// Without the banknote key there is nothing to ask the bank: the staff are sent to the setting and
// offered the import, in both builds.
TEST(BamFallback, NoBanknoteKeyNamesTheSettingAndOffersTheImport) {
    // An empty bam_banknote_key stops the loading before the day is asked: a warning names the
    // setting, the offer follows, and Yes opens the chooser, cancelled here by nullopt.
    for (const Edition edition : {Edition::Velmora, Edition::Quenlo}) {
        BamOffice o(edition, QStringLiteral("bam_banknote_key=\n"));
        o.office.dialogs.queueAnswer(Answer::Ok);
        o.office.dialogs.queueAnswer(Answer::Yes);
        o.office.dialogs.queueFile(std::nullopt);
        o.w().loadBam();
        ASSERT_EQ(o.shown().size(), 2);
        EXPECT_TRUE(o.shown()[0].startsWith(exclamation(QString())));
        EXPECT_TRUE(o.shown()[0].contains(QLatin1String("bam_banknote_key"))) << o.shown()[0].toStdString();
        EXPECT_EQ(o.shown()[1], exclamation(kFallbackQuestion));
        EXPECT_TRUE(o.asked(kChooser));
        EXPECT_FALSE(o.asked(QStringLiteral("OBRAVEN / Cours de change: Cours de la journée de : ")));
        EXPECT_TRUE(o.server.targets().isEmpty());
    }
}

// The compact build's board reads the rate file of configuration line 2: its loadings rewrite it with
// the new client prices. The full build leaves it to "Envoyer au tableau".
TEST(BamBoardFile, FollowsTheCompactBuildsLoadings) {
    for (const Edition edition : {Edition::Velmora, Edition::Quenlo}) {
        for (const bool imported : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << editionName(edition).toStdString() << (imported ? " import" : " download"));
            BamOffice o(edition);
            o.setColumn("EUR", "taux_a", amount("1,5"));
            o.setColumn("EUR", "taux_v", amount("1,5"));
            if (imported) {
                o.office.root.write(QStringLiteral("tavorin/import.csv"),
                                    "h\nh\n\"1 EURO\";10,9125;10,8123\n");
                o.office.dialogs.queueFile(QStringLiteral("C:\\tavorin\\import.csv"));
                o.w().importBam();
            } else {
                o.server.answer(200, kBanknoteExport);
                o.office.dialogs.queueInput(QStringLiteral("15/03/2024"));
                o.w().loadBam();
            }
            // The board's rate file is read back after the loading; the compact build writes one
            // line per currency with decimal points and CR LF.
            QFile rateFile(o.office.root.file(QStringLiteral("tavorin/cours.txt")));
            ASSERT_TRUE(rateFile.open(QIODevice::ReadOnly));
            const QByteArray board = rateFile.readAll();
            // EUR with margins of 1,5 % on the central 10,8624 gives 10.699 and 11.025; only the
            // compact build's loadings rewrite this line, in both the download and the import.
            EXPECT_EQ(board.contains("EUR:10.699:11.025\r\n"), edition == Edition::Quenlo)
                << board.toStdString();
        }
    }
}

} // namespace
} // namespace tavorin::test
