#pragma once

#include <QRectF>

class QPainter;

namespace tavorin {

class Control;

// The boards' trend markers (`Shape1` of each row) say whether the buying price went up (green), down
// (red) or stayed (white). Drawn as the coloured square they are, a white square on a dark board reads
// as a fault of the screen; they are drawn as an arrow head pointing up or down, and not at all when the
// price stayed. The form keeps the colours as the board sets them.
bool isTrendMark(const Control& c);
void paintTrendMark(QPainter& painter, const Control& c, const QRectF& box);

} // namespace tavorin
