#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

#include <unordered_map>

class QPainter;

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

// The face `look` is drawn in: its own, or smaller until the caption fits its label (a long currency
// name is drawn smaller rather than cut). Takes up to a dozen layouts of the text.
QFont fittedFont(const CaptionLook& look);

// Draws `look` in `font` into the rectangle of its size at the painter's origin.
void drawCaption(QPainter& painter, const CaptionLook& look, const QFont& font);

// The fitted face of each label's caption, found once per change of its text, face or size: a frame
// then lays each caption out once instead of a dozen times. One entry per label.
class CaptionFonts {
public:
    const QFont& font(const void* label, const CaptionLook& look);
    int fitted() const { return fitted_; } // since made, for the tests

private:
    struct Entry {
        QString key;
        QFont font;
    };
    std::unordered_map<const void*, Entry> fonts_;
    int fitted_ = 0;
};

} // namespace tavorin
