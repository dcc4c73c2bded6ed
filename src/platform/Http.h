#pragma once

#include <QByteArray>
#include <QString>

namespace tavorin {

struct HttpOptions {
    int timeoutSeconds = 20; // both to connect and for the whole transfer
};

// The outcome of one GET. `ok` is false when no response came at all (no network, a name that does
// not resolve, a time-out, a broken connection); then `error` says why. A response of any status is
// `ok`: the caller decides what the status means.
struct HttpResponse {
    bool ok = false;
    int status = 0;
    QString statusText; // the reason phrase of the status line ("Unauthorized")
    QByteArray body;
    QString error;
};

// A synchronous HTTP(S) GET: redirects followed, certificates verified, the body read in full.
HttpResponse httpGet(const QString& url, const HttpOptions& options = {});

} // namespace tavorin
