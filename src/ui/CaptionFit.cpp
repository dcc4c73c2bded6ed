#include "ui/CaptionFit.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace tavorin {

QFont fittedFont(const CaptionLook& look) {
    const QRect r(QPoint(), look.size);
    QFont font = look.font;
    if (look.fit == CaptionFit::OneLine) {
        const int lineHeight = QFontMetrics(font).height();
        if (lineHeight > r.height() && r.height() > 0)
            font.setPixelSize(std::max(1, font.pixelSize() * r.height() / lineHeight));
        return font;
    }
    for (int i = 0; i < 12 && font.pixelSize() > 6; ++i) {
        const QRect needed = QFontMetrics(font).boundingRect(r, look.alignment, look.text);
        if (needed.height() <= r.height() && needed.width() <= r.width()) break;
        font.setPixelSize(std::max(6, font.pixelSize() * 9 / 10));
    }
    return font;
}

void drawCaption(QPainter& painter, const CaptionLook& look, const QFont& font) {
    const QRect r(QPoint(), look.size);
    painter.setPen(look.color);
    painter.setFont(font);
    if (look.fit == CaptionFit::OneLine) {
        QString line = look.text;
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, line);
        return;
    }
    painter.drawText(r, look.alignment, look.text);
}

const QFont& CaptionFonts::font(const void* label, const CaptionLook& look) {
    const QChar separator(0x1f);
    // The colour is not the fit's: a blink does not fit the caption again.
    const QString key = look.font.key() + separator + QString::number(int(look.fit)) + separator +
                        QString::number(look.size.width()) + separator + QString::number(look.size.height()) +
                        separator + QString::number(look.alignment) + separator + look.text;
    Entry& entry = fonts_[label];
    if (entry.key != key || entry.key.isEmpty()) {
        entry.key = key;
        entry.font = fittedFont(look);
        ++fitted_;
    }
    return entry.font;
}

} // namespace tavorin
