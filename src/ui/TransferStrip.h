#pragma once

#include <QFrame>
#include <QTimer>

class QLabel;
class QPushButton;

namespace tavorin {

// The line a staff window shows while it waits on the network: what is being fetched, the bytes and
// seconds so far, and "Annuler", which cancels the transfer (the loading then says so and writes
// nothing). Laid over the bottom of its window, shown only while a transfer is under way.
class TransferStrip : public QFrame {
public:
    explicit TransferStrip(QWidget* window);

    // While the window's action runs: the strip follows the transfers under way.
    void follow();
    void stop();

private:
    void update();

    QLabel* text_;
    QPushButton* cancel_;
    QTimer poll_;
};

} // namespace tavorin
