// Downloads from a server on 127.0.0.1: the file appears whole under its name or not at all.
#include "platform/Download.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <new>
#include <thread>

namespace tavorin {
namespace {

// A semicolon-separated body with comma decimals; each successful download is compared with it
// byte for byte.
const std::string kBody = "\"DEVISE\";\"ACHAT\";\"VENTE\"\n\"1 EURO\";\"10,8123\";\"10,9125\"\n";

// Runs an httplib server on its own thread on the loopback interface, with one route for each
// outcome a download must handle.
class Server {
public:
    Server() {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kBody, "text/csv");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such export", "text/plain");
        });
        server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("failure page", "text/html");
        });
        server_.Get("/moved",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        server_.Get("/moved-to-missing",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/missing"); });
        server_.Get("/loop",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        // Announces 1000 bytes, sends 100 and closes the connection.
        server_.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            // Declares 1000 bytes, but the provider writes 100 bytes on the first call and returns
            // false on the next, so the response ends short of its length under status 200.
            res.set_content_provider(1000, "text/csv", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;
                const std::string half(100, 'x');
                sink.write(half.data(), half.size());
                return true;
            });
        });
        // Answers 200 and sends blanks without end, until the client goes away.
        server_.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            // Chunked with no declared length; each call offers 64 KiB of blanks, and the provider
            // stops only when sink.write reports that the client has gone.
            res.set_chunked_content_provider("text/csv", [](size_t, httplib::DataSink& sink) {
                static const std::string blanks(64 * 1024, ' ');
                return sink.write(blanks.data(), blanks.size());
            });
        });
        // Binds to any free port before listening, so the port is known before the thread starts
        // and runs of the test cannot clash.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits for the listen loop, so the first request cannot race the server start.
        while (!server_.is_running())
            std::this_thread::yield();
    }
    // stop makes listen_after_bind return; without it, join would wait for ever.
    ~Server() {
        server_.stop();
        thread_.join();
    }
    QString url(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class Download : public ::testing::Test {
protected:
    // Hidden files are listed too, so a leftover temporary file beside the target would show.
    QStringList filesInFolder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    Server server;
    QTemporaryDir dir;
    // Built from dir, which works only because dir is declared, and so initialised, before target.
    QString target = dir.filePath(QStringLiteral("CBBET15032024.csv"));
    HttpOptions options{5};
};

TEST_F(Download, StoresTheWholeBody) {
    const DownloadResult result = downloadToFile(server.url("/ok"), target, options);
    EXPECT_TRUE(result.ok) << result.reason.toStdString();
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(contentOf(target), QByteArray::fromStdString(kBody));
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("CBBET15032024.csv")});
}

TEST_F(Download, ReplacesAnOlderLongerFileEntirely) {
    writeFile(target, QByteArray(5000, 'o'));
    ASSERT_TRUE(downloadToFile(server.url("/ok"), target, options).ok);
    EXPECT_EQ(contentOf(target), QByteArray::fromStdString(kBody));
}

TEST_F(Download, FollowsARedirect) {
    const DownloadResult result = downloadToFile(server.url("/moved"), target, options);
    EXPECT_TRUE(result.ok) << result.reason.toStdString();
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(contentOf(target), QByteArray::fromStdString(kBody));
}

// status is the one the result must report, 0 when no server answered; reasonStart must begin the
// reason text.
struct FailureCase {
    const char* name;
    const char* path; // on the test server; empty for a port where nobody listens
    int status;
    const char* reasonStart;
};

class DownloadFailure : public Download, public ::testing::WithParamInterface<FailureCase> {
protected:
    QString urlOf(const FailureCase& c) const {
        // An empty path picks port 1 on loopback, where no server is expected to listen, which
        // gives a connection failure with status 0.
        return *c.path ? server.url(c.path) : QStringLiteral("http://127.0.0.1:1/export.csv");
    }
};

// Whatever goes wrong, the file that was there stays as it was and no temporary file is left beside it.
TEST_P(DownloadFailure, LeavesTheTargetAsItWas) {
    const FailureCase& c = GetParam();
    // Puts content in place first, so the test can show that a failed download leaves it exactly
    // as it was.
    writeFile(target, "yesterday's rates");
    const DownloadResult result = downloadToFile(urlOf(c), target, options);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, c.status);
    EXPECT_TRUE(result.reason.startsWith(QString::fromUtf8(c.reasonStart))) << result.reason.toStdString();
    EXPECT_EQ(contentOf(target), QByteArray("yesterday's rates"));
    // Only the target remains: no temporary file is left beside it.
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("CBBET15032024.csv")});
}

TEST_P(DownloadFailure, CreatesNoTargetThatWasNotThere) {
    const FailureCase& c = GetParam();
    EXPECT_FALSE(downloadToFile(urlOf(c), target, options).ok);
    // A failure must not leave even an empty target behind.
    EXPECT_TRUE(filesInFolder().isEmpty()) << filesInFolder().join(QLatin1Char(' ')).toStdString();
}

// A redirect loop reports 302, the last status seen; a redirect to a missing page reports the
// final 404; a cut body and an endless body both fail under status 200.
INSTANTIATE_TEST_SUITE_P(
    Download, DownloadFailure,
    ::testing::Values(FailureCase{"NotFound", "/missing", 404, "Le serveur a répondu 404 Not Found"},
                      FailureCase{"ServerError", "/broken", 500,
                                  "Le serveur a répondu 500 Internal Server Error"},
                      FailureCase{"RedirectToNotFound", "/moved-to-missing", 404, "Le serveur a répondu 404"},
                      FailureCase{"RedirectLoop", "/loop", 302, "Trop de redirections"},
                      FailureCase{"BodyCutMidway", "/cut", 200, "Connexion interrompue"},
                      FailureCase{"EndlessBody", "/endless", 200, "Réponse trop longue"},
                      FailureCase{"ClosedPort", "", 0, "Le serveur 127.0.0.1:1 ne répond pas"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A body past the bound, or a receiver that fails by throwing, stops the transfer from inside the
// library by the callback's return value: the caller gets a failure, never an exception.
TEST_F(Download, AnEndlessBodyIsCutAtTheBound) {
    // The second field bounds the body at 100 KiB, which the endless route passes early in its
    // stream.
    const HttpOptions small{5, 100 * 1024};
    const HttpResponse cut = httpGet(server.url("/endless"), small);
    EXPECT_FALSE(cut.ok);
    EXPECT_EQ(cut.failure, HttpFailure::TooLong);
    EXPECT_TRUE(cut.error.startsWith(QStringLiteral("réponse trop longue"))) << cut.error.toStdString();
    // A body cut at the bound is not handed back in part.
    EXPECT_TRUE(cut.body.isEmpty());

    qint64 received = 0;
    // The receiver overload hands each piece to the callback; throwing past 200 KiB must come back
    // as SinkRefused, not as an escaping exception.
    const HttpResponse thrown = httpGet(server.url("/endless"), options, [&](QByteArrayView piece) -> bool {
        received += piece.size();
        if (received > 200 * 1024) throw std::bad_alloc();
        return true;
    });
    EXPECT_FALSE(thrown.ok);
    EXPECT_EQ(thrown.failure, HttpFailure::SinkRefused);
    // Staying under 300 KiB shows the transfer stopped soon after the throw instead of running on.
    EXPECT_LT(received, 300 * 1024);
}

TEST_F(Download, OnlyWebAddressesAreFetched) {
    const QString secret = dir.filePath(QStringLiteral("secret.txt"));
    writeFile(secret, "not to be copied");
    // A file URL pointing at a real local file is refused with an address error, and no target is
    // created.
    const DownloadResult result = downloadToFile(QStringLiteral("file://") + secret, target, options);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.reason.startsWith(QStringLiteral("Adresse de téléchargement invalide")))
        << result.reason.toStdString();
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(Download, AFolderThatDoesNotExistIsReportedAndNothingIsFetched) {
    // The QVAD folder does not exist, so the result must be a write error, and no file may appear
    // at that path.
    const QString inMissingFolder = dir.filePath(QStringLiteral("QVAD/CBBET15032024.csv"));
    const DownloadResult result = downloadToFile(server.url("/ok"), inMissingFolder, options);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.reason.startsWith(QStringLiteral("Impossible d'écrire le fichier")))
        << result.reason.toStdString();
    EXPECT_FALSE(QFile::exists(inMissingFolder));
}

} // namespace
} // namespace tavorin
