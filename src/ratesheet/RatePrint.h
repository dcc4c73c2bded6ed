#pragma once

#include "platform/ReportOutput.h"
#include "ratesheet/SheetWindow.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tavorin {

struct AppContext;

// The print of a rate window ("&Imprimer"). The dirham window asks "Imprimer le cours pour le client ?":
// Yes prints courschange.rpt on the default printer (a PDF in C:\tavorin\etats\ where there is none),
// No shows courschanged.rpt in the preview window. The dinar window shows courschange.rpt in its
// preview window without asking.
//
// Each way fills the report table of C:\Program Files\changes\etats.mdb from the window's currencies
// and lays the report file out from it. No currency to print, a missing or foreign report file, or a
// report database that cannot be written is told to the staff and changes nothing.
void printRates(AppContext& ctx, SheetWindow window, ReportOutput& output);

// The customers' rate sheet (courschange.rpt) of `day`: each currency at its price in force at the day's
// close, as the price history has it. The job's documentName is the PDF's system path
// (C:\tavorin\etats\courschange-yyyyMMdd.pdf). nullopt when nothing can be printed (told through the
// dialogs and journaled).
std::optional<ReportJob> rateSheetOfDay(AppContext& ctx, const QDate& day);

// The captions of the two preview windows.
QString previewCaption(SheetWindow window);

} // namespace tavorin
