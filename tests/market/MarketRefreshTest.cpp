// A market refresh against a service on 127.0.0.1: the request, the prices to the digit, and the
// failures that must leave every price as it was.
#include "support/MarketServer.h"

#include "market/MarketClient.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "support/OfficeFixture.h"

#include <gtest/gtest.h>

#include "platform/TextFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

namespace tavorin::test {
namespace {

// Builds one quote with open "0" and time 2026-12-14 08:35:02, 25 minutes before the fixture's
// clock, so no quote built here is stale.
std::string quote(const char* pair, const char* h, const char* l, const char* c) {
    return std::string(R"({"id":"1","o":"0","h":")") + h + R"(","l":")" + l + R"(","c":")" + c +
           R"(","s":")" + pair + R"(","tm":"2026-12-14 08:35:02"})";
}

// Wraps the quotes in a successful answer (status true, code 200), putting commas only between
// quotes.
std::string response(std::initializer_list<std::string> quotes) {
    std::string body = R"({"status":true,"code":200,"response":[)";
    bool first = true;
    for (const std::string& q : quotes) {
        if (!first) body += ",";
        body += q;
        first = false;
    }
    return body + "]}";
}

// Each test gets its own server, office and MarketState. The state lives across every refresh of a
// test, and state.quotes keeps the quotes the last refresh took: one in LibreMeanOfHighAndLow,
// none after the over-long answer.
class MarketRefresh : public ::testing::Test {
protected:
    // Configuration lines 9 to 13 and the service's address.
    void configure(const QString& choice, const QString& basket, const QString& price = QStringLiteral("0"),
                   const QString& buy = QStringLiteral("1"), const QString& sell = QStringLiteral("1")) {
        // The service's address goes to site.ini before the context is rebuilt, so the new
        // settings read it.
        office.writeSite(QStringLiteral("market_url=") + server.url() +
                         QStringLiteral("\nhttp_timeout_s=5\n"));
        // Thirteen configuration lines. The key "ABC" is the seventh line, the one the request's
        // access_key carries. The last five are the price choice, the basket, the percentage and
        // the buying and selling adjustments.
        office.writeConfig({QStringLiteral("B"), QString(), QString(), QStringLiteral("Modele 1"), QString(),
                            QStringLiteral("M"), QStringLiteral("ABC"), QString(), choice, basket, price, buy,
                            sell});
        // Each configure call builds a new context and parses the config.ini just written, so a
        // second call within a test replaces the first one's settings.
        AppContext& ctx = office.newContext();
        ctx.settings = parseStartupSettings(
            splitLines(QString::fromLatin1(readFile(QStringLiteral("tavorin/config.ini")))), Edition::Velmora,
            QLatin1Char(','));
        ctx.handles.param = office.openParam();
    }
    QByteArray readFile(const QString& relative) {
        QFile f(office.root.file(relative));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Returns the failure messages; an empty list means the refresh succeeded.
    QStringList refresh() { return FetchMarketRates(office.ctx(), state); }
    // A null column comes back as raw -1, so a missing value cannot equal any price a test
    // expects.
    Money column(const char* devise, const char* name) {
        auto rs = office.openParam()->openRecordset(QStringLiteral("select * from cours where devise=?"),
                                                    {QString::fromLatin1(devise)});
        return rs->value(QLatin1String(name)).toMoney().value_or(Money::fromRaw(-1));
    }
    // Date_MAJ is included, so even a row whose prices stay but whose update date is touched
    // counts as moved.
    QString prices() { // every price column of every row, to see that nothing moved
        auto rs = office.openParam()->openRecordset(QStringLiteral("select * from cours order by devise"));
        QString all;
        for (; !rs->eof(); rs->moveNext())
            for (const char* c :
                 {"devise", "prix", "prix_c", "Prix_Achat", "Prix_Vente", "Prix_A", "Prix_V", "Date_MAJ"})
                all += rs->value(QLatin1String(c)).toText() + QLatin1Char('|');
        return all;
    }
    static Money m(double v) { return Money::fromDouble(v); }

    // Answers every request with what answer() last set, and counts the requests and keeps the
    // last target for the tests to inspect.
    MarketServer server;
    OfficeFixture office;
    MarketState state;
};

// Both baskets get the same answer, because only the request is checked: its path, the pairs in
// order, the key and the clock's time.
TEST_F(MarketRefresh, RequestCarriesThePairsTheKeyAndTheTimeStampInOrder) {
    server.answer(200, response({quote("EUR/USD", "1.09", "1.08", "1.0866")}));
    for (const char* basket : {"LIBRE", "PANIER"}) {
        configure(QStringLiteral("c"), QLatin1String(basket));
        refresh();
        const QString target = server.lastTarget();
        // LIBRE asks 13 pairs against MAD. PANIER asks 12 against USD, leaving out USD itself.
        const QString pairs =
            QLatin1String(basket) == QLatin1String("LIBRE")
                ? QStringLiteral("EUR/MAD,CAD/MAD,GBP/MAD,SAR/MAD,CHF/MAD,AED/MAD,SEK/MAD,JPY/MAD,"
                                 "QAR/MAD,KWD/MAD,OMR/MAD,USD/MAD,BHD/MAD")
                : QStringLiteral("EUR/USD,CAD/USD,GBP/USD,SAR/USD,CHF/USD,AED/USD,SEK/USD,JPY/USD,"
                                 "QAR/USD,KWD/USD,OMR/USD,BHD/USD");
        // The pattern is anchored at both ends so nothing can be added to the query. The pairs are
        // escaped, so their '/' and ',' match literally.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^/api-v3/forex/latest\\?symbol=") +
                                       QRegularExpression::escape(pairs) +
                                       QStringLiteral("&access_key=ABC&timestamp=20261214090000$"))
                        .match(target)
                        .hasMatch())
            << target.toStdString();
    }
    // The time is written as yyyyMMddHHmmss: 05/09/2025 12:35:02 gives 20250905123502.
    EXPECT_EQ(MarketTimestamp(QDateTime(QDate(2025, 9, 5), QTime(12, 35, 2))), "20250905123502");
}

TEST_F(MarketRefresh, LibreMeanOfHighAndLow) {
    configure(QStringLiteral("m"), QStringLiteral("LIBRE"));
    // prix_c still holds the 10.55 set here after the refresh; the market does not overwrite it
    // under LIBRE with choice m.
    office.setPrices(QStringLiteral("EUR"), 10.5, 10.6, 10.55);
    server.answer(200, response({quote("EUR/MAD", "10.9", "10.7", "10.1")}));
    ASSERT_EQ(refresh(), QStringList());
    EXPECT_EQ(column("EUR", "prix"), m(10.8));
    EXPECT_EQ(column("EUR", "prix_c"), m(10.55));
    EXPECT_EQ(column("EUR", "Prix_Achat"), m(10.692));
    EXPECT_EQ(column("EUR", "Prix_Vente"), m(10.908));
    EXPECT_EQ(column("EUR", "Prix_A"), m(10.7));
    EXPECT_EQ(column("EUR", "Prix_V"), m(10.9));
    ASSERT_EQ(state.quotes.size(), 1u);
}

TEST_F(MarketRefresh, LibreAdjustmentsCloseAndQuantity) {
    configure(QStringLiteral("m"), QStringLiteral("LIBRE"));
    // With taux_a 2 and taux_v 3, the same quote gives 10.692 + 2/100 = 10.712 for buying and
    // 10.908 − 3/100 = 10.878 for selling.
    office.openParam()->execute(
        QStringLiteral("update cours set taux_a = ?, taux_v = ? where devise = 'EUR'"), {m(2), m(3)});
    server.answer(200, response({quote("EUR/MAD", "10.9", "10.7", "10.1")}));
    ASSERT_EQ(refresh(), QStringList());
    EXPECT_EQ(column("EUR", "Prix_Achat"), m(10.712));
    EXPECT_EQ(column("EUR", "Prix_Vente"), m(10.878));

    // Choice c with zero percentages and adjustments, so the stored prices are the quote times the
    // quantity and nothing else.
    configure(QStringLiteral("c"), QStringLiteral("LIBRE"), QStringLiteral("0"), QStringLiteral("0"),
              QStringLiteral("0"));
    // JPY is quoted per unit and stored per 100: close 0.0612 gives 6.12, low 0.06 gives 6 and
    // high 0.07 gives 7.
    server.answer(200, response({quote("JPY/MAD", "0.07", "0.06", "0.0612")})); // ta1 of JPY is 100
    ASSERT_EQ(refresh(), QStringList());
    EXPECT_EQ(column("JPY", "prix"), m(6.12));
    EXPECT_EQ(column("JPY", "Prix_A"), m(6));
    EXPECT_EQ(column("JPY", "Prix_V"), m(7));
}

// Every other currency is priced through the dollar: GBP is 9.9145 × 1.35 = 13.384575, stored as
// 13.3846. EUR is 9.9145 × the EUR/USD close of 1.0866.
TEST_F(MarketRefresh, PanierPricesTheDollarFromTheEuroThenEveryCurrencyThroughIt) {
    configure(QStringLiteral("c"), QStringLiteral("PANIER"), QStringLiteral("0"), QStringLiteral("0"),
              QStringLiteral("0"));
    server.answer(
        200, response({quote("EUR/USD", "1.2", "1.0", "1.0866"), quote("GBP/USD", "1.4", "1.3", "1.35")}));
    ASSERT_EQ(refresh(), QStringList());
    EXPECT_EQ(column("USD", "prix"), m(9.9145));
    EXPECT_EQ(column("USD", "Prix_A"), m(9.9145));
    EXPECT_EQ(column("USD", "Prix_V"), m(9.9145));
    EXPECT_EQ(column("GBP", "prix"), m(13.3846));
    EXPECT_EQ(column("EUR", "prix"), m(9.9145 * 1.0866)) << "the euro is priced too, through the dollar";
    // Gibraltar follows sterling, all seven columns.
    for (const char* c : {"prix", "prix_c", "Prix_Achat", "Prix_Vente", "Prix_A", "Prix_V"})
        EXPECT_EQ(column("GIP", c), column("GBP", c)) << c;

    // A one-percent price line takes the dollar to 9.9145 × 0.99 = 9.815355, stored as 9.8154.
    // prix_c keeps the unreduced 9.9145, and sterling follows the reduced dollar.
    configure(QStringLiteral("c"), QStringLiteral("PANIER"), QStringLiteral("1"), QStringLiteral("0"),
              QStringLiteral("0"));
    // The server still gives the same answer, so only the percentage differs from the first
    // refresh.
    ASSERT_EQ(refresh(), QStringList());
    EXPECT_EQ(column("USD", "prix"), m(9.8154)) << "one percent off the dollar";
    EXPECT_EQ(column("USD", "prix_c"), m(9.9145));
    EXPECT_EQ(column("GBP", "prix"), m(9.8154 * 1.35));
}

// Only EUR/MAD is quoted, so the GBP row keeps what setPrices stored, and GIP copies those stored
// sterling prices rather than a fresh quote.
TEST_F(MarketRefresh, AQuoteMissingLeavesItsRowAndGibraltarTakesTheStoredSterling) {
    configure(QStringLiteral("m"), QStringLiteral("LIBRE"));
    office.setPrices(QStringLiteral("GBP"), 12, 13, 12.5, 12.4);
    server.answer(200, response({quote("EUR/MAD", "10.9", "10.7", "10.1")}));
    ASSERT_EQ(refresh(), QStringList());
    EXPECT_EQ(column("GBP", "prix"), m(12.5));
    EXPECT_EQ(column("GIP", "Prix_Achat"), m(12));
    EXPECT_EQ(column("GIP", "prix_c"), m(12.4));
}

// Every case must report a failure and leave every price column, Date_MAJ included, exactly as
// before.
TEST_F(MarketRefresh, FailuresLeaveEveryPriceAsItWas) {
    struct Case {
        const char* name;
        QString choice, basket, percent;
        int status;
        std::string body;
        // When set, the USD row is deleted before the snapshot, so PANIER has no dollar row to
        // price through.
        bool dropUsd = false;
    };
    const std::string good =
        response({quote("EUR/USD", "1.2", "1.0", "1.0866"), quote("GBP/USD", "1.4", "1.3", "1.35")});
    const QString c = QStringLiteral("c"), libre = QStringLiteral("LIBRE"), panier = QStringLiteral("PANIER"),
                  zero = QStringLiteral("0");
    const Case cases[] = {
        {"status 401", c, libre, zero, 401, good},
        {"no quote array", c, libre, zero, 200, R"({"status":true,"response":"none"})"},
        {"status false", c, libre, zero, 200, R"({"status":false,"response":[]})"},
        {"basket neither PANIER nor LIBRE", c, QStringLiteral("libre"), zero, 200, good},
        {"choice M", QStringLiteral("M"), libre, zero, 200, good},
        {"PANIER without a euro quote", c, panier, zero, 200,
         response({quote("GBP/USD", "1.4", "1.3", "1.35")})},
        {"PANIER without a USD row", c, panier, zero, 200, good, true},
        {"percentage no number", c, libre, QStringLiteral("un"), 200, good},
        {"a date no date", c, libre, zero, 200,
         response({R"({"h":"1","l":"1","c":"1","s":"EUR/MAD","tm":"tomorrow"})"})},
    };
    // The same MarketState carries through all cases, and each configure call rebuilds the
    // settings from that case's lines.
    for (const Case& k : cases) {
        configure(k.choice, k.basket, k.percent);
        if (k.dropUsd) office.openParam()->execute(QStringLiteral("delete from cours where devise = 'USD'"));
        server.answer(k.status, k.body);
        const QString before = prices();
        // Requests are counted before the refresh to tell a refusal that asked the server from one
        // that never asked.
        const int asked = server.requests();
        const QStringList failures = refresh();
        EXPECT_FALSE(failures.isEmpty()) << k.name;
        EXPECT_EQ(prices(), before) << k.name;
        // The lowercase basket, choice M and the percentage "un" are faults of the configuration.
        // They must fail before any request; every other case sends exactly one.
        const bool configurationFault = k.basket == QLatin1String("libre") ||
                                        k.choice == QLatin1String("M") || k.percent == QLatin1String("un");
        EXPECT_EQ(server.requests(), asked + (configurationFault ? 0 : 1))
            << k.name << ": a bad line never asks";
    }
    // The status message of the refused request, as the staff see it.
    ASSERT_EQ(office.dialogs.messages().size(), 1u);
    EXPECT_EQ(office.dialogs.messages()[0].text, "Erreur: 401 - Unauthorized");
    EXPECT_EQ(office.dialogs.messages()[0].title, "Velmora");
    EXPECT_EQ(office.dialogs.messages()[0].icon, MessageIcon::None);
}

// A quote that lacks a price stored from it (the one the configuration takes, the day's low and high),
// or quotes it at zero or less, would be stored as a price of nothing (or make the basket's dollar
// wrong): the list is incomplete and nothing is written.
TEST_F(MarketRefresh, AQuoteWithoutThePriceTakenWritesNothingAndNamesThePair) {
    struct Case {
        const char* name;
        const char* choice;
        const char* basket;
        std::string body;
        const char* pair;
    };
    const std::string gbp = quote("GBP/USD", "1.4", "1.3", "1.35");
    // The time and the closing brace, so the hand-written quotes without some prices are still
    // dated and well formed.
    const std::string tm = R"(,"tm":"2026-12-14 08:35:02"})";
    const Case cases[] = {
        {"euro without close", "c", "PANIER", response({R"({"h":"1.09","l":"1.08","s":"EUR/USD")" + tm, gbp}),
         "EUR/USD"},
        {"euro close zero", "c", "PANIER", response({quote("EUR/USD", "1.09", "1.08", "0"), gbp}), "EUR/USD"},
        {"euro close zero, choice m", "m", "PANIER", response({quote("EUR/USD", "1.09", "1.08", "0"), gbp}),
         "EUR/USD"},
        {"other close negative", "c", "PANIER",
         response({quote("EUR/USD", "1.09", "1.08", "1.0866"), quote("GBP/USD", "1.4", "1.3", "-1.35")}),
         "GBP/USD"},
        {"no high nor low, choice m", "m", "LIBRE",
         response({quote("USD/MAD", "9.1", "9", "9.05"), R"({"c":"10.8","s":"EUR/MAD")" + tm}), "EUR/MAD"},
        {"no low, choice m", "m", "LIBRE", response({R"({"h":"10.9","c":"10.8","s":"EUR/MAD")" + tm}),
         "EUR/MAD"},
        // The low and high are stored as the bank's rates whatever the choice.
        {"no high nor low, choice c", "c", "LIBRE",
         response({quote("USD/MAD", "9.1", "9", "9.05"), R"({"c":"10.8","s":"EUR/MAD")" + tm}), "EUR/MAD"},
        {"low zero, choice c, basket", "c", "PANIER",
         response({quote("EUR/USD", "1.09", "1.08", "1.0866"), quote("GBP/USD", "1.4", "0", "1.35")}),
         "GBP/USD"},
        {"close zero, choice c", "c", "LIBRE", response({quote("EUR/MAD", "10.9", "10.7", "0.0000")}),
         "EUR/MAD"},
        {"an incomplete quote after a good one", "c", "LIBRE",
         response({quote("EUR/MAD", "10.9", "10.7", "10.8"), quote("BHD/MAD", "1", "1", "0")}), "BHD/MAD"},
    };
    // Each case must fail with exactly one message naming its pair as "cotation <pair>
    // incomplète", and must change nothing.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        configure(QLatin1String(k.choice), QLatin1String(k.basket));
        server.answer(200, k.body);
        const QString before = prices();
        const QStringList failures = refresh();
        ASSERT_EQ(failures.size(), 1);
        EXPECT_TRUE(
            failures[0].startsWith(QStringLiteral("cotation %1 incomplète").arg(QLatin1String(k.pair))))
            << failures[0].toStdString();
        EXPECT_EQ(prices(), before);
    }
}

// A pair the office did not ask for is none of its quotes: incomplete or not, it is passed over.
TEST_F(MarketRefresh, AQuoteOfAPairNotAskedIsPassedOver) {
    // XAU/MAD is not asked, so its zero close is no failure. EUR/USD comes after EUR/MAD, but the
    // LIBRE basket takes EUR from EUR/MAD: 10.8, not 1.0866.
    configure(QStringLiteral("c"), QStringLiteral("LIBRE"));
    server.answer(200, response({quote("XAU/MAD", "1", "1", "0"), quote("EUR/MAD", "10.9", "10.7", "10.8"),
                                 quote("EUR/USD", "1.09", "1.08", "1.0866")}));
    const QStringList failures = refresh();
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(column("EUR", "prix"), Money::fromDouble(10.8)) << "from EUR/MAD, not from EUR/USD after it";
}

// The key goes as configured: what a query value cannot carry is percent-encoded, the rest as it is.
TEST_F(MarketRefresh, TheKeyArrivesAsConfigured) {
    struct Case {
        const char* key;
        const char* sent;
    };
    // '&', '=', '#', '%', '+' and the space are percent-encoded, while ':', '/', '.', '~', '_' and
    // '-' go as they are. The UTF-8 "é" goes as its two bytes, %C3%A9.
    const Case cases[] = {
        {"ABC", "ABC"},
        {"A B", "A%20B"},
        {"a&b=c", "a%26b%3Dc"},
        {"k#1", "k%231"},
        {"50%", "50%25"},
        {"a+b", "a%2Bb"},
        {"a:b/c.d~e_f-g", "a:b/c.d~e_f-g"},
        {"cl\xC3\xA9", "cl%C3%A9"},
    };
    // The answer is set once and serves every key, since only the request differs.
    server.answer(200, response({quote("EUR/MAD", "10.9", "10.7", "10.8")}));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        configure(QStringLiteral("c"), QStringLiteral("LIBRE"));
        // Set after configure, this key replaces the "ABC" that the configuration gave.
        office.ctx().settings.marketKey = QString::fromUtf8(k.key);
        const int asked = server.requests();
        EXPECT_EQ(refresh(), QStringList());
        ASSERT_EQ(server.requests(), asked + 1);
        // The capture stops at '&' or '#', so an unencoded '&' or '#' in the key would cut it
        // short and fail the comparison.
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("&access_key=([^&#]*)&timestamp=\\d{14}$"))
                .match(server.lastTarget());
        ASSERT_TRUE(match.hasMatch()) << server.lastTarget().toStdString();
        EXPECT_EQ(match.captured(1), QLatin1String(k.sent));
        // Decoding the sent value must give back the configured key, so nothing was lost or
        // encoded twice.
        EXPECT_EQ(QUrl::fromPercentEncoding(match.captured(1).toLatin1()), QString::fromUtf8(k.key));
    }
}

// A service that answers 200 and then sends without end: the transfer stops at the bound.
TEST_F(MarketRefresh, AnAnswerPastTheBoundIsTooLongAndChangesNothing) {
    configure(QStringLiteral("c"), QStringLiteral("LIBRE"));
    // Valid JSON, so that only its length refuses it.
    std::string body = response({quote("EUR/MAD", "10.9", "10.7", "10.8")});
    // 2 MiB of spaces go in just before the final '}', which keeps the body valid JSON while
    // making it long enough that only its length can refuse it.
    body.insert(body.size() - 1, std::string(2 * 1024 * 1024, ' '));
    server.answer(200, body);
    const QString before = prices();
    const QStringList failures = refresh();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("réponse trop longue"))) << failures[0].toStdString();
    EXPECT_EQ(prices(), before);
    // No quote is kept from an answer refused for its length.
    EXPECT_TRUE(state.quotes.empty());
}

TEST_F(MarketRefresh, UnreachableServiceChangesNothing) {
    configure(QStringLiteral("c"), QStringLiteral("LIBRE"));
    office.writeSite(QStringLiteral("market_url=http://127.0.0.1:1\nhttp_timeout_s=2\n"));
    // The new context drops what configure set, so the basket, the price choice and the database
    // handle are set again by hand.
    AppContext& ctx = office.newContext();
    ctx.settings.basketMode = QStringLiteral("LIBRE");
    ctx.settings.marketPriceChoice = QStringLiteral("c");
    ctx.handles.param = office.openParam();
    const QString before = prices();
    EXPECT_FALSE(refresh().isEmpty());
    EXPECT_EQ(prices(), before);
}

} // namespace
} // namespace tavorin::test
