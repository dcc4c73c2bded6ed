#include "central/CentralSchema.h"

#include "central/PgConnection.h"

namespace tavorin {

namespace {

const char* const kTables[] = {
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
    // The role that wrote a board's row first: only it may write that row again.
    "ALTER TABLE central.boards ADD COLUMN IF NOT EXISTS login text",
    // A board writes its heartbeat through this function alone, with the owner's rights: its own role
    // needs no right on the table, and cannot write another board's row.
    "CREATE OR REPLACE FUNCTION central.heartbeat(p_board text, p_office text, p_layout integer,"
    " p_program text, p_version text, p_last_reload timestamptz, p_failure text) RETURNS void"
    " LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$"
    " BEGIN"
    "  INSERT INTO central.boards AS b (board, office, layout, program, version, last_reload, failure,"
    "   heartbeat, login)"
    "  VALUES (p_board, p_office, p_layout, p_program, p_version, p_last_reload, NULLIF(p_failure, ''),"
    "   now(), session_user)"
    "  ON CONFLICT (board) DO UPDATE SET office = excluded.office, layout = excluded.layout,"
    "   program = excluded.program, version = excluded.version, last_reload = excluded.last_reload,"
    "   failure = excluded.failure, heartbeat = now(), login = excluded.login"
    "  WHERE b.login IS NULL OR b.login = session_user;"
    "  IF NOT FOUND THEN"
    "   RAISE EXCEPTION 'le tableau « % » est écrit par un autre rôle que %', p_board, session_user"
    "    USING ERRCODE = 'insufficient_privilege';"
    "  END IF;"
    " END $$",
    "REVOKE ALL ON FUNCTION central.heartbeat(text, text, integer, text, text, timestamptz, text) FROM "
    "PUBLIC",
};

// The two roles of a chain, without login (people and machines log in with roles of their own that
// are members of one of them), and their rights.
const char* const kRoles[] = {
    "DO $$ BEGIN"
    " IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'tavorin_siege') THEN"
    "  CREATE ROLE tavorin_siege NOLOGIN; END IF;"
    " IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'tavorin_tableau') THEN"
    "  CREATE ROLE tavorin_tableau NOLOGIN; END IF;"
    " END $$",
    "GRANT USAGE ON SCHEMA central TO tavorin_siege, tavorin_tableau",
    // Head office publishes, lists the boards and forgets the long silent ones.
    "GRANT SELECT, INSERT, UPDATE, DELETE ON central.currencies, central.prices TO tavorin_siege",
    "GRANT SELECT, DELETE ON central.boards TO tavorin_siege",
    // A board reads the prices and writes its own heartbeat, nothing else.
    "GRANT SELECT ON central.currencies, central.prices TO tavorin_tableau",
    "GRANT EXECUTE ON FUNCTION central.heartbeat(text, text, integer, text, text, timestamptz, text)"
    " TO tavorin_tableau",
};

} // namespace

QStringList centralRoleStatements() {
    QStringList statements;
    for (const char* sql : kRoles)
        statements << QString::fromUtf8(sql) + QLatin1Char(';');
    return statements;
}

bool initCentralSchema(PgConnection& db, QString* error, bool* rolesMade) {
    const std::optional<PgRows> rights = db.exec(
        QStringLiteral("SELECT (rolsuper OR rolcreaterole)::text FROM pg_roles WHERE rolname = current_user"),
        {}, error);
    if (!rights) return false;
    const bool canMakeRoles = !rights->rows.empty() && rights->rows[0][0] == QStringLiteral("true");
    if (rolesMade) *rolesMade = canMakeRoles;
    return inTransaction(db, QStringLiteral("BEGIN"), error, [&] {
        for (const char* sql : kTables)
            if (!db.run(QString::fromUtf8(sql), {}, error)) return false;
        if (!canMakeRoles) return true;
        for (const char* sql : kRoles)
            if (!db.run(QString::fromUtf8(sql), {}, error)) return false;
        return true;
    });
}

} // namespace tavorin
