// Bank Al-Maghrib's rates downloaded from a bank on 127.0.0.1: the address asked for, the columns
// written, the messages in their order and the file afterwards.
#include "BamTestSupport.h"

namespace tavorin::test {
namespace {

// The path the banknote download is expected to request: the configured key joined into the export
// path, with the typed day sent zero-padded and its slashes percent-encoded as %2F.
const QString kBanknoteTarget = QStringLiteral("/export/blockcsv/5422/") + kBanknoteKey +
                                QStringLiteral("/98a86bd3205c8223897bbd8d87e3788d?date=15%2F03%2F2024&block="
                                               "98a86bd3205c8223897bbd8d87e3788d");
// The reference download asks a different export path and block, with the same encoding of the
// day; the compact build never requests it.
const QString kReferenceTarget = QStringLiteral("/export/blockcsv/4550/5312b6def4ad0a94c5a992522868ac0a/"
                                                "cc51b5ce6878a3dc655dae26c47fddf8?date=15%2F03%2F2024"
                                                "&block=cc51b5ce6878a3dc655dae26c47fddf8");
// chopped(1) drops the export's last line end, because the box that shows the file stops at its
// last row, as BamCsv::shown does.
const QString kShownExport = QString::fromStdString(kBanknoteExport).chopped(1);

// Tells whether the loading was journaled at all, by looking for a line ending in the loading
// entry; the no-day cases expect false, every download that was asked expects true.
bool journaledLoading(const BamOffice& o) {
    for (const QString& line : o.office.journalLines())
        if (line.endsWith(QLatin1String("\t\tCCH : Chargement du cours de change"))) return true;
    return false;
}

// The full build writes only the bank's rates (Prix_A, Prix_V); the client prices Prix_Achat and
// Prix_Vente keep the values the test office starts with.
TEST(BamDownloadFull, WritesTheBankRatesByPositionAndLeavesTheClientPrices) {
    BamOffice o(Edition::Velmora);
    o.server.answer(200, kBanknoteExport);
    o.office.dialogs.queueInput(QStringLiteral("15/3/2024"));
    o.w().loadBam();

    // Exactly one request: the day typed as 15/3/2024 still reaches the bank zero-padded.
    EXPECT_EQ(o.server.targets(), QStringList{kBanknoteTarget});
    EXPECT_EQ(o.storedMoney("EUR", "Prix_A"), amount("10,8123")); // position 5, field 1
    EXPECT_EQ(o.storedMoney("EUR", "Prix_V"), amount("10,9125")); // position 4, field 2
    EXPECT_EQ(o.storedMoney("DKK", "Prix_A"), amount("145,12"));
    EXPECT_EQ(o.storedMoney("DKK", "Prix_V"), amount("147,3"));
    EXPECT_EQ(o.storedMoney("EUR", "Prix_Achat"), amount("10,82"));
    EXPECT_EQ(o.storedMoney("EUR", "Prix_Vente"), amount("11,06"));
    // The update stamp is not the day typed for the rates, and only currencies found in the file
    // get one.
    EXPECT_EQ(o.stored("EUR", "Date_MAJ").toDateTime(), QDateTime(QDate(2026, 12, 14), QTime(0, 0)));
    // GBP is an office currency the export lacks: no stamp, and Prix_A keeps its starting 0.
    EXPECT_TRUE(o.stored("GBP", "Date_MAJ").isNull()); // not in the file
    EXPECT_EQ(o.storedMoney("GBP", "Prix_A"), amount("0"));

    // The day as typed, not as read; how many currencies were written and which, and those of the office
    // the file does not have.
    EXPECT_EQ(
        o.shown(),
        (QStringList{plain(kShownExport),
                     info(QStringLiteral("Cours du 15/3/2024 actualisé avec succès\n"
                                         "3 devises mises à jour : EUR, USD, DKK.\n"
                                         "Absentes du fichier, leurs prix restent : AED, BHD, CAD, CHF, GBP, "
                                         "GIP, JPY, KWD, NOK, OMR, QAR, SAR, SEK."))}));
    // The first message carries the fileText flag, so the export is shown as file text rather than
    // as a plain sentence.
    EXPECT_TRUE(o.office.dialogs.messages().front().fileText) << "the file shown as a file";
    EXPECT_TRUE(o.office.journalLines().last().endsWith(QStringLiteral(
        "coursgm : cours BAM\tcours du 15/3/2024 : 3 devise(s) écrite(s) : EUR, USD, DKK ; "
        "absente(s) du fichier : AED, BHD, CAD, CHF, GBP, GIP, JPY, KWD, NOK, OMR, QAR, SAR, SEK")))
        << o.office.journalLines().last().toStdString();
    // The day was asked through the input dialog with this prompt before any request went out.
    EXPECT_TRUE(o.asked(QStringLiteral("OBRAVEN / Cours de change: Cours de la journée de : ")));
    // After a loading that wrote every currency it read, the downloaded file is deleted; the
    // failure cases below expect it to be kept.
    EXPECT_FALSE(QFile::exists(o.download("15032024")));
    // The QVAD folder is created so the download has somewhere to land, even though the file
    // itself is gone afterwards.
    EXPECT_TRUE(QDir(o.office.root.file(QStringLiteral("QVAD"))).exists()); // made for the download
    EXPECT_TRUE(journaledLoading(o));
}

// After loadBam the window is rebuilt: a field filled by selecting EUR reads "0" again, and the
// currency combo lists the office's 16 currencies, 3 written plus 13 absent from the export.
TEST(BamDownloadFull, TheRefreshShowsTheWindowAgain) {
    BamOffice o(Edition::Velmora);
    o.server.answer(200, kBanknoteExport);
    o.w().select(QStringLiteral("EUR"));
    ASSERT_NE(o.w().text(u"tac"), QStringLiteral("0"));
    o.office.dialogs.queueInput(QStringLiteral("15/03/2024"));
    o.w().loadBam();
    EXPECT_EQ(o.w().text(u"tac"), QStringLiteral("0"));
    EXPECT_EQ(o.w().combo1Items().size(), 16);
}

// The compact build derives the client prices from the new rates and each row's margins: central =
// (Prix_A + Prix_V) / 2, Prix_Achat = central × (1 − taux_a %), Prix_Vente = central × (1 + taux_v
// %), prix_c = central × (1 − taux_bq %).
TEST(BamDownloadCompact, AppliesTheMarginsOfEachRowToTheNewRates) {
    BamOffice o(Edition::Quenlo);
    o.setColumn("EUR", "taux_a", amount("1,5"));
    o.setColumn("EUR", "taux_v", amount("1,5"));
    o.setColumn("EUR", "taux_bq", amount("0"));
    o.setColumn("USD", "taux_a", amount("1"));
    o.setColumn("USD", "taux_v", amount("2"));
    o.setColumn("USD", "taux_bq", amount("0,5"));
    o.server.answer(200, kBanknoteExport);
    o.office.dialogs.queueInput(QStringLiteral("15/3/2024"));
    o.w().loadBam();

    EXPECT_EQ(o.server.targets(), QStringList{kBanknoteTarget});
    EXPECT_EQ(o.storedMoney("EUR", "Prix_A"), amount("10,8123"));
    EXPECT_EQ(o.storedMoney("EUR", "Prix_V"), amount("10,9125"));
    // Central rate 10,8624.
    EXPECT_EQ(o.storedMoney("EUR", "Prix_Achat"), amount("10,699"));
    // EUR: 10,8624 × 0,985 = 10,699464, shown to three decimals as 10,699; 10,8624 × 1,015 =
    // 11,025336 gives 11,025; taux_bq 0 leaves prix_c at the central rate.
    EXPECT_EQ(o.storedMoney("EUR", "Prix_Vente"), amount("11,025"));
    EXPECT_EQ(o.storedMoney("EUR", "prix_c"), amount("10,8624"));
    // Central rate 9,9763: 9,876537 / 10,175826 / 9,9264185.
    EXPECT_EQ(o.storedMoney("USD", "Prix_Achat"), amount("9,877"));
    EXPECT_EQ(o.storedMoney("USD", "Prix_Vente"), amount("10,176"));
    // USD with taux_bq 0,5: 9,9763 × 0,995 = 9,9264185, kept to four decimals as 9,9264, while the
    // client prices keep three.
    EXPECT_EQ(o.storedMoney("USD", "prix_c"), amount("9,9264"));
    // Written currencies are stamped the same way as in the full build.
    EXPECT_EQ(o.stored("USD", "Date_MAJ").toDateTime(), QDateTime(QDate(2026, 12, 14), QTime(0, 0)));

    // The compact build shows the day it read.
    EXPECT_EQ(o.shownHeads(),
              (QStringList{plain(kShownExport),
                           info(QStringLiteral("Cours du 15/03/2024 actualisé avec succès"))}));
    EXPECT_FALSE(QFile::exists(o.download("15032024")));
    // The journal entry is shared by both builds.
    EXPECT_TRUE(journaledLoading(o));
    // The grid after the refresh: Achat Client and Achat Bank of the euro.
    ASSERT_FALSE(o.w().gridRows().empty());
    // The grid's first row is the euro; its cells must include the new client buying price and the
    // bank's buying rate.
    const QStringList& eur = o.w().gridRows().front();
    EXPECT_TRUE(eur.contains(QStringLiteral("10,699"))) << eur.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(eur.contains(QStringLiteral("10,8123"))) << eur.join(QLatin1Char('|')).toStdString();
}

// Half of a pair of rates, or prices made of an old and a new rate, would price the currency wrongly:
// nothing of it is written, the others are, and the staff read which and why.
TEST(BamDownloadCompact, AMissingRateLeavesTheWholeCurrencyAsItWas) {
    // USD starts with Prix_A 9,5 and a margin, so any partial write would show up as a changed
    // Prix_A, Prix_V or Prix_Achat.
    BamOffice o(Edition::Quenlo);
    o.setColumn("USD", "Prix_A", amount("9,5"));
    o.setColumn("USD", "taux_a", amount("1"));
    // The USD buying rate "n/d" is no number; its selling rate 10,0514 is readable but must not be
    // written alone.
    o.server.answer(200, "h\nh\n\"1 DOLLAR U.S.A.\";n/d;10,0514\n\"1 EURO\";10,8123;10,9125\n");
    o.office.dialogs.queueInput(QStringLiteral("15/03/2024"));
    o.w().loadBam();
    EXPECT_EQ(o.storedMoney("USD", "Prix_A"), amount("9,5")); // no number: nothing written
    EXPECT_EQ(o.storedMoney("USD", "Prix_V"), amount("0"));   // nor the rate beside it
    // 9,21 is the starting client price, untouched because the currency was left whole.
    EXPECT_EQ(o.storedMoney("USD", "Prix_Achat"), amount("9,21"));
    EXPECT_TRUE(o.stored("USD", "Date_MAJ").isNull());
    // The euro is still written: central 10,8624 with margins 0 rounds to 10,862.
    EXPECT_EQ(o.storedMoney("EUR", "Prix_Achat"), amount("10,862")); // margins of 0
    // Any currency left unwritten turns the success into an exclamation box listing the cause per
    // currency, the currencies absent from the file, and where the download was kept.
    EXPECT_EQ(o.shown().last(),
              exclamation(QStringLiteral(
                  "Cours du 15/03/2024 actualisé avec succès\n1 devise mise à jour : EUR.\n"
                  "Non mises à jour, leurs prix restent :\n"
                  "USD : champ 1 (achat) : « n/d » n'est pas un nombre (ligne 2), rien d'écrit\n"
                  "Absentes du fichier, leurs prix restent : AED, BHD, CAD, CHF, DKK, GBP, GIP, JPY, KWD, "
                  "NOK, OMR, "
                  "QAR, SAR, SEK.\n"
                  "Le fichier C:\\tavorin\\CBBET15032024.csv est gardé.")));
    // A download that left a currency unwritten is kept on disk, unlike a full success.
    EXPECT_TRUE(QFile::exists(o.download("15032024"))) << "kept for whoever looks into it";
    const QString journal = o.office.journalLines().join(QLatin1Char('\n'));
    // The journal records each unwritten currency with the same wording the staff read.
    EXPECT_TRUE(journal.contains(QStringLiteral(
        "coursgm : cours BAM\tUSD : champ 1 (achat) : « n/d » n'est pas un nombre (ligne 2), rien d'écrit")))
        << journal.toStdString();
    EXPECT_TRUE(journal.contains(QStringLiteral("1 devise(s) écrite(s) : EUR ; non écrite(s) : USD")))
        << journal.toStdString();
}

// The reference export has one rate per currency; the full build writes 3 % either side of it: EUR
// 10,5 × 0,97 = 10,185 into Prix_A and 10,5 × 1,03 = 10,815 into Prix_V, USD 10 gives 9,7 and
// 10,3.
TEST(BamReference, WritesThreePercentEitherSideOfTheReference) {
    BamOffice o(Edition::Velmora);
    o.server.answer(
        200, "\"Cours de reference\"\n\"Devise\";\"Moyen\"\n\"1 EURO\";10,5\n\"1 DOLLAR U.S.A.\";10\n");
    o.office.dialogs.queueInput(QStringLiteral("15/3/2024"));
    o.w().loadBamReference();

    EXPECT_EQ(o.server.targets(), QStringList{kReferenceTarget});
    EXPECT_EQ(o.storedMoney("EUR", "Prix_A"), amount("10,185")); // position 5
    EXPECT_EQ(o.storedMoney("EUR", "Prix_V"), amount("10,815")); // position 4
    EXPECT_EQ(o.storedMoney("USD", "Prix_A"), amount("9,7"));
    EXPECT_EQ(o.storedMoney("USD", "Prix_V"), amount("10,3"));
    // The client price stays at its starting value, as in the full banknote download.
    EXPECT_EQ(o.storedMoney("EUR", "Prix_Achat"), amount("10,82"));
    // Two messages: the file shown and the success.
    ASSERT_EQ(o.shown().size(), 2);
    EXPECT_EQ(o.shownHeads()[1], info(QStringLiteral("Cours du 15/03/2024 actualisé avec succès")));
    EXPECT_FALSE(QFile::exists(o.download("15032024")));
    EXPECT_TRUE(journaledLoading(o));
}

// With no input queued, the compact build still asks nothing, shows nothing and sends no request.
TEST(BamReference, TheCompactBuildHasNone) {
    BamOffice o(Edition::Quenlo);
    o.w().loadBamReference();
    EXPECT_TRUE(o.server.targets().isEmpty());
    EXPECT_TRUE(o.office.dialogs.log().isEmpty());
}

// Both builds read the export with every line end doubled to CR LF, and show it with LF line ends.
TEST(BamDownload, ACopyWithCarriageReturnsGivesEveryRow) {
    for (const Edition edition : {Edition::Velmora, Edition::Quenlo}) {
        BamOffice o(edition);
        QByteArray crlf = QByteArray::fromStdString(kBanknoteExport);
        crlf.replace("\n", "\r\n");
        o.server.answer(200, crlf.toStdString());
        o.office.dialogs.queueInput(QStringLiteral("15/03/2024"));
        o.w().loadBam();
        EXPECT_EQ(o.storedMoney("EUR", "Prix_A"), amount("10,8123"));
        EXPECT_EQ(o.storedMoney("USD", "Prix_A"), amount("9,9012"));
        EXPECT_EQ(o.storedMoney("DKK", "Prix_A"), amount("145,12"));
        // One box for the whole file, as for the bank's own.
        EXPECT_EQ(o.shown().first(), plain(kShownExport));
    }
}

// Three bad rows: an unknown name, an empty name and a USD buying rate that is no number. The euro
// is written, USD keeps both rates at 0, and the success is an exclamation box because rows were
// skipped.
TEST(BamDownload, UnknownNamesAndRatesThatAreNoNumberAreSkipped) {
    BamOffice o(Edition::Velmora);
    o.server.answer(
        200,
        "h\nh\n\"1 FLORIN\";1;2\n\"\";3;4\n\"1 DOLLAR U.S.A.\";abc;10,0514\n\"1 EURO\";10,8123;10,9125\n");
    o.office.dialogs.queueInput(QStringLiteral("15/03/2024"));
    o.w().loadBam();
    EXPECT_EQ(o.storedMoney("EUR", "Prix_A"), amount("10,8123"));
    EXPECT_EQ(o.storedMoney("USD", "Prix_A"), amount("0"));
    EXPECT_EQ(o.storedMoney("USD", "Prix_V"), amount("0"));
    EXPECT_EQ(o.shownHeads().last(),
              exclamation(QStringLiteral("Cours du 15/03/2024 actualisé avec succès")));
    const QString journal = o.office.journalLines().join(QLatin1Char('\n'));
    EXPECT_TRUE(journal.contains(QStringLiteral("« 1 FLORIN »"))) << journal.toStdString();
    EXPECT_TRUE(journal.contains(QStringLiteral("« abc » n'est pas un nombre"))) << journal.toStdString();
    // Rows count from 0, so the empty name after two headings and the unknown name is row 3.
    EXPECT_TRUE(journal.contains(QStringLiteral("ligne 3 ignorée"))) << journal.toStdString();
}

// A file that gives nothing is no success: the staff read why, the file is kept and the journal says
// so; the full build offers the manual import. Headings of any count are passed over in silence.
TEST(BamDownload, AFileThatGivesNoRateIsNoSuccess) {
    // Each case pairs an export with the reason the staff must read in the failure box.
    struct Case {
        const char* name;
        std::string file;
        const char* why;
    };
    const Case cases[] = {
        {"NoOfficeCurrency", "h\nh\n\"1 FLORIN\";1;2\n", "ne contient le cours d'aucune devise du bureau"},
        {"HeadingsOnly", "\"Cours des billets de banque\"\n\"Devise\";\"Achat\";\"Vente\"\n",
         "ne contient aucune ligne de cours"},
        {"FourHeadingsOnly",
         "\"Bank Al-Maghrib\"\n\"Cours des billets\"\n\"du 15/03/2024\"\n\"Devise\";\"Achat\"\n",
         "ne contient aucune ligne de cours"},
        {"AnHtmlPage",
         "<!DOCTYPE "
         "html>\n<html><head><title>Erreur</title></head>\n<body><b>Indisponible</b></body></html>\n",
         "est une page web, pas un fichier de cours"},
        {"EveryOfficeRateUnreadable", "h\nh\n\"1 EURO\";n/a;n/a\n\"1 DOLLAR U.S.A.\";-;-\n",
         "aucune devise du fichier C:\\"},
    };
    for (const Edition edition : {Edition::Velmora, Edition::Quenlo}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << editionName(edition).toStdString() << " " << c.name);
            BamOffice o(edition);
            o.server.answer(200, c.file);
            o.office.dialogs.queueInput(QStringLiteral("15/03/2024"));
            o.w().loadBam();
            // The full build shows the file, the failure and the import offer; the compact build
            // has no offer.
            ASSERT_EQ(o.shown().size(), edition == Edition::Velmora ? 3 : 2);
            const QString told = o.shown()[1];
            EXPECT_TRUE(told.startsWith(exclamation(QStringLiteral("Aucun cours n'a été mis à jour : "))))
                << told.toStdString();
            EXPECT_TRUE(told.contains(QString::fromUtf8(c.why))) << told.toStdString();
            // Every failure keeps the downloaded file and names it in the box.
            EXPECT_TRUE(told.endsWith(QStringLiteral(" est gardé."))) << told.toStdString();
            EXPECT_FALSE(told.contains(QStringLiteral("succès")));
            if (edition == Edition::Velmora) {
                EXPECT_EQ(o.shown()[2], exclamation(kFallbackQuestion));
            }
            // A failed loading keeps the downloaded file on disk.
            EXPECT_TRUE(QFile::exists(o.download("15032024"))); // kept for whoever looks into it
            const QStringList journal = o.office.journalLines();
            // The journal's last line records that no rate was written, with the reason after it.
            EXPECT_TRUE(journal.last().contains(QStringLiteral("coursgm : cours BAM\taucun cours écrit : ")))
                << journal.join(QLatin1Char('\n')).toStdString();
            // Only the headings-only cases are checked: headings must never be journaled as
            // ignored rows.
            if (QByteArray(c.name).contains("Heading")) {
                EXPECT_TRUE(journal.filter(QStringLiteral("ignorée")).isEmpty())
                    << "headings are no bad rows";
            }
        }
    }
}

// Cancel, an empty answer and a text that is no day ask nothing of the bank.
TEST(BamDownload, NoDayNoDownload) {
    // answer is what the day dialog returns, nullopt for Cancel; told says whether the staff get a
    // message.
    struct Case {
        std::optional<QString> answer;
        bool told;
    };
    // Cancel, an empty text and blanks end silently; a word or an impossible day gets one "n'est
    // pas une date" message. None of them reach the server.
    const Case cases[] = {{std::nullopt, false},
                          {QString(), false},
                          {QStringLiteral("  "), false},
                          {QStringLiteral("demain"), true},
                          {QStringLiteral("31/02/2024"), true}};
    for (const Edition edition : {Edition::Velmora, Edition::Quenlo}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.answer.value_or(QStringLiteral("<annulé>")).toStdString());
            BamOffice o(edition);
            o.office.dialogs.queueInput(c.answer);
            o.w().loadBam();
            EXPECT_TRUE(o.server.targets().isEmpty());
            // Without a day nothing is journaled as a loading.
            EXPECT_FALSE(journaledLoading(o));
            if (c.told) {
                ASSERT_EQ(o.shown().size(), 1);
                EXPECT_TRUE(o.shown()[0].contains(QStringLiteral("n'est pas une date")))
                    << o.shown()[0].toStdString();
            } else {
                EXPECT_TRUE(o.shown().isEmpty());
            }
        }
    }
}

} // namespace
} // namespace tavorin::test

namespace tavorin::test {
namespace {

// A no to a held move writes nothing, and the loading says so rather than ending without a word.
TEST(BamDownloadGuard, ANoToAHeldMoveIsSaid) {
    // max_move_percent=50 holds any rate that moves by more than half; EUR starts at 1, so 10,8123
    // is held.
    BamOffice o(Edition::Velmora, QStringLiteral("max_move_percent=50\n"));
    o.setColumn("EUR", "Prix_A", amount("1"));
    o.server.answer(200, kBanknoteExport);
    o.office.dialogs.queueInput(QStringLiteral("15/03/2024"));
    // The answers are taken in order: Ok closes the file box, No refuses the held move.
    o.office.dialogs.queueAnswer(Answer::Ok);
    o.office.dialogs.queueAnswer(Answer::No);
    o.w().loadBam();
    // The refused currency keeps its old rate.
    EXPECT_EQ(o.storedMoney("EUR", "Prix_A"), amount("1"));
    // Three messages: the file, the question about the move, and the closing notice that nothing
    // was written.
    ASSERT_EQ(o.shown().size(), 3);
    EXPECT_TRUE(o.shown()[1].contains(QStringLiteral("Enregistrer quand même ?")))
        << o.shown()[1].toStdString();
    EXPECT_TRUE(
        o.shown()[2].startsWith(info(QStringLiteral("Aucun cours n'a été mis à jour.\nvariation refusée "
                                                    "par le personnel, rien d'écrit : EUR"))))
        << o.shown()[2].toStdString();
    // The download is kept, as when nothing else was written.
    EXPECT_TRUE(QFile::exists(o.download("15032024")));
}

} // namespace
} // namespace tavorin::test
