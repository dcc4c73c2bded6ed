#include "central/PqLibrary.h"

#include "platform/LibraryFunctions.h"

#include <QLibrary>

namespace tavorin {

namespace {

class LoadedPq {
public:
    LoadedPq() : library_(QStringLiteral("pq"), 5) {
        if (!library_.load()) {
            api_.error = QStringLiteral("libpq introuvable : %1").arg(library_.errorString());
            return;
        }
        LibraryFunctions find(library_, api_.error);
        find(api_.clear, "PQclear");
        find(api_.connectPoll, "PQconnectPoll");
        find(api_.connectStartParams, "PQconnectStartParams");
        find(api_.connectdbParams, "PQconnectdbParams");
        find(api_.conninfo, "PQconninfo");
        find(api_.conninfoFree, "PQconninfoFree");
        find(api_.conninfoParse, "PQconninfoParse");
        find(api_.consumeInput, "PQconsumeInput");
        find(api_.errorMessage, "PQerrorMessage");
        find(api_.execParams, "PQexecParams");
        find(api_.finish, "PQfinish");
        find(api_.flush, "PQflush");
        find(api_.freemem, "PQfreemem");
        find(api_.getResult, "PQgetResult");
        find(api_.getisnull, "PQgetisnull");
        find(api_.getvalue, "PQgetvalue");
        find(api_.isBusy, "PQisBusy");
        find(api_.nfields, "PQnfields");
        find(api_.notifies, "PQnotifies");
        find(api_.ntuples, "PQntuples");
        find(api_.resultErrorMessage, "PQresultErrorMessage");
        find(api_.resultStatus, "PQresultStatus");
        find(api_.sendQueryParams, "PQsendQueryParams");
        find(api_.setNoticeProcessor, "PQsetNoticeProcessor");
        find(api_.setnonblocking, "PQsetnonblocking");
        find(api_.socket, "PQsocket");
        find(api_.status, "PQstatus");
    }
    // The library stays mapped for the life of the process: its TLS and Kerberos handlers may run at exit.

    const PqLibrary& api() const { return api_; }

private:
    QLibrary library_;
    PqLibrary api_;
};

} // namespace

const PqLibrary& pqLibrary() {
    static const LoadedPq pq; // thread-safe first initialisation
    return pq.api();
}

} // namespace tavorin
