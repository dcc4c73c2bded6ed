// A rate file of a million lines under a board that imports it every minute (layout 1, mode F): good
// lines are all imported, in one transaction; bad ones are skipped, and the journal counts them
// instead of naming a million of them.
#include "boards/SyncSteps.h"
#include "reliability/support/ReliabilityOffice.h"
#include "startup/StandardCurrencies.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdio>

namespace tavorin::test {
namespace {

constexpr int kMillion = 1000000;
constexpr int kMinute = 60000;

QStringList officeCodes() {
    QStringList codes;
    for (const CurrencySeed& c : dirhamCurrencies())
        if (c.devise != QLatin1String("MAD")) codes << c.devise;
    return codes;
}

// Generations run through this many values, so that the lines can be written from a table.
constexpr int kGenerations = 997;

int generationOfLine(int line, int codes) {
    return (line / codes) % kGenerations;
}

// Line i prices currency i modulo the codes at generation generationOfLine(i); `bad(i)` makes it
// unreadable.
QByteArray millionLines(const std::function<bool(int)>& bad) {
    const QStringList codes = officeCodes();
    std::vector<QByteArray> texts; // by code and generation
    for (int g = 0; g < kGenerations; ++g)
        for (const QString& code : codes) {
            const auto [buy, sell] = generationPrices(code, g);
            texts.push_back(code.toLatin1() + ':' + buy.plainText(QLatin1Char('.')).toLatin1() + ':' +
                            sell.plainText(QLatin1Char('.')).toLatin1() + "\r\n");
        }
    QByteArray text;
    text.reserve(qsizetype(kMillion) * 22);
    const int n = int(codes.size());
    for (int i = 0; i < kMillion; ++i)
        text += bad(i) ? QByteArray(i % 2 ? "pas une ligne de cours\r\n" : "USD:dix:onze\r\n")
                       : texts[std::size_t(generationOfLine(i, n) * n + i % n)];
    return text;
}

// The generation of the last readable line of each code.
std::map<QString, int> lastGenerations(const std::function<bool(int)>& bad) {
    const QStringList codes = officeCodes();
    std::map<QString, int> last;
    for (int i = 0; i < kMillion; ++i)
        if (!bad(i)) last[codes[i % codes.size()]] = generationOfLine(i, int(codes.size()));
    return last;
}

struct HugeFile {
    const char* name;
    std::function<bool(int)> bad;
};

void PrintTo(const HugeFile& c, std::ostream* os) {
    *os << c.name;
}

class MillionLineRateFile : public testing::TestWithParam<HugeFile> {};

TEST_P(MillionLineRateFile, ImportsTheGoodLinesAndCountsTheBadOnes) {
    const HugeFile& c = GetParam();
    ReliabilityOffice office;
    office.writeStandardConfig(1, QStringLiteral("F"), 1);
    BoardEngine& board = office.startBoard(); // the fixture's rate file is empty
    const ShownPrices before = office.shownPrices();
    const StoredPrices stored = office.storedPrices();
    ASSERT_FALSE(office.marked());

    office.root.write(QStringLiteral("tavorin/cours.txt"), millionLines(c.bad));
    QElapsedTimer timer;
    timer.start();
    office.clock.advance(kMinute);
    std::printf("[ figures  ] %s: a million-line import took %lld ms\n", c.name, timer.elapsed());
    EXPECT_FALSE(board.ended());

    const std::map<QString, int> last = lastGenerations(c.bad);
    const QStringList journal = office.journalLines();
    EXPECT_LE(journal.size(), 11) << "ten bad lines named, the rest counted";
    if (last.empty()) {
        EXPECT_EQ(office.shownPrices(), before);
        EXPECT_EQ(office.storedPrices(), stored);
    } else {
        EXPECT_EQ(office.shownPrices(), expectedTexts(before, office.ctx().formats, [&](const QString& code) {
                      return generationPrices(code, last.at(code));
                  }));
    }
    const int badLines = kMillion - [&] {
        int good = 0;
        for (int i = 0; i < kMillion; ++i)
            good += !c.bad(i);
        return good;
    }();
    EXPECT_EQ(office.marked(), badLines > 0);
    if (badLines > 10) {
        EXPECT_TRUE(journal.last().contains(
            QStringLiteral("%1 autres lignes illisibles ignorées").arg(badLines - 10)))
            << journal.last().toStdString();
    }

    if (badLines > 0) {
        office.clock.advance(kMinute); // the same file again: nothing journaled twice
        EXPECT_EQ(office.journalLines().size(), journal.size());
    }

    office.root.write(QStringLiteral("tavorin/cours.txt"), "EUR:10.5:10.9\r\n");
    office.clock.advance(kMinute);
    EXPECT_FALSE(office.marked()) << "the next clean refresh clears the mark";
    EXPECT_EQ(office.shownPrices().at(QStringLiteral("EUR")).first,
              office.ctx().formats.money3(Money::fromRaw(105000)));
}

// However many times a file names a currency, and however it writes the code, the row ends as the
// lines would leave it one after another: the last prices, and as previous price (trend markers) the
// buying price before the last line.
TEST(RateFileImport, ACurrencyNamedManyTimesEndsAsIfWrittenLineByLine) {
    ReliabilityOffice office;
    office.setPrices(QStringLiteral("EUR"), 10.8, 11.0, 10.8, 10.7);
    office.setPrices(QStringLiteral("USD"), 9.2, 9.4, 9.2, 9.1);
    office.root.write(QStringLiteral("tavorin/cours.txt"),
                      "EUR:1:2\r\neur;3;4\r\nXYZ:1:1\r\nEur:5,5:6\r\nUSD:7:8\r\n");
    for (const PriceWrite write : {PriceWrite::Plain, PriceWrite::WithTrend}) {
        auto param = office.openParam();
        const StepFailures failures =
            importRateFile(*param, office.root.file(QStringLiteral("tavorin/cours.txt")),
                           QStringLiteral("C:\\tavorin\\cours.txt"),
                           PriceStamp{QStringLiteral("fichier"), office.clock.now(), {}}, write);
        EXPECT_TRUE(failures.ok());
        const auto row = [&](const char* code) {
            return param->openRecordset(QStringLiteral("select * from cours where devise=?"),
                                        {QString::fromLatin1(code)});
        };
        const auto money = [](const std::unique_ptr<Recordset>& r, const char* column) {
            return r->value(QLatin1String(column)).toMoney().value_or(Money::fromRaw(-1));
        };
        const auto eur = row("EUR"), usd = row("USD");
        EXPECT_EQ(money(eur, "Prix_Achat"), Money::fromRaw(55000));
        EXPECT_EQ(money(eur, "Prix_Vente"), Money::fromUnits(6));
        EXPECT_EQ(money(usd, "Prix_Achat"), Money::fromUnits(7));
        if (write == PriceWrite::WithTrend) {
            EXPECT_EQ(money(eur, "prix"), Money::fromRaw(55000));
            EXPECT_EQ(money(eur, "prix_c"), Money::fromUnits(3)) << "the line before the last";
            EXPECT_EQ(money(usd, "prix_c"), Money::fromUnits(7)) << "the price the plain import left";
        } else {
            EXPECT_EQ(money(eur, "prix"), Money::fromRaw(108000)) << "untouched by a plain import";
            EXPECT_EQ(money(eur, "prix_c"), Money::fromRaw(107000));
        }
    }
}

const HugeFile kHugeFiles[] = {
    {"AllGood", [](int) { return false; }},
    {"OneInAThousandBad", [](int i) { return i % 1000 == 999; }},
    {"AllBad", [](int) { return true; }},
};

INSTANTIATE_TEST_SUITE_P(Files, MillionLineRateFile, testing::ValuesIn(kHugeFiles),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavorin::test
