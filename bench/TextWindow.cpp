// The floor of the start figure for a program that shows text: a full-screen Qt window painted black
// with one line in white, the time of day in a bold serif 60 pixels high, as a board's clock. It pays
// what any Qt program drawing a glyph pays before its first frame and an empty window never does:
// fontconfig's configuration read, Qt's font database, one face opened, a few glyphs rasterised. Like
// the boards, with TAVORIN_EXIT_AFTER_FIRST_FRAME set it prints "first-frame" once its first frame is
// painted, and ends.
#include <QApplication>
#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class TextWindow final : public QWidget {
public:
    TextWindow() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::black);
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPixelSize(60);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
        if (reported_ || !qEnvironmentVariableIsSet("TAVORIN_EXIT_AFTER_FIRST_FRAME")) return;
        reported_ = true;
        std::puts("first-frame");
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    bool reported_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TextWindow window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    if (QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->geometry());
    window.showFullScreen();
    return app.exec();
}
