#pragma once

#include <QString>

namespace tavorin {

class PgConnection;

// The chain's central tables, in the schema "central":
//   currencies (devise, name, nombre_tc)            the currencies headquarters publishes
//   prices (devise, prix_achat, prix_vente, source, published_at)
//   boards (board, office, layout, program, version, last_reload, failure, heartbeat, last_failure,
//           last_failure_at), the last two kept by a trigger from what the heartbeats say
// Made when missing, in one transaction; running it again changes nothing but what an older version
// lacks.
bool initCentralSchema(PgConnection& db, QString* error);

// The channel a publish notifies and the boards listen on.
inline const QString kCentralChannel = QStringLiteral("central_prices");

} // namespace tavorin
