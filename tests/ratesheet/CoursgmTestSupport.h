#pragma once

#include "RateWindowTestSupport.h"

#include "ratesheet/Coursgm.h"
#include "startup/SystemPaths.h"

namespace tavorin::test {

// A dirham office (layout 1) started in a database mode, with its rate management window loaded.
struct CoursgmOffice : RateWindowOffice<Coursgm> {
    explicit CoursgmOffice(Edition edition, const char* mode = "N")
        : RateWindowOffice(edition, 1, mode, paths::paramDirham) {}
};

// Empties a field and types into it.
inline void retype(Coursgm& window, const char* field, QStringView keys) {
    window.setText(QString::fromLatin1(field), QString());
    typeInto(window, field, keys);
}

} // namespace tavorin::test
