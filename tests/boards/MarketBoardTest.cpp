// A board of layout 1 in mode "M": the market refresh before each reload.
#include "BoardTestSupport.h"

#include "support/MarketServer.h"

namespace tavorin::test {
namespace {

// Layout 1 in mode M on the played service, LIBRE basket, no percentages, the price choice given.
void configureMarket(OfficeFixture& office, const MarketServer& server, const char* choice) {
    office.writeSite(QStringLiteral("market_url=") + server.url());
    office.writeConfig({QStringLiteral("B"), QString(), QStringLiteral("C:\\tavorin\\drapeaux\\"),
                        QStringLiteral("Modele 1"), QString(), QStringLiteral("M"), QStringLiteral("KEY"),
                        QStringLiteral("1"), QLatin1String(choice), QStringLiteral("LIBRE"),
                        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
}

TEST(MarketBoard, AutomaticReloadShowsTheNewPricesWithTheirTrend) {
    MarketServer server;
    server.answer(
        200,
        R"({"status":true,"response":[{"h":"11.0","l":"10.8","c":"10.9","s":"EUR/MAD","tm":"2026-12-14 09:00:00"},{"h":"9.0","l":"8.8","c":"8.9","s":"USD/MAD","tm":"2026-12-14 09:00:00"}]})");
    OfficeFixture office;
    configureMarket(office, server, "c");
    auto board = startBoard(office);
    EXPECT_EQ(server.requests(), 1) << "the load refreshes from the market";
    EXPECT_EQ(caption(*board, "ACHAT", 1), "10,900");
    EXPECT_EQ(caption(*board, "ACHAT", 2), "8,900");
    EXPECT_TRUE(visible(*board, "Shape1", 1)) << "mode M shows the markers";

    server.answer(200, R"({"status":true,"response":[{"h":"11.2","l":"11.0","c":"11.1","s":"EUR/MAD","tm":"2026-12-14 09:01:00"},{"h":"8.8","l":"8.6","c":"8.7","s":"USD/MAD","tm":"2026-12-14 09:01:00"}]})");
    office.clock.advance(60000);
    EXPECT_EQ(server.requests(), 2) << "one refresh per reload; the second row load asks nothing";
    EXPECT_EQ(caption(*board, "ACHAT", 1), "11,100");
    EXPECT_EQ(board->form()(QStringLiteral("Shape1"), 1).backColor(), colors::Green);
    EXPECT_EQ(board->form()(QStringLiteral("Shape1"), 2).backColor(), colors::Red);
    EXPECT_FALSE(board->dump()[QStringLiteral("state")][QStringLiteral("failure")].toBool());

    // The service goes away: the board keeps its prices and shows the mark.
    server.answer(500, "down");
    board->keyDown(keys::F7);
    EXPECT_EQ(caption(*board, "ACHAT", 1), "11,100");
    EXPECT_TRUE(board->dump()[QStringLiteral("state")][QStringLiteral("failure")].toBool());
    EXPECT_EQ(office.dialogs.messages().size(), 1u);
}

// A quote without the price the configuration takes is no price of nothing: the board keeps what it
// showed, journals the pair and shows the mark.
TEST(MarketBoard, AnIncompleteQuoteKeepsThePricesAndIsJournaledWithItsPair) {
    MarketServer server;
    server.answer(
        200,
        R"({"status":true,"response":[{"h":"11.0","l":"10.8","c":"10.9","s":"EUR/MAD","tm":"2026-12-14 09:00:00"}]})");
    OfficeFixture office;
    configureMarket(office, server, "m");
    auto board = startBoard(office);
    ASSERT_EQ(caption(*board, "ACHAT", 1), "10,900");
    EXPECT_FALSE(board->dump()[QStringLiteral("state")][QStringLiteral("failure")].toBool());

    server.answer(200,
                  R"({"status":true,"response":[{"c":"11.1","s":"EUR/MAD","tm":"2026-12-14 09:01:00"}]})");
    board->keyDown(keys::F7);
    EXPECT_EQ(server.requests(), 2);
    EXPECT_EQ(caption(*board, "ACHAT", 1), "10,900");
    EXPECT_TRUE(board->dump()[QStringLiteral("state")][QStringLiteral("failure")].toBool());
    EXPECT_TRUE(
        office.journalLines().join(QLatin1Char('\n')).contains(QStringLiteral("cotation EUR/MAD incomplète")))
        << office.journalLines().join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace tavorin::test
