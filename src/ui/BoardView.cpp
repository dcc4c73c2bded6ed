#include "ui/BoardView.h"

#include "boards/BilingualTable.h"
#include "ui/ArabicText.h"
#include "ui/Colors.h"
#include "ui/TrendMark.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace tavorin {

namespace {

constexpr double kTwipsPerPoint = 20.0;

int textFlags(Alignment a) {
    const int horizontal = a == Alignment::Center ? Qt::AlignHCenter
                           : a == Alignment::Right ? Qt::AlignRight
                                                   : Qt::AlignLeft;
    return horizontal | Qt::AlignTop | Qt::TextWordWrap;
}

QFont designedFont(const Control& c, double scale) {
    QFont font(c.font().name);
    font.setPixelSize(std::max(1, int(std::lround(c.font().size * kTwipsPerPoint * scale))));
    font.setBold(c.font().bold);
    font.setItalic(c.font().italic);
    return font;
}

} // namespace

int formKeyCode(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Escape: return 27;
    case Qt::Key_F5: return 116;
    case Qt::Key_F6: return 117;
    case Qt::Key_F7: return 118;
    default: return 0;
    }
}

BoardView::BoardView(Form& form, PictureStore& pictures, QWidget* parent)
    : QWidget(parent), form_(form), pictures_(pictures) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    form_.setListener(this);
}

BoardView::~BoardView() { form_.setListener(nullptr); }

BoardView::Placement BoardView::placement(QSize size) const {
    const double scale = std::min(double(size.width()) / form_.designWidth(), double(size.height()) / form_.designHeight());
    // Screen care moves the whole board by a few pixels (none unless the site asks for it).
    const QPointF origin((size.width() - form_.designWidth() * scale) / 2.0 + form_.shiftX() * scale,
                         (size.height() - form_.designHeight() * scale) / 2.0 + form_.shiftY() * scale);
    return {scale, origin};
}

QRect BoardView::screenRect(const Control& c, const Placement& at) const {
    const double x = at.origin.x() + c.absoluteLeft() * at.scale;
    const double y = at.origin.y() + c.absoluteTop() * at.scale;
    const double w = c.width() * at.scale;
    const double h = c.height() * at.scale;
    return QRectF(x, y, w, h).normalized().toAlignedRect();
}

void BoardView::controlChanged(const Control& control) {
    update(screenRect(control, placement(size())).adjusted(-3, -3, 3, 3));
}

void BoardView::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        paintForm(painter, size(), event->region());
    }
    if (paintedHandler_) paintedHandler_(event->region());
}

QImage BoardView::render(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    paintForm(painter, size, QRegion(QRect(QPoint(), size)));
    return image;
}

// Only the controls that meet the dirty region are drawn, each clipped to it: a clock tick and a walk
// step painted together must not redraw everything between the clock and the row.
void BoardView::paintForm(QPainter& painter, QSize size, const QRegion& dirty) {
    const Placement at = placement(size);
    painter.setClipRegion(dirty);
    // Each pixel filled once: black only in the bands beside the form, the form's colour on the rest.
    const QRect formRect =
        QRectF(at.origin, QSizeF(form_.designWidth() * at.scale, form_.designHeight() * at.scale)).toAlignedRect();
    for (const QRect& band : dirty.subtracted(formRect)) painter.fillRect(band, Qt::black);
    for (const QRect& part : dirty.intersected(formRect)) painter.fillRect(part, toQColor(form_.backColor()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Control* c : form_.paintOrder()) {
        if (!c->shown()) continue;
        const QRect r = screenRect(*c, at).adjusted(-3, -3, 3, 3);
        if (!dirty.intersects(r)) continue;
        painter.save();
        QRect clip = screenRect(*c, at);
        for (const Control* frame = c->container(); frame; frame = frame->container())
            clip &= screenRect(*frame, at);
        if (c->kind() != ControlKind::Line) painter.setClipRegion(dirty.intersected(clip));
        paintControl(painter, *c, at);
        painter.restore();
    }
    // The night's dimming: a translucent black over whatever was painted.
    if (form_.dimPercent() > 0) {
        painter.setClipRegion(dirty);
        painter.fillRect(dirty.boundingRect(), QColor(0, 0, 0, form_.dimPercent() * 255 / 100));
    }
}

void BoardView::paintControl(QPainter& painter, const Control& c, const Placement& at) {
    const QRect r = screenRect(c, at);
    switch (c.kind()) {
    case ControlKind::Frame:
        painter.fillRect(r, toQColor(c.backColor()));
        break;
    case ControlKind::Shape:
        if (isTrendMark(c)) {
            paintTrendMark(painter, c, QRectF(r));
            break;
        }
        painter.setPen(QPen(toQColor(c.borderColor()), std::max(1.0, c.borderWidth() * at.scale * 15)));
        painter.setBrush(toQColor(c.backColor()));
        painter.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    case ControlKind::Line: {
        const QPointF from(at.origin.x() + c.absoluteLeft() * at.scale, at.origin.y() + c.absoluteTop() * at.scale);
        const QPointF to = from + QPointF(c.width() * at.scale, c.height() * at.scale);
        const double width = std::max(1.0, c.borderWidth() * at.scale * 15);
        // The table's rules are level or upright: the rectangle the pen's square caps would cover is
        // filled, the same pixels without stroking the whole line at every walk step.
        if (from.x() == to.x() || from.y() == to.y()) {
            painter.fillRect(QRectF(from, to).normalized().adjusted(-width / 2, -width / 2, width / 2, width / 2),
                             toQColor(c.borderColor()));
            break;
        }
        painter.setPen(QPen(toQColor(c.borderColor()), width));
        painter.drawLine(from, to);
        break;
    }
    case ControlKind::Picture:
        if (c.pictureLoaded()) {
            const QImage img = pictures_.image(c.picture(), r.size());
            if (!img.isNull()) painter.drawImage(r, img); // stretched into the control
        }
        break;
    case ControlKind::Label: {
        if (!c.transparent()) painter.fillRect(r, toQColor(c.backColor()));
        if (c.caption().isEmpty()) break;
        const QFont designed = designedFont(c, at.scale);
        if (c.font().name == bilingual::arabicFace) {
            painter.setPen(toQColor(c.foreColor()));
            const ArabicText arabic = layOutArabic(c.caption(), designed, r, c.alignment());
            arabic.layout->draw(&painter, QPointF(0, 0));
            break;
        }
        CaptionLook look;
        look.text = c.caption();
        look.font = designed;
        look.color = toQColor(c.foreColor());
        look.size = r.size();
        look.fit = c.fitsHeight() ? CaptionFit::OneLine : CaptionFit::Wrapped;
        look.alignment = textFlags(c.alignment());
        const QFont& font = captionFonts_.font(&c, look);
        painter.translate(r.topLeft());
        // A screen of another pixel ratio than the images' draws its captions itself.
        const bool large = font.pixelSize() > CaptionImages::kLargeFacePixels &&
                           (!painter.device() || painter.device()->devicePixelRatioF() == 1.0);
        if (const CaptionImage* image = large ? captionImages_.image(&c, look, font) : nullptr) {
            if (!image->ink.isNull()) painter.drawImage(image->offset, image->ink);
        } else {
            drawCaption(painter, look, font);
        }
        break;
    }
    }
}

QRectF BoardView::captionBounds(const Control& c, QSize size) const {
    const Placement at = placement(size);
    const QRect r = screenRect(c, at);
    const QFont designed = designedFont(c, at.scale);
    if (c.font().name == bilingual::arabicFace) return layOutArabic(c.caption(), designed, r, c.alignment()).ink;
    CaptionLook look;
    look.text = c.caption();
    look.font = designed;
    look.size = r.size();
    look.alignment = textFlags(c.alignment());
    return QFontMetrics(fittedFont(look)).boundingRect(r, look.alignment, c.caption());
}

void BoardView::closeEvent(QCloseEvent* event) {
    if (closeHandler_) closeHandler_();
    QWidget::closeEvent(event);
}

void BoardView::keyPressEvent(QKeyEvent* event) {
    const int code = formKeyCode(event->key());
    if (code && keyHandler_) keyHandler_(code);
    else QWidget::keyPressEvent(event);
}

} // namespace tavorin
