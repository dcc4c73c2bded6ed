#include "ui/BoardView.h"

#include "boards/BilingualTable.h"
#include "ui/ArabicText.h"
#include "ui/Colors.h"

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

// A caption that does not fit its label is drawn smaller rather than cut (a long currency name).
void fitToBox(QFont& font, const QRect& r, int flags, const QString& caption) {
    for (int i = 0; i < 12 && font.pixelSize() > 6; ++i) {
        const QRect needed = QFontMetrics(font).boundingRect(r, flags, caption);
        if (needed.height() <= r.height() && needed.width() <= r.width()) break;
        font.setPixelSize(std::max(6, font.pixelSize() * 9 / 10));
    }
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
    painter.fillRect(dirty.boundingRect(), Qt::black);
    const QRectF formRect(at.origin, QSizeF(form_.designWidth() * at.scale, form_.designHeight() * at.scale));
    painter.fillRect(formRect, toQColor(form_.backColor()));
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
        painter.setPen(QPen(toQColor(c.borderColor()), std::max(1.0, c.borderWidth() * at.scale * 15)));
        painter.setBrush(toQColor(c.backColor()));
        painter.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    case ControlKind::Line: {
        const QPointF from(at.origin.x() + c.absoluteLeft() * at.scale, at.origin.y() + c.absoluteTop() * at.scale);
        const QPointF to = from + QPointF(c.width() * at.scale, c.height() * at.scale);
        painter.setPen(QPen(toQColor(c.borderColor()), std::max(1.0, c.borderWidth() * at.scale * 15)));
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
        QFont font = designedFont(c, at.scale);
        painter.setPen(toQColor(c.foreColor()));
        if (c.font().name == bilingual::arabicFace) {
            const ArabicText arabic = layOutArabic(c.caption(), font, r, c.alignment());
            arabic.layout->draw(&painter, QPointF(0, 0));
            break;
        }
        if (c.fitsHeight()) {
            // One line, centred, the face scaled down until its line fits the label's height.
            QString line = c.caption();
            line.replace(QLatin1Char('\n'), QLatin1Char(' '));
            const int lineHeight = QFontMetrics(font).height();
            if (lineHeight > r.height() && r.height() > 0)
                font.setPixelSize(std::max(1, font.pixelSize() * r.height() / lineHeight));
            painter.setFont(font);
            painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, line);
            break;
        }
        const int flags = textFlags(c.alignment());
        fitToBox(font, r, flags, c.caption());
        painter.setFont(font);
        painter.drawText(r, flags, c.caption());
        break;
    }
    }
}

QRectF BoardView::captionBounds(const Control& c, QSize size) const {
    const Placement at = placement(size);
    const QRect r = screenRect(c, at);
    QFont font = designedFont(c, at.scale);
    if (c.font().name == bilingual::arabicFace) return layOutArabic(c.caption(), font, r, c.alignment()).ink;
    const int flags = textFlags(c.alignment());
    fitToBox(font, r, flags, c.caption());
    return QFontMetrics(font).boundingRect(r, flags, c.caption());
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
