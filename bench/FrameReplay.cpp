// frame_replay FRAME.json ROOT: a reference for the start figure, not a floor. A plain Qt program that
// shows the board's first frame as a straightforward program would: the frame's description, as
// `velmora --dump` writes it after the office is read, read whole; each shown control drawn with the
// painter's own calls (frames and rules filled, pictures read at their place's size, captions by
// drawText in the board's faces); "first-frame" once painted, then the end. What it pays beside the
// empty window is what showing this content costs any Qt program; what the board pays beside it is
// the office read from its database, and how the board draws.
#include "ui/FontSetup.h"

#include "FirstFrameReport.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

enum class Kind { Frame, Rule, Picture, Caption }; // also the order they are drawn in

struct Item {
    Kind kind;
    QRectF rect;
    QColor back, fore;
    QString text;
    QFont font;
    QString picture; // a local path
};

QColor fromBgr(qint64 v) {
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// The shown controls of a dumped frame, placed on a screen of `screen` (twips scaled to the screen,
// the form's own proportions kept), in drawing order.
std::vector<Item> readFrame(const QJsonObject& frame, QSize screen, const QString& root) {
    const QJsonObject controls = frame[QStringLiteral("controls")].toObject();
    double width = 1, height = 1;
    for (const QJsonValue& value : controls) {
        const QJsonObject c = value.toObject();
        if (!c.contains(QStringLiteral("left")) || c.contains(QStringLiteral("container"))) continue;
        width = std::max(width, c[QStringLiteral("left")].toDouble() + c[QStringLiteral("width")].toDouble());
        height =
            std::max(height, c[QStringLiteral("top")].toDouble() + c[QStringLiteral("height")].toDouble());
    }
    const double scale = std::min(screen.width() / width, screen.height() / height);
    const auto rectOf = [&](const QJsonObject& c) {
        return QRectF(c[QStringLiteral("left")].toDouble(), c[QStringLiteral("top")].toDouble(),
                      c[QStringLiteral("width")].toDouble(), c[QStringLiteral("height")].toDouble());
    };
    std::vector<Item> items;
    for (const QJsonValue& value : controls) {
        const QJsonObject c = value.toObject();
        if (!c.contains(QStringLiteral("left")) || !c[QStringLiteral("visible")].toBool()) continue;
        const QString kind = c[QStringLiteral("kind")].toString();
        Item item;
        item.kind = kind == QLatin1String("frame")                                    ? Kind::Frame
                    : kind == QLatin1String("line") || kind == QLatin1String("shape") ? Kind::Rule
                    : kind == QLatin1String("picture")                                ? Kind::Picture
                                                                                      : Kind::Caption;
        QRectF rect = rectOf(c);
        if (c.contains(QStringLiteral("container")))
            rect.translate(rectOf(controls[c[QStringLiteral("container")].toString()].toObject()).topLeft());
        item.rect = QRectF(rect.topLeft() * scale, rect.size() * scale);
        item.back = fromBgr(c[QStringLiteral("backColor")].toInteger());
        item.fore =
            fromBgr(c[item.kind == Kind::Rule ? QStringLiteral("borderColor") : QStringLiteral("foreColor")]
                        .toInteger());
        item.text = c[QStringLiteral("caption")].toString();
        const QJsonObject font = c[QStringLiteral("font")].toObject();
        item.font = QFont(font[QStringLiteral("name")].toString());
        item.font.setPixelSize(std::max(1, int(font[QStringLiteral("size")].toDouble() * 20 * scale)));
        item.font.setBold(font[QStringLiteral("bold")].toBool());
        item.font.setItalic(font[QStringLiteral("italic")].toBool());
        if (QString path = c[QStringLiteral("picture")].toString(); path.startsWith(QLatin1String("C:\\"))) {
            path.replace(0, 3, root + QLatin1Char('/'));
            item.picture = path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        }
        if (item.kind == Kind::Caption && item.text.isEmpty()) continue;
        if (item.kind == Kind::Picture && item.picture.isEmpty()) continue;
        items.push_back(item);
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.kind < b.kind; });
    return items;
}

class ReplayWindow final : public QWidget {
public:
    ReplayWindow(QColor back, std::vector<Item> items) : back_(back), items_(std::move(items)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), back_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const Item& item : items_) {
            switch (item.kind) {
            case Kind::Frame:
                painter.fillRect(item.rect, item.back);
                break;
            case Kind::Rule:
                painter.fillRect(item.rect.adjusted(0, 0, 0, 1), item.fore);
                break;
            case Kind::Picture: {
                QImageReader reader(item.picture);
                reader.setScaledSize(item.rect.toAlignedRect().size());
                painter.drawImage(item.rect, reader.read());
                break;
            }
            case Kind::Caption:
                painter.fillRect(item.rect, item.back);
                painter.setPen(item.fore);
                painter.setFont(item.font);
                painter.drawText(item.rect, Qt::AlignCenter | Qt::TextWordWrap, item.text);
                break;
            }
        }
        firstFrame_.painted();
    }

private:
    QColor back_;
    std::vector<Item> items_;
    tavorin::bench::FirstFrameReport firstFrame_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: frame_replay FRAME.json ROOT\n", stderr);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) return 1;
    const QJsonObject frame = QJsonDocument::fromJson(file.readAll()).object();
    tavorin::installFontSubstitutes(); // the board's faces, as the board finds them
    QScreen* screen = QGuiApplication::primaryScreen();
    ReplayWindow window(fromBgr(frame[QStringLiteral("backColor")].toInteger()),
                        readFrame(frame, screen->geometry().size(), QString::fromLocal8Bit(argv[2])));
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setGeometry(screen->geometry());
    window.showFullScreen();
    return app.exec();
}
