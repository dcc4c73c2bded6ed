#include "central/CentralPriceQuery.h"

namespace tavorin {

namespace {

std::optional<Money> priceOf(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    return Money::parse(*text, QLatin1Char('.')); // "NaN" and anything beyond the range are no number
}

// A text[] literal: every element quoted, so no code can add an element or end the array.
QString textArray(const QStringList& items) {
    QStringList quoted;
    for (QString item : items)
        quoted << QLatin1Char('"') +
                      item.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                          .replace(QLatin1Char('"'), QLatin1String("\\\"")) +
                      QLatin1Char('"');
    return QLatin1Char('{') + quoted.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace

PgStatement centralPricesStatement(const QStringList& codes) {
    // devise is the key: the limit holds should the table ever lose it.
    return {QStringLiteral("SELECT devise, prix_achat::text, prix_vente::text FROM central.prices "
                           "WHERE devise = ANY($1::text[]) ORDER BY devise LIMIT $2::integer"),
            {textArray(codes), QString::number(codes.size())}};
}

CentralRead centralReadOf(const PgRows& rows) {
    CentralRead read;
    read.answered = true;
    for (const auto& row : rows.rows) {
        const QString devise = row[0].value_or(QString());
        const std::optional<Money> buy = priceOf(row[1]);
        const std::optional<Money> sell = priceOf(row[2]);
        if (devise.isEmpty() || !buy || !sell) {
            read.failures << QStringLiteral(
                                 "base centrale : prix non numérique pour « %1 » (achat %2, vente %3)")
                                 .arg(devise, row[1].value_or(QStringLiteral("vide")),
                                      row[2].value_or(QStringLiteral("vide")));
            continue;
        }
        read.prices.push_back({devise, *buy, *sell});
    }
    if (!read.ok()) read.prices.clear();
    return read;
}

} // namespace tavorin
