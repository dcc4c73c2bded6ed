#include "ui/ScreenOnRequest.h"

#include "ui/ScreenCapture.h"

#include <QSaveFile>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace tavorin {

namespace {

// The signal handler may only write a byte; the event loop reads it and does the work.
int requestPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(requestPipe[1], &byte, 1);
}

} // namespace

ScreenOnRequest::ScreenOnRequest(const QWidget* board, std::function<QImage(QSize)> renderBoard, QString file)
    : board_(board), renderBoard_(std::move(renderBoard)), file_(std::move(file)) {
    if (requestPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, requestPipe) != 0)
        return;
    notifier_ = new QSocketNotifier(requestPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(requestPipe[0], bytes, sizeof bytes) > 0) {
        }
        if (!write()) std::fprintf(stderr, "écran : image impossible à écrire : %s\n", qPrintable(file_));
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGUSR1, &action, nullptr);
}

ScreenOnRequest::~ScreenOnRequest() {
    // Ignored from now on: a request once the board is gone must neither end the program nor write.
    std::signal(SIGUSR1, SIG_IGN);
}

bool ScreenOnRequest::write() const {
    const QSize size = board_->size().isEmpty() ? QSize(1920, 1080) : board_->size();
    const QImage screen = captureScreen(renderBoard_, board_, size);
    QSaveFile out(file_);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (!screen.save(&out, "PNG")) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace tavorin
