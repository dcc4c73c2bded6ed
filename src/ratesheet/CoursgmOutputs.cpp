// The outputs of the dirham rate window: the board file, the print and the copy of the grid.
#include "ratesheet/BoardFile.h"
#include "ratesheet/Coursgm.h"
#include "ratesheet/GridText.h"
#include "ratesheet/RatePrint.h"

namespace tavorin {

void Coursgm::sendToBoard() {
    writeBoardFile(ctx_, SheetWindow::Dirham);
}

void Coursgm::print(ReportOutput& output) {
    printRates(ctx_, SheetWindow::Dirham, output);
}

void Coursgm::copyGrid() {
    QStringList headers;
    for (const CoursgmGridColumn& column : gridColumns())
        headers << column.header;
    tavorin::copyGrid(ctx_, headers, gridRows_);
}

} // namespace tavorin
