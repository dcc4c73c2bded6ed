/*
 * Converts a Jet parameter file into a SQLite file of the same name. convertJetFile checks the
 * file, has writeSqliteCopy write the SQLite copy to localPath + ".migration", keeps the original
 * as localPath + ".jet", then renames the copy over the original. writeSqliteCopy reads the wanted
 * tables whole and closes the Jet file before writing, builds every table's CREATE statement
 * before creating anything, copies all rows in one transaction and lets schema::ensure add what
 * the schema lacks. A failure during or after the writing removes the temporary file.
 */
#include "store/JetMigration.h"

#include "store/Database.h"
#include "store/DbError.h"
#include "store/FileFormat.h"
#include "store/JetFile.h"
#include "store/Schema.h"
#include "store/SqlRewrite.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <optional>

namespace tavorin {

namespace {

JetConversion failed(const QString& reason) {
    return {JetConversion::Result::Failed, {}, reason};
}

// Binary columns have no SQLite type here; the nullopt makes createStatement refuse the table.
std::optional<QString> sqliteType(const JetColumn& column) {
    switch (column.type) {
    case JetType::Boolean:
    case JetType::Byte:
    case JetType::Integer:
        return QStringLiteral("INTEGER");
    case JetType::Long:
        // An AutoNumber keeps numbering new rows, as the rowid does.
        return column.autoNumber ? QStringLiteral("INTEGER PRIMARY KEY") : QStringLiteral("INTEGER");
    case JetType::Currency:
        return QStringLiteral("CURRENCY");
    case JetType::Single:
    case JetType::Double:
    case JetType::Decimal:
        return QStringLiteral("REAL");
    case JetType::DateTime:
        return QStringLiteral("DATETIME");
    case JetType::Text:
    case JetType::Memo:
    case JetType::Guid:
        return QStringLiteral("TEXT COLLATE NOCASE");
    case JetType::Binary:
        break;
    }
    return std::nullopt;
}

// The CREATE TABLE of the copy; throws for a column whose values the reader cannot give, since the
// copy would lose them.
QString createStatement(const JetTable& table) {
    QString sql = QStringLiteral("CREATE TABLE ");
    appendQuoted(sql, table.name);
    sql += QLatin1String(" (");
    // Only the first AutoNumber column becomes INTEGER PRIMARY KEY, as a table takes one primary
    // key: two AutoNumber columns A and B give A INTEGER PRIMARY KEY and B INTEGER.
    bool keyTaken = false;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        // A copy, so the flag can be cleared without changing the table read.
        JetColumn column = table.columns[i];
        column.autoNumber = column.autoNumber && !keyTaken;
        const auto type = sqliteType(column);
        if (!type)
            throw DbError(dberr::Other,
                          QStringLiteral("La colonne « %1 » de la table « %2 » est binaire ou un objet OLE : "
                                         "la conversion ne sait pas la reprendre.")
                              .arg(column.name, table.name));
        keyTaken = keyTaken || column.autoNumber;
        if (i) sql += QLatin1String(", ");
        appendQuoted(sql, column.name);
        sql += QLatin1Char(' ') + *type;
    }
    return sql + QLatin1Char(')');
}

void copyTable(const JetTable& table, Database& target) {
    // The insert binds by position in column order, so each row must hold one value per column, as
    // readTable gives; three columns give VALUES (?,?,?).
    target.execute(createStatement(table));
    QString insert = QStringLiteral("INSERT INTO ");
    appendQuoted(insert, table.name);
    insert += QLatin1String(" VALUES (");
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        insert += i ? QLatin1String(",?") : QLatin1String("?");
    insert += QLatin1Char(')');
    for (const std::vector<FieldValue>& row : table.rows)
        target.execute(insert, row);
}

void writeSqliteCopy(const QString& jetPath, const QString& target, const QStringList& tables) {
    std::vector<JetTable> found;
    {
        // The Jet file is closed at the end of this block, before the SQLite file is created;
        // tables the file lacks are skipped.
        const auto jet = JetFile::open(jetPath);
        for (const QString& name : tables)
            if (auto table = jet->readTable(name)) found.push_back(std::move(*table));
    }
    // Fails only when none of the asked tables is in the file.
    if (found.empty())
        throw DbError(dberr::UnknownTable, QStringLiteral("« %1 » ne contient aucune des tables %2.")
                                               .arg(jetPath, tables.join(QLatin1String(", "))));
    for (const JetTable& table : found)
        createStatement(table); // refuses before anything is written

    // All tables and their rows go in under one transaction, committed once every table is copied.
    const auto db = createDatabase(target);
    Transaction transaction(*db);
    for (const JetTable& table : found)
        copyTable(table, *db);
    transaction.commit();
    // Run after the commit, so the copied tables are already there when the schema adds what it
    // lacks.
    schema::ensure(*db);
}

bool sameContents(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    // Sizes are compared first, so files of different length are not read whole.
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    return fa.readAll() == fb.readAll();
}

// Puts `from` in the place of `to` in one step, so that `to` never goes missing.
bool replaceFile(const QString& from, const QString& to) {
    std::error_code error;
    // The error_code form reports a failure through error rather than throwing, as convertJetFile
    // must not throw.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), error);
    return !error;
}

} // namespace

JetConversion convertJetFile(const QString& localPath, const QStringList& tables) {
    // A missing file and a file that is not Jet are both left untouched and are not failures.
    if (!QFileInfo(localPath).isFile()) return {JetConversion::Result::Missing, {}, {}};
    if (!isJetFile(localPath)) return {JetConversion::Result::NotJet, {}, {}};

    const QString kept = localPath + QLatin1String(".jet");
    const QString temporary = localPath + QLatin1String(".migration");
    // A copy left by a run that stopped before the switch is the same file; anything else is not ours.
    if (QFileInfo::exists(kept) && !sameContents(kept, localPath))
        return failed(QStringLiteral("« %1 » existe déjà et n'est pas une copie de « %2 » : déplacez-le, "
                                     "puis recommencez.")
                          .arg(kept, localPath));
    QFile::remove(temporary); // left by a run that stopped while writing
    try {
        writeSqliteCopy(localPath, temporary, tables);
    } catch (const DbError& e) {
        // The half-written copy is removed, so a later run starts from nothing.
        QFile::remove(temporary);
        return failed(e.description());
    }
    // An existing ".jet" copy, already found equal to the original, is reused; otherwise the
    // original is copied first, so it survives even when the rename fails.
    if (!QFileInfo::exists(kept) && !QFile::copy(localPath, kept)) {
        QFile::remove(temporary);
        return failed(QStringLiteral("Impossible de garder l'original sous « %1 ».").arg(kept));
    }
    // The rename is the switch: until it succeeds localPath is still the Jet file, and after it a
    // rerun finds a file that is not Jet and returns NotJet.
    if (!replaceFile(temporary, localPath)) {
        QFile::remove(temporary);
        return failed(QStringLiteral("Impossible de remplacer « %1 » par sa conversion.").arg(localPath));
    }
    return {JetConversion::Result::Converted, kept, {}};
}

} // namespace tavorin
