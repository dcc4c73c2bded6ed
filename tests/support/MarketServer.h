#pragma once

#include <httplib.h>

#include <QString>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace tavorin::test {

// The market-rate service, played on 127.0.0.1 by the test: answers the latest-quotes path with the
// status and body set, and remembers the last request's target.
class MarketServer {
public:
    MarketServer() {
        server_.Get("/api-v3/forex/latest", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            lastTarget_ = req.target;
            ++requests_;
            res.status = status_;
            res.set_content(body_, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~MarketServer() {
        server_.stop();
        thread_.join();
    }

    void answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    QString lastTarget() const {
        std::lock_guard lock(mutex_);
        return QString::fromStdString(lastTarget_);
    }
    int requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    int status_ = 200;
    std::string body_;
    std::string lastTarget_;
    int requests_ = 0;
};

} // namespace tavorin::test
