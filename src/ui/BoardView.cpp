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
    // A face the machine lacks is asked for by its stand-in (installFontSubstitutes): Qt would find the
    // same, after looking for the missing one in vain and for the faces it could borrow from.
    const QStringList standIns = QFont::substitutes(c.font().name);
    QFont font(standIns.isEmpty() ? c.font().name : standIns.first());
    // Read from across the office at 20 px and more: drawn from the outlines as designed, unhinted (the
    // hinter's snapping is for small text; it would take as long as the rest of the glyph's making).
    font.setHintingPreference(QFont::PreferNoHinting);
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
    std::vector<const Control*> shown;
    for (const Control* c : form_.paintOrder())
        if (c->shown() && dirty.intersects(screenRect(*c, at).adjusted(-3, -3, 3, 3))) shown.push_back(c);
    // Each pixel filled once: what a frame, an opaque label or an opaque picture painted later covers
    // whole is left to it, and the form's colour and the black bands beside the form fill only what
    // nothing covers.
    std::vector<QRegion> backgrounds(shown.size());
    std::vector<bool> hidden(shown.size()); // under what is painted after it, in the whole dirty region
    QRegion covered;
    for (std::size_t i = shown.size(); i-- > 0;) {
        const Control& c = *shown[i];
        hidden[i] = dirty.intersected(screenRect(c, at).adjusted(-3, -3, 3, 3)).subtracted(covered).isEmpty();
        if (hidden[i]) continue;
        const bool fills = c.kind() == ControlKind::Frame || (c.kind() == ControlKind::Label && !c.transparent());
        const bool opaquePicture = c.kind() == ControlKind::Picture && c.pictureLoaded() &&
                                   pictures_.coversWhole(c.picture(), screenRect(c, at).size());
        if (!fills && !opaquePicture) continue;
        const QRect visible = visibleRect(c, at);
        if (fills) backgrounds[i] = dirty.intersected(visible).subtracted(covered);
        covered += visible;
    }
    const QRegion uncovered = dirty.subtracted(covered);
    const QRect formRect =
        QRectF(at.origin, QSizeF(form_.designWidth() * at.scale, form_.designHeight() * at.scale)).toAlignedRect();
    painter.setClipRegion(dirty);
    for (const QRect& band : uncovered.subtracted(formRect)) painter.fillRect(band, Qt::black);
    for (const QRect& part : uncovered.intersected(formRect)) painter.fillRect(part, toQColor(form_.backColor()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The pictures are decoded on another thread while this one fits the captions.
    std::vector<std::pair<QString, QSize>> pictures;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (!hidden[i] && shown[i]->kind() == ControlKind::Picture && shown[i]->pictureLoaded())
            pictures.emplace_back(shown[i]->picture(), screenRect(*shown[i], at).size());
    pictures_.prepare(pictures);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Control& c = *shown[i];
        if (!hidden[i] && c.kind() == ControlKind::Label && !c.caption().isEmpty() &&
            c.font().name != bilingual::arabicFace)
            captionFonts_.lines(&c, captionLook(c, at));
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Control& c = *shown[i];
        if (hidden[i]) continue;
        painter.save();
        if (c.kind() != ControlKind::Line) painter.setClipRegion(dirty.intersected(visibleRect(c, at)));
        paintControl(painter, c, at, backgrounds[i]);
        painter.restore();
    }
    // The night's dimming: a translucent black over whatever was painted.
    if (form_.dimPercent() > 0) {
        painter.setClipRegion(dirty);
        painter.fillRect(dirty.boundingRect(), QColor(0, 0, 0, form_.dimPercent() * 255 / 100));
    }
}

QRect BoardView::visibleRect(const Control& c, const Placement& at) const {
    QRect visible = screenRect(c, at);
    for (const Control* frame = c.container(); frame; frame = frame->container())
        visible &= screenRect(*frame, at);
    return visible;
}

CaptionLook BoardView::captionLook(const Control& c, const Placement& at) const {
    CaptionLook look;
    look.text = c.caption();
    look.font = designedFont(c, at.scale);
    look.color = toQColor(c.foreColor());
    look.size = screenRect(c, at).size();
    look.fit = c.fitsHeight() ? CaptionFit::OneLine : CaptionFit::Wrapped;
    look.alignment = textFlags(c.alignment());
    return look;
}

void BoardView::paintControl(QPainter& painter, const Control& c, const Placement& at, const QRegion& fill) {
    const QRect r = screenRect(c, at);
    switch (c.kind()) {
    case ControlKind::Frame:
        for (const QRect& part : fill) painter.fillRect(part, toQColor(c.backColor()));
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
            if (img.isNull()) break;
            if (img.size() == r.size()) {
                // Decoded at its place's size: copied as it is, by the paint engine's fast routine,
                // which the smooth transform hint would turn away from.
                painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
                painter.drawImage(r.topLeft(), img);
            } else {
                painter.drawImage(r, img); // stretched into the control
            }
        }
        break;
    case ControlKind::Label: {
        for (const QRect& part : fill) painter.fillRect(part, toQColor(c.backColor()));
        if (c.caption().isEmpty()) break;
        const QFont designed = designedFont(c, at.scale);
        if (c.font().name == bilingual::arabicFace) {
            painter.setPen(toQColor(c.foreColor()));
            const ArabicText arabic = layOutArabic(c.caption(), designed, r, c.alignment());
            arabic.layout->draw(&painter, QPointF(0, 0));
            break;
        }
        const CaptionLook look = captionLook(c, at);
        const CaptionLines& lines = captionFonts_.lines(&c, look);
        const QFont& font = lines.font;
        painter.translate(r.topLeft());
        // A screen of another pixel ratio than one draws its captions itself: the glyph images are made
        // at one device pixel per pixel.
        const bool large = font.pixelSize() > GlyphImages::kLargeFacePixels &&
                           (!painter.device() || painter.device()->devicePixelRatioF() == 1.0);
        if (large) {
            glyphImages_.draw(painter, *lines.layout, look.color);
        } else {
            drawCaptionLines(painter, lines, look.color);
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
