// Reading the service's response into quotes.
#include "market/MarketResponse.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// Parses with '.' as the separator and dereferences without a check, so every expected value in a
// case table must itself parse.
Money m(const char* text) { return *Money::parse(QString::fromLatin1(text), QLatin1Char('.')); }

TEST(MarketResponse, CompactShapeAsTheServiceSendsIt) {
    // The body also carries fields this test does not check (o, ch, t and info); the second quote
    // has no ch, cp or t and still yields a quote.
    const auto r = parseMarketResponse(
        R"({"status":true,"code":200,"msg":"Successfully","response":[{"id":"1","o":"1.0862","h":"1.0874","l":"1.0856","c":"1.0866","ch":"+0.0004","cp":"+0.04%","t":"1757075702","s":"EUR/USD","tm":"2025-09-05 12:35:02"},{"id":"2","o":"0.7","h":"0.72","l":"0.71","c":"0.715","s":"CAD/USD","tm":"2025-09-05 12:35:03"}],"info":{"server_time":"2025-09-05 12:35:04"}})");
    // Prints the parser's error, so a failure shows the reason in the log.
    ASSERT_TRUE(r.quotes) << r.error.toStdString();
    ASSERT_EQ(r.quotes->size(), 2u);
    const MarketQuote& q = r.quotes->at(0);
    EXPECT_EQ(q.id, "1");
    EXPECT_EQ(q.h, m("1.0874"));
    EXPECT_EQ(q.l, m("1.0856"));
    EXPECT_EQ(q.c, m("1.0866"));
    EXPECT_EQ(q.s, "EUR/USD");
    EXPECT_EQ(q.tm, "2025-09-05 12:35:02");
    EXPECT_EQ(q.cp, "+0.04%");
    EXPECT_EQ(r.quotes->at(1).s, "CAD/USD");
}

TEST(MarketResponse, ValuesInEveryFormTheServiceMayWrite) {
    struct Case {
        const char* name;
        const char* object;
        const char* h;
        const char* l;
        const char* s;
    };
    // Each row gives one quote object and the h, l and s expected from it; "exponent" expects
    // 1.1E-5 to become zero and 1.5e2 to become 150, and "rounded" expects 0.00671 and 0.00675 to
    // become 0.0067 and 0.0068.
    const Case cases[] = {
        {"blanks inside quotes", R"({"h":" 10.9 ","l":"10.7 ","s":" EUR/MAD"})", "10.9", "10.7", "EUR/MAD"},
        {"keys in any order", R"({"s":"EUR/MAD","l":"10.7","zz":"ignored","h":"10.9"})", "10.9", "10.7", "EUR/MAD"},
        {"numbers without quotes", R"({"h":10.9,"l":10.7,"s":"EUR/MAD"})", "10.9", "10.7", "EUR/MAD"},
        {"escaped slash", R"({"h":"1","l":"1","s":"GBP\/USD"})", "1", "1", "GBP/USD"},
        {"exponent", R"({"h":"1.1E-5","l":1.5e2,"s":"JPY/USD"})", "0", "150", "JPY/USD"},
        {"rounded to four decimals", R"({"h":"0.00671","l":"0.00675","s":"JPY/USD"})", "0.0067", "0.0068", "JPY/USD"},
        {"missing keys stay zero", R"({"c":"1.2","s":"EUR/USD"})", "0", "0", "EUR/USD"},
    };
    for (const Case& c : cases) {
        // Wraps the object in a minimal envelope, with status true and spaces around the array, so
        // that only the object changes from row to row.
        const QByteArray body = QByteArray("{\"status\":true, \"response\": [ ") + c.object + " ] }";
        const auto r = parseMarketResponse(body);
        ASSERT_TRUE(r.quotes) << c.name << ": " << r.error.toStdString();
        ASSERT_EQ(r.quotes->size(), 1u) << c.name;
        EXPECT_EQ(r.quotes->at(0).h, m(c.h)) << c.name;
        EXPECT_EQ(r.quotes->at(0).l, m(c.l)) << c.name;
        EXPECT_EQ(r.quotes->at(0).s, QLatin1String(c.s)) << c.name;
    }
}

TEST(MarketResponse, ResponsesThatGiveNoQuotes) {
    // Each body must give no quotes and a non-empty error. A false status rejects even a usable
    // array, and a single bad item (a non-object or a non-numeric h) rejects the whole response.
    const char* const bodies[] = {
        "",
        "not json",
        R"({"status":false,"code":101,"msg":"API Key Invalid","response":[{"h":"1","s":"EUR/USD"}]})",
        R"({"status":true,"response":[]})",
        R"({"status":true,"msg":"no array"})",
        R"({"status":true,"response":[{"h":"1","s":"EUR/USD"},"text"]})",
        R"({"status":true,"response":[{"h":"abc","s":"EUR/USD"}]})",
        R"({"status":true,"response":[{"h":"1","s":"EUR/USD"})", // cut short
    };
    for (const char* body : bodies) {
        const auto r = parseMarketResponse(body);
        EXPECT_FALSE(r.quotes) << body;
        EXPECT_FALSE(r.error.isEmpty()) << body;
    }
}

} // namespace
} // namespace tavorin
