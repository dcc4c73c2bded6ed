// The market-rate service's JSON response. A response read as quotes reads the same when written
// back, with its prices as texts.
#include "FuzzCheck.h"
#include "FuzzInput.h"

#include "market/MarketResponse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace tavorin;

namespace {

// Blanks at the ends of a text survive only inside quotes within the value, as the reading keeps them
// there and trims them elsewhere.
QString writtenText(const QString& text) {
    return text == text.trimmed() ? text : QLatin1Char('"') + text + QLatin1Char('"');
}

QJsonObject written(const MarketQuote& q) {
    QJsonObject o;
    o.insert(QStringLiteral("id"), writtenText(q.id));
    o.insert(QStringLiteral("ch"), writtenText(q.ch));
    o.insert(QStringLiteral("cp"), writtenText(q.cp));
    o.insert(QStringLiteral("t"), writtenText(q.t));
    o.insert(QStringLiteral("s"), writtenText(q.s));
    o.insert(QStringLiteral("tm"), writtenText(q.tm));
    o.insert(QStringLiteral("o"), q.o.plainText(QLatin1Char('.')));
    o.insert(QStringLiteral("h"), q.h.plainText(QLatin1Char('.')));
    o.insert(QStringLiteral("l"), q.l.plainText(QLatin1Char('.')));
    o.insert(QStringLiteral("c"), q.c.plainText(QLatin1Char('.')));
    return o;
}

bool same(const MarketQuote& a, const MarketQuote& b) {
    return a.id == b.id && a.ch == b.ch && a.cp == b.cp && a.t == b.t && a.s == b.s && a.tm == b.tm &&
           a.o == b.o && a.h == b.h && a.l == b.l && a.c == b.c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const MarketResponse response = parseMarketResponse(fuzz::FuzzInput(data, size).rest());
    FUZZ_CHECK(response.quotes.has_value() == response.error.isEmpty());
    if (!response.quotes) return 0;
    const MarketQuotes& quotes = *response.quotes;
    FUZZ_CHECK(!quotes.empty());

    QJsonArray array;
    for (const MarketQuote& q : quotes)
        array.append(written(q));
    const QJsonObject root{{QStringLiteral("status"), true}, {QStringLiteral("response"), array}};
    const MarketResponse again = parseMarketResponse(QJsonDocument(root).toJson(QJsonDocument::Compact));
    FUZZ_CHECK(again.quotes && again.quotes->size() == quotes.size());
    for (std::size_t i = 0; i < quotes.size(); ++i)
        FUZZ_CHECK(same((*again.quotes)[i], quotes[i]));
    return 0;
}
