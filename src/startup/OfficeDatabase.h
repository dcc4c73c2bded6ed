#pragma once

#include "store/Database.h"

namespace tavorin {

struct AppContext;

// Opens a database of the office by its system path (C:\tavorin\PARAM.mdb, \\SERVER\changes\...), with
// the site's waits and time bounds. Its errors name the file as the office knows it, never a folder of
// this machine. Throws DbError.
std::unique_ptr<Database> openOfficeDatabase(const AppContext& ctx, const QString& systemPath,
                                             OpenOptions options = {});

} // namespace tavorin
