#include "ratesheet/Coursgtnd.h"

#include "platform/Download.h"
#include "platform/ShortText.h"
#include "platform/TextFile.h"
#include "ratesheet/BctRates.h"
#include "ratesheet/BctRequest.h"
#include "ratesheet/BctTable.h"
#include "ratesheet/LoadingJournal.h"
#include "ratesheet/PricesNotWritten.h"
#include "ratesheet/RateDayQuestion.h"
#include "ratesheet/SheetRows.h"
#include "startup/AppContext.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <limits>

// The loadings of the Banque Centrale de Tunisie's rates: the page of a day downloaded from the bank's
// site, or a page the staff saved themselves.

namespace tavorin {

namespace {

const QString kStored = QStringLiteral("coursgtnd : cours de la BCT");
const QString kFrom = QStringLiteral("de la page");

// A skipped row's reason without the code it may begin with ("USD : « n/a » …").
QString reasonFor(const BctSkippedRow& skipped) {
    const QString prefix = skipped.code + QStringLiteral(" : ");
    return skipped.reason.startsWith(prefix) ? skipped.reason.mid(prefix.size()) : skipped.reason;
}

} // namespace

LoadingOutcome Coursgtnd::loadBct() {
    const std::optional<QDate> day = askRateDay(ctx_.dialogs, ctx_.clock.now().date());
    if (!day) return {};
    const QString source = bctFilePath(*day);
    const QString local = ctx_.resolve(source);
    // C:\BCT\ is no folder of the installation: the first download makes it.
    QDir().mkpath(QFileInfo(local).absolutePath());
    const QString url = bctUrl(ctx_.site.bctUrl(), *day);
    ctx_.journal.append(QString(), QStringLiteral("CCH : Chargement du cours de change"));
    const DownloadResult download = downloadToFile(url, local, HttpOptions{ctx_.site.httpTimeoutSeconds()});
    if (!download.ok) {
        ctx_.journal.append(QStringLiteral("coursgtnd : téléchargement de ") + url, download.reason);
        // The cause (the server's status, the time-out...) under the message, not only in the journal.
        tell(QStringLiteral("Erreur durant le téléchargement\n") + download.reason, MessageIcon::Critical);
        return {};
    }
    // A page that gave nothing stays on disk for whoever looks into it.
    const LoadingOutcome outcome = loadBctPage(local, source, *day);
    if (outcome.written.isEmpty()) return outcome;
    const bool complete = outcome.leftOut.isEmpty();
    ctx_.journal.append(kStored, QStringLiteral("cours du %1 : ").arg(OfficeFormats::date(*day)) +
                                     outcomeSummary(outcome, kFrom));
    tell(succeededText(OfficeFormats::date(*day), outcome, kFrom, complete ? QString() : source),
         complete ? MessageIcon::Information : MessageIcon::Exclamation);
    if (complete) QFile::remove(local);
    refresh();
    sendToBoard();
    return outcome;
}

LoadingOutcome Coursgtnd::importBct() {
    FileRequest request;
    request.title = QStringLiteral("Emplacement de fichier du Cours");
    request.filter = QStringLiteral("Fichier format EXCEL (*.xls)");
    const std::optional<QString> chosen = ctx_.dialogs.chooseFile(request);
    if (!chosen || chosen->isEmpty()) return {};
    const LoadingOutcome outcome = loadBctPage(ctx_.resolveChosen(*chosen), *chosen);
    if (outcome.written.isEmpty()) return outcome;
    ctx_.journal.append(kStored, QStringLiteral("cours du fichier %1 : ").arg(*chosen) +
                                     outcomeSummary(outcome, kFrom));
    // The import has no date: two blanks stand between the words.
    tell(succeededText(QString(), outcome, kFrom),
         outcome.leftOut.isEmpty() ? MessageIcon::Information : MessageIcon::Exclamation);
    refresh();
    return outcome;
}

LoadingOutcome Coursgtnd::loadBctPage(const QString& localPath, const QString& source,
                                      std::optional<QDate> asked) {
    const TextFileResult file = readTextFile(localPath, TextEncoding::Windows1252);
    if (!file.text) {
        ctx_.journal.append(QStringLiteral("coursgtnd : lecture de ") + source, file.error);
        tell(QStringLiteral("Le fichier %1 ne peut pas être lu.\n%2").arg(source, file.error),
             MessageIcon::Critical);
        return {};
    }
    // The bank may answer a day it has no rates for with those of a nearby day, without a word.
    const std::optional<QDate> pageDay = bctPageDay(*file.text);
    if (asked && pageDay && *pageDay != *asked) {
        const QString said = pageDay->isValid()
                                 ? QStringLiteral("journée du ") + OfficeFormats::date(*pageDay)
                                 : QStringLiteral("journée illisible");
        const QString wanted = OfficeFormats::date(*asked);
        ctx_.journal.append(
            QStringLiteral("coursgtnd : ") + source,
            QStringLiteral("page de la %1 pour le %2 demandé, rien d'écrit").arg(said, wanted));
        tell(QStringLiteral("La page de la BCT ne donne pas les cours du %1 (%2) : aucun cours n'a été mis "
                            "à jour.")
                 .arg(wanted, said),
             MessageIcon::Exclamation);
        return {};
    }
    QStringList officeCodes;
    QString failure;
    if (!step(
            QStringLiteral("devises du bureau"),
            [&] {
                auto rows = param().openRecordset(QStringLiteral("select devise from cours where devise<>?"),
                                                  {nationalCode(SheetWindow::Dinar)});
                for (; !rows->eof(); rows->moveNext())
                    officeCodes << rows->value(0).toText();
            },
            &failure)) {
        tell(QStringLiteral("Les cours de la BCT n'ont pas été enregistrés.\n") + failure,
             MessageIcon::Critical);
        return {};
    }
    return storeBctRates(readBctPage(*file.text, officeCodes), officeCodes, source);
}

LoadingOutcome Coursgtnd::storeBctRates(const BctTable& table, const QStringList& officeCodes,
                                        const QString& source) {
    const QSet<QString> office(officeCodes.begin(), officeCodes.end());
    LoadingJournal details(ctx_.journal, kStored);
    LoadingOutcome outcome;
    QSet<QString> named; // the office's codes the page gives a row for
    // The rows of the office's currencies that gave no rate are currencies left as they were; the
    // others are the page's own business, named up to a bound. Rows before the first rate that name no
    // currency are headings, of any count, passed over in silence.
    int firstRate = std::numeric_limits<int>::max();
    for (const BctRate& rate : table.rates)
        firstRate = std::min(firstRate, rate.row);
    for (const BctSkippedRow& skipped : table.skipped) {
        if (skipped.code.isEmpty() && skipped.row < firstRate) continue;
        if (office.contains(skipped.code)) {
            named.insert(skipped.code);
            outcome.leftOut << QStringLiteral("%1 : %2 (ligne %3), rien d'écrit")
                                   .arg(skipped.code, reasonFor(skipped))
                                   .arg(skipped.row);
        } else {
            details.add(QStringLiteral("coursgtnd : %1, ligne %2 ignorée").arg(source).arg(skipped.row),
                        skipped.reason);
        }
    }
    for (const BctRate& rate : table.rates)
        named.insert(rate.code);

    const QDateTime today(ctx_.clock.now().date(), QTime(0, 0));
    BctWriteReport report;
    QString failure;
    if (!step(
            QStringLiteral("cours de la BCT"), [&] {
                report = writeBctRates(param(), table.rates, today, ctx_.priceStamp(QStringLiteral("BCT")),
                                       staffQuestion(ctx_.dialogs, editionName(ctx_.edition)));
            },
            &failure)) {
        tell(QStringLiteral("Les cours de la BCT n'ont pas été enregistrés.\n") + failure,
             MessageIcon::Critical);
        return {};
    }
    if (report.declined) {
        reportLoadingNotWritten(ctx_, kStored, QStringLiteral("Les cours de la BCT n'ont pas été enregistrés :"),
                                report.notWritten, report.refused);
        return {};
    }
    outcome.written = report.written;
    outcome.leftOut << report.failures;
    for (const QString& code : officeCodes)
        if (!named.contains(code)) outcome.absent << code;
    for (const QString& leftOut : std::as_const(outcome.leftOut))
        details.add(kStored, leftOut);
    for (const QString& kept : std::as_const(report.pricesKept))
        details.add(QStringLiteral("coursgtnd : marges de la BCT"),
                    QStringLiteral("prix gardé faute de taux : ") + kept);
    details.finish();
    if (!outcome.written.isEmpty()) return outcome;

    // Saying "actualisé avec succès" over a page that changed nothing would hide a broken download.
    const QString why =
        !outcome.leftOut.isEmpty()
            ? QStringLiteral("aucune devise de la page %1 n'a pu être écrite").arg(source)
            : QStringLiteral("le fichier %1 ne contient le cours d'aucune devise du bureau").arg(source);
    ctx_.journal.append(kStored, QStringLiteral("aucun cours écrit : ") + why);
    tell(nothingWrittenText(why, outcome.leftOut), MessageIcon::Exclamation);
    return LoadingOutcome{{}, outcome.leftOut, {}};
}

} // namespace tavorin
