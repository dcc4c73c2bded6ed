#include "ui/CaptionImages.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace tavorin {

namespace {

QString keyOf(const CaptionLook& look) {
    const QChar separator(0x1f);
    return look.font.key() + separator + QString::number(look.color.rgba()) + separator +
           QString::number(int(look.fit)) + separator + QString::number(look.size.width()) + separator +
           QString::number(look.size.height()) + separator + QString::number(look.alignment) + separator +
           QString::number(look.pixelRatio) + separator + look.text;
}

} // namespace

void drawCaption(QPainter& painter, const CaptionLook& look) {
    const QRect r(QPoint(), look.size);
    QFont font = look.font;
    painter.setPen(look.color);
    if (look.fit == CaptionFit::OneLine) {
        QString line = look.text;
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const int lineHeight = QFontMetrics(font).height();
        if (lineHeight > r.height() && r.height() > 0)
            font.setPixelSize(std::max(1, font.pixelSize() * r.height() / lineHeight));
        painter.setFont(font);
        painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, line);
        return;
    }
    // A caption that does not fit its label is drawn smaller rather than cut (a long currency name).
    for (int i = 0; i < 12 && font.pixelSize() > 6; ++i) {
        const QRect needed = QFontMetrics(font).boundingRect(r, look.alignment, look.text);
        if (needed.height() <= r.height() && needed.width() <= r.width()) break;
        font.setPixelSize(std::max(6, font.pixelSize() * 9 / 10));
    }
    painter.setFont(font);
    painter.drawText(r, look.alignment, look.text);
}

CaptionImages::CaptionImages(qsizetype budgetBytes) : images_(budgetBytes) {}

const QImage* CaptionImages::image(const CaptionLook& look) {
    const QString key = keyOf(look);
    if (const QImage* kept = images_.object(key)) return kept;
    const QSize pixels = (QSizeF(look.size) * look.pixelRatio).toSize();
    if (pixels.isEmpty()) return nullptr;
    const qsizetype bytes = qsizetype(pixels.width()) * pixels.height() * 4;
    if (bytes > images_.maxCost()) return nullptr;
    auto image = std::make_unique<QImage>(pixels, QImage::Format_ARGB32_Premultiplied);
    image->setDevicePixelRatio(look.pixelRatio);
    image->fill(Qt::transparent);
    {
        QPainter painter(image.get());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        drawCaption(painter, look);
    }
    ++rasterised_;
    QImage* kept = image.release();
    images_.insert(key, kept, bytes);
    return kept;
}

} // namespace tavorin
