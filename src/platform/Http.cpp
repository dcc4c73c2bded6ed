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

size_t collectBody(char* data, size_t size, size_t count, void* target) {
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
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

} // namespace

HttpResponse httpGet(const QString& url, const HttpOptions& options) {
    static CurlGlobal global;
    HttpResponse response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        response.error = QStringLiteral("client HTTP indisponible");
        return response;
    }
    const QByteArray address = url.toUtf8();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(options.timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(options.timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, collectStatusLine);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &response.statusText);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    const CURLcode result = curl_easy_perform(c);
    if (result != CURLE_OK) {
        response.body.clear();
        response.error = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(result));
        return response;
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    response.ok = true;
    response.status = int(status);
    return response;
}

} // namespace tavorin
