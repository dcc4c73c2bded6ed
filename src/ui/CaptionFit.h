#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <memory>
#include <unordered_map>

class QPainter;
class QTextLayout;

namespace tavorin {

// How a label lays out its caption: on one line, centred, the face scaled down until the line fits the
// label's height; or wrapped with the label's alignment, the face scaled down until the text fits.
enum class CaptionFit { OneLine, Wrapped };

struct CaptionLook {
    QString text;
    QFont font; // as designed, before any scaling down to fit
    QColor color;
    QSize size; // the label's on screen
    CaptionFit fit = CaptionFit::Wrapped;
    int alignment = 0; // Qt alignment flags, for Wrapped
};

// A caption laid out in one face within its label's rectangle (its top left at the origin), line by
// line where the painter's drawText would put it: kept, it is drawn again without being laid out again.
struct CaptionLines {
    QFont font;
    std::shared_ptr<QTextLayout> layout;
    QSizeF needed; // what the text takes, as QFontMetrics::boundingRect measures it
};
CaptionLines layOutCaption(const CaptionLook& look, const QFont& font);
void drawCaptionLines(QPainter& painter, const CaptionLines& lines, const QColor& color);

// The caption laid out in its own face, or in a smaller one until it fits its label (a long currency
// name is drawn smaller rather than cut). Takes up to a dozen layouts of the text.
CaptionLines fitCaption(const CaptionLook& look);
inline QFont fittedFont(const CaptionLook& look) { return fitCaption(look).font; }

// Draws `look` in `font` into the rectangle of its size at the painter's origin.
void drawCaption(QPainter& painter, const CaptionLook& look, const QFont& font);

// Each label's caption fitted and laid out once per change of its text, face or size: a frame then
// draws each caption from its lines instead of laying it out a dozen times. One entry per label.
class CaptionFonts {
public:
    const CaptionLines& lines(const void* label, const CaptionLook& look);
    const QFont& font(const void* label, const CaptionLook& look) { return lines(label, look).font; }
    int fitted() const { return fitted_; } // since made, for the tests

private:
    struct Entry {
        QString key;
        CaptionLines lines;
    };
    std::unordered_map<const void*, Entry> entries_;
    int fitted_ = 0;
};

} // namespace tavorin
