#include "store/Schema.h"

#include "store/Database.h"
#include "store/Recordset.h"

#include <QStringList>

namespace tavorin::schema {

namespace {

// Loaders write positions 0 to 6 by position: keep them first and in this order.
const char* const kCreateCours = R"(CREATE TABLE cours (
    num INTEGER PRIMARY KEY,
    devise TEXT COLLATE NOCASE,
    nom_dev TEXT COLLATE NOCASE,
    Prix_Achat CURRENCY,
    Prix_V CURRENCY,
    Prix_A CURRENCY,
    Prix_Vente CURRENCY,
    nombreTC INTEGER,
    id INTEGER,
    ta1 REAL DEFAULT 1,
    ta2 REAL DEFAULT 1,
    unite REAL DEFAULT 1,
    coupure REAL,
    taux_a CURRENCY,
    taux_v CURRENCY,
    taux_bq CURRENCY,
    prix CURRENCY,
    prix_c CURRENCY,
    reserve REAL,
    signe TEXT,
    Date_MAJ DATETIME,
    montantTC REAL DEFAULT 0
))";

const char* const kCoursIndexes[] = {
    "CREATE INDEX cours_devise ON cours (devise COLLATE NOCASE)",
    "CREATE INDEX cours_nombreTC ON cours (nombreTC)",
    "CREATE INDEX cours_id ON cours (id)",
};

// Read and written by position only; the names are the system's names for the fields.
const char* const kCreateParam = R"(CREATE TABLE param (
    num INTEGER PRIMARY KEY,
    scroll_count INTEGER,
    scroll_ms INTEGER,
    table_ms INTEGER,
    message TEXT,
    message_factor INTEGER,
    color_table_back INTEGER,
    color_headings INTEGER,
    color_table_text INTEGER,
    color_title INTEGER,
    color_small_back INTEGER,
    color_message INTEGER,
    color_band_back INTEGER,
    color_currency INTEGER,
    color_clock INTEGER
))";

std::int64_t scalar(Database& db, const QString& sql, const std::vector<FieldValue>& params = {}) {
    auto rs = db.openRecordset(sql, params, RecordsetKind::Snapshot);
    const std::int64_t value = rs->eof() ? 0 : rs->value(0).toInteger().value_or(0);
    rs->close();
    return value;
}

bool tableExists(Database& db, const QString& name) {
    return scalar(db,
                  QStringLiteral(
                      "SELECT count(*) FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
                  {name}) > 0;
}

// Where and when each price was written, and every change of a price. The triggers record every write
// of `cours`, ours and other programs', in the transaction of the write; `cours_writer` holds the source
// and time of the step under way (none: another program, stamped "externe" at the clock of the file).
// `cours_source` is keyed by the row of `cours` (its code kept beside it, so that a row renumbered or
// recoded elsewhere is seen as unknown rather than taken for another currency): an integer key is
// rewritten in place, where a key by code cost a delete and an insert in two trees on every write. The
// history has no index by time: an entry per change made every refresh half as dear again, and its rows
// are appended in the order of their writes, which its readers take instead.
const char* const kPriceRecords[] = {
    "CREATE TABLE IF NOT EXISTS cours_source (cours_row INTEGER PRIMARY KEY, devise TEXT COLLATE NOCASE, "
    "time TEXT, source TEXT)",
    "CREATE TABLE IF NOT EXISTS cours_history (time TEXT, devise TEXT COLLATE NOCASE, old_buy CURRENCY, "
    "new_buy CURRENCY, old_sell CURRENCY, new_sell CURRENCY, source TEXT)",
    "DROP INDEX IF EXISTS cours_history_time",
    "CREATE TABLE IF NOT EXISTS cours_writer (one INTEGER PRIMARY KEY CHECK (one = 1), time TEXT, source "
    "TEXT)",
    "INSERT OR IGNORE INTO cours_writer VALUES (1, NULL, NULL)",
    "DROP TRIGGER IF EXISTS cours_price_update",
    "DROP TRIGGER IF EXISTS cours_price_insert",
    "DROP TRIGGER IF EXISTS cours_price_delete",
    R"(CREATE TRIGGER cours_price_update AFTER UPDATE OF Prix_Achat, Prix_Vente ON cours BEGIN
    INSERT OR REPLACE INTO cours_source (cours_row, devise, time, source)
        SELECT new.rowid, new.devise, coalesce(time, strftime('%Y-%m-%dT%H:%M:%S', 'now', 'localtime')),
               coalesce(source, 'externe') FROM cours_writer WHERE one = 1;
    INSERT INTO cours_history (time, devise, old_buy, new_buy, old_sell, new_sell, source)
        SELECT coalesce(time, strftime('%Y-%m-%dT%H:%M:%S', 'now', 'localtime')), new.devise, old.Prix_Achat,
               new.Prix_Achat, old.Prix_Vente, new.Prix_Vente, coalesce(source, 'externe')
        FROM cours_writer WHERE one = 1 AND (old.Prix_Achat IS NOT new.Prix_Achat OR
                                             old.Prix_Vente IS NOT new.Prix_Vente);
END)",
    R"(CREATE TRIGGER cours_price_insert AFTER INSERT ON cours BEGIN
    INSERT OR REPLACE INTO cours_source (cours_row, devise, time, source)
        SELECT new.rowid, new.devise, coalesce(time, strftime('%Y-%m-%dT%H:%M:%S', 'now', 'localtime')),
               coalesce(source, 'externe') FROM cours_writer WHERE one = 1;
    INSERT INTO cours_history (time, devise, old_buy, new_buy, old_sell, new_sell, source)
        SELECT coalesce(time, strftime('%Y-%m-%dT%H:%M:%S', 'now', 'localtime')), new.devise, NULL,
               new.Prix_Achat, NULL, new.Prix_Vente, coalesce(source, 'externe')
        FROM cours_writer WHERE one = 1;
END)",
    R"(CREATE TRIGGER cours_price_delete AFTER DELETE ON cours BEGIN
    DELETE FROM cours_source WHERE cours_row = old.rowid;
END)",
};

bool hasColumns(Database& db, const QString& table, const QStringList& names) {
    auto rs =
        db.openRecordset(QStringLiteral("PRAGMA table_info(%1)").arg(table), {}, RecordsetKind::Snapshot);
    QStringList found;
    for (; !rs->eof(); rs->moveNext())
        found << rs->value(QStringLiteral("name")).toText().toLower();
    rs->close();
    for (const QString& name : names)
        if (!found.contains(name.toLower())) return false;
    return true;
}

void createPriceRecords(Database& db) {
    // A file of the first price records keeps the sources it had, moved to the rows of their codes.
    const bool keyedByCode = tableExists(db, QStringLiteral("cours_source")) &&
                             !hasColumns(db, QStringLiteral("cours_source"), {QStringLiteral("cours_row")});
    if (keyedByCode) db.execute(QStringLiteral("ALTER TABLE cours_source RENAME TO cours_source_by_code"));
    // A price table made elsewhere without the price columns gets no triggers, which would fail its writes.
    const bool prices =
        hasColumns(db, QStringLiteral("cours"),
                   {QStringLiteral("devise"), QStringLiteral("Prix_Achat"), QStringLiteral("Prix_Vente")});
    for (const char* statement : kPriceRecords) {
        const QString sql = QString::fromUtf8(statement);
        if (!prices && sql.startsWith(QLatin1String("CREATE TRIGGER"))) continue;
        db.execute(sql);
    }
    if (!keyedByCode) return;
    if (prices)
        db.execute(
            QStringLiteral("INSERT INTO cours_source SELECT c.rowid, c.devise, s.time, s.source FROM cours c "
                           "JOIN cours_source_by_code s ON s.devise = c.devise"));
    db.execute(QStringLiteral("DROP TABLE cours_source_by_code"));
}

void createVersion1(Database& db) {
    // A file made elsewhere keeps its own tables as they are.
    if (!tableExists(db, QStringLiteral("cours"))) {
        db.execute(QString::fromUtf8(kCreateCours));
        for (const char* index : kCoursIndexes)
            db.execute(QString::fromUtf8(index));
    }
    if (!tableExists(db, QStringLiteral("param"))) db.execute(QString::fromUtf8(kCreateParam));
}

} // namespace

void ensure(Database& db) {
    const std::int64_t version = scalar(db, QStringLiteral("PRAGMA user_version"));
    if (version >= kVersion) return; // a newer file is left to the newer program
    Transaction transaction(db);
    if (version < 1) createVersion1(db);
    if (version < 3) createPriceRecords(db);
    db.execute(QStringLiteral("PRAGMA user_version=%1").arg(kVersion));
    transaction.commit();
}

} // namespace tavorin::schema
