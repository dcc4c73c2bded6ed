// Reading a market response of 2,000 quotes, beside a bare JSON parse of the same text, and reading
// plus pricing them on a table of 20 currencies.
#include "market/MarketPricing.h"
#include "market/MarketResponse.h"
#include "startup/OfficeSetup.h"
#include "store/Database.h"
#include "store/Schema.h"

#include "PairedBenchmarks.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QTemporaryDir>

using namespace tavorin;
using namespace tavorin::bench;

namespace {

// Quote i names kCodes[i % 20], so 2,000 quotes give 100 per code. The same twenty codes are
// seeded as the table's currencies.
const char* const kCodes[] = {"EUR", "USD", "GBP", "CHF", "CAD", "SAR", "AED", "KWD", "QAR", "BHD",
                              "OMR", "JPY", "DKK", "SEK", "NOK", "CNY", "TRY", "AUD", "NZD", "SGD"};

// Quotes of the moment: older ones are refused as stale, and nothing would be applied.
QByteArray responseOf(int quotes) {
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray seconds = QByteArray::number(now.toSecsSinceEpoch());
    const QByteArray time = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    // Every quote field is written as a JSON string, numbers included, with the same `t` and `tm`
    // stamp throughout.
    QByteArray body = R"({"status":true,"code":200,"msg":"Successfully","response":[)";
    for (int i = 0; i < quotes; ++i) {
        if (i) body += ',';
        // For example, i = 5 gives "10.0500" and i = 97 wraps back to "10.0000". Open, high, low
        // and close are equal, so the chosen price kind does not change the value.
        const QByteArray price = QByteArray::number(10 + (i % 97) * 0.01, 'f', 4);
        body += R"({"id":")" + QByteArray::number(i) + R"(","o":")" + price + R"(","h":")" + price +
                R"(","l":")" + price + R"(","c":")" + price +
                R"(","ch":"+0.01","cp":"+0.1%","t":")" + seconds + R"(","s":")" + kCodes[i % 20] +
                R"(/MAD","tm":")" + time + R"("})";
    }
    return body + "]}";
}

// The body is built once outside the loop; DoNotOptimize keeps the parsed result from being
// discarded.
void BM_ParseResponse(benchmark::State& state) {
    const QByteArray body = responseOf(2000);
    for (auto _ : state)
        benchmark::DoNotOptimize(parseMarketResponse(body));
}

// The floor parses the same text into a generic document with no field checks.
void BM_BareJsonParseFloor(benchmark::State& state) {
    const QByteArray body = responseOf(2000);
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(body));
}

// The database, seeds and pricing are set up once. `market` persists across iterations, so every
// iteration after the first applies onto the state the previous one left.
void BM_ParseAndApplyTo20Currencies(benchmark::State& state) {
    QTemporaryDir dir;
    auto db = createDatabase(dir.filePath(QStringLiteral("PARAM.mdb")));
    schema::ensure(*db);
    std::vector<CurrencySeed> seeds;
    for (int i = 0; i < 20; ++i)
        seeds.push_back({QLatin1String(kCodes[i]), QLatin1String(kCodes[i]), i + 1, 1, 1, Money(), Money()});
    addCurrencies(*db, seeds, true);
    const QByteArray body = responseOf(2000);
    MarketPricing pricing;
    pricing.choice = MarketPricing::Choice::Close;
    MarketState market;
    for (auto _ : state) {
        const MarketResponse parsed = parseMarketResponse(body);
        const QStringList failures =
            ApplyMarketRates(*db, *parsed.quotes, pricing, market,
                             PriceStamp{QStringLiteral("marché"), QDateTime::currentDateTime(), {}});
        // A non-empty failure list is reported as a skip, which Collector then counts as a failed
        // run.
        if (!failures.isEmpty()) state.SkipWithError(failures.join(QLatin1Char(' ')).toUtf8().constData());
    }
}

// Both figures use BM_BareJsonParseFloor as their floor, so it is registered and run twice under
// two names. The second figure's target ignores the floor and is an absolute 20 ms.
const bool registered = [] {
    add(Paired{"market response, 2000 quotes: parse", BM_ParseResponse, BM_BareJsonParseFloor, "<= 2x floor",
               [](double work, double floor) { return work <= 2 * floor; }});
    add(Paired{"market response, 2000 quotes: parse + apply to 20", BM_ParseAndApplyTo20Currencies,
               BM_BareJsonParseFloor, "< 20 ms", [](double work, double) { return work < 20; }});
    return true;
}();

} // namespace
