/*
 * Runs the `history` and `print` commands on an office already started by runOnStartedOffice.
 * `history` turns its two optional day bounds into dates, then writes each price change either as
 * a text line on standard output or as CSV into the named file. `print` needs a day, builds that
 * day's rate-sheet job and saves it as a PDF whose path it prints. Both return 2 for an unreadable
 * day, 1 when output or the job fails, and 0 otherwise.
 */
#include "ui/HistoryCommands.h"

#include "ui/OfficeCommand.h"

#include "history/HistoryExport.h"
#include "history/HistoryText.h"
#include "platform/TextFile.h"
#include "ratesheet/RatePrint.h"
#include "startup/AppContext.h"
#include "startup/CommandLine.h"
#include "startup/SystemPaths.h"
#include "ui/QtReportOutput.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace tavorin {

namespace {

// Adds a newline only when the text lacks one, so a message that already ends a line is not
// followed by a blank one.
void print(std::FILE* to, const QString& text) {
    std::fputs(text.toUtf8().constData(), to);
    if (!text.endsWith(QLatin1Char('\n'))) std::fputc('\n', to);
}

// An empty text is no bound; anything else must be a day.
bool dayOf(const QString& text, std::optional<QDate>& day) {
    if (text.isEmpty()) return true;
    const QDate parsed = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    // An unreadable day leaves `day` as it was and is reported on standard error.
    if (!parsed.isValid()) {
        print(stderr, QStringLiteral("date « %1 » illisible : jj/mm/aaaa attendu").arg(text));
        return false;
    }
    day = parsed;
    return true;
}

int history(AppContext& ctx, const CommandLine& cl) {
    std::optional<QDate> from, to;
    // Status 2 marks a bad command line, the same status printDay gives for a missing day.
    if (!dayOf(cl.from, from) || !dayOf(cl.to, to)) return 2;
    // Each change goes out as it is read: the memory stays the same whatever the history holds.
    if (cl.csvFile.isEmpty()) {
        forEachChange(*ctx.handles.param, from, to, [&](const HistoryRow& row) {
            // The callback answers whether the line went out; the office's decimal separator is
            // used for the line's numbers.
            return std::fputs(historyLine(row, ctx.formats.decimalSeparator).toUtf8().constData(), stdout) >= 0;
        }, RowTimes::AsStored);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    QFile out(cl.csvFile);
    // writeHistoryCsv runs only once the file is open; a failed open or write reports the file's
    // own error string.
    const bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         writeHistoryCsv(*ctx.handles.param, from, to, out);
    if (!written || !out.flush()) {
        print(stderr, QStringLiteral("impossible d'écrire %1 : %2").arg(cl.csvFile, out.errorString()));
        return 1;
    }
    // The absolute path tells the caller where the CSV went, even when FILE was relative.
    print(stdout, QFileInfo(cl.csvFile).absoluteFilePath());
    return 0;
}

int printDay(AppContext& ctx, const CommandLine& cl) {
    std::optional<QDate> day;
    // An empty date passes dayOf but leaves `day` empty, so print without a day also gives 2.
    if (!dayOf(cl.date, day) || !day) return 2;
    const std::optional<ReportJob> job = rateSheetOfDay(ctx, *day);
    if (!job) return 1;
    QtReportOutput output(nullptr, [] { return QPrinterInfo(); }); // always the PDF
    const PrintOutcome outcome = output.print(*job);
    // Any outcome but a saved PDF is reported with its reason and gives 1.
    if (outcome.kind != PrintOutcome::Kind::SavedAsPdf) {
        print(stderr, outcome.reason);
        return 1;
    }
    print(stdout, job->pdfLocalPath);
    return 0;
}

} // namespace

int runHistoryCommand(Edition edition, const CommandLine& cl, const DriveMap& drives) {
    return runOnStartedOffice(edition, drives, [&cl](AppContext& ctx) {
        // Print goes to printDay; every other command that reaches here goes to history.
        return cl.command == CommandLine::Command::Print ? printDay(ctx, cl) : history(ctx, cl);
    });
}

} // namespace tavorin
