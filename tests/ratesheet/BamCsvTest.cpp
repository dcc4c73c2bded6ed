// Reading Bank Al-Maghrib's export: rows, names and rates as the loaders see them.
#include "RateTestSupport.h"

#include "ratesheet/BamCsv.h"

namespace tavorin {
namespace {

QStringList namesOf(const BamCsv& csv) {
    QStringList names;
    for (const BamCsvRow& row : csv.rows)
        names << row.name;
    return names;
}

// The bank separates rows by LF; a copy saved on Windows has CR LF, an old Mac tool a lone CR. All
// three give every row, the first currency included.
TEST(BamCsv, EveryLineEndingGivesEveryRow) {
    for (const char* end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        const QString e = QLatin1String(end);
        const QString file = QStringLiteral("\"Cours\"") + e +
                             QStringLiteral("\"Devise\";\"Achat\";\"Vente\"") + e +
                             QStringLiteral("\"1 EURO\";10,8123;10,9125") + e +
                             QStringLiteral("\"1 DOLLAR U.S.A.\";9,9012;10,0514") + e;
        const BamCsv csv = parseBamCsv(file);
        EXPECT_EQ(namesOf(csv), (QStringList{QStringLiteral("1 EURO"), QStringLiteral("1 DOLLAR U.S.A.")}));
        ASSERT_EQ(csv.rows.size(), 2u);
        EXPECT_EQ(csv.rows[0].row, 2);
        EXPECT_EQ(csv.rows[0].rate(1), amount("10,8123"));
        EXPECT_EQ(csv.rows[1].rate(2), amount("10,0514"));
        EXPECT_EQ(csv.shown,
                  QStringLiteral("\"Cours\"\n\"Devise\";\"Achat\";\"Vente\"\n\"1 EURO\";10,8123;10,9125\n"
                                 "\"1 DOLLAR U.S.A.\";9,9012;10,0514"));
    }
}

TEST(BamCsv, TheFirstTwoRowsAreHeadingsWhateverTheyHold) {
    const BamCsv csv = parseBamCsv(QStringLiteral("\"1 EURO\";1;2\n\"1 EURO\";3;4\n\"1 EURO\";5;6"));
    ASSERT_EQ(csv.rows.size(), 1u);
    EXPECT_EQ(csv.rows[0].rate(1), amount("5"));
}

TEST(BamCsv, FilesWithoutCurrencyRowsGiveNone) {
    for (const char* file :
         {"", "\"Cours\"", "\"Cours\"\n\"Devise\"", "\"Cours\"\n\"Devise\"\n", "a\nb\n\n\r\n  \n"}) {
        SCOPED_TRACE(file);
        const BamCsv csv = parseBamCsv(QString::fromUtf8(file));
        EXPECT_TRUE(csv.rows.empty());
        EXPECT_TRUE(csv.skipped.empty()); // empty rows are no fault
    }
}

struct NameCase {
    const char* field;
    const char* name; // empty: the row is skipped
};

TEST(BamCsv, TheNameIsTakenFromBetweenItsQuotes) {
    const NameCase cases[] = {
        {"\"1 EURO\"", "1 EURO"},
        {" \"1 EURO\" ", "1 EURO"},
        {"\" 1 EURO \"", "1 EURO"},
        {"'1 EURO'", "1 EURO"},
        {"1 EURO", "1 EURO"},     // a copy saved by a spreadsheet loses its quotes
        {"\"1 EURO", "\"1 EURO"}, // one quote encloses nothing
        {"\"100 \"\"X\"\"\"", "100 \"\"X\"\""},
        {"\"\"", ""},
        {"\"", "\""},
        {"   ", ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.field);
        const BamCsv csv =
            parseBamCsv(QStringLiteral("h\nh\n") + QString::fromUtf8(c.field) + QStringLiteral(";10,5;11"));
        if (*c.name) {
            ASSERT_EQ(csv.rows.size(), 1u);
            EXPECT_EQ(csv.rows[0].name, QString::fromUtf8(c.name));
            EXPECT_TRUE(csv.skipped.empty());
        } else {
            EXPECT_TRUE(csv.rows.empty());
            ASSERT_EQ(csv.skipped.size(), 1u);
            EXPECT_EQ(csv.skipped[0].row, 2);
        }
    }
}

TEST(BamCsv, RowsWithoutANameAreSkippedAndTheOthersKept) {
    const BamCsv csv =
        parseBamCsv(QStringLiteral("h\nh\n;1;2\n\"1 EURO\";10,5;11\n\"\";3;4\n\"1 FRANC SUISSE\";9;9\n"));
    EXPECT_EQ(namesOf(csv), (QStringList{QStringLiteral("1 EURO"), QStringLiteral("1 FRANC SUISSE")}));
    ASSERT_EQ(csv.skipped.size(), 2u);
    EXPECT_EQ(csv.skipped[0].row, 2);
    EXPECT_EQ(csv.skipped[1].row, 4);
}

struct RateCase {
    const char* fields; // after the name
    std::optional<Money> first;
    std::optional<Money> second;
};

TEST(BamCsv, RatesAreAmountsWithTheDecimalCommaOrNone) {
    const RateCase cases[] = {
        {";10,8123;10,9125", amount("10,8123"), amount("10,9125")},
        {"; 10,8 ; 11 ", amount("10,8"), amount("11")},
        {";\"10,8\";\"11,2\"", amount("10,8"), amount("11,2")},
        {";10,81235;0,00005", amount("10,8124"), amount("0")}, // beyond four decimals, half to even
        {";10.8;abc", std::nullopt, std::nullopt},             // the bank's files use the comma
        {";;", std::nullopt, std::nullopt},
        {";10,5", amount("10,5"), std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.fields);
        // A row with no number is a heading unless the office has a currency of its name.
        const BamCsv csv = parseBamCsv(QStringLiteral("h\nh\n\"1 EURO\"") + QString::fromUtf8(c.fields),
                                       [](const QString& name) { return name == QLatin1String("1 EURO"); });
        ASSERT_EQ(csv.rows.size(), 1u);
        EXPECT_EQ(csv.rows[0].rate(1), c.first);
        EXPECT_EQ(csv.rows[0].rate(2), c.second);
        EXPECT_EQ(csv.rows[0].rate(0), std::nullopt);
        EXPECT_EQ(csv.rows[0].rate(3), std::nullopt);
    }
}

// Headings of any count come before the first row with a number, and are passed over in silence;
// one named as an office currency is a currency row whose rates cannot be read.
TEST(BamCsv, HeadingsOfAnyCountArePassedOverInSilence) {
    struct Case {
        const char* file;
        QStringList names;
    };
    const Case cases[] = {
        {"\"Cours\"\n\"Devise\";\"Achat\";\"Vente\"\n\"1 EURO\";10,8;10,9\n", {QStringLiteral("1 EURO")}},
        {"\"Bank Al-Maghrib\"\n\"Cours des billets\"\n\"du 15/03/2024\"\n\"Devise\";\"Achat\";\"Vente\"\n"
         "\"1 EURO\";10,8;10,9\n",
         {QStringLiteral("1 EURO")}},
        {"a\nb\nc\nd\ne\nf\n;\"Achat\";\"Vente\"\n\"1 EURO\";10,8;10,9\n\"X\";n/a;n/a\n",
         {QStringLiteral("1 EURO"), QStringLiteral("X")}},
        // A currency of the office whose rates are unreadable at the head is still its row.
        {"h\nh\n\"1 DOLLAR U.S.A.\";n/a;n/a\n\"1 EURO\";10,8;10,9\n",
         {QStringLiteral("1 DOLLAR U.S.A."), QStringLiteral("1 EURO")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const BamCsv csv = parseBamCsv(QString::fromUtf8(c.file), [](const QString& name) {
            return name == QLatin1String("1 EURO") || name == QLatin1String("1 DOLLAR U.S.A.");
        });
        QStringList kept = namesOf(csv);
        for (const BamCsvRow& other : csv.others)
            kept << other.name;
        EXPECT_EQ(kept.size(), c.names.size());
        for (const QString& name : c.names)
            EXPECT_TRUE(kept.contains(name)) << name.toStdString();
        EXPECT_TRUE(csv.skipped.empty());
    }
}

// A file of noise keeps what the office's rows cost: the first rows it cannot use, and a count.
TEST(BamCsv, AFileOfNoiseKeepsAFewRowsAndCountsTheOthers) {
    QString noise;
    for (int i = 0; i < 5000; ++i)
        noise += QStringLiteral("\"bruit %1\";%2;%3\n;x;%1\n").arg(i).arg(i % 7).arg(i % 3);
    const BamCsv csv = parseBamCsv(QStringLiteral("h\nh\n") + noise,
                                   [](const QString& name) { return name == QLatin1String("1 EURO"); });
    EXPECT_TRUE(csv.rows.empty());
    EXPECT_EQ(csv.others.size(), std::size_t(BamCsv::kNamed));
    EXPECT_EQ(csv.otherCount, 5000);
    EXPECT_EQ(csv.skipped.size(), std::size_t(BamCsv::kNamed));
    EXPECT_EQ(csv.skippedCount, 5000);
    EXPECT_EQ(csv.rowCount, 10002);
    EXPECT_FALSE(csv.shownWhole);
    EXPECT_EQ(csv.shown.count(QLatin1Char('\n')), BamCsv::kShownRows);
    EXPECT_TRUE(csv.shown.endsWith(QStringLiteral("… (9962 lignes de plus)")))
        << csv.shown.right(60).toStdString();
}

// A row of a megabyte is shown cut, with what was left out counted.
TEST(BamCsv, ALongRowIsShownCut) {
    const QString row = QStringLiteral("\"1 EURO\";") + QString(1'000'000, QLatin1Char('9'));
    const BamCsv csv = parseBamCsv(QStringLiteral("h\nh\n") + row);
    EXPECT_FALSE(csv.shownWhole);
    EXPECT_LT(csv.shown.size(), 400);
    EXPECT_TRUE(csv.shown.contains(QStringLiteral("caractères de plus"))) << csv.shown.toStdString();
}

} // namespace
} // namespace tavorin
