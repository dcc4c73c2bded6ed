#pragma once

#include <httplib.h>

#include <QString>
#include <QStringList>

#include <mutex>
#include <string>
#include <thread>

namespace tavorin::test {

// A web service played on 127.0.0.1 by a test: answers GET on the paths that match `pathPattern` (a
// regular expression) with the status and body set, and remembers the targets asked for.
class TestHttpServer {
public:
    TestHttpServer(const std::string& pathPattern, std::string contentType)
        : contentType_(std::move(contentType)) {
        server_.Get(pathPattern, [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            targets_ << QString::fromStdString(req.target);
            res.status = status_;
            res.set_content(body_, contentType_);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~TestHttpServer() {
        server_.stop();
        thread_.join();
    }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    void answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    QStringList targets() const {
        std::lock_guard lock(mutex_);
        return targets_;
    }

private:
    httplib::Server server_;
    const std::string contentType_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    int status_ = 200;
    std::string body_;
    QStringList targets_;
};

} // namespace tavorin::test
