#pragma once

#include <QString>

namespace tavorin {

class PgConnection;

// The chain's central tables, in the schema "central":
//   currencies (devise, name, nombre_tc)            the currencies headquarters publishes
//   prices (devise, prix_achat, prix_vente, source, published_at)
//   boards (board, office, layout, program, version, last_reload, failure, heartbeat)
// Made when missing, in one transaction; running it again changes nothing.
bool initCentralSchema(PgConnection& db, QString* error);

// The channel a publish notifies and the boards listen on.
inline const QString kCentralChannel = QStringLiteral("central_prices");

} // namespace tavorin
