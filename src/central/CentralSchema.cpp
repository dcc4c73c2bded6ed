#include "central/CentralSchema.h"

#include "central/PgConnection.h"

namespace tavorin {

bool initCentralSchema(PgConnection& db, QString* error) {
    static const char* const statements[] = {
        "CREATE SCHEMA IF NOT EXISTS central",
        "CREATE TABLE IF NOT EXISTS central.currencies ("
        " devise text PRIMARY KEY, name text NOT NULL DEFAULT '', nombre_tc integer)",
        "CREATE TABLE IF NOT EXISTS central.prices ("
        " devise text PRIMARY KEY REFERENCES central.currencies(devise),"
        " prix_achat numeric(19,4), prix_vente numeric(19,4),"
        " source text NOT NULL, published_at timestamptz NOT NULL DEFAULT now())",
        "CREATE TABLE IF NOT EXISTS central.boards ("
        " board text PRIMARY KEY, office text NOT NULL DEFAULT '', layout integer,"
        " program text NOT NULL DEFAULT '', version text NOT NULL DEFAULT '',"
        " last_reload timestamptz, failure text, heartbeat timestamptz NOT NULL DEFAULT now())",
    };
    return inTransaction(db, QStringLiteral("BEGIN"), error, [&] {
        for (const char* sql : statements)
            if (!db.run(QString::fromUtf8(sql), {}, error)) return false;
        return true;
    });
}

} // namespace tavorin
