#include "load/UnattendedLoad.h"

#include "central/CentralCommand.h"
#include "market/MarketClient.h"
#include "market/MarketPricing.h"
#include "platform/ManualClock.h"
#include "platform/RegularFile.h"
#include "platform/ShortText.h"
#include "platform/TextFile.h"
#include "platform/UnattendedDialogs.h"
#include "ratesheet/Coursgm.h"
#include "ratesheet/Coursgtnd.h"
#include "ratesheet/LoadingOutcome.h"
#include "startup/AppContext.h"
#include "startup/StartProcedure.h"
#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Recordset.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstdio>
#include <stdexcept>

namespace tavorin {

namespace {

// A failure says why with the journal rows the run added, without a second look at the file; a run
// that met a file of noise says the first of them and counts the others.
constexpr int kJournalRowsTold = 40;
constexpr qint64 kJournalBytesRead = 256 * 1024;

QStringList journalRowsAfter(const QString& journalPath, qint64 offset) {
    // A journal that is no regular file (a pipe nothing writes to) has no rows, rather than a wait for ever.
    RegularFile opened = RegularFile::open(journalPath);
    QFile file;
    if (!opened.handTo(file) || !file.seek(offset)) return {};
    const qint64 added = file.size() - offset;
    const QStringList rows =
        QString::fromUtf8(file.read(kJournalBytesRead)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList told;
    for (const QString& row : rows.mid(0, kJournalRowsTold))
        told << shortText(row, 4 * kShortTextLength);
    if (rows.size() > kJournalRowsTold || added > kJournalBytesRead)
        told << QStringLiteral("… et d'autres lignes au journal %1").arg(journalPath);
    return told;
}

// The central banks' loadings read and write the parameter database of their currency, whichever
// board the office shows.
void openParameterDatabase(AppContext& ctx, const QString& systemPath) {
    OpenOptions options;
    options.busyTimeoutMs = ctx.site.busyTimeoutMs();
    ctx.handles.param = openDatabase(ctx.resolve(systemPath), options);
}

QStringList officeCodes(Database& param, const QString& nationalCode) {
    QStringList codes;
    auto rows = param.openRecordset(QStringLiteral("select devise from cours where devise<>?"),
                                    {nationalCode}, RecordsetKind::Snapshot);
    for (; !rows->eof(); rows->moveNext())
        codes << rows->value(0).toText();
    rows->close();
    return codes;
}

// The market refresh writes all its prices or none; what it wrote is every office currency of the
// basket it got a quote for (the dollar of the basket, the Gibraltar pound after the pound), and the
// pairs it asked for and got no quote of are currencies left as they were.
LoadingOutcome marketOutcome(AppContext& ctx, const MarketState& state, bool written) {
    LoadingOutcome outcome;
    const bool panier = ctx.settings.basketMode == QLatin1String("PANIER");
    const QStringList codes = officeCodes(*ctx.handles.param, QStringLiteral("MAD"));
    const QSet<QString> office(codes.begin(), codes.end());
    QSet<QString> quoted; // the pairs of the answer
    for (const MarketQuote& q : state.quotes)
        quoted.insert(q.s.toUpper());
    QSet<QString> asked;
    for (const QString& pair :
         basketPairs(panier ? MarketPricing::Basket::Panier : MarketPricing::Basket::Libre)) {
        const QString code = pair.left(3);
        asked.insert(code);
        if (!office.contains(code)) continue;
        if (quoted.contains(pair.toUpper())) {
            if (written) outcome.written << code;
        } else {
            outcome.leftOut << QStringLiteral(
                                   "%1 : pas de cotation %2 dans la réponse du service, rien d'écrit")
                                   .arg(code, pair);
        }
    }
    if (written && panier && office.contains(QStringLiteral("USD"))) outcome.written << QStringLiteral("USD");
    if (written && office.contains(QStringLiteral("GIP")) && outcome.written.contains(QStringLiteral("GBP")))
        outcome.written << QStringLiteral("GIP");
    for (const QString& code : codes)
        if (!outcome.written.contains(code) && !asked.contains(code)) outcome.absent << code;
    return outcome;
}

LoadingOutcome load(AppContext& ctx, const QString& what) {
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
    return marketOutcome(ctx, state, failures.isEmpty());
}

// The words of the sources, as the outcome lines name what the source does not have.
QString absentFrom(const QString& what) {
    if (what == QLatin1String("bct")) return QStringLiteral("de la page");
    if (what == QLatin1String("market")) return QStringLiteral("du panier");
    return QStringLiteral("du fichier");
}

} // namespace

bool isLoadingName(const QString& what) {
    for (const char* name : {"bam", "bam-ref", "bct", "market"})
        if (what == QLatin1String(name)) return true;
    return false;
}

LoadOutcome runUnattendedLoad(Edition edition, const DriveMap& drives, const Clock& clock,
                              const QString& what, const QString& day) {
    LoadOutcome outcome;
    if (!isLoadingName(what)) {
        outcome.status = loadstatus::Refused;
        outcome.why
            << QStringLiteral("chargement inconnu « %1 » : bam, bam-ref, bct ou market").arg(shortText(what));
        return outcome;
    }
    const QDate today = clock.now().date();
    // The service gives the quotes of the moment: a day other than today would be loaded as today's.
    if (what == QLatin1String("market") && !day.isEmpty() &&
        QDate::fromString(day, QStringLiteral("dd/MM/yyyy")) != today) {
        outcome.status = loadstatus::Refused;
        outcome.why << QStringLiteral(
                           "load market --date %1 : le service de cours ne donne que les cours du moment "
                           "(ceux du %2) ; rien n'est demandé")
                           .arg(shortText(day), OfficeFormats::date(today));
        return outcome;
    }

    const SiteSettings site = SiteSettings::read(drives);
    DriveMap map = drives;
    site.applyTo(map);
    ManualClock noTimers(clock.now());
    UnattendedDialogs dialogs(day, site.value(QStringLiteral("load_import_file")));
    AppContext ctx(edition, map, site, clock, noTimers, dialogs);
    const qint64 journalSize = QFileInfo(ctx.journal.path()).size();

    LoadingOutcome loaded;
    try {
        startUp(ctx); // the configuration lines the loadings read (market key, basket, margins)
        loaded = load(ctx, what);
    } catch (const StartupError& e) {
        outcome.why << QStringLiteral("Erreur %1 : %2").arg(e.number()).arg(e.description());
    } catch (const DbError& e) {
        outcome.why << QStringLiteral("Erreur %1 : %2").arg(e.number()).arg(e.description());
    } catch (const std::exception& e) {
        outcome.why << QString::fromLocal8Bit(e.what());
    }
    outcome.written = !loaded.written.isEmpty();
    if (outcome.written) {
        outcome.said << QStringLiteral("%1 : ").arg(what) + outcomeSummary(loaded, absentFrom(what));
        outcome.status = loaded.leftOut.isEmpty() ? loadstatus::AllWritten : loadstatus::Partial;
        for (const QString& leftOut : std::as_const(loaded.leftOut))
            outcome.why << QStringLiteral("non écrite : ") + leftOut;
        return outcome;
    }
    outcome.status = loadstatus::NothingWritten;
    outcome.why << dialogs.warnings() << journalRowsAfter(ctx.journal.path(), journalSize);
    if (outcome.why.isEmpty()) outcome.why << QStringLiteral("aucun cours n'a été écrit");
    return outcome;
}

int loadCommand(Edition edition, const DriveMap& drives, const QString& what, const QString& day) {
    const SystemClock clock;
    const LoadOutcome outcome = runUnattendedLoad(edition, drives, clock, what, day);
    const auto print = [](std::FILE* stream, const QStringList& lines) {
        for (const QString& line : lines) {
            std::fputs(line.toLocal8Bit().constData(), stream);
            std::fputc('\n', stream);
        }
    };
    print(stdout, outcome.said);
    print(stderr, outcome.why);
    // The head office's boards get what was written, as its own board shows it (a partial loading too:
    // the rates left out stay as they were everywhere).
    if (!outcome.written) return outcome.status;
    const int published = publishAfterLoad(edition, drives);
    return published == 0 ? outcome.status : published;
}

} // namespace tavorin
