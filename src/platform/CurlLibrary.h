#pragma once

#include <curl/curl.h>

#include <QString>

namespace tavorin {

// The functions of libcurl that the HTTP client calls, found when the first request is made rather
// than when the program starts: libcurl brings some thirty libraries with it (TLS, Kerberos, LDAP...),
// whose loading and symbol binding would otherwise double the time a board takes to its first frame,
// for requests that most boards never make.
struct CurlLibrary {
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    QString error; // why it could not be loaded; empty once loaded

    bool loaded() const { return error.isEmpty(); }
};

// Loaded and initialised once, on the first call, and kept for the life of the process.
const CurlLibrary& curlLibrary();

} // namespace tavorin
