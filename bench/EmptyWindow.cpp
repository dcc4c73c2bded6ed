// The floor of the program figures: a Qt program that shows one full-screen window painted black and
// does nothing else. Like the boards, with TAVORIN_EXIT_AFTER_FIRST_FRAME set it prints "first-frame"
// once its first frame is painted, and ends.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class EmptyWindow final : public QWidget {
public:
    EmptyWindow() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter(this).fillRect(event->rect(), Qt::black);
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
    EmptyWindow window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    if (QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->geometry());
    window.showFullScreen();
    return app.exec();
}
