#pragma once

#include <QFont>
#include <QSize>

class QWidget;

namespace tavorin {

// The staff's windows, their boxes and their texts are designed for a 1920x1080 screen. On a larger
// screen they grow with it, proportions kept, so that they take the same share of the screen (at
// 3840x2160 everything is twice the designed size); a smaller screen keeps the design, which fits it.
// A screen whose compositor already scales reports its size in logical pixels, so nothing grows twice.
inline constexpr QSize kDesignedScreen{1920, 1080};

double staffScale(QSize screen);
// The scale of the screen a window opens on: its parent's, else the primary screen.
double staffScaleNear(const QWidget* parent);

int scaledPixels(int pixels, double scale);
QFont scaledFont(QFont font, double scale);

// Every text and every measure of the style (margins, spacings, frames) of the program's windows and
// of Qt's own dialogs at the screen's scale; the board draws itself to its window's size and is not
// concerned. Sizes a window sets in pixels itself it scales with staffScaleNear().
void scaleToScreen();

} // namespace tavorin
