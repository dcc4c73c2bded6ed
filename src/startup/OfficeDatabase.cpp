#include "startup/OfficeDatabase.h"

#include "startup/AppContext.h"
#include "store/DbError.h"

namespace tavorin {

std::unique_ptr<Database> openOfficeDatabase(const AppContext& ctx, const QString& systemPath,
                                             OpenOptions options) {
    const QString local = ctx.resolve(systemPath);
    // A drive or share that the site does not map holds no file.
    if (local.isEmpty()) throw dberr::fileNotFound(systemPath);
    options.busyTimeoutMs = ctx.site.busyTimeoutMs();
    options.statementTimeoutMs = ctx.site.statementTimeoutMs();
    try {
        return openDatabase(local, options);
    } catch (const DbError& e) {
        QString description = e.description();
        throw DbError(e.number(), description.replace(local, systemPath));
    }
}

} // namespace tavorin
