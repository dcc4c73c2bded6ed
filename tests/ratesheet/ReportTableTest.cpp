// The report table that the print fills in C:\Program Files\changes\etats.mdb, for both windows.
#include "OutputsTestSupport.h"

#include "ratesheet/OutputPaths.h"
#include "ratesheet/ReportTable.h"
#include "store/DbError.h"

namespace tavorin::test {
namespace {

// The report table's rows as the report files read them, by position and by name.
struct ReportLine {
    QString label;    // 8
    FieldValue achat; // 3
    // Read from position 4, the intermediate buying price.
    FieldValue achatInt;
    // Read from position 5. The two tests below show it holds the cession price on the dirham
    // sheet and the intermediate selling price on the dinar sheet.
    FieldValue fifth;
    FieldValue vente; // 6
    // Read by column name rather than by position.
    FieldValue prix;
    bool operator==(const ReportLine&) const = default;
};

void PrintTo(const ReportLine& l, std::ostream* os) {
    *os << l.label.toStdString() << " | " << l.achat.toText().toStdString() << " | "
        << l.achatInt.toText().toStdString() << " | " << l.fifth.toText().toStdString() << " | "
        << l.vente.toText().toStdString() << " | " << l.prix.toText().toStdString();
}

std::vector<ReportLine> reportLines(const OutputOffice& o) {
    // Reads on a connection of its own, as a snapshot and in the table's order, so the test sees
    // what is in the file rather than what the filling code holds.
    auto db = openDatabase(o.local(paths::reportDatabase));
    auto rs = db->openRecordset(QStringLiteral("select * from cours"), {}, RecordsetKind::Snapshot);
    std::vector<ReportLine> lines;
    for (; !rs->eof(); rs->moveNext())
        lines.push_back({rs->value(8).toText(), rs->value(3), rs->value(4), rs->value(5), rs->value(6),
                         rs->value(QStringLiteral("prix"))});
    return lines;
}

// Sets the rates the extra report columns come from: Prix_A and Prix_V, the central bank's buying
// and selling rates, then prix and prix_c.
void setRates(Database& param, const char* devise, const char* prixA, const char* prixV, const char* prix,
              const char* prixC) {
    param.execute(QStringLiteral("update cours set Prix_A=?, Prix_V=?, prix=?, prix_c=? where devise=?"),
                  {amount(prixA), amount(prixV), amount(prix), amount(prixC), QString::fromLatin1(devise)});
}

// Does to the table what the print does, without a question or output: it builds the rows from the
// parameter database for the office's window and fills the report table with them.
void print(OutputOffice& o) {
    auto reports = openReportDatabase(o.office.drives);
    fillReportTable(*reports, reportRows(o.param(), o.window, o.ctx().formats));
}

TEST(ReportTable, DirhamPrintLabelsPerHundredCurrenciesAndCarriesTheCessionAndCostPrices) {
    OutputOffice o(Edition::Velmora);
    // The fifth column takes prix_c and the last takes prix, for EUR 10,6 and 10,7.
    o.keepOnly({{"SEK", "97,4", "100,2"}, {"EUR", "10,699", "11,025"}});
    setRates(o.param(), "SEK", "96", "98", "97,1", "96,5");
    setRates(o.param(), "EUR", "10", "11", "10,7", "10,6");
    // No report database exists until the first print creates it.
    ASSERT_FALSE(o.exists(paths::reportDatabase));
    print(o);
    // In the database's order; the intermediate prices come from the central bank's rates: their
    // middle (10,5; 97) less 1 %.
    EXPECT_EQ(reportLines(o), (std::vector<ReportLine>{{"EUR", amount("10,699"), amount("10,395"),
                                                        amount("10,6"), amount("11,025"), amount("10,7")},
                                                       {"100 SEK", amount("97,4"), amount("96,03"),
                                                        amount("96,5"), amount("100,2"), amount("97,1")}}));
}

TEST(ReportTable, DinarPrintLabelsByUnitAndCarriesTheIntermediateSellingAndCessionPrices) {
    OutputOffice o(Edition::Quenlo, SheetWindow::Dinar);
    o.keepOnly({{"SEK", "3,06", "3,156"}, {"EUR", "3,402", "3,468"}});
    setRates(o.param(), "SEK", "3", "3,2", "3,1", "3,05");
    setRates(o.param(), "EUR", "3,4", "3,4", "3,41", "3,39");
    print(o);
    // The central bank middle less 1 % gives the buying column and plus 1 % gives the fifth
    // column. For EUR, (3,4+3,4)/2 = 3,4 gives 3,366 and 3,434. For SEK, (3+3,2)/2 = 3,1 gives
    // 3,069 and 3,131. The last column carries prix_c.
    EXPECT_EQ(reportLines(o), (std::vector<ReportLine>{{"1 EUR", amount("3,402"), amount("3,366"),
                                                        amount("3,434"), amount("3,468"), amount("3,39")},
                                                       {"10 SEK", amount("3,06"), amount("3,069"),
                                                        amount("3,131"), amount("3,156"), amount("3,05")}}));
}

// Each print starts from an empty table; a row without a code and prices that are no amounts are
// printed as nothing rather than stopping the print.
TEST(ReportTable, EachPrintReplacesTheRowsOfTheLast) {
    OutputOffice o(Edition::Velmora);
    o.keepOnly({{"EUR", "10,699", "11,025"}, {"USD", "9,855", "10,105"}, {"GBP", "12", "13"}});
    print(o);
    ASSERT_EQ(reportLines(o).size(), 3u);
    // A blank code drops the GBP row from the next print, leaving EUR and USD.
    o.param().execute(QStringLiteral("update cours set devise='' where devise='GBP'"));
    // '?' is no amount, and a NULL Prix_A leaves USD with one central bank rate. Both print as
    // null cells rather than stopping the fill.
    o.param().execute(QStringLiteral("update cours set Prix_Vente='?', Prix_A=NULL where devise='USD'"));
    print(o);
    const std::vector<ReportLine> lines = reportLines(o);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].label, "USD");
    EXPECT_TRUE(lines[1].vente.isNull());
    EXPECT_TRUE(lines[1].achatInt.isNull()) << "no intermediate price without both rates";
}

// A step that fails half-way (here the disk refuses the second row) leaves the last print's rows.
TEST(ReportTable, AFailedFillLeavesTheTableAsItWas) {
    OutputOffice o(Edition::Velmora);
    o.keepOnly({{"EUR", "10,699", "11,025"}, {"USD", "9,855", "10,105"}});
    print(o);
    const std::vector<ReportLine> before = reportLines(o);
    ASSERT_EQ(before.size(), 2u);
    // The trigger aborts only the insert of the USD row, so the next fill fails part-way through.
    openReportDatabase(o.office.drives)
        ->execute(QStringLiteral("CREATE TRIGGER full_disk BEFORE INSERT ON cours WHEN NEW.Libelle='USD' "
                                 "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    // EUR gets new prices, so any part of the failed fill that stayed would show in the comparison
    // below.
    o.keepOnly({{"EUR", "1", "2"}, {"USD", "9,855", "10,105"}});
    EXPECT_THROW(print(o), DbError);
    // Every row, EUR at its old prices included, must be as it was before the failed fill.
    EXPECT_EQ(reportLines(o), before);
}

} // namespace
} // namespace tavorin::test
