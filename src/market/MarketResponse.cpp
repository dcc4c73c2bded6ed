/*
 * Turns the body of a market-rate response into quotes. parseMarketResponse checks the JSON
 * envelope, finds the quote array and hands each element to ParseQuote, which reads the text
 * fields through textOf and the prices through priceOf. A price may come as a JSON number or as
 * text, and both paths end in the same bound check against kPriceCeiling. Any element that fails
 * stops the whole parse, so a result carries either a full quote list or an error, never both.
 */
#include "market/MarketResponse.h"

#include "platform/ShortText.h"

#include "history/PriceGate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <cmath>

namespace tavorin {

namespace {

// Gives the text of any JSON value: a value that is not a string goes through its variant form, so
// the number 1.5 becomes "1.5".
QString textOf(const QJsonValue& value) {
    QString text = value.isString() ? value.toString() : value.toVariant().toString();
    // Most texts have nothing to trim or remove: checked first, they are not copied again.
    if (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace())) text = text.trimmed();
    // Every double quote is removed, not only the outer ones: a price sent as ` "1.0850" ` is
    // trimmed to `"1.0850"`, then read as 1.0850.
    if (text.contains(QLatin1Char('"'))) text.remove(QLatin1Char('"'));
    return text;
}

// A rate beyond what any price may be ("inf", "1e30", the money type's ceiling) is a misread answer,
// not a quote: taken as it is, it would be stored as the ceiling.
std::optional<Money> withinBounds(std::optional<Money> price) {
    if (!price || *price > kPriceCeiling || *price < -kPriceCeiling) return std::nullopt;
    return price;
}

// A JSON number has already passed through a double, so a NaN, an infinity or a value past
// ±kPriceCeiling is refused before Money::fromDouble is called.
std::optional<Money> fromNumber(double number) {
    if (!std::isfinite(number) || std::abs(number) > kPriceCeiling.toDouble()) return std::nullopt;
    return Money::fromDouble(number);
}

// JSON numbers take the double path. Text tries the exact decimal reading with a dot first, and
// uses the C locale's double reading only when that fails.
std::optional<Money> priceOf(const QJsonValue& value) {
    if (value.isDouble()) return fromNumber(value.toDouble());
    const QString text = textOf(value);
    // Exact decimals first; exponents ("1.1E-5") through a double.
    if (auto exact = Money::parse(text, QLatin1Char('.'))) return withinBounds(exact);
    bool ok = false;
    const double number = QLocale::c().toDouble(text, &ok);
    if (!ok) return std::nullopt;
    return fromNumber(number);
}

// Searches depth first for an array under "response". The key on the current object wins over any
// nested one, and children are tried in the object's key order. A "response" that holds an object
// is searched like any other child. Objects five levels below the root are still checked for the
// key but are not descended into.
std::optional<QJsonArray> findResponseArray(const QJsonObject& object, int depth = 0) {
    const auto it = object.constFind(QLatin1String("response"));
    if (it != object.constEnd() && it->isArray()) return it->toArray();
    if (depth > 4) return std::nullopt;
    for (auto child = object.constBegin(); child != object.constEnd(); ++child)
        if (child->isObject())
            if (auto found = findResponseArray(child->toObject(), depth + 1)) return found;
    return std::nullopt;
}

} // namespace

// The key arrays and the pointer arrays are parallel, so the loop counts 6 and 4 must match their
// lengths; for example textKeys[4], "s", fills quote.s.
bool ParseQuote(const QJsonObject& object, MarketQuote& quote) {
    // Looked up by key rather than walked: the service sends more keys than the program uses.
    static constexpr QLatin1StringView textKeys[] = {QLatin1StringView("id"), QLatin1StringView("ch"),
                                                      QLatin1StringView("cp"), QLatin1StringView("t"),
                                                      QLatin1StringView("s"),  QLatin1StringView("tm")};
    static constexpr QLatin1StringView priceKeys[] = {QLatin1StringView("o"), QLatin1StringView("h"),
                                                       QLatin1StringView("l"), QLatin1StringView("c")};
    QString* const texts[] = {&quote.id, &quote.ch, &quote.cp, &quote.t, &quote.s, &quote.tm};
    Money* const prices[] = {&quote.o, &quote.h, &quote.l, &quote.c};
    for (int i = 0; i < 6; ++i) {
        const QJsonValue value = object.value(textKeys[i]);
        if (!value.isUndefined()) *texts[i] = textOf(value);
    }
    for (int i = 0; i < 4; ++i) {
        const QJsonValue value = object.value(priceKeys[i]);
        if (value.isUndefined()) continue;
        const auto price = priceOf(value);
        // Returns with the fields read before this price already overwritten; parseMarketResponse
        // then discards the whole list.
        if (!price) return false;
        *prices[i] = *price;
    }
    return true;
}

MarketResponse parseMarketResponse(const QByteArray& body) {
    MarketResponse result;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    if (doc.isNull()) {
        result.error = QStringLiteral("réponse illisible : ") + parseError.errorString();
        return result;
    }
    if (!doc.isObject()) {
        result.error = QStringLiteral("réponse sans objet");
        return result;
    }
    const QJsonObject root = doc.object();
    // Only a literal JSON false refuses the request: a missing status, or "false" sent as text,
    // goes on to the array search.
    if (root.value(QLatin1String("status")) == QJsonValue(false)) {
        result.error = QStringLiteral("le service a refusé la demande : ") +
                       shortText(textOf(root.value(QLatin1String("msg"))));
        return result;
    }
    const auto array = findResponseArray(root);
    if (!array || array->isEmpty()) {
        result.error = QStringLiteral("réponse sans cotations");
        return result;
    }
    // The list is sized up front so that each element parses straight into its slot. It is moved
    // into the result only after every element has been read.
    MarketQuotes quotes(std::size_t(array->size()));
    for (qsizetype k = 0; k < array->size(); ++k) {
        const QJsonValue element = array->at(k);
        if (!element.isObject() || !ParseQuote(element.toObject(), quotes[std::size_t(k)])) {
            // k counts from 0, so a bad first element reads "cotation 0 illisible".
            result.error = QStringLiteral("cotation %1 illisible").arg(k);
            return result;
        }
    }
    result.quotes = std::move(quotes);
    return result;
}

} // namespace tavorin
