// The outputs of the dinar rate window: the board file, the print and the copy of the grid.
#include "ratesheet/BoardFile.h"
#include "ratesheet/Coursgtnd.h"
#include "ratesheet/GridText.h"
#include "ratesheet/RatePrint.h"

namespace tavorin {

void Coursgtnd::sendToBoard() {
    writeBoardFile(ctx_, SheetWindow::Dinar);
}

void Coursgtnd::print(ReportOutput& output) {
    printRates(ctx_, SheetWindow::Dinar, output);
}

void Coursgtnd::copyGrid() {
    QStringList headers;
    for (const CoursgmGridColumn& column : gridColumns())
        headers << column.header;
    tavorin::copyGrid(ctx_, headers, gridRows_);
}

} // namespace tavorin
