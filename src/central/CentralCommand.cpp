#include "central/CentralCommand.h"

#include "central/CentralBoards.h"
#include "central/CentralPrices.h"
#include "central/CentralSchema.h"
#include "central/PgConnection.h"
#include "platform/ManualClock.h"
#include "platform/ScriptedDialogs.h"
#include "platform/TextFile.h"
#include "startup/AppContext.h"
#include "startup/StartProcedure.h"
#include "startup/SystemPaths.h"
#include "store/DbError.h"

#include <cstdio>

namespace tavorin {

namespace {

int fail(const QString& why) {
    std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
    return 1;
}

void say(const QString& text) {
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
}

int publish(Edition edition, const DriveMap& drives, PgConnection& db) {
    const SiteSettings site = SiteSettings::read(drives);
    DriveMap map = drives;
    site.applyTo(map);
    ManualClock clock(QDateTime::currentDateTime());
    ScriptedDialogs dialogs(stderr);
    AppContext ctx(edition, map, site, clock, clock, dialogs);
    QString error;
    int published = -1;
    try {
        startUp(ctx);
        const bool dinar = ctx.settings.layout == 5 || ctx.settings.layout == 6;
        const QString source = ctx.settings.officeName.isEmpty() ? drives.rootOfC() : ctx.settings.officeName;
        published = publishCentralPrices(
            *ctx.handles.param, dinar ? QStringLiteral("TND") : QStringLiteral("MAD"), source, db, &error);
    } catch (const StartupError& e) {
        error = QStringLiteral("Erreur %1 : %2").arg(e.number()).arg(e.description());
    } catch (const DbError& e) {
        error = QStringLiteral("Erreur %1 : %2").arg(e.number()).arg(e.description());
    }
    if (published < 0) return fail(QStringLiteral("rien n'a été publié : ") + error);
    say(QStringLiteral("%1 cours publiés").arg(published));
    return 0;
}

} // namespace

int centralCommand(Edition edition, const DriveMap& drives, const QString& what, const QString& url) {
    QString error;
    const std::unique_ptr<PgConnection> db = PgConnection::open(url, &error);
    if (!db) return fail(QStringLiteral("base centrale injoignable : ") + error);
    if (what == QLatin1String("init")) {
        if (!initCentralSchema(*db, &error))
            return fail(QStringLiteral("schéma central non créé : ") + error);
        say(QStringLiteral("schéma central prêt"));
        return 0;
    }
    if (what == QLatin1String("publish")) return publish(edition, drives, *db);
    if (what == QLatin1String("boards")) {
        const std::optional<QStringList> lines = listBoards(*db, &error);
        if (!lines) return fail(QStringLiteral("liste des tableaux illisible : ") + error);
        say(QStringLiteral(
            "heartbeat\ttableau\tbureau\tdisposition\tprogramme\tversion\tdernier chargement\tpanne"));
        for (const QString& line : *lines)
            say(line);
        return 0;
    }
    return fail(QStringLiteral("central : init, publish ou boards"));
}

} // namespace tavorin
