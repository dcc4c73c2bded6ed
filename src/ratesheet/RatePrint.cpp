/*
 * Prints or previews a window's rate sheet, and builds a past day's customer sheet from the price
 * history. Both paths run the same chain: read the report rows, load the report template, fill the
 * report database table, lay out the HTML, then make a ReportJob. Each helper tells the staff of
 * its own failure (journaling errors) and returns nullopt, so callers simply stop at the first
 * empty result. Only the dirham window asks where the print goes; rateSheetOfDay does not print
 * but returns the job.
 */
#include "ratesheet/RatePrint.h"

#include "history/PriceHistory.h"
#include "platform/ReportOutput.h"
#include "platform/TextFile.h"
#include "ratesheet/OutputPaths.h"
#include "ratesheet/ReportTable.h"
#include "ratesheet/ReportTemplate.h"
#include "startup/AppContext.h"
#include "startup/ReportFiles.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Recordset.h"

#include <QFileInfo>

#include <algorithm>

namespace tavorin {

namespace {

const QString kJournalWhat = QStringLiteral("impression des cours");

enum class Way { Printer, Preview };

struct PrintChoice {
    Way way;
    QString reportFile; // system path
};

void tell(AppContext& ctx, const QString& text, MessageIcon icon) {
    ctx.dialogs.message(text, editionName(ctx.edition), icon);
}

// A step that failed: journaled, and told to the staff in their words.
void fail(AppContext& ctx, const QString& toStaff, const QString& why) {
    ctx.journal.append(kJournalWhat, why);
    tell(ctx, toStaff, MessageIcon::Exclamation);
}

QString reasonOf(const DbError& e) {
    return QStringLiteral("erreur %1 : %2").arg(e.number()).arg(e.description());
}

// The dinar window never asks and previews the client report. In the dirham window only Yes goes
// to the printer; No, or any other answer, previews the preview report.
PrintChoice choose(AppContext& ctx, SheetWindow window) {
    if (window == SheetWindow::Dinar) return {Way::Preview, paths::reportForClient};
    const Answer answer = ctx.dialogs.message(QStringLiteral("Imprimer le cours pour le client ?"),
                                              QStringLiteral("Cours de change"), MessageIcon::Exclamation,
                                              MessageButtons::YesNo);
    if (answer == Answer::Yes) return {Way::Printer, paths::reportForClient};
    return {Way::Preview, paths::reportForPreview};
}

// The report rows of the window, or nullopt when there are none to print (told to the staff).
std::optional<std::vector<ReportRow>> rowsToPrint(AppContext& ctx, SheetWindow window) {
    try {
        // Checked here so callers can use the parameter database afterwards without testing it
        // again.
        if (!ctx.handles.param)
            throw DbError(dberr::InvalidObject, QStringLiteral("La base de paramètres n'est pas ouverte."));
        std::vector<ReportRow> rows = reportRows(*ctx.handles.param, window, ctx.formats);
        // An empty list is not an error: it is told as information and not journaled.
        if (!rows.empty()) return rows;
        tell(ctx, QStringLiteral("Il n'y a aucune devise à imprimer."), MessageIcon::Information);
    } catch (const DbError& e) {
        fail(ctx, QStringLiteral("Les cours n'ont pas pu être lus : rien n'a été imprimé."), reasonOf(e));
    }
    return std::nullopt;
}

// The report file's text, or nullopt when there is none of this program's (told to the staff).
std::optional<QString> readReportFile(AppContext& ctx, const QString& systemPath) {
    // The resolved path is used for the existence check and the read, while messages name the
    // system path the staff know.
    const QString local = ctx.resolve(systemPath);
    if (!QFileInfo(local).isFile()) {
        fail(ctx, QStringLiteral("Le fichier d'état %1 est introuvable.").arg(systemPath),
             QStringLiteral("fichier absent : ") + systemPath);
        return std::nullopt;
    }
    const TextFileResult file = readTextFile(local, TextEncoding::Utf8);
    // A read error and a template that is not this program's share one message. An empty problem
    // means the text is usable.
    const QString problem = file.text ? templateProblem(*file.text) : file.error;
    if (!problem.isEmpty()) {
        fail(ctx, QStringLiteral("Le fichier d'état %1 n'est pas un état de ce programme.").arg(systemPath),
             systemPath + QStringLiteral(" : ") + problem);
        return std::nullopt;
    }
    return file.text;
}

// Fills the report table and lays the report out from it; nullopt when a step failed (told).
std::optional<QString> layOut(AppContext& ctx, const std::vector<ReportRow>& rows,
                              const QString& templateHtml, const QString& reportFile,
                              std::optional<QDateTime> at = std::nullopt) {
    LaidOutReport report;
    try {
        std::unique_ptr<Database> reports = openReportDatabase(ctx.drives);
        fillReportTable(*reports, rows);
        std::unique_ptr<Recordset> table =
            reports->openRecordset(QStringLiteral("select * from cours"), {}, RecordsetKind::Snapshot);
        // `at` lets a past day's sheet carry that day's date and time in its heading instead of
        // the clock's.
        const QDateTime now = at.value_or(ctx.clock.now());
        const ReportHeading heading{ctx.settings.officeName, OfficeFormats::date(now.date()),
                                    ctx.formats.time(now.time())};
        report = layOutReport(templateHtml, heading, *table, ctx.formats);
        table->close();
    } catch (const DbError& e) {
        fail(ctx,
             QStringLiteral("La base des états %1 n'a pas pu être écrite : rien n'a été imprimé.")
                 .arg(paths::reportDatabase),
             reasonOf(e));
        return std::nullopt;
    }
    // Layout errors are not DbErrors, so they come back in report.error and are told as a foreign
    // report file.
    if (!report.error.isEmpty()) {
        fail(ctx, QStringLiteral("Le fichier d'état %1 n'est pas un état de ce programme.").arg(reportFile),
             reportFile + QStringLiteral(" : ") + report.error);
        return std::nullopt;
    }
    return report.html;
}

QString fileName(const QString& systemPath) {
    // With no backslash, lastIndexOf gives -1, so the whole string is kept.
    return systemPath.mid(systemPath.lastIndexOf(QLatin1Char('\\')) + 1);
}

// C:\tavorin\etats\courschange-20261214-090000.pdf: one file per print, so none is overwritten.
QString pdfPathOf(const AppContext& ctx, const QString& reportFile) {
    const QString report = fileName(reportFile);
    // The report's name without its extension, then the clock to the second. Prints made in
    // different seconds therefore get different files; with no dot, left() keeps the whole name.
    return paths::reportPdfFolder + report.left(report.lastIndexOf(QLatin1Char('.'))) +
           ctx.clock.now().toString(QStringLiteral("-yyyyMMdd-HHmmss")) + QStringLiteral(".pdf");
}

void printOut(AppContext& ctx, const ReportJob& job, const QString& pdfSystemPath, ReportOutput& output) {
    const PrintOutcome outcome = output.print(job);
    // A print that went through says nothing; only the PDF fallback and a failure reach the staff.
    switch (outcome.kind) {
    case PrintOutcome::Kind::Printed:
        return;
    case PrintOutcome::Kind::SavedAsPdf:
        tell(ctx,
             QStringLiteral("Aucune imprimante n'est installée : l'état a été enregistré dans le fichier %1.")
                 .arg(pdfSystemPath),
             MessageIcon::Information);
        return;
    case PrintOutcome::Kind::Failed:
        fail(ctx, QStringLiteral("L'impression a échoué : %1").arg(outcome.reason), outcome.reason);
        return;
    }
}

} // namespace

// Any window other than the dirham one gets the purchase slip caption.
QString previewCaption(SheetWindow window) {
    return window == SheetWindow::Dirham
               ? QStringLiteral("OBRAVEN / Visualisation de l'état/ cours de change")
               : QStringLiteral("OBRAVEN / Visualisation de l'état/ Bordereau d'Achat ");
}

std::optional<ReportJob> rateSheetOfDay(AppContext& ctx, const QDate& day) {
    // Always the dirham window's rows: they give the currencies and the columns that the day's
    // prices replace.
    std::optional<std::vector<ReportRow>> rows = rowsToPrint(ctx, SheetWindow::Dirham);
    if (!rows) return std::nullopt;
    std::vector<PriceInForce> prices;
    try {
        // Before the history's reach its pruning may have dropped the changes that tell that day's prices:
        // a sheet of it would show wrong prices, or leave currencies out, without a word.
        const std::optional<QDateTime> reach = historyReach(*ctx.handles.param);
        // The day ends at midnight after it. For day D with reach D+1 at 00:00 the test is false
        // and the sheet is built; with reach D+1 at 08:00 it is refused. No reach means no limit
        // is known.
        if (reach && QDateTime(day.addDays(1), QTime(0, 0)) < *reach) {
            tell(ctx,
                 QStringLiteral("L'historique des cours ne remonte qu'au %1 (history_days) : le cours du %2 "
                                "n'est plus connu.")
                     .arg(OfficeFormats::date(reach->date()), OfficeFormats::date(day)),
                 MessageIcon::Information);
            return std::nullopt;
        }
        QStringList codes;
        for (const ReportRow& row : *rows)
            codes << row.devise;
        prices = pricesAtClose(*ctx.handles.param, day, codes);
    } catch (const DbError& e) {
        fail(ctx, QStringLiteral("L'historique des cours n'a pas pu être lu."), reasonOf(e));
        return std::nullopt;
    }
    // Only the currencies whose price that day the history knows, with that price; today's other
    // columns would not be that day's.
    std::vector<ReportRow> ofDay;
    for (ReportRow& row : *rows) {
        // Codes match without regard to case, and the first price found for a code is used.
        const auto known = std::find_if(prices.begin(), prices.end(), [&](const PriceInForce& p) {
            return p.code.compare(row.devise, Qt::CaseInsensitive) == 0;
        });
        if (known == prices.end()) continue;
        // A side the history lacks becomes an empty cell, not zero.
        row.achat = known->buy ? FieldValue(*known->buy) : FieldValue();
        row.vente = known->sell ? FieldValue(*known->sell) : FieldValue();
        row.achatInt = row.fifth = row.prix = FieldValue();
        ofDay.push_back(std::move(row));
    }
    if (ofDay.empty()) {
        tell(ctx, QStringLiteral("Aucun cours n'est connu au %1.").arg(OfficeFormats::date(day)), MessageIcon::Information);
        return std::nullopt;
    }
    // Always the client report, whatever a window would choose.
    const std::optional<QString> templateHtml = readReportFile(ctx, paths::reportForClient);
    if (!templateHtml) return std::nullopt;
    const std::optional<QString> html =
        layOut(ctx, ofDay, *templateHtml, paths::reportForClient, QDateTime(day, QTime(23, 59, 59)));
    if (!html) return std::nullopt;
    const QString report = fileName(paths::reportForClient);
    // Named by the day alone, so two sheets of the same day get the same path.
    const QString pdf = paths::reportPdfFolder + report.left(report.lastIndexOf(QLatin1Char('.'))) +
                        day.toString(QStringLiteral("-yyyyMMdd")) + QStringLiteral(".pdf");
    // Unlike printRates, the job carries the full system path as its name, alongside the resolved
    // path.
    return ReportJob{*html, pdf, ctx.resolve(pdf)};
}

void printRates(AppContext& ctx, SheetWindow window, ReportOutput& output) {
    // Rows come first, so no question is asked when there is nothing to print.
    const std::optional<std::vector<ReportRow>> rows = rowsToPrint(ctx, window);
    if (!rows) return;
    // The answer picks the report file, so it must come before the template is read.
    const PrintChoice choice = choose(ctx, window);
    const std::optional<QString> templateHtml = readReportFile(ctx, choice.reportFile);
    if (!templateHtml) return;
    const std::optional<QString> html = layOut(ctx, *rows, *templateHtml, choice.reportFile);
    if (!html) return;
    const QString pdf = pdfPathOf(ctx, choice.reportFile);
    // Here the job's name is the bare file name; the full system path goes only into the
    // no-printer message.
    const ReportJob job{*html, fileName(pdf), ctx.resolve(pdf)};
    if (choice.way == Way::Printer)
        printOut(ctx, job, pdf, output);
    else
        output.preview(job, previewCaption(window));
}

} // namespace tavorin
