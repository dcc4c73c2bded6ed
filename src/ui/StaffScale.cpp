/*
 * Derives one factor from a screen's size against kDesignedScreen and applies it. scaleToScreen()
 * takes the factor for the primary screen. It then enlarges the application font and replaces the
 * style with a ScaledStyle built on the current style's name. scaledPixels() and scaledFont() let
 * windows scale their own sizes by the same factor.
 */
#include "ui/StaffScale.h"

#include "ui/ScaledStyle.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tavorin {

double staffScale(QSize screen) {
    if (screen.isEmpty()) return 1.0;
    // The smaller ratio keeps the proportions: a 2560x1080 screen gives min(1.333, 1.0) = 1.0.
    const double scale = std::min(double(screen.width()) / kDesignedScreen.width(),
                                  double(screen.height()) / kDesignedScreen.height());
    return std::max(1.0, scale);
}

double staffScaleNear(const QWidget* parent) {
    const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    return screen ? staffScale(screen->geometry().size()) : 1.0;
}

int scaledPixels(int pixels, double scale) {
    return int(std::lround(pixels * scale));
}

QFont scaledFont(QFont font, double scale) {
    if (scale == 1.0) return font;
    if (font.pixelSize() > 0)
        font.setPixelSize(scaledPixels(font.pixelSize(), scale));
    else
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

void scaleToScreen() {
    const double scale = staffScaleNear(nullptr);
    // At or below 1.0 the application font and style are left as they are.
    if (scale <= 1.0) return;
    QApplication::setFont(scaledFont(QApplication::font(), scale));
    // The application owns the style; the platform's own style is the one scaled.
    QApplication::setStyle(new ScaledStyle(QApplication::style()->name(), scale));
}

} // namespace tavorin
