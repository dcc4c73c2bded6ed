#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>

class QSocketNotifier;
class QWidget;

namespace tavorin {

// What the customer screen shows, written on request: SIGUSR1 makes the running board draw itself and
// its open windows, as the person in front of it sees them, to a PNG file (written whole, then put in
// place). For whoever looks after a board from afar, and for the check of a booted board machine.
class ScreenOnRequest final : public QObject {
public:
    ScreenOnRequest(const QWidget* board, std::function<QImage(QSize)> renderBoard, QString file);
    ~ScreenOnRequest() override;

    bool write() const;

private:
    const QWidget* board_;
    std::function<QImage(QSize)> renderBoard_;
    QString file_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace tavorin
