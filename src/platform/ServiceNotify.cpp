/*
 * Sends state as one datagram to the Unix socket named by NOTIFY_SOCKET, using a socket opened for
 * this send and closed right after it.
 */
#include "platform/ServiceNotify.h"

#include <QtGlobal>

#include <cstddef>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tavorin {

bool notifyService(const QByteArray& state) {
    const QByteArray path = qgetenv("NOTIFY_SOCKET");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The size limit leaves room in sun_path for a path's terminating NUL.
    if (path.size() < 2 || std::size_t(path.size()) >= sizeof address.sun_path) return false;
    if (path[0] != '/' && path[0] != '@') return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    // For example, "/run/n" is 6 bytes, so the length is the offset plus 6, plus 1 for the NUL.
    socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + std::size_t(path.size()));
    if (path[0] == '@') address.sun_path[0] = '\0'; // an abstract name: its length is its end
    else length += 1;                                // a path: its terminating NUL too
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // MSG_NOSIGNAL makes a vanished receiver an error return instead of a signal.
    const ssize_t sent = ::sendto(fd, state.constData(), std::size_t(state.size()), MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&address), length);
    ::close(fd);
    return sent == state.size();
}

} // namespace tavorin
