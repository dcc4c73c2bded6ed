#pragma once

#include <QString>

namespace tavorin {

class PgConnection;

// Why a board's connection, as libpq took its settings (the URL, the environment, a service file),
// would not verify the server it talks to; empty when it does. A connection verifies the server with
// sslmode verify-full or verify-ca; one that stays on this machine (127.x.x.x, ::1, localhost, a Unix
// socket) needs no certificate. Everything else could hand the prices, and the password, to whoever
// answers on the way.
QString unverifiedServer(const PgConnection& db);

} // namespace tavorin
