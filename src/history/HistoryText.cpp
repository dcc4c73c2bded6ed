#include "history/HistoryText.h"

namespace tavorin {

namespace {

QString price(const std::optional<Money>& amount, QChar separator) {
    return amount ? amount->format(3, separator) : QStringLiteral("-");
}

// A field that holds the separator or a quote is quoted, its quotes doubled.
QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString historyLine(const HistoryRow& r, QChar decimalSeparator) {
    return QStringLiteral("%1  %2  achat %3 → %4  vente %5 → %6  %7\n")
        .arg(r.time.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), r.code, price(r.oldBuy, decimalSeparator),
             price(r.newBuy, decimalSeparator), price(r.oldSell, decimalSeparator),
             price(r.newSell, decimalSeparator), r.source);
}

QString historyText(const std::vector<HistoryRow>& rows, QChar decimalSeparator) {
    QString text;
    for (const HistoryRow& r : rows)
        text += historyLine(r, decimalSeparator);
    return text;
}

QString historyCsvHeading() {
    return QStringLiteral("time,devise,old_buy,new_buy,old_sell,new_sell,source\r\n");
}

QString historyCsvLine(const HistoryRow& r) {
    const auto amount = [](const std::optional<Money>& m) {
        return m ? m->format(4, QLatin1Char('.')) : QString();
    };
    return QStringList{r.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                       csvField(r.code),
                       amount(r.oldBuy),
                       amount(r.newBuy),
                       amount(r.oldSell),
                       amount(r.newSell),
                       csvField(r.source)}
               .join(QLatin1Char(',')) +
           QStringLiteral("\r\n");
}

QString historyCsv(const std::vector<HistoryRow>& rows) {
    QString csv = historyCsvHeading();
    for (const HistoryRow& r : rows)
        csv += historyCsvLine(r);
    return csv;
}

} // namespace tavorin
