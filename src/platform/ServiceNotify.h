#pragma once

#include <QByteArray>

namespace tavorin {

// Tells the service manager that started the program (NOTIFY_SOCKET set: a notify service of systemd)
// how it fares: "READY=1", "WATCHDOG=1", "STATUS=…", newline-separated. The socket is a path or, with a
// leading "@", an abstract name. False when there is no such socket or the datagram did not go.
// The program speaks the protocol itself rather than through libsystemd, whose compression and crypto
// libraries would be loaded at every start for these few bytes.
bool notifyService(const QByteArray& state);

} // namespace tavorin
