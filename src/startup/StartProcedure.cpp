#include "startup/StartProcedure.h"

#include "history/HistoryPruning.h"
#include "languages/BoardLanguages.h"
#include "languages/StandardNames.h"
#include "store/Schema.h"

#include "platform/TextFile.h"
#include "startup/AppContext.h"
#include "startup/LegacyMigration.h"
#include "startup/OfficeDatabase.h"
#include "startup/SystemPaths.h"
#include "store/DbError.h"
#include "store/FileFormat.h"

namespace tavorin {

namespace {

StartDecision decide(Edition edition, std::uint8_t layout) {
    using Kind = StartDecision::Kind;
    if (edition == Edition::Velmora) {
        if (layout >= 1 && layout <= 8) return {Kind::Board, layout};
        if (layout == 9) return {Kind::Kiosk, layout};
        return {Kind::End, layout};
    }
    switch (layout) {
    case 1: case 2: case 3: case 5: case 6: case 7: return {Kind::Board, layout};
    default: return {Kind::End, layout}; // layout 4 too: the compact build ends once the file is open
    }
}

const QString kHistoryStep = QStringLiteral("Historique des cours");

// The history tables and triggers are checked (made again when missing or changed). A file that cannot
// take them (read-only) still shows its prices; every price write then fails for want of them, so none
// is written without its history.
void prepareHistory(AppContext& ctx) {
    try {
        const QStringList remade = schema::ensure(*ctx.handles.param);
        if (!remade.isEmpty())
            ctx.journal.append(kHistoryStep, QStringLiteral("remis en place : ") + remade.join(QStringLiteral(", ")));
    } catch (const DbError& e) {
        ctx.journal.append(kHistoryStep, QStringLiteral("erreur %1 : %2").arg(e.number()).arg(e.description()));
    }
}

// A bilingual board (board_languages=fr,ar) needs the names' table: made when missing, and the
// standard Arabic names given to the currencies that have none (the staff's names are kept). A file
// that cannot take them shows the French alone.
void prepareNames(AppContext& ctx) {
    if (!boardLanguages(ctx.site.value(QStringLiteral("board_languages"))).arabic) return;
    try {
        const QStringList named = fillStandardArabicNames(*ctx.handles.param);
        if (!named.isEmpty())
            ctx.journal.append(QStringLiteral("Noms des devises"),
                               QStringLiteral("noms arabes ajoutés : ") + named.join(QStringLiteral(", ")));
    } catch (const DbError& e) {
        ctx.journal.append(QStringLiteral("Noms des devises"),
                           QStringLiteral("erreur %1 : %2").arg(e.number()).arg(e.description()));
    }
}

} // namespace

StartDecision startUp(AppContext& ctx, HistoryPruning pruning) {
    const TextFileResult config = readTextFile(ctx.resolve(paths::config), TextEncoding::Windows1252);
    if (!config.text)
        throw StartupError(runtime_error::FileNotFound,
                           QStringLiteral("Fichier introuvable : ") + paths::config);
    // Only the first lines mean anything: the rest of a file of millions of lines is never split.
    ctx.settings = parseStartupSettings(splitLines(*config.text, kConfigLinesRead), ctx.edition,
                                        ctx.formats.decimalSeparator);

    const bool dinar = ctx.settings.layout == 5 || ctx.settings.layout == 6;
    const QString& paramPath = dinar ? paths::paramDinar : paths::paramDirham;
    // The boards write their parameter database, which a Jet file cannot take: it is converted first.
    if (isJetFile(ctx.resolve(paramPath)))
        throw StartupError(kLegacyParameterFile,
                           legacyParameterFileMessage(ctx.edition, paramPath, ctx.drives.rootOfC()));
    try {
        ctx.handles.param = openOfficeDatabase(ctx, paramPath);
    } catch (const DbError& e) {
        throw StartupError(e.number(), e.description());
    }
    prepareHistory(ctx);
    if (pruning == HistoryPruning::AtStart) pruneHistoryAtStart(ctx);
    ctx.historyPruningLeft = pruning == HistoryPruning::Later;
    prepareNames(ctx);
    return decide(ctx.edition, ctx.settings.layout);
}

void pruneHistoryAtStart(AppContext& ctx) {
    if (!ctx.handles.param) return;
    try {
        const PruneOutcome pruned =
            pruneHistory(*ctx.handles.param, ctx.clock.now().addDays(-ctx.site.historyDays()));
        if (!pruned.finished)
            ctx.journal.append(kHistoryStep, QStringLiteral("%1 changements anciens effacés, la suite au prochain démarrage")
                                                 .arg(pruned.dropped));
    } catch (const DbError& e) {
        ctx.journal.append(kHistoryStep, QStringLiteral("erreur %1 : %2").arg(e.number()).arg(e.description()));
    }
}

} // namespace tavorin
