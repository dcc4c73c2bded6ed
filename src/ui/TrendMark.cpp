#include "ui/TrendMark.h"

#include "platform/Form.h"
#include "ui/Colors.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace tavorin {

bool isTrendMark(const Control& c) {
    return c.kind() == ControlKind::Shape && c.index() >= 1 && c.name() == QLatin1String("Shape1");
}

void paintTrendMark(QPainter& painter, const Control& c, const QRectF& box) {
    const bool up = c.backColor() == colors::Green;
    if (!up && c.backColor() != colors::Red) return; // unchanged: nothing to say
    // An arrow head filling the marker's width, as tall as the marker allows, centred on it.
    const double halfWidth = box.width() / 2;
    const double halfHeight = std::min(box.height(), box.width() * 1.2) / 2;
    const QPointF centre = box.center();
    const double tip = up ? -halfHeight : halfHeight;
    const QPolygonF head{QPointF(centre.x() - halfWidth, centre.y() - tip),
                         QPointF(centre.x() + halfWidth, centre.y() - tip),
                         QPointF(centre.x(), centre.y() + tip)};
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(c.backColor()));
    painter.drawPolygon(head);
}

} // namespace tavorin
