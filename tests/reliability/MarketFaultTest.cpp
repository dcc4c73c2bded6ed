// The market-rate service misbehaving under a board in mode "M": cutting its answer short, answering
// after the time-out, sending megabytes of garbage. The board keeps its rows and the stored prices,
// journals why, and the next good answer clears the mark.
#include "reliability/support/FlakyService.h"
#include "reliability/support/MarketQuotes.h"
#include "reliability/support/ReliabilityOffice.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace tavorin::test {
namespace {

// One minute of the test clock is one automatic refresh of the board, so each advance by this
// amount makes the board ask the service once.
constexpr int kMinute = 60000;
constexpr std::size_t kFiveMegabytes = 5 * 1024 * 1024;
// Under the market client's bound on an answer, so that the garbage reaches the parser.
constexpr std::size_t kTwoHundredKilobytes = 200 * 1024;

// Each value chooses one branch of serve(); Quotes is the only one whose body the board should
// accept.
enum class Answer { Quotes, CutMidBody, TooSlow, Noise, DeepNesting, ResponseOfStrings };

// The service on 127.0.0.1, answering as it is told.
class MisbehavingService {
public:
    // The handler reads its settings under the lock and serves outside it, so a slow answer never
    // blocks answer() on the test thread. The constructor waits for is_running() so the board's
    // first request does not meet a closed port.
    MisbehavingService() {
        server_.Get("/api-v3/forex/latest", [this](const httplib::Request&, httplib::Response& res) {
            Answer answer;
            int generation;
            std::size_t bytes;
            {
                std::lock_guard lock(mutex_);
                answer = answer_;
                generation = generation_;
                bytes = bytes_;
            }
            serve(answer, generation, bytes, res);
        });
        // bind_to_any_port picks a free port on the loopback address; url() hands that port to the
        // office.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    // stop() must come before join(): listen_after_bind() only returns once the server is stopped,
    // so the join would otherwise wait forever.
    ~MisbehavingService() {
        server_.stop();
        thread_.join();
    }

    // `bytes`: the size of the garbage answers.
    void answer(Answer answer, int generation = 0, std::size_t bytes = kFiveMegabytes) {
        std::lock_guard lock(mutex_);
        answer_ = answer;
        // A generation of 0 keeps the one already set: answer(Answer::Noise) leaves generation 3
        // in place after answer(Answer::Quotes, 3).
        if (generation) generation_ = generation;
        bytes_ = bytes;
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

private:
    static void serve(Answer answer, int generation, std::size_t bytes, httplib::Response& res) {
        // The good body is built on every call because Quotes, CutMidBody and TooSlow all send it;
        // the other branches ignore it.
        const std::string quotes = quotesBody(generation).toStdString();
        switch (answer) {
        case Answer::Quotes:
            res.set_content(quotes, "application/json");
            return;
        case Answer::CutMidBody:
            answerCutMidBody(res, quotes);
            return;
        case Answer::TooSlow:
            // The AnswerAfterTheTimeOut case expects this delay to outlast the market client's
            // time-out, so the client gives up before the body arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            res.set_content(quotes, "application/json");
            return;
        case Answer::Noise: {
            std::string noise(bytes, '\0');
            // A 32-bit xorshift with a fixed nonzero seed gives the same noise on every run; a
            // state of zero would stay zero and give only NUL bytes.
            std::uint32_t x = 2463534242u;
            for (char& c : noise) {
                x ^= x << 13, x ^= x >> 17, x ^= x << 5;
                c = char(x);
            }
            res.set_content(noise, "application/json");
            return;
        }
        case Answer::DeepNesting:
            // The brackets are never closed, so nesting depth equals `bytes`: 200 KB gives 204,800
            // open arrays.
            res.set_content("{\"response\":" + std::string(bytes, '['), "application/json");
            return;
        case Answer::ResponseOfStrings: {
            // Each element adds 1,003 bytes, and the loop stops once `bytes` is reached. For 200
            // KB: 13 + 1003 × 205 = 205,628, plus the 5 closing bytes gives 205,633.
            std::string body = "{\"response\":[";
            while (body.size() < bytes)
                body += "\"" + std::string(1000, 'x') + "\",";
            body += "\"x\"]}";
            res.set_content(body, "application/json");
            return;
        }
        }
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    Answer answer_ = Answer::Quotes;
    int generation_ = 1;
    std::size_t bytes_ = kFiveMegabytes;
};

struct MarketFault {
    const char* name;
    Answer answer;
    const char* journalSays;
    std::size_t bytes = kFiveMegabytes;
};

void PrintTo(const MarketFault& c, std::ostream* os) {
    *os << c.name;
}

class MarketServiceFault : public testing::TestWithParam<MarketFault> {};

TEST_P(MarketServiceFault, KeepsTheRowsJournalsAndComesCleanAtTheNextGoodAnswer) {
    const MarketFault& c = GetParam();
    MisbehavingService service;
    ReliabilityOffice office;
    setUpPlainMarketOffice(office, service.url(), 1);
    const StoredPrices before = office.storedPrices();
    BoardEngine& board = office.startBoard();
    const ShownPrices good = office.shownPrices();
    ASSERT_EQ(good, marketTexts(good, office.ctx().formats, 1, before));
    ASSERT_FALSE(office.marked());
    const StoredPrices stored = office.storedPrices();
    const qsizetype journaled = office.journalLines().size();

    // The fault carries generation 2, so a cut or late body would change the shown rows if the
    // board wrongly took it.
    service.answer(c.answer, 2, c.bytes);
    office.clock.advance(kMinute);
    EXPECT_FALSE(board.ended());
    EXPECT_EQ(office.shownPrices(), good) << "the board keeps its last rows";
    EXPECT_EQ(office.storedPrices(), stored) << "no price written from a broken answer";
    EXPECT_TRUE(office.marked());
    const QStringList lines = office.journalSince(journaled);
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Cours du marché"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QString::fromUtf8(c.journalSays))) << lines[0].toStdString();
    // A bound on the journal line's length shows that the fault is named and the garbage body is
    // not copied into it.
    EXPECT_LT(lines[0].size(), 1000) << "the journal names the fault, it does not copy the garbage";

    // Generation 3 differs from both earlier generations, so matching marketTexts proves that a
    // fresh answer was taken.
    service.answer(Answer::Quotes, 3);
    office.clock.advance(kMinute);
    EXPECT_FALSE(office.marked()) << "the next clean refresh clears the mark";
    EXPECT_EQ(office.shownPrices(), marketTexts(good, office.ctx().formats, 3, before));
}

// The five-megabyte cases stop at the size bound with "réponse trop longue", while the 200 KB ones
// reach the parser and end as "illisible".
const MarketFault kMarketFaults[] = {
    {"ConnectionClosedMidBody", Answer::CutMidBody, "injoignable"},
    {"AnswerAfterTheTimeOut", Answer::TooSlow, "injoignable"},
    // Past the bound: the transfer stops before the parser sees anything.
    {"FiveMegabytesOfNoise", Answer::Noise, "réponse trop longue"},
    {"FiveMegabytesOfNesting", Answer::DeepNesting, "réponse trop longue"},
    {"FiveMegabytesOfStringsForQuotes", Answer::ResponseOfStrings, "réponse trop longue"},
    {"NoiseUnderTheBound", Answer::Noise, "illisible", kTwoHundredKilobytes},
    {"NestingUnderTheBound", Answer::DeepNesting, "illisible", kTwoHundredKilobytes},
    {"StringsForQuotesUnderTheBound", Answer::ResponseOfStrings, "illisible", kTwoHundredKilobytes},
};

INSTANTIATE_TEST_SUITE_P(Faults, MarketServiceFault, testing::ValuesIn(kMarketFaults),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavorin::test
