#pragma once

#include <QImage>
#include <QJsonArray>
#include <QSize>

#include <functional>

class QWidget;

namespace tavorin {

// What a person sees: the board drawn at the screen's size, with the program's other open windows over
// it, the active one on top, each centred as the program places them, with a title bar.
QImage captureScreen(const std::function<QImage(QSize)>& renderBoard, const QWidget* board,
                     QSize screen = QSize(1920, 1080));

// The size of a run's pictures: the primary screen's, and at least the designed 1920x1080 (the
// offscreen platform's own screen is smaller unless its configuration file sets one).
QSize screenshotSize();

// The program's open windows other than the board, the active one last: name, title, the control with
// the focus, and every named control with its kind, text, state and (grids, combo boxes) its rows.
QJsonArray describeOpenWindows(const QWidget* board);

} // namespace tavorin
