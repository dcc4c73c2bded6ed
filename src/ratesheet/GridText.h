#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace tavorin {

struct AppContext;

// A rate window's grid as text for the clipboard: the header row, then each row; in every row each
// cell from column 1 to the last (column 0, of width 0, is left out) followed by TAB, and after the
// row's last cell CR LF. A row shorter than the headers gives empty cells.
QString gridText(const QStringList& headers, const std::vector<QStringList>& rows);

// "Copier tableau": puts the grid's text on the clipboard and tells the staff so.
void copyGrid(AppContext& ctx, const QStringList& headers, const std::vector<QStringList>& rows);

} // namespace tavorin
