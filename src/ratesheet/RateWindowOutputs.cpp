// The outputs of a rate window: the board file, the print and the copy of the grid.
#include "ratesheet/BoardFile.h"
#include "ratesheet/GridText.h"
#include "ratesheet/RatePrint.h"
#include "ratesheet/RateWindow.h"

namespace tavorin {

void RateWindow::sendToBoard() {
    writeBoardFile(ctx_, window_);
}

void RateWindow::sendToBoardAndSay() {
    // The target is looked up before anything is written, so an empty path is reported and no
    // board file is written.
    const QString target = boardFilePath(ctx_, window_);
    if (target.isEmpty()) {
        tell(QStringLiteral("Aucun fichier de cours n'est indiqué en ligne 2 de config.ini : rien n'a été envoyé "
                            "au tableau."),
             MessageIcon::Exclamation);
        return;
    }
    QString updaterProblem;
    // A file written with the updater started leaves updaterProblem empty; a non-empty one means
    // the file is in place but the updater did not start, and both cases are told apart below.
    if (!writeBoardFile(ctx_, window_, &updaterProblem)) return; // already told why
    if (updaterProblem.isEmpty()) {
        tell(QStringLiteral("Cours envoyés au tableau : %1").arg(target), MessageIcon::Information);
    } else {
        tell(QStringLiteral("Cours écrits dans %1, mais le programme de mise à jour du tableau n'a pas démarré "
                            "(%2).")
                 .arg(target, updaterProblem),
             MessageIcon::Exclamation);
    }
}

void RateWindow::print(ReportOutput& output) {
    printRates(ctx_, window_, output);
}

void RateWindow::copyGrid() {
    QStringList headers;
    // The headers are taken in the order gridColumns gives them, to sit above the cells of
    // gridRows_.
    for (const CoursgmGridColumn& column : gridColumns())
        headers << column.header;
    tavorin::copyGrid(ctx_, headers, gridRows_);
}

} // namespace tavorin
