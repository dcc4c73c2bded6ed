// The outputs of a rate window: the board file, the print and the copy of the grid.
#include "ratesheet/BoardFile.h"
#include "ratesheet/GridText.h"
#include "ratesheet/RatePrint.h"
#include "ratesheet/RateWindow.h"

namespace tavorin {

void RateWindow::sendToBoard() {
    writeBoardFile(ctx_, window_);
}

void RateWindow::print(ReportOutput& output) {
    printRates(ctx_, window_, output);
}

void RateWindow::copyGrid() {
    QStringList headers;
    for (const CoursgmGridColumn& column : gridColumns())
        headers << column.header;
    tavorin::copyGrid(ctx_, headers, gridRows_);
}

} // namespace tavorin
