/*
 * Builds the address of a day's BCT rate table, the date given year-month-day, and the local .xls
 * path it is saved to, CBBET followed by day, month and year.
 */
#include "ratesheet/BctRequest.h"

namespace tavorin {

QString bctUrl(const QString& site, const QDate& day) {
    QString base = site.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/bct/siteprod/cours_archiv_xls1.jsp?select=") +
           day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("&langue=");
}

QString bctFilePath(const QDate& day) {
    return QStringLiteral("C:\\BCT\\CBBET") + day.toString(QStringLiteral("ddMMyyyy")) +
           QStringLiteral(".xls");
}

} // namespace tavorin
