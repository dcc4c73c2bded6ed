#pragma once

#include <libpq-fe.h>

#include <QString>

namespace tavorin {

// The functions of libpq that the central link calls, found when the first connection is made rather
// than when the program starts: libpq brings some twenty libraries with it (TLS, Kerberos, LDAP, SASL),
// whose loading and symbol binding would lengthen every board's start to its first frame, for a link
// that most boards never make.
struct PqLibrary {
    decltype(&PQclear) clear = nullptr;
    decltype(&PQconnectPoll) connectPoll = nullptr;
    decltype(&PQconnectStartParams) connectStartParams = nullptr;
    decltype(&PQconnectdbParams) connectdbParams = nullptr;
    decltype(&PQconninfo) conninfo = nullptr;
    decltype(&PQconninfoFree) conninfoFree = nullptr;
    decltype(&PQconninfoParse) conninfoParse = nullptr;
    decltype(&PQconsumeInput) consumeInput = nullptr;
    decltype(&PQerrorMessage) errorMessage = nullptr;
    decltype(&PQexecParams) execParams = nullptr;
    decltype(&PQfinish) finish = nullptr;
    decltype(&PQflush) flush = nullptr;
    decltype(&PQfreemem) freemem = nullptr;
    decltype(&PQgetResult) getResult = nullptr;
    decltype(&PQgetisnull) getisnull = nullptr;
    decltype(&PQgetvalue) getvalue = nullptr;
    decltype(&PQisBusy) isBusy = nullptr;
    decltype(&PQnfields) nfields = nullptr;
    decltype(&PQnotifies) notifies = nullptr;
    decltype(&PQntuples) ntuples = nullptr;
    decltype(&PQresultErrorMessage) resultErrorMessage = nullptr;
    decltype(&PQresultStatus) resultStatus = nullptr;
    decltype(&PQsendQueryParams) sendQueryParams = nullptr;
    decltype(&PQsetNoticeProcessor) setNoticeProcessor = nullptr;
    decltype(&PQsetnonblocking) setnonblocking = nullptr;
    decltype(&PQsocket) socket = nullptr;
    decltype(&PQstatus) status = nullptr;
    QString error; // why it could not be loaded; empty once loaded

    bool loaded() const { return error.isEmpty(); }
};

// Loaded once, on the first call, and kept for the life of the process.
const PqLibrary& pqLibrary();

} // namespace tavorin
