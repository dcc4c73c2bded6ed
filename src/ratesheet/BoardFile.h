#pragma once

#include "ratesheet/SheetWindow.h"

#include <QString>

namespace tavorin {

struct AppContext;
class Recordset;

// The board file's text: one line per row, "CODE:buy:sell" with the client prices in "0.000" and a
// decimal point whatever the office's separator (the line also passed through chcar), each line ended
// by CR LF. A price that is empty or no number leaves its part empty.
QString boardFileText(Recordset& rows);

// Where a window's board file goes: C:\cours.ini, or for the compact build's dirham window the rate
// file of configuration line 2 (empty when that line is).
QString boardFilePath(const AppContext& ctx, SheetWindow window);

// "Envoyer au tableau", also run after the loadings that change the rates: writes the board file of
// the window from the parameter database, whole or not at all, then in the full build's dirham window
// starts the updater. The dirham window deletes the old file first; the dinar window replaces it.
// A file that cannot be written, or rows that cannot be read, are journaled and told to the staff;
// the file is then not replaced by an empty one. Returns whether the file was written; `updaterProblem`
// gets why the updater did not start (empty when it did, or when the window starts none).
bool writeBoardFile(AppContext& ctx, SheetWindow window, QString* updaterProblem = nullptr);

} // namespace tavorin
