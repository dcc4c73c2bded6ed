#include "load/UnattendedLoad.h"

#include "central/CentralCommand.h"
#include "market/MarketClient.h"
#include "platform/ManualClock.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"
#include "platform/UnattendedDialogs.h"
#include "ratesheet/Coursgm.h"
#include "ratesheet/Coursgtnd.h"
#include "startup/AppContext.h"
#include "startup/StartProcedure.h"
#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/DbError.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <stdexcept>

namespace tavorin {

namespace {

// The journal rows a run added, so that a failure says why without a second look at the file.
// A journal that is no regular file (a pipe nothing writes to) has no rows, rather than a wait for ever.
QStringList journalRowsAfter(const QString& journalPath, qint64 offset) {
    RegularFile opened = RegularFile::open(journalPath);
    QFile file;
    if (!opened.handTo(file) || !file.seek(offset)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The central banks' loadings read and write the parameter database of their currency, whichever
// board the office shows.
void openParameterDatabase(AppContext& ctx, const QString& systemPath) {
    OpenOptions options;
    options.busyTimeoutMs = ctx.site.busyTimeoutMs();
    ctx.handles.param = openDatabase(ctx.resolve(systemPath), options);
}

bool load(AppContext& ctx, const QString& what) {
    if (what == QLatin1String("bam") || what == QLatin1String("bam-ref")) {
        openParameterDatabase(ctx, paths::paramDirham);
        Coursgm window(ctx);
        window.load();
        return what == QLatin1String("bam") ? window.loadBam() : window.loadBamReference();
    }
    if (what == QLatin1String("bct")) {
        openParameterDatabase(ctx, paths::paramDinar);
        Coursgtnd window(ctx);
        window.load();
        return window.loadBct();
    }
    if (ctx.edition != Edition::Velmora)
        throw std::runtime_error("pas de cours du marché dans cette version");
    MarketState state;
    const QStringList failures = FetchMarketRates(ctx, state);
    for (const QString& why : failures)
        ctx.journal.append(QStringLiteral("Cours du marché"), why);
    return failures.isEmpty();
}

} // namespace

bool isLoadingName(const QString& what) {
    for (const char* name : {"bam", "bam-ref", "bct", "market"})
        if (what == QLatin1String(name)) return true;
    return false;
}

LoadOutcome runUnattendedLoad(Edition edition, const DriveMap& drives, const Clock& clock,
                              const QString& what, const QString& day) {
    const SiteSettings site = SiteSettings::read(drives);
    DriveMap map = drives;
    site.applyTo(map);
    ManualClock noTimers(clock.now());
    UnattendedDialogs dialogs(day, site.value(QStringLiteral("load_import_file")));
    AppContext ctx(edition, map, site, clock, noTimers, dialogs);
    const qint64 journalSize = QFileInfo(ctx.journal.path()).size();

    LoadOutcome outcome;
    if (!isLoadingName(what)) {
        outcome.why << QStringLiteral("chargement inconnu « %1 » : bam, bam-ref, bct ou market").arg(what);
        return outcome;
    }
    try {
        startUp(ctx); // the configuration lines the loadings read (market key, basket, margins)
        outcome.written = load(ctx, what);
    } catch (const StartupError& e) {
        outcome.why << QStringLiteral("Erreur %1 : %2").arg(e.number()).arg(e.description());
    } catch (const DbError& e) {
        outcome.why << QStringLiteral("Erreur %1 : %2").arg(e.number()).arg(e.description());
    } catch (const std::exception& e) {
        outcome.why << QString::fromLocal8Bit(e.what());
    }
    if (!outcome.written) {
        outcome.why << dialogs.warnings() << journalRowsAfter(ctx.journal.path(), journalSize);
        if (outcome.why.isEmpty()) outcome.why << QStringLiteral("aucun cours n'a été écrit");
    }
    return outcome;
}

int loadCommand(Edition edition, const DriveMap& drives, const QString& what, const QString& day) {
    const SystemClock clock;
    const LoadOutcome outcome = runUnattendedLoad(edition, drives, clock, what, day);
    for (const QString& why : outcome.why) {
        std::fputs(why.toLocal8Bit().constData(), stderr);
        std::fputc('\n', stderr);
    }
    // The head office's boards get the rates once they are written (site key central_publish_after_load).
    return outcome.written ? publishAfterLoad(edition, drives) : 1;
}

} // namespace tavorin
