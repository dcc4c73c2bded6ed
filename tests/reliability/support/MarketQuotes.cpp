/*
 * Builds the answers of the fake market-rate service, the office that reads them, and the board
 * texts to expect. quotesBody prices every LIBRE pair from generationPrices.
 * setUpPlainMarketOffice points the office at the service and sets every cours row to one unit
 * with zero rates. marketTexts then predicts each quoted code from the same generation prices and
 * every other code from prices read before any quote, so a test compares like with like.
 */
#include "reliability/support/MarketQuotes.h"

#include "store/Database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavorin::test {

// The order fixes the ids in quotesBody: EUR is 1 and BHD is 13.
const QStringList& librePairCodes() {
    static const QStringList codes = {QStringLiteral("EUR"), QStringLiteral("CAD"), QStringLiteral("GBP"),
                                      QStringLiteral("SAR"), QStringLiteral("CHF"), QStringLiteral("AED"),
                                      QStringLiteral("SEK"), QStringLiteral("JPY"), QStringLiteral("QAR"),
                                      QStringLiteral("KWD"), QStringLiteral("OMR"), QStringLiteral("USD"),
                                      QStringLiteral("BHD")};
    return codes;
}

QByteArray quotesBody(int generation, const QString& time) {
    QJsonArray quotes;
    int id = 0;
    for (const QString& code : librePairCodes()) {
        // Only the generation's buying price is used, and open, high, low and close all carry it,
        // so any field the office reads gives the same number.
        const QString close = generationPrices(code, generation).first.plainText(QLatin1Char('.'));
        quotes.append(QJsonObject{{QStringLiteral("id"), QString::number(++id)},
                                  {QStringLiteral("o"), close},
                                  {QStringLiteral("h"), close},
                                  {QStringLiteral("l"), close},
                                  {QStringLiteral("c"), close},
                                  {QStringLiteral("s"), code + QStringLiteral("/MAD")},
                                  {QStringLiteral("tm"), time}});
    }
    // Compact JSON of the form {"status":true,"response":[...]}, one object per pair.
    return QJsonDocument(QJsonObject{{QStringLiteral("status"), true}, {QStringLiteral("response"), quotes}})
        .toJson(QJsonDocument::Compact);
}

void setUpPlainMarketOffice(ReliabilityOffice& office, const QString& serviceUrl, int timeoutSeconds) {
    office.writeConfig({QStringLiteral("BUREAU TEST"), QStringLiteral("C:\\tavorin\\cours.txt"),
                        QStringLiteral("C:\\tavorin\\drapeaux\\"), QStringLiteral("Modele 1"),
                        QStringLiteral("C:\\tavorin\\drapeaux\\grands\\"), QStringLiteral("M"),
                        QStringLiteral("KEY"), QStringLiteral("1"), QStringLiteral("c"),
                        QStringLiteral("LIBRE"), QStringLiteral("0"), QStringLiteral("0"),
                        QStringLiteral("0"), QStringLiteral("AL")});
    office.writeSite(
        QStringLiteral("market_url=%1\nhttp_timeout_s=%2\n").arg(serviceUrl).arg(timeoutSeconds));
    // Applies to every row of cours, quoted or not.
    office.openParam()->execute(QStringLiteral("update cours set ta1=1, taux_a=0, taux_v=0"));
}

ShownPrices marketTexts(const ShownPrices& shown, const OfficeFormats& formats, int generation,
                        const StoredPrices& others) {
    // A quoted code's buying and selling prices are both its close; any other code takes its entry
    // in others, and others.at throws std::out_of_range for a shown code that is in neither.
    return expectedTexts(shown, formats, [&](const QString& code) {
        if (librePairCodes().contains(code)) {
            const Money close = generationPrices(code, generation).first;
            return std::pair{close, close};
        }
        return others.at(code);
    });
}

} // namespace tavorin::test
