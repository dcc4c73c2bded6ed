#pragma once

#include "BctPageSupport.h"
#include "RateWindowTestSupport.h"

#include "ratesheet/Coursgtnd.h"
#include "startup/SystemPaths.h"
#include "support/TestHttpServer.h"

namespace tavorin::test {

// A dinar office (layout 5) started in a database mode, with its rate management window loaded.
struct CoursgtndOffice : RateWindowOffice<Coursgtnd> {
    explicit CoursgtndOffice(Edition edition = Edition::Quenlo, const char* mode = "N")
        : RateWindowOffice(edition, 5, mode, paths::paramDinar) {}

    // The margins of a currency in percent.
    void setMargins(const char* devise, const char* buy, const char* sell, const char* cession) {
        setColumn(devise, "taux_a", amount(buy));
        setColumn(devise, "taux_v", amount(sell));
        setColumn(devise, "taux_bq", amount(cession));
    }
    QStringList messages() const {
        QStringList texts;
        for (const MessageRequest& m : office.dialogs.messages())
            texts << m.text;
        return texts;
    }
};

// The Tunisian central bank's site, played on 127.0.0.1: answers the rate-table path with the status
// and page set, and remembers the targets asked for.
struct BctServer : TestHttpServer {
    BctServer() : TestHttpServer("/bct/siteprod/cours_archiv_xls1.jsp", "application/vnd.ms-excel") {}
};

} // namespace tavorin::test
