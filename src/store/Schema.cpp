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
    // The latest cut of the history's pruning (before it, the rows that tell the prices may be gone) and
    // the row below which the pruning is done, where the next start goes on.
    "CREATE TABLE IF NOT EXISTS cours_history_reach (one INTEGER PRIMARY KEY CHECK (one = 1), cut TEXT, "
    "pruned_to INTEGER)",
    "INSERT OR IGNORE INTO cours_history_reach VALUES (1, NULL, NULL)",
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

bool hasPriceColumns(Database& db) {
    return hasColumns(db, QStringLiteral("cours"),
                      {QStringLiteral("devise"), QStringLiteral("Prix_Achat"), QStringLiteral("Prix_Vente")});
}

void createPriceRecords(Database& db) {
    // A file of the first price records keeps the sources it had, moved to the rows of their codes.
    const bool keyedByCode = tableExists(db, QStringLiteral("cours_source")) &&
                             !hasColumns(db, QStringLiteral("cours_source"), {QStringLiteral("cours_row")});
    if (keyedByCode) db.execute(QStringLiteral("ALTER TABLE cours_source RENAME TO cours_source_by_code"));
    // A price table made elsewhere without the price columns gets no triggers, which would fail its writes.
    const bool prices = hasPriceColumns(db);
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

struct PriceTable {
    const char* name;
    const char* columns; // separated by blanks
};

QStringList namesOf(const char* names) {
    return QString::fromLatin1(names).split(QLatin1Char(' '));
}

const PriceTable kPriceTables[] = {
    {"cours_source", "cours_row devise time source"},
    {"cours_history", "time devise old_buy new_buy old_sell new_sell source"},
    {"cours_writer", "one time source"},
    {"cours_history_reach", "one cut pruned_to"},
};

QString objectSql(Database& db, const QString& type, const QString& name) {
    auto rs = db.openRecordset(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type=? AND name=? COLLATE NOCASE"), {type, name},
        RecordsetKind::Snapshot);
    const QString sql = rs->eof() ? QString() : rs->value(0).toText();
    rs->close();
    return sql;
}

// What of the price records is missing or not as this program makes it: tables, their columns, the
// writer's and the reach's single rows, the triggers word for word. Another program, or a person with
// a database tool, may have dropped or changed any of them; without them prices would be written with
// no history (or not at all).
QStringList damagedPriceRecords(Database& db, bool prices) {
    QStringList damaged;
    for (const PriceTable& t : kPriceTables) {
        const QString name = QString::fromLatin1(t.name);
        if (!tableExists(db, name))
            damaged << QStringLiteral("table %1 absente").arg(name);
        else if (!hasColumns(db, name, namesOf(t.columns)))
            damaged << QStringLiteral("table %1 incomplète").arg(name);
    }
    if (!damaged.isEmpty()) return damaged;
    if (scalar(db, QStringLiteral("SELECT count(*) FROM cours_writer WHERE one = 1")) != 1)
        damaged << QStringLiteral("ligne de cours_writer absente");
    if (scalar(db, QStringLiteral("SELECT count(*) FROM cours_history_reach WHERE one = 1")) != 1)
        damaged << QStringLiteral("ligne de cours_history_reach absente");
    if (!prices) return damaged;
    for (const char* statement : kPriceRecords) {
        const QString sql = QString::fromUtf8(statement);
        if (!sql.startsWith(QLatin1String("CREATE TRIGGER "))) continue;
        const QString name = sql.section(QLatin1Char(' '), 2, 2);
        const QString stored = objectSql(db, QStringLiteral("trigger"), name);
        if (stored.isEmpty())
            damaged << QStringLiteral("déclencheur %1 absent").arg(name);
        else if (stored != sql)
            damaged << QStringLiteral("déclencheur %1 modifié").arg(name);
    }
    return damaged;
}

// A table of the price records without the columns the triggers write is kept aside under another name,
// so that its rows are not lost, and made again.
void setAsideIncompleteTables(Database& db) {
    for (const PriceTable& t : kPriceTables) {
        const QString name = QString::fromLatin1(t.name);
        if (!tableExists(db, name) || hasColumns(db, name, namesOf(t.columns))) continue;
        QString aside = name + QStringLiteral("_incomplete");
        for (int n = 2; tableExists(db, aside); ++n)
            aside = name + QStringLiteral("_incomplete%1").arg(n);
        db.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(name, aside));
    }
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

bool hasCurrencyNames(Database& db) { return tableExists(db, QStringLiteral("cours_noms")); }

bool ensureCurrencyNames(Database& db) {
    if (hasCurrencyNames(db)) return false;
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS cours_noms (devise TEXT COLLATE NOCASE NOT NULL, "
                              "langue TEXT COLLATE NOCASE NOT NULL, nom TEXT, PRIMARY KEY (devise, langue))"));
    return true;
}

QStringList ensure(Database& db) {
    const std::int64_t version = scalar(db, QStringLiteral("PRAGMA user_version"));
    if (version > kVersion) return {}; // a newer file is left to the newer program
    if (version == kVersion) {
        // Checked at every open: only a damaged file is written to.
        if (!tableExists(db, QStringLiteral("cours"))) return {};
        const QStringList damaged = damagedPriceRecords(db, hasPriceColumns(db));
        if (damaged.isEmpty()) return {};
        Transaction transaction(db);
        setAsideIncompleteTables(db);
        createPriceRecords(db);
        // A history made again numbers its rows afresh: its pruning starts from its first row.
        db.execute(QStringLiteral("UPDATE cours_history_reach SET pruned_to = NULL"));
        transaction.commit();
        return damaged;
    }
    Transaction transaction(db);
    if (version < 1) createVersion1(db);
    if (version < 3) createPriceRecords(db);
    db.execute(QStringLiteral("PRAGMA user_version=%1").arg(kVersion));
    transaction.commit();
    return {};
}

} // namespace tavorin::schema
