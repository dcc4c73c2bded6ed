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
        // The last failure a board reported, kept once it has ended, kept by the server so that boards
        // of every version write the same heartbeat.
        "ALTER TABLE central.boards ADD COLUMN IF NOT EXISTS last_failure text,"
        " ADD COLUMN IF NOT EXISTS last_failure_at timestamptz",
        "CREATE OR REPLACE FUNCTION central.keep_last_failure() RETURNS trigger LANGUAGE plpgsql AS $$"
        " BEGIN"
        "  IF coalesce(NEW.failure, '') <> '' THEN"
        "   NEW.last_failure := NEW.failure;"
        "   NEW.last_failure_at := now();"
        "  END IF;"
        "  RETURN NEW;"
        " END $$",
        "CREATE OR REPLACE TRIGGER keep_last_failure BEFORE INSERT OR UPDATE ON central.boards"
        " FOR EACH ROW EXECUTE FUNCTION central.keep_last_failure()",
    };
    return inTransaction(db, QStringLiteral("BEGIN"), error, [&] {
        for (const char* sql : statements)
            if (!db.run(QString::fromUtf8(sql), {}, error)) return false;
        return true;
    });
}

} // namespace tavorin
