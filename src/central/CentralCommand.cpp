/*
 * Runs the central subcommands over one connection to the central database: init makes the schema
 * and prints role statements, publish starts the office's application and publishes its prices,
 * boards lists the boards. Results go to standard output, reasons for failure to standard error
 * with exit code 1. publishAfterLoad reuses the same dispatch and turns any failure into
 * kLoadedNotPublished.
 */
#include "central/CentralCommand.h"

#include "central/CentralBoards.h"
#include "central/CentralBoardsReport.h"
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

#include <QTimeZone>

#include <cstdio>

namespace tavorin {

namespace {

// Always returns 1, so a caller can write `return fail(...)`; the text goes out in the local 8-bit
// encoding.
int fail(const QString& why) {
    std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
    return 1;
}

void say(const QString& text) {
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
}

// A full startUp runs on the office folder with a clock fixed at the current time and dialogs
// scripted to standard error, so no window opens. published stays -1 when StartupError or DbError
// is caught; any other exception leaves this function.
int publish(Edition edition, const DriveMap& drives, PgConnection& db) {
    const SiteSettings site = SiteSettings::read(drives);
    // The site's settings are applied to a copy, so the caller's drive map stays as given.
    DriveMap map = drives;
    site.applyTo(map);
    ManualClock clock(QDateTime::currentDateTime());
    ScriptedDialogs dialogs(stderr);
    AppContext ctx(edition, map, site, clock, clock, dialogs);
    QString error;
    int published = -1;
    try {
        startUp(ctx);
        // Layouts 5 and 6 pass "TND" to the publish, every other layout "MAD"; without an office
        // name the root of C names the source.
        const bool dinar = ctx.settings.layout == 5 || ctx.settings.layout == 6;
        const QString source = ctx.settings.officeName.isEmpty() ? drives.rootOfC() : ctx.settings.officeName;
        published = publishCentralPrices(
            *ctx.handles.param, dinar ? QStringLiteral("TND") : QStringLiteral("MAD"), source, db, &error);
    } catch (const StartupError& e) {
        error = QStringLiteral("Erreur %1 : %2").arg(e.number()).arg(e.description());
    } catch (const DbError& e) {
        error = QStringLiteral("Erreur %1 : %2").arg(e.number()).arg(e.description());
    }
    // A negative count is the failure case, with `error` holding the reason.
    if (published < 0) return fail(QStringLiteral("rien n'a été publié : ") + error);
    say(QStringLiteral("%1 cours publiés").arg(published));
    return 0;
}

int boards(const DriveMap& drives, PgConnection& db, bool json) {
    // The forget period is read from site.ini of the given drives on each call.
    const int forgetAfterDays = SiteSettings::read(drives).centralForgetAfterDays();
    QString error;
    const std::optional<BoardList> list = listBoards(db, forgetAfterDays, &error);
    if (!list) return fail(QStringLiteral("liste des tableaux illisible : ") + error);
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (json) {
        std::fputs(boardsJson(*list, zone).constData(), stdout);
        return 0;
    }
    for (const QString& line : boardsTable(*list, zone))
        say(line);
    // The count of removed rows goes to standard error, so standard output holds only the table.
    if (list->forgotten > 0)
        std::fprintf(stderr, "%s\n",
                     QStringLiteral("%1 tableau(x) muet(s) depuis plus de %2 jours retiré(s) de la liste")
                         .arg(list->forgotten)
                         .arg(forgetAfterDays)
                         .toLocal8Bit()
                         .constData());
    return 0;
}

} // namespace

int centralCommand(Edition edition, const DriveMap& drives, const QString& what, const QString& url,
                   bool json) {
    // --json is refused before any connection is tried.
    if (json && what != QLatin1String("boards"))
        return fail(QStringLiteral("--json ne vaut que pour central boards"));
    QString error;
    // The connection is opened before the subcommand is checked, so even an unknown subcommand
    // needs a reachable database before it is refused.
    const std::unique_ptr<PgConnection> db = PgConnection::open(url, &error);
    if (!db) return fail(QStringLiteral("base centrale injoignable : ") + error);
    if (what == QLatin1String("init")) {
        bool rolesMade = false;
        // rolesMade tells whether the connected role could create the two group roles; when it
        // could not, their statements are printed for an administrator to run.
        if (!initCentralSchema(*db, &error, &rolesMade))
            return fail(QStringLiteral("schéma central non créé : ") + error);
        say(QStringLiteral("schéma central prêt"));
        if (rolesMade) {
            say(QStringLiteral(
                "rôles prêts : tavorin_siege (le siège publie), tavorin_tableau (un tableau lit les "
                "cours et n'écrit que son propre battement de cœur)"));
        } else {
            say(QStringLiteral("-- ce rôle ne peut pas créer de rôles : à faire par un administrateur"));
            for (const QString& sql : centralRoleStatements())
                say(sql);
        }
        say(QStringLiteral("-- un rôle de connexion par tableau, et un pour le siège :"));
        // These sample login roles are printed in both cases, with passwords left to choose.
        say(QStringLiteral("CREATE ROLE caisse_1 LOGIN PASSWORD 'à choisir' IN ROLE tavorin_tableau;"));
        say(QStringLiteral("CREATE ROLE siege LOGIN PASSWORD 'à choisir' IN ROLE tavorin_siege;"));
        return 0;
    }
    if (what == QLatin1String("publish")) return publish(edition, drives, *db);
    if (what == QLatin1String("boards")) return boards(drives, *db, json);
    return fail(QStringLiteral("central : init, publish ou boards"));
}

// Not asked for gives 0 at once; asked for without central_url gives kLoadedNotPublished without
// any connection being tried.
int publishAfterLoad(Edition edition, const DriveMap& drives) {
    const SiteSettings site = SiteSettings::read(drives);
    if (!site.centralPublishAfterLoad()) return 0;
    if (site.centralUrl().isEmpty()) {
        fail(QStringLiteral(
            "rien n'a été publié : central_publish_after_load=yes sans central_url dans site.ini"));
        return kLoadedNotPublished;
    }
    // Here centralCommand can return only 0 or 1, and 1 becomes kLoadedNotPublished (4).
    return centralCommand(edition, drives, QStringLiteral("publish"), site.centralUrl()) == 0
               ? 0
               : kLoadedNotPublished;
}

} // namespace tavorin
