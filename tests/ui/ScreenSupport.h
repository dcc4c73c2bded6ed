#pragma once

// A started office's board and its view, where the controls land on a rendered screen, and what colours
// they show there.
#include "boards/BoardTestSupport.h"
#include "platform/Form.h"
#include "ui/BoardView.h"
#include "ui/Colors.h"
#include "ui/PictureStore.h"

#include <QImage>
#include <QPoint>
#include <QSize>

#include <algorithm>
#include <memory>

namespace tavorin::test {

// The board the office's start chose, loaded, and its view with the office's pictures, as the program
// shows them; the office is written as the test wants first.
struct ShownBoard {
    explicit ShownBoard(OfficeFixture& office)
        : board(startBoard(office)), pictures([&office](const QString& p) { return office.drives.resolve(p); }),
          view(board->form(), pictures) {}

    std::unique_ptr<BoardEngine> board;
    PictureStore pictures;
    BoardView view;
};

// Where a point of the form lands in the image.
struct Placement {
    double scale;
    int left, top;
    QPoint at(int twipsX, int twipsY) const {
        return QPoint(left + int(twipsX * scale), top + int(twipsY * scale));
    }
};

inline Placement placementOf(const Form& form, QSize screen) {
    const double scale =
        std::min(double(screen.width()) / form.designWidth(), double(screen.height()) / form.designHeight());
    return {scale, int((screen.width() - form.designWidth() * scale) / 2),
            int((screen.height() - form.designHeight() * scale) / 2)};
}

// Whether a control's box, less a margin that keeps the separators out, shows a pixel of exactly this
// colour (the solid core of its letters).
inline bool showsColor(const QImage& img, const Placement& p, const Control& c, Color color) {
    constexpr int margin = 100;
    const QRect box(p.at(c.absoluteLeft(), c.absoluteTop() + margin),
                    p.at(c.absoluteLeft() + c.width(), c.absoluteTop() + c.height() - margin));
    for (int y = box.top(); y < box.bottom(); ++y)
        for (int x = box.left(); x < box.right(); ++x)
            if (fromQColor(img.pixelColor(x, y)) == color) return true;
    return false;
}

} // namespace tavorin::test
