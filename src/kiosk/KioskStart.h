#pragma once

#include <functional>

namespace tavorin {

struct AppContext;

// Layout 9, once the configuration is read and the parameter database is open: opens the rates
// database of the database mode into the back-office handle, then writes the kiosk page and opens it
// in the browser.
//   "L"  C:\Program Files\changes\changes.mdb with its password
//   "R"  the same file on the share \\SERVER\changes (site key server)
//   "N"  shows the rate management window first (`showRateWindow`, modal); once it is closed, closes
//        the parameter database and opens C:\tavorin\param.mdb as the rates database
//   any other mode opens nothing, and the page then fails for want of rates.
// Every failure is shown in a message box titled "OBRAVEN" with the warning icon and journalled.
// Returns the program's exit status: 0 once the page is written and launched, 1 after a failure.
int runKioskStart(AppContext& ctx, const std::function<void()>& showRateWindow);

} // namespace tavorin
