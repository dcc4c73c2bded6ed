/*
 * Reads and writes per-language currency names in cours_noms. Both paths trim and upper-case the
 * code, so a read finds a name whatever case it was written in.
 */
#include "languages/CurrencyNames.h"

#include "store/Database.h"
#include "store/Recordset.h"
#include "store/Schema.h"

namespace tavorin::currency_names {

QHash<QString, QString> read(Database& db, const QString& language) {
    QHash<QString, QString> names;
    // A file without the table reads as no names. Only write creates the table.
    if (!schema::hasCurrencyNames(db)) return names;
    auto rs = db.openRecordset(QStringLiteral("SELECT devise, nom FROM cours_noms WHERE langue=?"), {language},
                               RecordsetKind::Snapshot);
    for (; !rs->eof(); rs->moveNext()) {
        const QString name = rs->value(1).toText().trimmed();
        // Blank names are left out of the map even though write keeps their rows. A currency the
        // staff blanked therefore reads as having no name.
        if (!name.isEmpty()) names.insert(rs->value(0).toText().trimmed().toUpper(), name);
    }
    rs->close();
    return names;
}

void write(Database& db, const QString& devise, const QString& language, const QString& name) {
    schema::ensureCurrencyNames(db);
    const QString code = devise.trimmed().toUpper();
    // An empty name stays as a row: the staff chose to show none, and no standard name comes back.
    const QString text = name.trimmed();
    db.execute(QStringLiteral("INSERT OR REPLACE INTO cours_noms (devise, langue, nom) VALUES (?, ?, ?)"),
               {code, language, text});
}

} // namespace tavorin::currency_names
