// Quotes are taken within four days of their own time: a service that keeps answering with the quotes
// of weeks ago, or with quotes dated ahead of the board's clock, writes nothing.
#include "support/MarketServer.h"

#include "market/MarketClient.h"
#include "market/MarketPricing.h"
#include "platform/TextFile.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "support/OfficeFixture.h"

#include <gtest/gtest.h>

#include <QFile>

namespace tavorin::test {
namespace {

// The fixture's clock stands at 14/12/2026 09:00.
struct AgeCase {
    // Also names the generated test, through PrintTo and the name generator passed to
    // INSTANTIATE_TEST_SUITE_P.
    const char* name;
    // Written into the configuration; "PANIER" switches the two quoted pairs from EUR/MAD and
    // GBP/MAD to EUR/USD and GBP/USD.
    const char* basket;
    const char* euroTime;  // the euro's quote
    const char* otherTime; // the other quote's
    // True when FetchMarketRates must return no failures and change the GBP price in the cours
    // table.
    bool written;
    const char* why; // a part of the reason when nothing is written
};

// Makes gtest print a failing case by its name instead of by its bytes.
void PrintTo(const AgeCase& c, std::ostream* out) {
    *out << c.name;
}

class QuoteAge : public ::testing::TestWithParam<AgeCase> {};

// Builds one quote object with fixed h, l and c, so the two quotes differ only in pair and time.
std::string quote(const char* pair, const char* tm) {
    return std::string(R"({"h":"1.1","l":"1.0","c":"1.05","s":")") + pair + R"(","tm":")" + tm + R"("})";
}

TEST_P(QuoteAge, StaleQuotesWriteNothing) {
    const AgeCase& c = GetParam();
    MarketServer server;
    OfficeFixture office;
    office.writeSite(QStringLiteral("market_url=") + server.url() + QStringLiteral("\nhttp_timeout_s=5\n"));
    office.writeConfig({QStringLiteral("B"), QString(), QString(), QStringLiteral("Modele 1"), QString(),
                        QStringLiteral("M"), QStringLiteral("KEY"), QString(), QStringLiteral("c"),
                        QLatin1String(c.basket), QStringLiteral("0"), QStringLiteral("0"),
                        QStringLiteral("0")});
    AppContext& ctx = office.newContext();
    QFile config(office.root.file(QStringLiteral("tavorin/config.ini")));
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    // Reads back the config.ini just written and parses it, so the context carries the basket this
    // case chose.
    ctx.settings = parseStartupSettings(splitLines(QString::fromLatin1(config.readAll())), Edition::Velmora,
                                        QLatin1Char(','));
    ctx.handles.param = office.openParam();
    const bool panier = QLatin1String(c.basket) == QLatin1String("PANIER");
    server.answer(200, std::string(R"({"status":true,"response":[)") +
                           quote(panier ? "EUR/USD" : "EUR/MAD", c.euroTime) + "," +
                           quote(panier ? "GBP/USD" : "GBP/MAD", c.otherTime) + "]}");
    // Opens a new recordset on each call, so the value read after the fetch comes from the
    // database as it is then.
    const auto eur = [&] {
        auto rs =
            office.openParam()->openRecordset(QStringLiteral("select prix from cours where devise='GBP'"));
        return rs->value(0).toText();
    };
    const QString before = eur();
    MarketState state;
    const QStringList failures = FetchMarketRates(ctx, state);
    EXPECT_EQ(failures.isEmpty(), c.written) << failures.join(QLatin1Char('\n')).toStdString();
    // A write is detected only as a change of the GBP price from its value before the fetch.
    EXPECT_EQ(eur() != before, c.written);
    if (!c.written) {
        ASSERT_FALSE(failures.isEmpty());
        EXPECT_TRUE(failures.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.why)))
            << failures.join(QLatin1Char('\n')).toStdString();
    }
}

// Against the 09:00 clock, a quote 3 days 23 h 59 min old is taken and one 4 days 1 min old is
// refused; a quote 23 hours ahead is taken as another time zone, while one six days ahead is
// refused. One stale quote among fresh ones refuses the whole write, in either basket.
INSTANTIATE_TEST_SUITE_P(
    Market, QuoteAge,
    ::testing::Values(
        AgeCase{"ThisMorning", "LIBRE", "2026-12-14 08:55:00", "2026-12-14 08:55:00", true, ""},
        AgeCase{"FridayEveningOnMonday", "LIBRE", "2026-12-11 22:00:00", "2026-12-11 22:00:00", true, ""},
        AgeCase{"JustUnderFourDays", "LIBRE", "2026-12-10 09:01:00", "2026-12-14 08:55:00", true, ""},
        AgeCase{"JustOverFourDays", "LIBRE", "2026-12-10 08:59:00", "2026-12-14 08:55:00", false,
                "cotation EUR/MAD périmée : du 10/12/2026 08:59, plus de 4 jours avant le 14/12/2026 09:00"},
        AgeCase{"SixWeeksOld", "LIBRE", "2026-11-02 09:00:00", "2026-11-02 09:00:00", false,
                "cotation EUR/MAD périmée"},
        AgeCase{"OneStaleAmongFresh", "LIBRE", "2026-12-14 08:55:00", "2026-10-01 12:00:00", false,
                "cotation GBP/MAD périmée"},
        AgeCase{"ADayAheadIsAnotherTimeZone", "LIBRE", "2026-12-15 08:00:00", "2026-12-14 08:55:00", true,
                ""},
        AgeCase{"DaysAhead", "LIBRE", "2026-12-20 09:00:00", "2026-12-14 08:55:00", false,
                "cotation EUR/MAD datée du 20/12/2026 09:00, plus d'un jour après"},
        AgeCase{"TheBasketsEuroStale", "PANIER", "2026-10-01 12:00:00", "2026-12-14 08:55:00", false,
                "cotation EUR/USD périmée"}),
    [](const ::testing::TestParamInfo<AgeCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavorin::test
