#include "ratesheet/DemoBankRates.h"

#include "ratesheet/CentralRate.h"
#include "ratesheet/ClientPrices.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <cmath>
#include <optional>

namespace tavorin {

namespace {

// The percentage (in ten-thousandths of a percent, either sign) whose price, as the window works it, is
// `wanted`: the nearest by arithmetic, then the few around it, since the window rounds its result.
std::optional<Money> marginGiving(Money central, Money wanted, Money (*price)(Money, Money)) {
    if (central.raw() <= 0) return std::nullopt;
    const double off = double(central.raw() - wanted.raw()) / double(central.raw()) * 100.0 * 10000.0;
    for (const double exact : {off, -off}) {
        const std::int64_t nearest = std::llround(exact);
        for (std::int64_t delta = 0; delta <= 200; ++delta)
            for (const std::int64_t raw : {nearest - delta, nearest + delta})
                if (price(central, Money::fromRaw(raw)) == wanted) return Money::fromRaw(raw);
    }
    return std::nullopt;
}

std::optional<Money> moneyOf(Recordset& row, const char* column) {
    return row.value(QString::fromLatin1(column)).toMoney();
}

} // namespace

void addDemoBankRates(Database& rates, bool dinar) {
    Transaction transaction(rates);
    auto rows = rates.openRecordset(QStringLiteral("select * from cours"));
    for (; !rows->eof(); rows->moveNext()) {
        const std::optional<Money> buy = moneyOf(*rows, "Prix_Achat");
        const std::optional<Money> sell = moneyOf(*rows, "Prix_Vente");
        const Money bankBuy = moneyOf(*rows, "Prix_A").value_or(Money());
        const Money bankSell = moneyOf(*rows, "Prix_V").value_or(Money());
        if (!buy || !sell || *buy <= Money() || *sell <= *buy || bankBuy != Money() || bankSell != Money())
            continue;
        const Money rate = central(*buy, *sell);
        // The bank's own spread, half the office's, around the same central rate.
        const Money bankHalfSpread = Money::fromRaw((*sell - *buy).raw() / 4);
        const std::optional<Money> buyMargin = marginGiving(rate, *buy, clientBuyAmount);
        const std::optional<Money> sellMargin = marginGiving(rate, *sell, clientSellAmount);
        if (!buyMargin || !sellMargin) continue;
        rows->edit();
        rows->setValue(QStringLiteral("Prix_A"), dinar ? rate : rate - bankHalfSpread);
        rows->setValue(QStringLiteral("Prix_V"), dinar ? rate : rate + bankHalfSpread);
        rows->setValue(QStringLiteral("taux_a"), *buyMargin);
        rows->setValue(QStringLiteral("taux_v"), *sellMargin);
        // The cession price has four decimals: above a central rate of 100 a step of the percentage moves
        // it by more than one, so the demo's own may be out of reach; it then becomes the nearest reached.
        const Money cession = moneyOf(*rows, "prix_c").value_or(*buy);
        const Money cessionRate =
            marginGiving(rate, cession, cessionAmount)
                .value_or(Money::fromRaw(std::llround(double((rate - cession).raw()) / double(rate.raw()) * 1e6)));
        rows->setValue(QStringLiteral("taux_bq"), cessionRate);
        rows->setValue(QStringLiteral("prix_c"), cessionAmount(rate, cessionRate));
        rows->update();
    }
    rows->close();
    transaction.commit();
}

} // namespace tavorin
