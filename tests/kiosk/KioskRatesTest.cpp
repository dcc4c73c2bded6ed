// The rates array of the kiosk page, read from a rates database.
#include "kiosk/KioskRates.h"

#include "KioskTestSupport.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Schema.h"
#include "support/TempRoot.h"

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

// One row to insert into cours. FieldValue lets a case put NULL into the code, name or prices,
// which a plain string could not.
struct Row {
    FieldValue devise;
    FieldValue name;
    FieldValue buy;
    FieldValue sell;
    int id;
};

class RatesDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        db = createDatabase(root.file(QStringLiteral("rates.mdb")));
        schema::ensure(*db);
    }
    // Each row's id is written both to nombreTC and to id. The query orders by id, not by the
    // order of the list.
    void add(const std::vector<Row>& rows) {
        for (const Row& r : rows)
            db->execute(
                QStringLiteral("insert into cours (devise, nom_dev, Prix_Achat, Prix_Vente, nombreTC, id) "
                               "values (?, ?, ?, ?, ?, ?)"),
                {r.devise, r.name, r.buy, r.sell, r.id, r.id});
    }
    // Amounts go through Money::fromDouble, so the JSON shows them with four decimals.
    static FieldValue money(double v) { return FieldValue(Money::fromDouble(v)); }

    TempRoot root;
    std::unique_ptr<Database> db;
};

TEST_F(RatesDatabase, OneObjectPerRowInTheOrderOfId) {
    // USD has id 1 although it comes second in the list, so it must come first in the output: rows
    // follow id, not insertion order.
    add({{"EUR", "EURO", money(10.9), money(11.2), 2}, {"USD", "DOLLAR", money(9.21), money(9.43), 1}});
    EXPECT_EQ(
        BuildRatesJson(*db),
        QStringLiteral("[{\"devise\":\"USD\",\"libelle\":\"DOLLAR\",\"achat\":9.2100,\"vente\":9.4300},"
                       "{\"devise\":\"EUR\",\"libelle\":\"EURO\",\"achat\":10.9000,\"vente\":11.2000}]"));
}

TEST_F(RatesDatabase, CodesAreTrimmedAndUpperCasedAndRowsWithoutCodeLeftOut) {
    // Empty, all-blank and NULL codes are all dropped. Codes are trimmed and upper-cased, but the
    // name " FRANC " keeps its spaces.
    add({{" eur ", "EURO", money(10.9), money(11.2), 1},
         {"", "SANS CODE", money(1), money(1), 2},
         {"   ", "BLANCS", money(1), money(1), 3},
         {FieldValue(), "NUL", money(1), money(1), 4},
         {"chf", " FRANC ", money(11.45), money(11.78), 5}});
    EXPECT_EQ(
        BuildRatesJson(*db),
        QStringLiteral("[{\"devise\":\"EUR\",\"libelle\":\"EURO\",\"achat\":10.9000,\"vente\":11.2000},"
                       "{\"devise\":\"CHF\",\"libelle\":\" FRANC \",\"achat\":11.4500,\"vente\":11.7800}]"))
        << "the name is not trimmed";
}

TEST_F(RatesDatabase, CurrenciesThePageNeverShowsAreLeftOut) {
    int id = 0;
    // Hidden codes are matched after trimming and upper-casing, so the mixed-case and padded forms
    // are dropped too. Only GBP remains.
    for (const char* code : {"NOK", "SEK", "DKK", "TPE", "MAD", "GIP", "gip", "Mad", "gip ", " nok", "Tpe  "})
        add({{code, "X", money(1), money(2), ++id}});
    add({{"GBP", "LIVRE", money(12.38), money(12.71), ++id}});
    EXPECT_EQ(
        BuildRatesJson(*db),
        QStringLiteral("[{\"devise\":\"GBP\",\"libelle\":\"LIVRE\",\"achat\":12.3800,\"vente\":12.7100}]"));
}

TEST_F(RatesDatabase, NamesAreEscapedAndMissingPricesAreZero) {
    add({{"USD", "DOLLAR \"U.S.A.\"\r\n</script>", FieldValue(), money(10.5), 1}});
    EXPECT_EQ(BuildRatesJson(*db),
              QStringLiteral("[{\"devise\":\"USD\",\"libelle\":\"DOLLAR \\\"U.S.A.\\\"\\n\\u003c/script>\","
                             "\"achat\":0,\"vente\":10.5000}]"));
}

TEST_F(RatesDatabase, NoRowsGiveAnEmptyArray) {
    EXPECT_EQ(BuildRatesJson(*db), QStringLiteral("[]"));
}

// With cours dropped the query fails, and BuildRatesJson lets the DbError through instead of
// returning an empty array.
TEST_F(RatesDatabase, AFileWithoutTheTableFails) {
    db->execute(QStringLiteral("drop table cours"));
    EXPECT_THROW(BuildRatesJson(*db), DbError);
}

// A bilingual office's rows carry their Arabic name, escaped like the French one; a row without one,
// and every row of a French office, are as before.
TEST_F(RatesDatabase, ABilingualOfficesRowsCarryTheirArabicName) {
    add({{"EUR", "EURO", money(10.9), money(11.2), 1}, {"USD", "DOLLAR", money(9.21), money(9.43), 2}});
    const QHash<QString, QString> arabic{{QStringLiteral("EUR"), QStringLiteral("يورو \"</script>")}};
    // With the map, EUR gets libelle_ar right after libelle, escaped the same way. USD is not in
    // the map and gets no such key.
    EXPECT_EQ(BuildRatesJson(*db, &arabic),
              QStringLiteral("[{\"devise\":\"EUR\",\"libelle\":\"EURO\",\"libelle_ar\":\"يورو \\\"\\u003c/script>\",")
                  + QStringLiteral("\"achat\":10.9000,\"vente\":11.2000},{\"devise\":\"USD\",\"libelle\":\"DOLLAR\",")
                  + QStringLiteral("\"achat\":9.2100,\"vente\":9.4300}]"));
    EXPECT_FALSE(BuildRatesJson(*db).contains(QStringLiteral("libelle_ar")));
}

} // namespace
} // namespace tavorin::test
