#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tavorin {

// A select that can write its rows back: "select * from TABLE" over one table, optionally followed by
// where, order by or limit clauses.
struct DynasetQuery {
    QString table;
    QString sqlWithRowid; // the same select with the rowid as its first column
};

std::optional<DynasetQuery> dynasetQuery(const QString& sql);

// Letters, digits and underscores, not starting with a digit.
bool isIdentifier(QStringView name);
// The name between double quotes, inner quotes doubled.
QString quoteIdentifier(QStringView name);
// The same, appended to `sql` (statements are built once per row while copying rates).
void appendQuoted(QString& sql, QStringView name);

} // namespace tavorin
