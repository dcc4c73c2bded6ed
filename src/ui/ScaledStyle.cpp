#include "ui/ScaledStyle.h"

#include <cmath>

namespace tavorin {

ScaledStyle::ScaledStyle(const QString& baseKey, double scale) : QProxyStyle(baseKey), scale_(scale) {}

// Negative values mean "the style decides" and zero means none: both stay as they are.
int ScaledStyle::scaled(int pixels) const {
    return pixels > 0 ? int(std::lround(pixels * scale_)) : pixels;
}

int ScaledStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    return scaled(QProxyStyle::pixelMetric(metric, option, widget));
}

int ScaledStyle::layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                               Qt::Orientation orientation, const QStyleOption* option,
                               const QWidget* widget) const {
    return scaled(QProxyStyle::layoutSpacing(control1, control2, orientation, option, widget));
}

} // namespace tavorin
