#pragma once

#include <QString>
#include <QStringList>

namespace tavorin {

class PgConnection;

// The chain's central tables, in the schema "central":
//   currencies (devise, name, nombre_tc)            the currencies headquarters publishes
//   prices (devise, prix_achat, prix_vente, source, published_at)
//   boards (board, office, layout, program, version, last_reload, failure, heartbeat, last_failure,
//           last_failure_at), the last two kept by a trigger from what the heartbeats say
//   heartbeat(...)  the one way a board writes its row: with the owner's rights, only the row its
//                   own role wrote first
// and the chain's two roles, without login (people and machines log in with roles of their own that
// are members of one of them):
//   tavorin_siege    head office: publishes (currencies, prices), lists and forgets boards
//   tavorin_tableau  a board: reads currencies and prices, writes its own heartbeat
// Made when missing, in one transaction; running it again changes nothing but what an older version
// lacks. The roles are made only when the connected role may make roles (`rolesMade`); else
// `centralRoleStatements` is what an administrator runs.
bool initCentralSchema(PgConnection& db, QString* error, bool* rolesMade = nullptr);
QStringList centralRoleStatements();

// The channel a publish notifies and the boards listen on.
inline const QString kCentralChannel = QStringLiteral("central_prices");

} // namespace tavorin
