#pragma once

#include <QProxyStyle>

namespace tavorin {

// The application's style with every pixel measure (margins, spacings, frames, indicators, icons)
// multiplied by the screen's scale, so that windows laid out by Qt keep their designed proportions
// when their texts grow with the screen.
class ScaledStyle final : public QProxyStyle {
public:
    // `baseKey`: the style it scales (the application's own), by its name.
    ScaledStyle(const QString& baseKey, double scale);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                      Qt::Orientation orientation, const QStyleOption* option = nullptr,
                      const QWidget* widget = nullptr) const override;

private:
    int scaled(int pixels) const;

    double scale_;
};

} // namespace tavorin
