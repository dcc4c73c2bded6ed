/*
 * Builds what a Bank Al-Maghrib download needs: the two exports' settings, a check of their key
 * and block, the address of a day's export and the local file it is saved to.
 */
#include "ratesheet/BamRequest.h"

#include "startup/SiteSettings.h"

#include <QRegularExpression>

namespace tavorin {

BamExport bamBanknoteExport(const SiteSettings& site) {
    return {5422, site.bamBanknoteKey(), site.bamBanknoteBlock(), QStringLiteral("bam_banknote_key"),
            QStringLiteral("bam_banknote_block")};
}

BamExport bamReferenceExport(const SiteSettings& site) {
    return {4550, site.bamReferenceKey(), site.bamReferenceBlock(), QStringLiteral("bam_reference_key"),
            QStringLiteral("bam_reference_block")};
}

std::optional<QString> bamExportProblem(const BamExport& source) {
    // Anchored at both ends, so any character beyond the 32 hexadecimal digits fails; the values
    // go into the address as they are.
    static const QRegularExpression hex32(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    const auto check = [](const QString& value, const QString& setting) -> std::optional<QString> {
        if (value.isEmpty())
            return QStringLiteral("La clé %1 n'est pas renseignée dans C:\\tavorin\\site.ini : le cours de "
                                  "Bank Al-Maghrib ne peut pas être téléchargé.")
                .arg(setting);
        if (!hex32.match(value).hasMatch())
            return QStringLiteral("La clé %1 de C:\\tavorin\\site.ini doit compter 32 chiffres hexadécimaux "
                                  "(« %2 ») : le cours de Bank Al-Maghrib ne peut pas être téléchargé.")
                .arg(setting, value);
        return std::nullopt;
    };
    // Only the first problem is told, so a bad key hides any fault of the block.
    if (auto problem = check(source.key, source.keySetting)) return problem;
    return check(source.block, source.blockSetting);
}

QString bamUrl(const QString& site, const BamExport& source, const QDate& day) {
    QString base = site.trimmed();
    // Trailing slashes are dropped so the site joins "/export" with exactly one.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // %3 stands twice, in the path and after `block=`; the quoted %2F parts of the date format are
    // copied literally, giving day%2Fmonth%2Fyear.
    return base + QStringLiteral("/export/blockcsv/%1/%2/%3?date=%4&block=%3")
                      .arg(QString::number(source.page), source.key, source.block,
                           day.toString(QStringLiteral("dd'%2F'MM'%2F'yyyy")));
}

QString bamFilePath(Edition edition, const QDate& day) {
    const QString folder =
        edition == Edition::Velmora ? QStringLiteral("C:\\QVAD\\") : QStringLiteral("C:\\tavorin\\");
    return folder + QStringLiteral("CBBET") + day.toString(QStringLiteral("ddMMyyyy")) +
           QStringLiteral(".csv");
}

} // namespace tavorin
