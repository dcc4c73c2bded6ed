/*
 * Loads Bank Al-Maghrib rates into the parameter database from the bank's download for the day
 * asked, or from a file the staff chose. The file is read, parsed keeping only the office's
 * currency names, and written; message boxes and the journal report the result. The result of a
 * write is Rates, NoRates, Declined or Failed. Only a Rates result reaches succeeded, which
 * removes the downloaded file only when every currency was written. The members asked_,
 * downloadFailure_ and outcome_ carry the day asked, the last failure's reason and the merged
 * write outcome across these steps.
 */
#include "ratesheet/BamLoading.h"

#include "platform/Download.h"
#include "platform/ShortText.h"
#include "platform/TextFile.h"
#include "ratesheet/ImportFileDay.h"
#include "ratesheet/LoadingJournal.h"
#include "ratesheet/PricesNotWritten.h"
#include "ratesheet/RateDayQuestion.h"
#include "ratesheet/RateStep.h"
#include "ratesheet/SheetRows.h"
#include "startup/AppContext.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace tavorin {

namespace {

// The journal heading for the write step, also used for the details collector and for the step
// that reads the office's names.
const QString kStored = QStringLiteral("coursgm : cours BAM");
const QString kFrom = QStringLiteral("du fichier");

// The staff's message with the cause under it (the server's status, the time-out...), which was only
// in the journal.
QString withReason(const QString& message, const QString& reason) {
    // For example, "Erreur durant le téléchargement" with a time-out reason becomes two lines, the
    // reason under the message.
    return reason.isEmpty() ? message : message + QStringLiteral("\n") + reason;
}

// The names by which the file's rows find the office's currencies.
QSet<QString> officeNames(Database& param) {
    QSet<QString> names;
    // Every currency's name except the dirham's; empty names are not added, so they never match a
    // row.
    auto rows = param.openRecordset(QStringLiteral("select nom_dev from cours where devise<>?"),
                                    {nationalCode(SheetWindow::Dirham)}, RecordsetKind::Snapshot);
    for (; !rows->eof(); rows->moveNext())
        if (const QString name = rows->value(0).toText(); !name.isEmpty()) names.insert(name);
    rows->close();
    return names;
}

// What a file that gave no rate holds instead, for the staff.
QString whyNoRate(const BamCsv& csv, const BamWriteReport& report, const QString& fileName) {
    // The causes go from the most specific down: rows that matched but could not be written, then
    // a web page in place of the file (its shown rows begin with '<'), then no row past the
    // headings at all, else rows naming none of the office's currencies.
    if (!report.outcome.leftOut.isEmpty())
        return QStringLiteral("aucune devise du fichier %1 n'a pu être écrite").arg(fileName);
    if (csv.shown.trimmed().startsWith(QLatin1Char('<')))
        return QStringLiteral("le fichier %1 est une page web, pas un fichier de cours").arg(fileName);
    if (csv.rows.empty() && csv.otherCount == 0 && csv.skippedCount == 0)
        return QStringLiteral("le fichier %1 ne contient aucune ligne de cours").arg(fileName);
    return QStringLiteral("le fichier %1 ne contient le cours d'aucune devise du bureau").arg(fileName);
}

} // namespace

// --- The three loadings --------------------------------------------------------------------------------

BamLoading::BamLoading(AppContext& ctx, Window window)
    : ctx_(ctx), window_(std::move(window)), details_(ctx.journal, kStored) {}

LoadingOutcome BamLoading::loadBanknotes() {
    const BamExport source = bamBanknoteExport(ctx_.site);
    // An export that cannot be used is told, and the staff are offered a file of their own
    // instead.
    if (const std::optional<QString> problem = bamExportProblem(source)) {
        tell(*problem, MessageIcon::Exclamation);
        // Without a person, the import offered is taken only for the day asked.
        if (!ctx_.dialogs.hasPerson()) {
            // asked_ is what ofTheDayAsked checks an imported file against; when no day is given,
            // the loading ends with the outcome as it stands.
            asked_ = askDay();
            if (!asked_) return outcome_;
        }
        offerManualImport();
        return outcome_;
    }
    // Only the Velmora banknote loading falls back on a manual import when the download or read
    // fails; the others just tell the error.
    if (ctx_.edition == Edition::Velmora)
        loadBanknotesFull(source);
    else
        loadWithoutFallback(source, BamSource::BanknoteDownload);
    return outcome_;
}

LoadingOutcome BamLoading::loadReference() {
    // Other editions have no reference loading and return the outcome unchanged.
    if (ctx_.edition != Edition::Velmora) return outcome_;
    const BamExport source = bamReferenceExport(ctx_.site);
    if (const std::optional<QString> problem = bamExportProblem(source)) {
        tell(*problem, MessageIcon::Exclamation);
        return outcome_;
    }
    loadWithoutFallback(source, BamSource::ReferenceDownload);
    return outcome_;
}

void BamLoading::loadBanknotesFull(const BamExport& source) {
    QString typed;
    // typed keeps the answer as written, for the success message and the journal.
    const std::optional<QDate> day = askDay(&typed);
    if (!day) return;
    asked_ = day;
    QString local;
    // A failed download or a failed read both end in failedWithFallback, which shows
    // downloadFailure_ and offers an import.
    if (!download(source, *day, &local)) return failedWithFallback();
    const QString file = bamFilePath(ctx_.edition, *day);
    // A read error overwrites downloadFailure_, so the fallback message shows it in place of a
    // download reason.
    const std::optional<BamCsv> csv = readFile(local, file, &downloadFailure_);
    if (!csv) return failedWithFallback();
    switch (store(*csv, BamSource::BanknoteDownload, file, true)) {
    case Stored::Rates:
        return succeeded(typed, local, file);
    case Stored::NoRates:
        // The bank's file gave nothing: one the staff saved may.
        return offerManualImport();
    case Stored::Declined:
    // Declined and Failed have already been told and journaled by store, so no import is offered
    // after them.
    case Stored::Failed:
        return;
    }
}

void BamLoading::loadWithoutFallback(const BamExport& source, BamSource kind) {
    const std::optional<QDate> day = askDay();
    if (!day) return;
    const QString file = bamFilePath(ctx_.edition, *day);
    QString local;
    std::optional<BamCsv> csv;
    // csv stays empty when the download fails, so one message covers download and read failures
    // alike.
    if (download(source, *day, &local)) csv = readFile(local, file, &downloadFailure_);
    if (!csv) return tell(withReason(QStringLiteral("Erreur durant le téléchargement"), downloadFailure_),
                          MessageIcon::Critical);
    // The day as read, where the full build's banknote loading shows it as typed.
    if (store(*csv, kind, file, true) == Stored::Rates) succeeded(OfficeFormats::date(*day), local, file);
}

// A cancelled chooser or an empty name leaves the outcome unchanged; a read error is told with the
// chosen name, not the resolved path.
LoadingOutcome BamLoading::importFile() {
    FileRequest request;
    request.title = QStringLiteral("Emplacement de fichier du Cours");
    request.filter = QStringLiteral("Fichier format EXCEL (*.csv)");
    const std::optional<QString> chosen = ctx_.dialogs.chooseFile(request);
    if (chosen && !chosen->isEmpty()) {
        const QString local = ctx_.resolveChosen(*chosen);
        QString error;
        const std::optional<BamCsv> csv = readFile(local, *chosen, &error);
        if (!csv) {
            tell(QStringLiteral("Le fichier %1 ne peut pas être lu.\n%2").arg(*chosen, error),
                 MessageIcon::Critical);
        } else if (ofTheDayAsked(*csv, *chosen, local)) {
            // The import has no date: two blanks stand between the words. The chosen file is the staff's own.
            if (store(*csv, BamSource::ManualImport, *chosen, false) == Stored::Rates)
                succeeded(QString(), QString(), *chosen);
        }
    }
    return outcome_;
}

// --- Steps ---------------------------------------------------------------------------------------------

std::optional<QDate> BamLoading::askDay(QString* typed) {
    // The default text is today's date in the office format; the unattended dialogs answer with
    // the day they were given, or with this default.
    const std::optional<QString> answer = ctx_.dialogs.input(QStringLiteral("Cours de la journée de : "),
                                                             QStringLiteral("OBRAVEN / Cours de change"),
                                                             OfficeFormats::date(ctx_.clock.now().date()));
    if (!answer || answer->trimmed().isEmpty()) return std::nullopt;
    const std::optional<QDate> day = dayOfAnswer(*answer);
    if (!day) {
        // The answer is cut short, so a pasted page cannot fill the box.
        tell(QStringLiteral("« %1 » n'est pas une date : tapez le jour sous la forme jj/mm/aaaa.")
                 .arg(shortText(*answer)),
             MessageIcon::Exclamation);
        return std::nullopt;
    }
    if (typed) *typed = *answer;
    return day;
}

bool BamLoading::download(const BamExport& source, const QDate& day, QString* localPath) {
    const QString url = bamUrl(ctx_.site.bamUrl(), source, day);
    *localPath = ctx_.resolve(bamFilePath(ctx_.edition, day));
    // C:\QVAD\ is no folder of the installation: the first download makes it.
    QDir().mkpath(QFileInfo(*localPath).absolutePath());
    journal(QString(), QStringLiteral("CCH : Chargement du cours de change"));
    const DownloadResult result =
        downloadToFile(url, *localPath, HttpOptions{ctx_.site.httpTimeoutSeconds()});
    // Kept for the failure messages: withReason shows it under the staff's message, and an empty
    // one adds nothing.
    downloadFailure_ = result.ok ? QString() : result.reason;
    if (!result.ok) journal(QStringLiteral("coursgm : téléchargement de ") + url, result.reason);
    return result.ok;
}

std::optional<BamCsv> BamLoading::readFile(const QString& localPath, const QString& source, QString* error) {
    // The bank's exports come in UTF-8 (the reference export) or in the ANSI code page; a copy saved
    // by a spreadsheet may be either.
    const TextFileResult file = readTextFile(localPath, TextEncoding::Utf8OrWindows1252);
    if (!file.text) {
        journal(QStringLiteral("coursgm : lecture de ") + source, file.error);
        if (error) *error = file.error;
        return std::nullopt;
    }
    // Only the rows of the office's currencies are kept: a file of noise costs what they cost. Without
    // the names (no database), every row is kept and the store says why nothing could be written.
    std::optional<QSet<QString>> names;
    // names stays unset when the parameter database is not open, and parseBamCsv then keeps every
    // row.
    if (ctx_.handles.param) runStep(ctx_.journal, kStored, [&] { names = officeNames(*ctx_.handles.param); });
    BamCsv csv = names ? parseBamCsv(*file.text, [&](const QString& name) { return names->contains(name); })
                       : parseBamCsv(*file.text);
    // The first rows of the file are shown before anything is written; the unattended dialogs only
    // record them.
    ctx_.dialogs.message(
        MessageRequest{csv.shown, editionName(ctx_.edition), MessageIcon::None, MessageButtons::Ok, 0, true});
    const QString what = QStringLiteral("coursgm : ") + source;
    for (const BamSkippedRow& skipped : csv.skipped)
        details_.add(what + QStringLiteral(", ligne %1 ignorée").arg(skipped.row), skipped.reason);
    // Rows past the first kNamed are only counted: with 25 nameless rows, 10 are named and the
    // other 15 go to addUnnamed.
    details_.addUnnamed(csv.skippedCount - qint64(csv.skipped.size()));
    for (const BamCsvRow& other : csv.others)
        details_.add(what + QStringLiteral(", ligne %1 ignorée").arg(other.row),
                     QStringLiteral("aucune devise n'a le nom « %1 »").arg(other.name));
    details_.addUnnamed(csv.otherCount - qint64(csv.others.size()));
    return csv;
}

bool BamLoading::ofTheDayAsked(const BamCsv& csv, const QString& chosen, const QString& localPath) {
    // A person chose the file and knows its day.
    if (ctx_.dialogs.hasPerson() || !asked_) return true;
    // The file's day is judged from its shown rows, its chosen name and its local path; how it was
    // found goes into the message.
    const ImportFileDay fileDay = importFileDay(csv.shown, chosen, localPath);
    if (fileDay.day == *asked_) return true;
    const QString holds = fileDay.day.isValid()
                              ? QStringLiteral("il donne les cours du %1 (%2)")
                                    .arg(OfficeFormats::date(fileDay.day), fileDay.how)
                              : QStringLiteral("rien ne dit de quel jour il donne les cours");
    const QString why = QStringLiteral("le fichier %1 n'est pas importé : %2, pas ceux du %3 demandé")
                            .arg(chosen, holds, OfficeFormats::date(*asked_));
    journal(QStringLiteral("coursgm : import de ") + chosen, why);
    tell(QStringLiteral("Aucun cours n'a été mis à jour : ") + why + QLatin1Char('.'),
         MessageIcon::Exclamation);
    return false;
}

BamLoading::Stored BamLoading::store(const BamCsv& csv, BamSource source, const QString& fileName,
                                     bool downloaded) {
    BamWriteReport report;
    try {
        // A parameter database that is not open is thrown as a DbError, so it takes the same path
        // as a failed write.
        if (!ctx_.handles.param)
            throw DbError(dberr::InvalidObject, QStringLiteral("La base de paramètres n'est pas ouverte."));
        // Margins are written for a manual import and for the Quenlo edition.
        const bool withMargins = source == BamSource::ManualImport || ctx_.edition == Edition::Quenlo;
        report = writeBamRates(*ctx_.handles.param, bamRatesOf(csv, source), withMargins,
                               QDateTime(ctx_.clock.now().date(), QTime(0, 0)), ctx_.priceStamp(QStringLiteral("BAM")),
                               staffQuestion(ctx_.dialogs, editionName(ctx_.edition)));
    } catch (...) {
        // Any exception is told and journaled the same way, and nothing is merged into the
        // outcome.
        const QString why = currentFailure();
        journal(kStored, QStringLiteral("rien d'écrit : ") + why);
        tell(QStringLiteral("Les cours de Bank Al-Maghrib n'ont pas été enregistrés.\n") + why,
             MessageIcon::Critical);
        return Stored::Failed;
    }
    if (report.declined) {
        // A declined write returns before the merge, so outcome_ gains nothing from it.
        reportLoadingNotWritten(ctx_, kStored, QStringLiteral("Les cours de Bank Al-Maghrib n'ont pas été enregistrés :"),
                                report.notWritten, report.refused);
        return Stored::Declined;
    }
    for (const QString& name : std::as_const(report.unknownNames))
        details_.add(kStored, QStringLiteral("aucune devise n'a le nom « %1 »").arg(name));
    for (const QString& leftOut : std::as_const(report.outcome.leftOut))
        details_.add(kStored, leftOut);
    for (const QString& kept : std::as_const(report.pricesKept))
        details_.add(QStringLiteral("coursgm : marges BAM"), QStringLiteral("prix gardé : ") + kept);
    // outcome_ gathers every write of this loading: a manual import after a banknote download that
    // gave nothing adds to it, and succeeded judges completeness on the sum.
    outcome_.merge(report.outcome);
    // The count of the details not named comes before what the loading came to.
    details_.finish();
    if (!report.outcome.written.isEmpty()) return Stored::Rates;

    // Saying "actualisé avec succès" over a file that changed nothing would hide a wrong file.
    const QString why = whyNoRate(csv, report, fileName);
    journal(kStored, QStringLiteral("aucun cours écrit : ") + why +
                         (downloaded ? QStringLiteral(" ; fichier gardé") : QString()));
    tell(nothingWrittenText(why, report.outcome.leftOut, downloaded ? fileName : QString()),
         MessageIcon::Exclamation);
    return Stored::NoRates;
}

void BamLoading::succeeded(const QString& day, const QString& downloadedFile, const QString& fileName) {
    const bool complete = outcome_.leftOut.isEmpty();
    // A file some of whose currencies could not be written stays for whoever looks into it.
    const bool keep = !downloadedFile.isEmpty() && !complete;
    // An import has no day and is journaled by its file name.
    journal(kStored, (day.isEmpty() ? QStringLiteral("cours du fichier ") + fileName
                                    : QStringLiteral("cours du ") + day) +
                         QStringLiteral(" : ") + outcomeSummary(outcome_, kFrom));
    tell(succeededText(day, outcome_, kFrom, keep ? fileName : QString()),
         complete ? MessageIcon::Information : MessageIcon::Exclamation);
    // Only a downloaded file that gave every currency is removed; a chosen file never is, since
    // downloadedFile is empty then.
    if (!downloadedFile.isEmpty() && complete) QFile::remove(downloadedFile);
    if (window_.refresh) window_.refresh();
    if (ctx_.edition == Edition::Quenlo && window_.afterRatesLoaded) window_.afterRatesLoaded();
}

void BamLoading::failedWithFallback() {
    // The text ends in a blank, and withReason puts the reason on the next line.
    tell(withReason(QStringLiteral("Erreur durant le téléchargement ou fichier inexistant! "), downloadFailure_),
         MessageIcon::Critical);
    offerManualImport();
}

void BamLoading::offerManualImport() {
    // When unattended, Yes comes only when an import file was given; No and Cancel both end the
    // loading here.
    const Answer answer = ctx_.dialogs.message(
        QStringLiteral(
            "Vous voudrez l'importer manuellement ? \r\n(Evidement si vous l'avez téléchargé déjà via "
            "le site de BAM)"),
        QStringLiteral("Importaton cours BAM"), MessageIcon::Exclamation, MessageButtons::YesNoCancel);
    if (answer == Answer::Yes) importFile();
}

void BamLoading::tell(const QString& text, MessageIcon icon) {
    ctx_.dialogs.message(text, editionName(ctx_.edition), icon);
}

void BamLoading::journal(const QString& what, const QString& why) {
    ctx_.journal.append(what, why);
}

} // namespace tavorin
