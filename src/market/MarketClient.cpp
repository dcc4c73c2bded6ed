#include "market/MarketClient.h"

#include "market/MarketPricing.h"
#include "market/MarketResponse.h"
#include "platform/Http.h"
#include "startup/AppContext.h"

#include <QUrl>

namespace tavorin {

namespace {

// The service's answer is a few kilobytes (one quote of some 250 bytes per pair).
constexpr qint64 kMaxResponseBytes = 256 * 1024;

// The characters a query value can carry as they are: the unreserved ones, which
// QUrl::toPercentEncoding never encodes, and these. "&", "=", "+", "#" and "%" are encoded so that the
// service reads back the key as configured.
const QByteArray kKeptInQuery = QByteArrayLiteral("!$'()*,;:@/?");

// The staff see a refused request once; while that message is open, further refusals are only
// journaled (the board's timers keep running under a message box).
void showStatus(AppContext& ctx, MarketState& state, const QString& text) {
    if (state.statusMessageShown) return;
    state.statusMessageShown = true;
    ctx.dialogs.message(text, editionName(ctx.edition), MessageIcon::None, MessageButtons::Ok);
    state.statusMessageShown = false;
}

} // namespace

QString MarketTimestamp(const QDateTime& now) { return now.toString(QStringLiteral("yyyyMMddHHmmss")); }

std::optional<QString> marketRequestUrl(const QString& baseUrl, const QString& basketMode, const QString& key,
                                        const QString& timestamp) {
    std::optional<MarketPricing::Basket> basket;
    if (basketMode == QLatin1String("PANIER")) basket = MarketPricing::Basket::Panier;
    if (basketMode == QLatin1String("LIBRE")) basket = MarketPricing::Basket::Libre;
    if (!basket) return std::nullopt;
    const QString pairs = basketPairs(*basket).join(QLatin1Char(','));
    QString base = baseUrl;
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base + QStringLiteral("/api-v3/forex/latest?symbol=") + pairs + QStringLiteral("&access_key=") +
           QString::fromLatin1(QUrl::toPercentEncoding(key, kKeptInQuery)) + QStringLiteral("&timestamp=") +
           timestamp;
}

QStringList FetchMarketRates(AppContext& ctx, MarketState& state) {
    QString error;
    const auto pricing = pricingFromSettings(ctx.settings, ctx.formats.decimalSeparator, &error);
    if (!pricing) return {error};
    const QString base = ctx.site.value(QStringLiteral("market_url"));
    if (base.isEmpty()) return {QStringLiteral("aucune adresse du service de cours (clé market_url de site.ini)")};
    const QDateTime now = ctx.clock.now();
    const QString url = *marketRequestUrl(base, ctx.settings.basketMode, ctx.settings.marketKey, MarketTimestamp(now));

    HttpOptions options;
    options.timeoutSeconds = ctx.site.httpTimeoutSeconds();
    options.maxBodyBytes = kMaxResponseBytes;
    const HttpResponse response = httpGet(url, options);
    state.quotes.clear();
    if (response.failure == HttpFailure::TooLong)
        return {QStringLiteral("service de cours : ") + response.error};
    if (!response.ok) return {QStringLiteral("service de cours injoignable : ") + response.error};
    if (response.status != 200) {
        const QString text = QStringLiteral("Erreur: %1 - %2").arg(response.status).arg(response.statusText);
        showStatus(ctx, state, text);
        return {text};
    }
    MarketResponse parsed = parseMarketResponse(response.body);
    if (!parsed.quotes) return {parsed.error};
    state.quotes = std::move(*parsed.quotes);
    return ApplyMarketRates(*ctx.handles.param, state.quotes, *pricing, state,
                            ctx.priceStamp(QStringLiteral("marché")));
}

} // namespace tavorin
