/*
 * Composes a picture of what the screen shows and a JSON description of the same windows.
 * captureScreen starts from the board image, given by the callback or plain black, and paints
 * every other visible top-level window over it, each grabbed and centred under a painted title
 * bar. describeOpenWindows reports the same windows: their name, title, focus, size, font size and
 * named controls. Both walk openWindows, so their order matches and the active window comes last.
 * kindOf, textOf and rowsOf classify a control by trying casts in a fixed order.
 */
#include "ui/ScreenCapture.h"

#include "ui/StaffScale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableWidget>

#include <algorithm>

namespace tavorin {

namespace {

constexpr int kTitleBarHeight = 28;

// Visible top-level windows other than the board, the active one (the modal on top) last.
QList<QWidget*> openWindows(const QWidget* board) {
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != board && w->isVisible() && !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip))
            windows << w;
    const QWidget* top = QApplication::activeModalWidget();
    if (!top) top = QApplication::activeWindow();
    // The stable partition keeps the written order and moves the top window to the end, so [A, M,
    // B] with M on top becomes [A, B, M]. With no top window, or the board on top, the order stays
    // as it is.
    std::stable_partition(windows.begin(), windows.end(), [top](const QWidget* w) { return w != top; });
    return windows;
}

void drawWindow(QPainter& painter, QWidget* window, QSize screen) {
    const QPixmap content = window->grab();
    // The title bar a window manager would draw, at the screen's scale as the window itself.
    const double scale = staffScale(screen);
    const int titleBar = scaledPixels(kTitleBarHeight, scale);
    // One pixel of border on each side and one below, with the title bar above. A 400x300 grab
    // with a 28-pixel bar gives a 402x329 frame.
    const QSize outer(content.width() + 2, content.height() + titleBar + 1);
    // On 1920x1080 the 402x329 frame goes to (759, 375). Only y is clamped at 0, so a window
    // taller than the screen keeps its title bar at the top.
    const QPoint at((screen.width() - outer.width()) / 2, std::max(0, (screen.height() - outer.height()) / 2));
    const QRect frame(at, outer);
    painter.fillRect(frame, QColor(0x2b, 0x57, 0x9a));
    QFont font = painter.font();
    font.setPixelSize(scaledPixels(14, scale));
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The title starts 8 pixels in and stops 40 short of the right edge, leaving room for the
    // close mark.
    painter.drawText(QRect(at.x() + 8, at.y(), outer.width() - 40, titleBar), Qt::AlignVCenter | Qt::AlignLeft,
                     window->windowTitle());
    painter.drawText(QRect(frame.right() - titleBar, at.y(), titleBar - 4, titleBar), Qt::AlignCenter,
                     QStringLiteral("✕"));
    // The grab sits inside the left border, just under the title bar.
    painter.drawPixmap(at + QPoint(1, titleBar), content);
}

// Tests run in order, and the first cast that succeeds names the kind. Any other widget reports
// its class name.
QString kindOf(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w)) return QStringLiteral("field");
    if (qobject_cast<const QPlainTextEdit*>(w)) return QStringLiteral("text");
    if (qobject_cast<const QAbstractButton*>(w)) return QStringLiteral("button");
    if (qobject_cast<const QComboBox*>(w)) return QStringLiteral("combo");
    if (qobject_cast<const QTableWidget*>(w)) return QStringLiteral("grid");
    if (qobject_cast<const QGroupBox*>(w)) return QStringLiteral("frame");
    if (qobject_cast<const QLabel*>(w)) return QStringLiteral("label");
    return QString::fromLatin1(w->metaObject()->className());
}

// Grids and unknown widgets have no single text and give an empty string.
QString textOf(const QWidget* w) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w)) return text->toPlainText();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
    if (const auto* frame = qobject_cast<const QGroupBox*>(w)) return frame->title();
    if (const auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    return {};
}

// A combo box gives a flat list of its entries. A table gives one array of cell texts per row,
// with an empty string for a missing cell. Any other widget gives an empty array.
QJsonArray rowsOf(const QWidget* w) {
    QJsonArray rows;
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        for (int i = 0; i < combo->count(); ++i) rows.append(combo->itemText(i));
    } else if (const auto* grid = qobject_cast<const QTableWidget*>(w)) {
        for (int r = 0; r < grid->rowCount(); ++r) {
            QJsonArray cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells.append(grid->item(r, c) ? grid->item(r, c)->text() : QString());
            rows.append(cells);
        }
    }
    return rows;
}

} // namespace

QSize screenshotSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Each dimension is the larger of the screen's and the designed size: a 2560x1000 screen gives
    // 2560x1080. With no primary screen, the designed size is used.
    return screen ? screen->geometry().size().expandedTo(kDesignedScreen) : kDesignedScreen;
}

QImage captureScreen(const std::function<QImage(QSize)>& renderBoard, const QWidget* board, QSize screen) {
    // Without a render callback the base is a blank image, filled black on the next line.
    QImage image = renderBoard ? renderBoard(screen) : QImage(screen, QImage::Format_RGB32);
    if (!renderBoard) image.fill(Qt::black);
    QPainter painter(&image);
    // Windows are painted in list order, so the active one lands on top.
    for (QWidget* w : openWindows(board)) drawWindow(painter, w, screen);
    return image;
}

QJsonArray describeOpenWindows(const QWidget* board) {
    QJsonArray windows;
    for (QWidget* window : openWindows(board)) {
        QJsonObject entry;
        entry[QStringLiteral("name")] = window->objectName();
        entry[QStringLiteral("title")] = window->windowTitle();
        entry[QStringLiteral("active")] = window->isActiveWindow();
        const QWidget* focus = window->focusWidget();
        entry[QStringLiteral("focus")] = focus ? focus->objectName() : QString();
        // Its size on the screen and the pixel height of its text, to judge it against the screen's.
        entry[QStringLiteral("width")] = window->width();
        entry[QStringLiteral("height")] = window->height();
        // QFontInfo gives the pixel size the font actually resolves to, even when it was set in
        // points.
        entry[QStringLiteral("font_px")] = QFontInfo(window->font()).pixelSize();
        QJsonArray controls;
        // This search takes every descendant, hidden ones included. The visible flag below tells
        // them apart.
        for (const QWidget* w : window->findChildren<QWidget*>()) {
            // Unnamed widgets and Qt's own internal "qt_" children are skipped.
            if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
            QJsonObject control;
            control[QStringLiteral("name")] = w->objectName();
            control[QStringLiteral("kind")] = kindOf(w);
            control[QStringLiteral("text")] = textOf(w);
            control[QStringLiteral("visible")] = w->isVisible();
            control[QStringLiteral("enabled")] = w->isEnabled();
            const QJsonArray rows = rowsOf(w);
            // The rows key appears only when there are rows, so an empty combo box has none.
            if (!rows.isEmpty()) control[QStringLiteral("rows")] = rows;
            controls.append(control);
        }
        entry[QStringLiteral("controls")] = controls;
        windows.append(entry);
    }
    return windows;
}

} // namespace tavorin
