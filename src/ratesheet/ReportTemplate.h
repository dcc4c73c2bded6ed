#pragma once

#include "platform/OfficeFormats.h"

#include <QString>

namespace tavorin {

class Recordset;

// What a report shows above its rows.
struct ReportHeading {
    QString office; // configuration line 1
    QString date;   // the day of the print, dd/MM/yyyy
    QString time;
};

// A report file of this program is an HTML page with one repeated section, between the comments
// <!--ligne--> and <!--/ligne-->, laid out once per row of the report table. Fields:
//   {{office}}, {{date}}, {{time}}    anywhere outside the section;
//   {{8}}, {{Libelle}}                 inside it: a column of the row by position or by name;
//   {{3:0.000}}, {{5:0.0000}}          an amount with three or four decimals (otherwise plain form).
// Every value is escaped for HTML; comments are left out of the laid-out page.
struct LaidOutReport {
    QString html;
    QString error; // set when the template is not one of this program's reports
};

// Whether a text is a report template of this program; the reason when it is not.
QString templateProblem(const QString& templateHtml);

LaidOutReport layOutReport(const QString& templateHtml, const ReportHeading& heading, Recordset& rows,
                           const OfficeFormats& formats);

} // namespace tavorin
