// The market-rate service of the week run, in a process of its own so that its connections are not
// counted among the board's descriptors. Prints "port N" once listening; answers "count" on its input
// with the number of requests served; ends with its input.
#include "reliability/support/FlakyService.h"
#include "reliability/support/MarketQuotes.h"

#include <httplib.h>

#include <QDateTime>

#include <atomic>
#include <iostream>
#include <string>
#include <thread>

using namespace tavorin::test;

namespace {

// The quotes are dated by the board's own time stamp, which the request carries: the week runs in the
// board's virtual time, and quotes of days before would be stale.
QString quoteTime(const httplib::Request& req) {
    const QDateTime at = QDateTime::fromString(QString::fromStdString(req.get_param_value("timestamp")),
                                               QStringLiteral("yyyyMMddHHmmss"));
    return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                        : QStringLiteral("2026-12-14 09:00:00");
}

void answer(int n, const QString& time, httplib::Response& res) {
    const std::string quotes = quotesBody(n, time).toStdString();
    if (!flakyRequestFails(n)) {
        res.set_content(quotes, "application/json");
        return;
    }
    switch (flakyFailureOf(n)) {
    case FlakyFailure::Refused:
        res.status = 503;
        res.set_content("busy", "text/plain");
        return;
    case FlakyFailure::CutShort:
        answerCutMidBody(res, quotes);
        return;
    case FlakyFailure::Garbage:
        res.set_content("<html>502 Bad Gateway</html>", "application/json");
        return;
    case FlakyFailure::PriceNoNumber: {
        std::string body = quotes;
        const auto at = body.find("\"c\":\"");
        body.replace(at + 5, 0, "n/a");
        res.set_content(body, "application/json");
        return;
    }
    }
}

} // namespace

int main() {
    httplib::Server server;
    std::atomic<int> served = 0;
    server.Get("/api-v3/forex/latest", [&](const httplib::Request& req, httplib::Response& res) {
        answer(++served, quoteTime(req), res);
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread listener([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::yield();
    std::cout << "port " << port << std::endl;
    for (std::string line; std::getline(std::cin, line);)
        if (line == "count") std::cout << served << std::endl;
    server.stop();
    listener.join();
    return 0;
}
