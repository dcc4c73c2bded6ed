#include "ratesheet/Coursgtnd.h"

#include "platform/Download.h"
#include "platform/TextFile.h"
#include "ratesheet/BctRates.h"
#include "ratesheet/BctRequest.h"
#include "ratesheet/BctTable.h"
#include "ratesheet/PricesNotWritten.h"
#include "ratesheet/RateDayQuestion.h"
#include "startup/AppContext.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The loadings of the Banque Centrale de Tunisie's rates: the page of a day downloaded from the bank's
// site, or a page the staff saved themselves.

namespace tavorin {

bool Coursgtnd::loadBct() {
    const std::optional<QDate> day = askRateDay(ctx_.dialogs, ctx_.clock.now().date());
    if (!day) return false;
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
        return false;
    }
    // A page that gave nothing stays on disk for whoever looks into it.
    if (!loadBctPage(local, source, *day)) return false;
    tell(QStringLiteral("Cours du ") + OfficeFormats::date(*day) + QStringLiteral(" actualisé avec succès"),
         MessageIcon::Information);
    QFile::remove(local);
    refresh();
    sendToBoard();
    return true;
}

void Coursgtnd::importBct() {
    FileRequest request;
    request.title = QStringLiteral("Emplacement de fichier du Cours");
    request.filter = QStringLiteral("Fichier format EXCEL (*.xls)");
    const std::optional<QString> chosen = ctx_.dialogs.chooseFile(request);
    if (!chosen || chosen->isEmpty()) return;
    if (!loadBctPage(ctx_.resolveChosen(*chosen), *chosen)) return;
    // The import has no date: two blanks stand between the words.
    tell(QStringLiteral("Cours du  actualisé avec succès"), MessageIcon::Information);
    refresh();
}

bool Coursgtnd::loadBctPage(const QString& localPath, const QString& source, std::optional<QDate> asked) {
    const TextFileResult file = readTextFile(localPath, TextEncoding::Windows1252);
    if (!file.text) {
        ctx_.journal.append(QStringLiteral("coursgtnd : lecture de ") + source, file.error);
        tell(QStringLiteral("Le fichier %1 ne peut pas être lu.\n%2").arg(source, file.error),
             MessageIcon::Critical);
        return false;
    }
    // The bank may answer a day it has no rates for with those of a nearby day, without a word.
    const std::optional<QDate> pageDay = bctPageDay(*file.text);
    if (asked && pageDay && *pageDay != *asked) {
        const QString said = pageDay->isValid()
                                 ? QStringLiteral("journée du ") + OfficeFormats::date(*pageDay)
                                 : QStringLiteral("journée illisible");
        const QString wanted = OfficeFormats::date(*asked);
        ctx_.journal.append(QStringLiteral("coursgtnd : ") + source,
                            QStringLiteral("page de la %1 pour le %2 demandé").arg(said, wanted));
        tell(QStringLiteral("La page de la BCT ne donne pas les cours du %1 (%2) : aucun cours n'a été mis "
                            "à jour.")
                 .arg(wanted, said),
             MessageIcon::Exclamation);
        return false;
    }
    QStringList officeCodes;
    QString failure;
    if (!step(
            QStringLiteral("devises du bureau"),
            [&] {
                auto rows = param().openRecordset(QStringLiteral("select devise from cours"));
                for (; !rows->eof(); rows->moveNext())
                    officeCodes << rows->value(0).toText();
            },
            &failure)) {
        tell(QStringLiteral("Les cours de la BCT n'ont pas été enregistrés.\n") + failure,
             MessageIcon::Critical);
        return false;
    }
    const BctTable table = readBctPage(*file.text, officeCodes);
    for (const BctSkippedRow& skipped : table.skipped)
        ctx_.journal.append(QStringLiteral("coursgtnd : %1, ligne %2 ignorée").arg(source).arg(skipped.row),
                            skipped.reason);
    return storeBctRates(table, source);
}

bool Coursgtnd::storeBctRates(const BctTable& table, const QString& source) {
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
        return false;
    }
    if (report.declined) {
        reportPricesNotWritten(ctx_, QStringLiteral("coursgtnd : cours de la BCT"),
                               QStringLiteral("Les cours de la BCT n'ont pas été enregistrés :"), report.notWritten,
                               report.refused);
        return false;
    }
    for (const QString& failed : report.failures)
        ctx_.journal.append(QStringLiteral("coursgtnd : cours de la BCT"), failed);
    for (const QString& kept : report.pricesKept)
        ctx_.journal.append(QStringLiteral("coursgtnd : marges de la BCT"),
                            QStringLiteral("prix gardé faute de taux : ") + kept);
    if (!report.failures.isEmpty())
        tell(QStringLiteral("Ces cours n'ont pas été enregistrés :\n") +
                 report.failures.join(QLatin1Char('\n')),
             MessageIcon::Exclamation);
    if (!report.written.isEmpty()) return true;
    // Saying "actualisé avec succès" over a page that changed nothing would hide a broken download.
    if (report.failures.isEmpty())
        tell(QStringLiteral("Aucun cours n'a été mis à jour : le fichier %1 ne contient le cours d'aucune "
                            "devise du bureau.")
                 .arg(source),
             MessageIcon::Exclamation);
    return false;
}

} // namespace tavorin
