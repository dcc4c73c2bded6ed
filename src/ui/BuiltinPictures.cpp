/*
 * Draws the boards' pictures from code at whatever size is asked. builtinPicture chooses one of
 * three painters by the picture's resource name, and each painter builds its image from gradients,
 * lines and text scaled to that size, so one name can be drawn at any resolution. The side panel
 * reuses the emblem painter for its coin.
 */
#include "ui/PictureStore.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace tavorin {

namespace {

// The band beneath the last rows: a quiet gradient with two gold rules.
QImage band(QSize size) {
    // Opaque format, since the gradient fills every pixel.
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0, QColor(18, 24, 72));
    g.setColorAt(0.5, QColor(36, 44, 110));
    g.setColorAt(1, QColor(18, 24, 72));
    p.fillRect(img.rect(), g);
    // The rules' pen grows one pixel per 120 pixels of height, never under 1: a height of 60 gives
    // 1, 360 gives 3.
    p.setPen(QPen(QColor(212, 175, 55), qMax(1, size.height() / 120)));
    // Each rule sits 2 pixels inside its edge, the top one at y 2 and the bottom one at height
    // minus 3.
    p.drawLine(0, 2, size.width(), 2);
    p.drawLine(0, size.height() - 3, size.width(), size.height() - 3);
    return img;
}

// The office emblem: a gold coin with the exchange arrows.
QImage emblem(QSize size) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // Transparent, so whatever lies beneath shows around the round coin.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The coin keeps a 2-pixel margin inside the shorter side: 100x80 gives d 76 and the coin's
    // corner at (12, 2).
    const int d = qMin(size.width(), size.height()) - 4;
    const QRectF coin((size.width() - d) / 2.0, (size.height() - d) / 2.0, d, d);
    QRadialGradient g(coin.center(), d / 2.0);
    g.setColorAt(0, QColor(250, 222, 120));
    g.setColorAt(1, QColor(184, 134, 11));
    p.setBrush(g);
    p.setPen(QPen(QColor(120, 80, 0), qMax(1.0, d / 40.0)));
    p.drawEllipse(coin);
    QFont f(QStringLiteral("DejaVu Serif"));
    // The lettering is 42% of the diameter, at least 1 pixel: d 76 gives 31.
    f.setPixelSize(qMax(1, int(d * 0.42)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(90, 50, 0));
    p.drawText(coin, Qt::AlignCenter, QStringLiteral("€ $"));
    return img;
}

// The classic board's side picture: the emblem over a tall gradient, with the office's word for it.
QImage sidePanel(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(196, 210, 236));
    p.fillRect(img.rect(), g);
    // The emblem is three quarters of the shorter side, centred across and an eighth of the height
    // down: 200x600 gives 150, placed at (25, 75).
    const int side = qMin(size.width(), size.height()) * 3 / 4;
    p.drawImage(QRect((size.width() - side) / 2, size.height() / 8, side, side), emblem({side, side}));
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(qMax(1, size.width() / 7));
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(18, 24, 72));
    // The word's box starts right under the emblem and is a quarter of the height tall: for
    // 200x600, y 225, height 150.
    p.drawText(QRect(0, size.height() / 8 + side, size.width(), size.height() / 4), Qt::AlignCenter,
               QStringLiteral("CHANGE"));
    return img;
}

} // namespace

QImage builtinPicture(const QString& name, QSize size) {
    // An empty size gives a null image before any painter runs.
    if (size.isEmpty()) return {};
    // Suffixes are tried first, then the exact side-panel name; every other name gets the emblem.
    if (name.endsWith(QLatin1String("/Image2")) || name.endsWith(QLatin1String("/BACK00"))) return band(size);
    if (name == QLatin1String("res:form3/Image1")) return sidePanel(size);
    return emblem(size);
}

} // namespace tavorin
