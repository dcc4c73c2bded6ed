#include "platform/Http.h"

#include <QList>

#include <curl/curl.h>

#include <memory>

namespace tavorin {

namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

size_t passBody(char* data, size_t size, size_t count, void* target) {
    const HttpBodySink& sink = *static_cast<const HttpBodySink*>(target);
    // Anything but the full count makes curl stop with a write error.
    return sink(QByteArrayView(data, qsizetype(size * count))) ? size * count : 0;
}

// Keeps the reason phrase of the last status line (after redirects, the final one).
size_t collectStatusLine(char* data, size_t size, size_t count, void* target) {
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        const QList<QByteArray> parts = line.split(' ');
        *static_cast<QString*>(target) =
            parts.size() > 2 ? QString::fromLatin1(parts.mid(2).join(' ')) : QString();
    }
    return size * count;
}

HttpFailure failureOf(CURLcode code) {
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return HttpFailure::BadAddress;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpFailure::NameNotFound;
    case CURLE_COULDNT_CONNECT:
        return HttpFailure::Connect;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpFailure::Timeout;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return HttpFailure::Certificate;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        return HttpFailure::Interrupted;
    case CURLE_TOO_MANY_REDIRECTS:
        return HttpFailure::TooManyRedirects;
    case CURLE_WRITE_ERROR:
        return HttpFailure::SinkRefused;
    default:
        return HttpFailure::Other;
    }
}

} // namespace

HttpResponse httpGet(const QString& url, const HttpOptions& options, const HttpBodySink& sink) {
    static CurlGlobal global;
    HttpResponse response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        response.failure = HttpFailure::Unavailable;
        response.error = QStringLiteral("client HTTP indisponible");
        return response;
    }
    const QByteArray address = url.toUtf8();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    // Only the web: an address from a settings file must not read local files or speak other protocols,
    // and neither may a redirect.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(options.timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(options.timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, passBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, collectStatusLine);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &response.statusText);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    const CURLcode result = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    if (result != CURLE_OK) {
        response.failure = failureOf(result);
        response.error = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(result));
        return response;
    }
    response.ok = true;
    return response;
}

HttpResponse httpGet(const QString& url, const HttpOptions& options) {
    QByteArray body;
    HttpResponse response = httpGet(url, options, [&body](QByteArrayView piece) {
        body.append(piece);
        return true;
    });
    if (response.ok) response.body = std::move(body);
    return response;
}

} // namespace tavorin
