#include "ratesheet/BoardFile.h"

#include "platform/TextFile.h"
#include "ratesheet/Chcar.h"
#include "ratesheet/OutputPaths.h"
#include "ratesheet/SheetRows.h"
#include "ratesheet/Updater.h"
#include "startup/AppContext.h"
#include "store/DbError.h"
#include "store/Recordset.h"

#include <QFile>

namespace tavorin {

namespace {

const QString kJournalWhat = QStringLiteral("fichier du tableau");

// The board reads its file with the decimal point, whatever separator the office types and shows:
// a price written with ":" or ";" would cut the line into wrong fields.
QString priceText(const Recordset& rows, const QString& column) {
    const std::optional<Money> price = rows.value(column).toMoney();
    return price ? price->format(3, QLatin1Char('.')) : QString();
}

// The rows as text, or nullopt when the database cannot give them (journaled, with `why`).
std::optional<QString> readBoardText(AppContext& ctx, SheetWindow window, QString& why) {
    try {
        if (!ctx.handles.param)
            throw DbError(dberr::InvalidObject, QStringLiteral("La base de paramètres n'est pas ouverte."));
        std::unique_ptr<Recordset> rows = currencyRows(*ctx.handles.param, window);
        QString text = boardFileText(*rows);
        rows->close();
        return text;
    } catch (const DbError& e) {
        why = QStringLiteral("erreur %1 : %2").arg(e.number()).arg(e.description());
    }
    ctx.journal.append(kJournalWhat, why);
    return std::nullopt;
}

void tell(AppContext& ctx, const QString& text) {
    ctx.dialogs.message(text, editionName(ctx.edition), MessageIcon::Exclamation);
}

} // namespace

QString boardFileText(Recordset& rows) {
    QString text;
    for (; !rows.eof(); rows.moveNext()) {
        QString line = rows.value(QStringLiteral("devise")).toText() + QLatin1Char(':') +
                       priceText(rows, QStringLiteral("Prix_Achat")) + QLatin1Char(':') +
                       priceText(rows, QStringLiteral("Prix_Vente"));
        text += chcar(line) + QStringLiteral("\r\n");
    }
    return text;
}

QString boardFilePath(const AppContext& ctx, SheetWindow window) {
    if (window == SheetWindow::Dirham && ctx.edition == Edition::Quenlo) return ctx.settings.rateFile;
    return paths::boardFile;
}

bool writeBoardFile(AppContext& ctx, SheetWindow window, QString* updaterProblem) {
    const bool startsUpdater = window == SheetWindow::Dirham && ctx.edition == Edition::Velmora;
    bool written = false;
    const QString target = boardFilePath(ctx, window);
    QString why;
    if (target.isEmpty()) {
        // An office without a rate file has no board reading one: nothing to tell.
        ctx.journal.append(kJournalWhat, QStringLiteral("aucun fichier de cours en ligne 2 de config.ini"));
    } else if (const std::optional<QString> text = readBoardText(ctx, window, why)) {
        const QString local = ctx.resolve(target);
        if (window == SheetWindow::Dirham) QFile::remove(local);
        const QString error = writeTextFileAtomic(local, *text, TextEncoding::Windows1252);
        written = error.isEmpty();
        if (!written) {
            ctx.journal.append(kJournalWhat, error);
            tell(ctx, QStringLiteral("Le fichier du tableau %1 n'a pas pu être écrit.").arg(target));
        }
    } else {
        tell(ctx, QStringLiteral("Les cours n'ont pas pu être lus : le fichier du tableau %1 n'a pas été "
                                 "écrit.\n%2")
                      .arg(target, why));
    }
    // The full build hands the board its file even when a step failed, as it always has.
    if (startsUpdater) {
        const QString problem = startUpdater(ctx);
        if (updaterProblem) *updaterProblem = problem;
    }
    return written;
}

} // namespace tavorin
