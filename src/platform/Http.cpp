#include "platform/Http.h"

#include "platform/CurlLibrary.h"
#include "platform/ShortText.h"
#include "platform/Transfers.h"

#include <QList>

#include <memory>

namespace tavorin {

namespace {

// What the body callback needs, and what it found.
struct BodyReceiver {
    const HttpBodySink& sink;
    qint64 limit;
    qint64 received = 0;
    bool tooLong = false;
    bool sinkThrew = false;
};

// Called by libcurl, a C library: nothing may be thrown through it. Anything but the full count makes
// curl stop the transfer with a write error.
size_t passBody(char* data, size_t size, size_t count, void* target) noexcept {
    BodyReceiver& receiver = *static_cast<BodyReceiver*>(target);
    const size_t bytes = size * count;
    receiver.received += qint64(bytes);
    if (receiver.received > receiver.limit) {
        receiver.tooLong = true;
        return 0;
    }
    try {
        return receiver.sink(QByteArrayView(data, qsizetype(bytes))) ? bytes : 0;
    } catch (...) {
        receiver.sinkThrew = true;
        return 0;
    }
}

// Called by libcurl about once a second and whenever data moves, connecting included: a non-zero
// answer aborts the transfer, which is how the staff's Cancel and the program's end reach it.
int reportProgress(void* target, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) noexcept {
    TransferState& state = *static_cast<TransferState*>(target);
    state.received = qint64(received);
    return state.cancelled ? 1 : 0;
}

// Keeps the reason phrase of the last status line (after redirects, the final one), cut to what a
// message can show: a server may send a hundred kilobytes of it.
size_t collectStatusLine(char* data, size_t size, size_t count, void* target) {
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        const QList<QByteArray> parts = line.split(' ');
        *static_cast<QString*>(target) =
            parts.size() > 2 ? shortText(QString::fromLatin1(parts.mid(2).join(' '))) : QString();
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
    case CURLE_ABORTED_BY_CALLBACK:
        return HttpFailure::Cancelled;
    default:
        return HttpFailure::Other;
    }
}

} // namespace

HttpResponse httpGet(const QString& url, const HttpOptions& options, const HttpBodySink& sink) {
    HttpResponse response;
    const CurlLibrary& api = curlLibrary();
    if (!api.loaded()) {
        response.failure = HttpFailure::Unavailable;
        response.error = QStringLiteral("client HTTP indisponible : ") + api.error;
        return response;
    }
    std::unique_ptr<CURL, decltype(api.easyCleanup)> curl(api.easyInit(), api.easyCleanup);
    if (!curl) {
        response.failure = HttpFailure::Unavailable;
        response.error = QStringLiteral("client HTTP indisponible");
        return response;
    }
    const QByteArray address = url.toUtf8();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    const auto set = api.easySetopt;
    set(c, CURLOPT_URL, address.constData());
    set(c, CURLOPT_HTTPGET, 1L);
    // Only the web: an address from a settings file must not read local files or speak other protocols,
    // and neither may a redirect.
    set(c, CURLOPT_PROTOCOLS_STR, "http,https");
    set(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(c, CURLOPT_FOLLOWLOCATION, 1L);
    set(c, CURLOPT_MAXREDIRS, 10L);
    set(c, CURLOPT_SSL_VERIFYPEER, 1L);
    set(c, CURLOPT_SSL_VERIFYHOST, 2L);
    set(c, CURLOPT_CONNECTTIMEOUT, long(options.timeoutSeconds));
    set(c, CURLOPT_TIMEOUT, long(options.timeoutSeconds));
    set(c, CURLOPT_NOSIGNAL, 1L);
    BodyReceiver receiver{sink, options.maxBodyBytes};
    set(c, CURLOPT_WRITEFUNCTION, passBody);
    set(c, CURLOPT_WRITEDATA, &receiver);
    set(c, CURLOPT_HEADERFUNCTION, collectStatusLine);
    set(c, CURLOPT_HEADERDATA, &response.statusText);
    set(c, CURLOPT_ERRORBUFFER, errorBuffer);
    TransferState state;
    state.url = url;
    set(c, CURLOPT_XFERINFOFUNCTION, reportProgress);
    set(c, CURLOPT_XFERINFODATA, &state);
    set(c, CURLOPT_NOPROGRESS, 0L);
    // The board's event loop goes on while the bytes come: a slow bank never freezes the screen.
    CURLcode result = CURLE_OK;
    runOffLoop(state, [&] { result = api.easyPerform(c); });
    long status = 0;
    api.easyGetinfo(c, CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    if (result != CURLE_OK) {
        response.failure = failureOf(result);
        response.error = QString::fromUtf8(errorBuffer[0] ? errorBuffer : api.easyStrerror(result));
        if (receiver.tooLong) {
            response.failure = HttpFailure::TooLong;
            response.error =
                QStringLiteral("réponse trop longue (plus de %1 octets)").arg(options.maxBodyBytes);
        } else if (response.failure == HttpFailure::Cancelled) {
            response.error = QStringLiteral("transfert annulé");
        } else if (receiver.sinkThrew) {
            response.error = QStringLiteral("réception interrompue : la réponse n'a pas pu être gardée");
        }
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
