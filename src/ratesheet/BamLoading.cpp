#include "ratesheet/BamLoading.h"

#include "platform/Download.h"
#include "platform/TextFile.h"
#include "ratesheet/PricesNotWritten.h"
#include "ratesheet/RateDayQuestion.h"
#include "ratesheet/RateStep.h"
#include "startup/AppContext.h"
#include "store/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavorin {

namespace {

// A message box taller than the screen hides its button; a file is shown up to here.
constexpr int kShownRows = 40;

// The staff's message with the cause under it (the server's status, the time-out...), which was only
// in the journal.
QString withReason(const QString& message, const QString& reason) {
    return reason.isEmpty() ? message : message + QStringLiteral("\n") + reason;
}

QString shownText(const QString& text) {
    const QStringList rows = text.split(QLatin1Char('\n'));
    if (rows.size() <= kShownRows) return text;
    return QStringList(rows.mid(0, kShownRows)).join(QLatin1Char('\n')) + QStringLiteral("\n…");
}

} // namespace

// --- The three loadings --------------------------------------------------------------------------------

bool BamLoading::loadBanknotes() {
    const BamExport source = bamBanknoteExport(ctx_.site);
    if (const std::optional<QString> problem = bamExportProblem(source)) {
        tell(*problem, MessageIcon::Exclamation);
        offerManualImport();
        return written_;
    }
    if (ctx_.edition == Edition::Velmora)
        loadBanknotesFull(source);
    else
        loadWithoutFallback(source, BamSource::BanknoteDownload);
    return written_;
}

bool BamLoading::loadReference() {
    if (ctx_.edition != Edition::Velmora) return false;
    const BamExport source = bamReferenceExport(ctx_.site);
    if (const std::optional<QString> problem = bamExportProblem(source)) {
        tell(*problem, MessageIcon::Exclamation);
        return false;
    }
    loadWithoutFallback(source, BamSource::ReferenceDownload);
    return written_;
}

void BamLoading::loadBanknotesFull(const BamExport& source) {
    QString typed;
    const std::optional<QDate> day = askDay(&typed);
    if (!day) return;
    QString local;
    if (!download(source, *day, &local)) return failedWithFallback();
    const std::optional<BamCsv> csv = readFile(local, bamFilePath(ctx_.edition, *day));
    if (!csv) return failedWithFallback();
    switch (store(*csv, BamSource::BanknoteDownload, bamFilePath(ctx_.edition, *day))) {
    case Stored::Rates:
        return succeeded(typed, local);
    case Stored::NoCurrencyRow:
        // A file of headings only is a day the bank published nothing for.
        succeeded(typed, local);
        return failedWithFallback();
    case Stored::NothingWritten:
    case Stored::Failed:
        return;
    }
}

void BamLoading::loadWithoutFallback(const BamExport& source, BamSource kind) {
    const std::optional<QDate> day = askDay();
    if (!day) return;
    QString local;
    std::optional<BamCsv> csv;
    if (download(source, *day, &local)) csv = readFile(local, bamFilePath(ctx_.edition, *day));
    if (!csv) return tell(withReason(QStringLiteral("Erreur durant le téléchargement"), downloadFailure_),
                          MessageIcon::Critical);
    // The day as read, where the full build's banknote loading shows it as typed.
    if (store(*csv, kind, bamFilePath(ctx_.edition, *day)) == Stored::Rates)
        succeeded(OfficeFormats::date(*day), local);
}

bool BamLoading::importFile() {
    FileRequest request;
    request.title = QStringLiteral("Emplacement de fichier du Cours");
    request.filter = QStringLiteral("Fichier format EXCEL (*.csv)");
    const std::optional<QString> chosen = ctx_.dialogs.chooseFile(request);
    if (!chosen || chosen->isEmpty()) return written_;
    QString error;
    const std::optional<BamCsv> csv = readFile(ctx_.resolveChosen(*chosen), *chosen, &error);
    if (!csv) {
        tell(QStringLiteral("Le fichier %1 ne peut pas être lu.\n%2").arg(*chosen, error), MessageIcon::Critical);
        return written_;
    }
    // The import has no date: two blanks stand between the words. The chosen file is the staff's own.
    if (store(*csv, BamSource::ManualImport, *chosen) == Stored::Rates) succeeded(QString(), QString());
    return written_;
}

// --- Steps ---------------------------------------------------------------------------------------------

std::optional<QDate> BamLoading::askDay(QString* typed) {
    const std::optional<QString> answer = ctx_.dialogs.input(QStringLiteral("Cours de la journée de : "),
                                                             QStringLiteral("OBRAVEN / Cours de change"),
                                                             OfficeFormats::date(ctx_.clock.now().date()));
    if (!answer || answer->trimmed().isEmpty()) return std::nullopt;
    const std::optional<QDate> day = dayOfAnswer(*answer);
    if (!day) {
        tell(QStringLiteral("« %1 » n'est pas une date : tapez le jour sous la forme jj/mm/aaaa.")
                 .arg(*answer),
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
    BamCsv csv = parseBamCsv(*file.text);
    ctx_.dialogs.message(shownText(csv.text), editionName(ctx_.edition), MessageIcon::None,
                         MessageButtons::Ok);
    for (const BamSkippedRow& skipped : csv.skipped)
        journal(QStringLiteral("coursgm : %1, ligne %2 ignorée").arg(source).arg(skipped.row),
                skipped.reason);
    return csv;
}

BamLoading::Stored BamLoading::store(const BamCsv& csv, BamSource source, const QString& fileName) {
    if (csv.rows.empty() && ctx_.edition == Edition::Velmora && source == BamSource::BanknoteDownload)
        return Stored::NoCurrencyRow;
    BamWriteReport report;
    try {
        if (!ctx_.handles.param)
            throw DbError(dberr::InvalidObject, QStringLiteral("La base de paramètres n'est pas ouverte."));
        const bool withMargins = source == BamSource::ManualImport || ctx_.edition == Edition::Quenlo;
        report = writeBamRates(*ctx_.handles.param, bamRatesOf(csv, source), withMargins,
                               QDateTime(ctx_.clock.now().date(), QTime(0, 0)), ctx_.priceStamp(QStringLiteral("BAM")),
                               staffQuestion(ctx_.dialogs, editionName(ctx_.edition)));
    } catch (...) {
        const QString why = currentFailure();
        journal(QStringLiteral("coursgm : cours BAM"), why);
        tell(QStringLiteral("Les cours de Bank Al-Maghrib n'ont pas été enregistrés.\n") + why,
             MessageIcon::Critical);
        return Stored::Failed;
    }
    if (report.declined) {
        reportPricesNotWritten(ctx_, QStringLiteral("coursgm : cours BAM"),
                               QStringLiteral("Les cours de Bank Al-Maghrib n'ont pas été enregistrés :"),
                               report.notWritten, report.refused);
        return Stored::NothingWritten;
    }
    for (const QString& name : report.unknownNames)
        journal(QStringLiteral("coursgm : cours BAM"),
                QStringLiteral("aucune devise n'a le nom « %1 »").arg(name));
    for (const QString& why : report.unreadable)
        journal(QStringLiteral("coursgm : cours BAM"), QStringLiteral("rien d'écrit pour ") + why);
    for (const QString& failed : report.failures)
        journal(QStringLiteral("coursgm : cours BAM"), failed);
    for (const QString& kept : report.pricesKept)
        journal(QStringLiteral("coursgm : marges BAM"), QStringLiteral("prix gardé : ") + kept);
    if (!report.failures.isEmpty())
        tell(QStringLiteral("Ces cours n'ont pas été enregistrés :\n") +
                 report.failures.join(QLatin1Char('\n')),
             MessageIcon::Exclamation);
    if (!report.written.isEmpty()) {
        written_ = true;
        return Stored::Rates;
    }
    // Saying "actualisé avec succès" over a file that changed nothing would hide a wrong file.
    if (report.failures.isEmpty())
        tell(QStringLiteral("Aucun cours n'a été mis à jour : le fichier %1 ne contient le cours d'aucune "
                            "devise du bureau.")
                 .arg(fileName),
             MessageIcon::Exclamation);
    return Stored::NothingWritten;
}

void BamLoading::succeeded(const QString& day, const QString& downloadedFile) {
    tell(QStringLiteral("Cours du ") + day + QStringLiteral(" actualisé avec succès"),
         MessageIcon::Information);
    if (!downloadedFile.isEmpty()) QFile::remove(downloadedFile);
    if (window_.refresh) window_.refresh();
    if (ctx_.edition == Edition::Quenlo && window_.afterRatesLoaded) window_.afterRatesLoaded();
}

void BamLoading::failedWithFallback() {
    tell(withReason(QStringLiteral("Erreur durant le téléchargement ou fichier inexistant! "), downloadFailure_),
         MessageIcon::Critical);
    offerManualImport();
}

void BamLoading::offerManualImport() {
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
