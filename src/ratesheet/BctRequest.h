#pragma once

#include <QDate>
#include <QString>

namespace tavorin {

// The address of the bank's rate table for a day: the site (site setting bct_url), then
// "/bct/siteprod/cours_archiv_xls1.jsp?select=2024-03-15&langue=".
QString bctUrl(const QString& site, const QDate& day);

// Where the table of a day is saved, as the system names it: C:\BCT\CBBET15032024.xls.
QString bctFilePath(const QDate& day);

} // namespace tavorin
