/*
 * Starts the kiosk: opens the rates database that the database mode names into the back-office
 * handle, then writes and launches the page. Every exception from either step ends as a journal
 * entry, a warning box and exit status 1.
 */
#include "kiosk/KioskStart.h"

#include "kiosk/KioskError.h"
#include "kiosk/KioskPage.h"
#include "startup/AppContext.h"
#include "startup/OfficeDatabase.h"
#include "startup/SystemPaths.h"
#include "store/DbError.h"

namespace tavorin {

namespace {

void openRatesDatabase(AppContext& ctx, const std::function<void()>& showRateWindow) {
    const QString& mode = ctx.settings.databaseMode;
    OpenOptions options;
    // "L" and "R" share the connect options and differ only in the file; "R" needs the site's
    // server key.
    if (mode == QLatin1String("L") || mode == QLatin1String("R")) {
        QString path = paths::backOfficeLocal;
        if (mode == QLatin1String("R")) {
            const QString host = ctx.site.server();
            if (host.isEmpty())
                throw KioskError(kioskerr::PathNotFound,
                                 QStringLiteral("Aucun serveur configuré (clé server de site.ini)"));
            path = paths::backOfficeRemote(host);
        }
        options.connect = paths::backOfficeConnect;
        ctx.handles.replaceBackOffice(openOfficeDatabase(ctx, path, options));
    } else if (mode == QLatin1String("N")) {
        // The window is optional and runs while the parameter database is still open.
        if (showRateWindow) showRateWindow();
        // The parameter handle is closed before the rates open; the page then reads Arabic names
        // from the back-office handle.
        ctx.handles.closeParam();
        ctx.handles.replaceBackOffice(openOfficeDatabase(ctx, paths::paramDirhamKiosk));
    }
}

int fail(AppContext& ctx, const QString& description) {
    ctx.journal.append(QStringLiteral("Kiosque"), description);
    ctx.dialogs.message(description, QStringLiteral("OBRAVEN"), MessageIcon::Exclamation);
    return 1;
}

} // namespace

int runKioskStart(AppContext& ctx, const std::function<void()>& showRateWindow) {
    // KioskError derives from std::runtime_error, so it is caught before std::exception and its
    // description is shown rather than what().
    try {
        openRatesDatabase(ctx, showRateWindow);
        GenerateKioskPage(ctx);
        return 0;
    } catch (const KioskError& e) {
        return fail(ctx, e.description());
    } catch (const DbError& e) {
        return fail(ctx, e.description());
    } catch (const std::exception& e) {
        return fail(ctx, QString::fromUtf8(e.what()));
    } catch (...) {
        // Anything not derived from std::exception gets this fixed text.
        return fail(ctx, QStringLiteral("Erreur inattendue du mode kiosque"));
    }
}

} // namespace tavorin
