#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace tavorin {

// The largest answer the office fetches, the central bank's archive page, is some hundred kilobytes:
// a body many times larger is a service gone wrong, and must not fill the machine.
constexpr qint64 kDefaultMaxBodyBytes = 4 * 1024 * 1024;

struct HttpOptions {
    int timeoutSeconds = 20;                    // both to connect and for the whole transfer
    qint64 maxBodyBytes = kDefaultMaxBodyBytes; // past it the transfer is aborted (HttpFailure::TooLong)
};

// Why a GET brought no response at all.
enum class HttpFailure {
    None,
    Unavailable,      // the HTTP client could not start
    BadAddress,       // not an http(s) address
    NameNotFound,     // the host name does not resolve
    Connect,          // nobody answers on the host and port
    Timeout,          // no connection or no complete response within the time-out
    Certificate,      // the server's certificate was refused
    Interrupted,      // the connection broke before the whole body arrived
    TooManyRedirects, // redirected in a loop
    SinkRefused,      // the receiver of the body refused a piece (a full disk, say)
    TooLong,          // the body passed options.maxBodyBytes
    Cancelled,        // the staff cancelled it, or the program ended meanwhile
    Other,
};

// The outcome of one GET. `ok` is false when no response came at all (no network, a name that does
// not resolve, a time-out, a broken connection); then `failure` and `error` say why. A response of any
// status is `ok`: the caller decides what the status means.
struct HttpResponse {
    bool ok = false;
    int status = 0;
    QString statusText; // the reason phrase of the status line ("Unauthorized")
    QByteArray body;
    HttpFailure failure = HttpFailure::None;
    QString error;
};

// An HTTP(S) GET that returns when the transfer has ended, redirects followed, certificates verified,
// the body read in full. The transfer runs on a worker thread while the caller's event loop goes on
// (see runOffLoop), and is listed among the transfers under way that a window may show and cancel.
HttpResponse httpGet(const QString& url, const HttpOptions& options = {});

// Receives the body piece by piece; returning false aborts the transfer.
using HttpBodySink = std::function<bool(QByteArrayView piece)>;

// The same GET with the body handed to `sink` as it arrives instead of kept in the response, so a
// large body never sits in memory. The body of a redirect is not handed on.
HttpResponse httpGet(const QString& url, const HttpOptions& options, const HttpBodySink& sink);

} // namespace tavorin
