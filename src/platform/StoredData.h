#pragma once

#include <QString>

namespace tavorin {

// A file shipped with the programs (report layouts, the kiosk template and pictures, the flags), by its
// path in the data folder ("reports/courschange.rpt"). An installed program finds them beside its own
// folder (bin/../share/tavorin: /usr/share/tavorin); a program run from its build tree, in the sources'
// data folder.
QString storedDataPath(const QString& relative);

} // namespace tavorin
