/*
 * Loads libcurl at run time and binds the functions the HTTP client calls into one CurlLibrary,
 * which curlLibrary() builds on its first call and keeps. A failed load or a failed global init
 * writes its reason to error and ends the constructor. A missing symbol is reported through the
 * same field, which is checked once all the lookups have run.
 */
#include "platform/CurlLibrary.h"

#include "platform/LibraryFunctions.h"

#include <QLibrary>

namespace tavorin {

namespace {

class LoadedCurl {
public:
    // The version 4 makes QLibrary look for the major-4 file name, libcurl.so.4 on Linux.
    LoadedCurl() : library_(QStringLiteral("curl"), 4) {
        if (!library_.load()) {
            api_.error = library_.errorString();
            return;
        }
        LibraryFunctions find(library_, api_.error);
        // Kept local: curl_global_init is called only once, here.
        decltype(&curl_global_init) globalInit = nullptr;
        find(globalInit, "curl_global_init");
        find(globalCleanup_, "curl_global_cleanup");
        find(api_.easyInit, "curl_easy_init");
        find(api_.easyCleanup, "curl_easy_cleanup");
        find(api_.easySetopt, "curl_easy_setopt");
        find(api_.easyPerform, "curl_easy_perform");
        find(api_.easyGetinfo, "curl_easy_getinfo");
        find(api_.easyStrerror, "curl_easy_strerror");
        if (!api_.loaded()) return;
        if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            api_.error = QStringLiteral("initialisation de libcurl impossible");
            return;
        }
        initialised_ = true;
    }
    ~LoadedCurl() {
        // Cleanup runs only to match a curl_global_init that succeeded.
        if (initialised_) globalCleanup_();
        // The library stays mapped: threads and handlers of its dependencies may outlive this object.
    }

    const CurlLibrary& api() const { return api_; }

private:
    QLibrary library_;
    CurlLibrary api_;
    decltype(&curl_global_cleanup) globalCleanup_ = nullptr;
    bool initialised_ = false;
};

} // namespace

const CurlLibrary& curlLibrary() {
    static const LoadedCurl curl; // thread-safe first initialisation
    return curl.api();
}

} // namespace tavorin
