// The rate management window's load and its grid, and the compact build's naming of the currencies.
#include "CoursgmTestSupport.h"

#include "startup/SystemPaths.h"
#include "store/DbError.h"

#include <QFile>

namespace tavorin::test {
namespace {

// Builds the expected combo and grid contents without going through the window: every devise of
// the cours table except MAD.
QStringList storedCodesButMad(const OfficeFixture& office) {
    auto db = office.openParam();
    // In the table's own order, as the window reads them.
    auto rs = db->openRecordset(QStringLiteral("select * from cours"), {}, RecordsetKind::Snapshot);
    QStringList codes;
    for (; !rs->eof(); rs->moveNext()) {
        const QString devise = rs->value(QStringLiteral("devise")).toText();
        if (devise != QLatin1String("MAD")) codes << devise;
    }
    return codes;
}

class CoursgmLoad : public testing::TestWithParam<Edition> {};

// Each grid row must have one cell per column, with the code in cell 1. After the load no currency
// is chosen, the buying field shows 0 and the command caption names no currency.
TEST_P(CoursgmLoad, ListsEveryCurrencyButTheNationalOneInTheComboAndTheGrid) {
    CoursgmOffice o(GetParam());
    const QStringList codes = storedCodesButMad(o.office);
    ASSERT_FALSE(codes.isEmpty());
    EXPECT_EQ(o.w().combo1Items(), codes);
    ASSERT_EQ(o.w().gridRows().size(), std::size_t(codes.size()));
    for (std::size_t i = 0; i < o.w().gridRows().size(); ++i) {
        const QStringList& cells = o.w().gridRows()[i];
        EXPECT_EQ(cells.size(), qsizetype(o.w().gridColumns().size()));
        EXPECT_EQ(cells.value(1), codes[qsizetype(i)]);
    }
    EXPECT_EQ(o.w().combo1Text(), "");
    EXPECT_EQ(o.w().text(u"tac"), "0");
    EXPECT_EQ(o.w().command7Caption(), "&Modifier le cours");
}

TEST_P(CoursgmLoad, GridCellsArePlainTextsAndEmptyColumnsEmptyCells) {
    CoursgmOffice o(GetParam());
    // Money::fromRaw counts ten-thousandths, so 108200 is 10,82 and 110625 below is 11,0625. The
    // grid shows them with the comma and without trailing zeros.
    o.setColumn("EUR", "Prix_Achat", Money::fromRaw(108200));
    o.setColumn("EUR", "Prix_Vente", Money::fromRaw(110625));
    o.setColumn("EUR", "Prix_A", Money::fromUnits(10));
    o.setColumn("EUR", "Prix_V", Money::fromUnits(11));
    o.setColumn("EUR", "reserve", 1500.5);
    // USD gets a NULL bank buying price and reserve, so the grid must show empty cells there
    // rather than 0.
    o.setColumn("USD", "Prix_A", FieldValue());
    o.setColumn("USD", "reserve", FieldValue());
    Coursgm& w = o.start();

    // Looks up a cell by its column header and by the code in cell 1. When either is missing it
    // records a failure and returns an empty string, so the check after it also fails.
    const auto cell = [&](const char* code, const char* header) {
        const auto& columns = w.gridColumns();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c].header != QString::fromUtf8(header)) continue;
            for (const QStringList& row : w.gridRows())
                if (row.value(1) == QLatin1String(code)) return row.value(qsizetype(c));
        }
        ADD_FAILURE() << "no cell " << code << " / " << header;
        return QString();
    };
    EXPECT_EQ(cell("EUR", "Achat Client"), "10,82");
    EXPECT_EQ(cell("EUR", "Vente Client"), "11,0625");
    EXPECT_EQ(cell("EUR", "Achat Bank"), "10");
    EXPECT_EQ(cell("EUR", "Réserve"), "1500,5");
    EXPECT_EQ(cell("USD", "Achat Bank"), "");
    EXPECT_EQ(cell("USD", "Réserve"), "");
    // Only the compact build has the two intermediate columns, so they are checked only there.
    // USD's buying one is empty because its Prix_A was set to NULL above.
    if (GetParam() == Edition::Quenlo) {
        EXPECT_EQ(cell("EUR", "Achat Intérmédiaire"), "10,395");
        EXPECT_EQ(cell("EUR", "Vente intermédiaire"), "10,605");
        EXPECT_EQ(cell("USD", "Achat Intérmédiaire"), "") << "one of its rates is missing";
    }
    // Column 0, of width 0, holds the row's first column.
    for (const QStringList& row : w.gridRows())
        EXPECT_FALSE(row.value(0).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, CoursgmLoad, testing::Values(Edition::Velmora, Edition::Quenlo),
                         [](const auto& info) { return editionName(info.param).toStdString(); });

// Pins every column's header and width, in order, for both builds; nullopt means no width is set
// for that column. The compact build has eleven columns against the full build's nine, and its
// 1500 width sits on Prix de revient instead of Réserve.
TEST(CoursgmGrid, ColumnsHeadersAndWidthsOfEachBuild) {
    struct Column {
        const char* header;
        std::optional<int> width;
    };
    const std::vector<Column> full = {{"", 0},
                                      {"Devise", 1200},
                                      {"Achat Client", 1200},
                                      {"Vente Client", 1200},
                                      {"Achat Bank", 1200},
                                      {"Vente Bank", 1200},
                                      {"Cours cession", 1200},
                                      {"Prix de revient", std::nullopt},
                                      {"Réserve", 1500}};
    const std::vector<Column> compact = {{"", 0},
                                         {"Devise", 1200},
                                         {"Achat Client", 1200},
                                         {"Vente Client", 1200},
                                         {"Achat Bank", 1200},
                                         {"Vente Bank", 1200},
                                         {"Cours cession", 1200},
                                         {"Achat Intérmédiaire", std::nullopt},
                                         {"Vente intermédiaire", std::nullopt},
                                         {"Prix de revient", 1500},
                                         {"Réserve", std::nullopt}};
    // Each pair ties a build to its expected list. A size mismatch stops that build's check before
    // the loop indexes past either list.
    for (const auto& [edition, expected] :
         {std::pair{Edition::Velmora, full}, std::pair{Edition::Quenlo, compact}}) {
        SCOPED_TRACE(editionName(edition).toStdString());
        const auto& columns = coursgmGridColumns(edition);
        ASSERT_EQ(columns.size(), expected.size());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            EXPECT_EQ(columns[i].header, QString::fromUtf8(expected[i].header)) << i;
            EXPECT_EQ(columns[i].width, expected[i].width) << i;
        }
    }
}

// --- The compact build's currency names ------------------------------------------------------------

// The names the central bank's files give the dirham office's currencies.
const std::pair<const char*, const char*> kBankNames[] = {
    {"EUR", "1 EURO"},
    {"USD", "1 DOLLAR U.S.A."},
    {"CAD", "1 DOLLAR CANADIEN"},
    {"GBP", "1 LIVRE STERLING"},
    {"GIP", "1 LIVRE GIBRALTAR"},
    {"CHF", "1 FRANC SUISSE"},
    {"DKK", "100 COURONNES DANOISES"},
    {"SEK", "100 COURONNES SUEDOISES"},
    {"NOK", "100 COURONNES NORVEGIENNES"},
    {"JPY", "100 YENS JAPONAIS"},
    {"SAR", "1 RIYAL SAOUDIEN"},
    {"KWD", "1 DINAR KOWEITIEN"},
    {"AED", "1 DIRHAM E.A.U."},
    {"QAR", "1 RIYAL QATARI"},
    {"BHD", "1 DINAR BAHREINI"},
    {"OMR", "1 RIYAL OMANI"},
    {"MAD", "1 NATIONAL MONNAIE"},
};

// Replaces PARAM.mdb by a file whose `cours` table was made without `nom_dev`, as older offices have it.
void writeTableWithoutNames(OfficeFixture& office) {
    // Deletes the fixture's dirham PARAM file and creates a new one in its place. The ASSERT
    // returns only from this helper, so the calling test goes on even if the removal failed.
    const QString path = office.drives.resolve(paths::paramDirham);
    ASSERT_TRUE(QFile::remove(path));
    auto db = createDatabase(path);
    db->execute(QStringLiteral(
        "CREATE TABLE cours (num INTEGER PRIMARY KEY, devise TEXT, Prix_Achat CURRENCY, Prix_V CURRENCY, "
        "Prix_A CURRENCY, Prix_Vente CURRENCY, nombreTC INTEGER, coupure REAL, taux_a CURRENCY, "
        "taux_v CURRENCY, taux_bq CURRENCY, prix CURRENCY, prix_c CURRENCY, reserve REAL, signe TEXT, "
        "montantTC REAL)"));
    // The codes are inserted in list order, with nombreTC and Prix_Achat both set to the code's
    // position. The braced list is evaluated left to right, so EUR gets 1 and a price of 1. XAU is
    // then added as a code outside the list, with no price.
    int order = 0;
    for (const auto& [code, name] : kBankNames)
        db->execute(QStringLiteral("insert into cours (devise, nombreTC, Prix_Achat) values (?, ?, ?)"),
                    {QString::fromLatin1(code), ++order, Money::fromUnits(order)});
    db->execute(QStringLiteral("insert into cours (devise, nombreTC) values ('XAU', 99)"));
}

// Probes for nom_dev by selecting it. The store throws DbError when the column is absent, and that
// is read as false.
bool hasNameColumn(const OfficeFixture& office) {
    auto db = office.openParam();
    try {
        db->openRecordset(QStringLiteral("select nom_dev from cours"), {}, RecordsetKind::Snapshot);
        return true;
    } catch (const DbError&) {
        return false;
    }
}

// A compact load must add nom_dev and fill it from kBankNames, MAD included. XAU must stay NULL,
// the other columns must stay as written, XAU must still be listed, and nothing may be journaled.
TEST(CoursgmNames, CompactLoadAddsTheColumnAndNamesTheSeventeenCurrencies) {
    CoursgmOffice o(Edition::Quenlo);
    writeTableWithoutNames(o.office);
    Coursgm& w = o.start();

    ASSERT_TRUE(hasNameColumn(o.office));
    for (const auto& [code, name] : kBankNames)
        EXPECT_EQ(o.stored(code, "nom_dev").toText(), name) << code;
    EXPECT_TRUE(o.stored("XAU", "nom_dev").isNull()) << "a currency outside the list keeps no name";
    EXPECT_EQ(o.storedMoney("EUR", "Prix_Achat"), Money::fromUnits(1)) << "the rows are otherwise untouched";
    EXPECT_TRUE(w.combo1Items().contains(QStringLiteral("XAU")));
    EXPECT_TRUE(o.office.journalLines().isEmpty());
}

// Names set by hand between two loads must survive the second load: EUR is not renamed, XAU's name
// is not cleared, and USD keeps the name the first load gave it.
TEST(CoursgmNames, ASecondLoadFindsTheColumnAndChangesNothing) {
    CoursgmOffice o(Edition::Quenlo);
    writeTableWithoutNames(o.office);
    o.start();
    o.setColumn("EUR", "nom_dev", QStringLiteral("EURO DU GUICHET"));
    o.setColumn("XAU", "nom_dev", QStringLiteral("OR"));
    o.start();
    EXPECT_EQ(o.stored("EUR", "nom_dev").toText(), "EURO DU GUICHET");
    EXPECT_EQ(o.stored("XAU", "nom_dev").toText(), "OR");
    EXPECT_EQ(o.stored("USD", "nom_dev").toText(), "1 DOLLAR U.S.A.");
}

// The full build must not add nom_dev. It still lists every code but MAD, XAU included.
TEST(CoursgmNames, TheFullBuildLeavesTheTableAsItIs) {
    CoursgmOffice o(Edition::Velmora);
    writeTableWithoutNames(o.office);
    Coursgm& w = o.start();
    EXPECT_FALSE(hasNameColumn(o.office));
    EXPECT_EQ(w.combo1Items(), storedCodesButMad(o.office));
}

} // namespace
} // namespace tavorin::test
