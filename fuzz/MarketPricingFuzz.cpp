// The market's answer taken all the way to prices: parsed, then priced into a parameter database as a
// board's refresh does, under a basket, a choice and percentages taken from the input's first bytes.
// Whatever the answer, a refresh writes every price or none, and what it writes passes the gate: a
// number above zero, at most 1,000,000, a buying price not above its selling price.
#include "FuzzCheck.h"
#include "FuzzInput.h"

#include "market/MarketPricing.h"
#include "market/MarketResponse.h"
#include "startup/StandardCurrencies.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/Schema.h"

#include <QDir>
#include <QTemporaryDir>

#include <map>

using namespace tavorin;

namespace {

using Prices = std::map<QString, std::pair<FieldValue, FieldValue>>;

Database& office() {
    static QTemporaryDir dir;
    static std::unique_ptr<Database> db = [] {
        auto made = createDatabase(dir.filePath(QStringLiteral("PARAM.mdb")));
        schema::ensure(*made);
        for (const CurrencySeed& c : dirhamCurrencies())
            made->execute(QStringLiteral("INSERT INTO cours (devise, nom_dev, nombreTC, Prix_Achat, Prix_Vente, "
                                         "Prix_A, Prix_V) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {c.devise, c.name, c.order, Money::fromDouble(10), Money::fromDouble(11),
                           Money::fromDouble(10), Money::fromDouble(11)});
        return made;
    }();
    return *db;
}

Prices pricesOf(Database& db) {
    Prices prices;
    auto rs = db.openRecordset(QStringLiteral("SELECT devise, Prix_Achat, Prix_Vente FROM cours"), {},
                               RecordsetKind::Snapshot);
    for (; !rs->eof(); rs->moveNext())
        prices[rs->value(0).toText()] = {rs->value(1), rs->value(2)};
    return prices;
}

double percent(std::uint8_t b) {
    return (int(b) - 128) / 8.0; // -16 % to +15.9 %
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    MarketPricing pricing;
    const std::uint8_t mode = input.takeByte();
    pricing.basket = mode & 1 ? MarketPricing::Basket::Panier : MarketPricing::Basket::Libre;
    pricing.choice = mode & 2 ? MarketPricing::Choice::Close : MarketPricing::Choice::Mean;
    pricing.pricePercent = percent(input.takeByte());
    pricing.buyPercent = percent(input.takeByte());
    pricing.sellPercent = percent(input.takeByte());
    const MarketResponse response = parseMarketResponse(input.rest());
    if (!response.quotes) return 0;

    Database& db = office();
    db.execute(QStringLiteral("UPDATE cours SET Prix_Achat = ?, Prix_Vente = ?"),
               {Money::fromDouble(10), Money::fromDouble(11)});
    const Prices before = pricesOf(db);
    MarketState state;
    const PriceStamp stamp{QStringLiteral("marché"), QDateTime(QDate(2026, 12, 13), QTime(9, 0)), std::nullopt,
                           QLatin1Char(',')};
    const QStringList reasons = ApplyMarketRates(db, *response.quotes, pricing, state, stamp);
    const Prices after = pricesOf(db);
    if (!reasons.isEmpty()) {
        FUZZ_CHECK(after == before); // nothing written of a refused refresh
        return 0;
    }
    for (const auto& [code, prices] : after) {
        if (prices == before.at(code)) continue;
        const std::optional<Money> buy = prices.first.toMoney();
        const std::optional<Money> sell = prices.second.toMoney();
        if (!buy || !sell) fuzz::show("currency", code);
        FUZZ_CHECK(buy && sell);
        FUZZ_CHECK(*buy > Money() && *sell > Money());
        FUZZ_CHECK(*buy <= Money::fromUnits(1000000) && *sell <= Money::fromUnits(1000000));
        FUZZ_CHECK(*buy <= *sell);
    }
    return 0;
}
