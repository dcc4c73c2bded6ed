// The floors of the start figure, built twice from this file. empty_window: a full-screen Qt window
// painted black, doing nothing else. text_window (TAVORIN_FLOOR_TEXT): the same window with one line
// in white, the time of day in a bold serif 60 pixels high, as a board's clock; it pays what any Qt
// program drawing a glyph pays before its first frame and the empty window never does: fontconfig's
// configuration read, Qt's font database, one face opened, a few glyphs rasterised. Like the boards,
// with TAVORIN_EXIT_AFTER_FIRST_FRAME set each prints "first-frame" once its first frame is painted,
// and ends.
#include "FirstFrameReport.h"

#include <QApplication>
#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTime>
#include <QWidget>

namespace {

class FloorWindow final : public QWidget {
public:
    FloorWindow() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::black);
#ifdef TAVORIN_FLOOR_TEXT
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPixelSize(60);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
#endif
        firstFrame_.painted();
    }

private:
    tavorin::bench::FirstFrameReport firstFrame_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FloorWindow window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    if (QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->geometry());
    window.showFullScreen();
    return app.exec();
}
