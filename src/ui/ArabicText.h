#pragma once

#include "platform/Form.h"

#include <QFont>
#include <QRectF>
#include <QTextLayout>

#include <memory>

namespace tavorin {

// An Arabic label of a bilingual board, laid out by Qt's text engine on one line, right to left: its
// letters shaped and joined by the face's own forms, its words ordered from the right, digits and Latin
// codes inside it left to right as they are. The face is scaled down until the text fits its box.
struct ArabicText {
    std::unique_ptr<QTextLayout> layout; // positioned in screen coordinates; draw at (0, 0)
    QFont font;
    QRectF ink; // where its letters lie on the screen
};

// `designed` is the label's face at its designed pixel size on this screen; `box` its screen rectangle.
ArabicText layOutArabic(const QString& text, const QFont& designed, const QRectF& box, Alignment alignment);

} // namespace tavorin
