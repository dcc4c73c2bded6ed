/*
 * Reads currency rows from the `cours` table into RateRow values and formats a unit before a code.
 * Both readers order by `id` or by `nombreTC` according to the caller's RowOrder, and both go
 * through rowOf for each record.
 */
#include "boards/RateRows.h"

#include "store/Database.h"
#include "store/Recordset.h"

#include <utility>

namespace tavorin {

namespace {

RateRow rowOf(const Recordset& rs) {
    RateRow row;
    // The code is taken by column position 1, not by name, so the table's column order decides it.
    row.code = rs.value(1).toText();
    row.devise = rs.value(QStringLiteral("devise")).toText();
    // A quantity left empty is taken as one rather than printed as an empty prefix.
    row.ta1 = rs.value(QStringLiteral("ta1")).toDouble().value_or(1.0);
    row.name = rs.value(QStringLiteral("nom_dev")).toText();
    row.buy = rs.value(QStringLiteral("Prix_Achat")).toMoney().value_or(Money());
    row.sell = rs.value(QStringLiteral("Prix_Vente")).toMoney().value_or(Money());
    row.prix = rs.value(QStringLiteral("prix")).toMoney().value_or(Money());
    row.prixC = rs.value(QStringLiteral("prix_c")).toMoney().value_or(Money());
    row.signe = rs.value(QStringLiteral("signe")).toText();
    // Only the dinar files need the units; a dirham file made before them reads on without.
    for (auto [column, unit] : {std::pair{"unite", &row.unite}, std::pair{"coupure", &row.coupure}})
        if (rs.position(QLatin1String(column)) >= 0) *unit = rs.value(QLatin1String(column)).toDouble();
    return row;
}

} // namespace

std::vector<RateRow> readRateRows(Database& param, const QString& nationalCode, int limit, RowOrder order) {
    // The national currency is excluded by its key, so `limit` counts only the foreign rows.
    const QString sql = order == RowOrder::Id ? QStringLiteral("select * from cours where devise<>? order by id")
                                              : QStringLiteral("select * from cours where devise<>? order by nombreTC");
    auto rs = param.openRecordset(sql, {nationalCode}, RecordsetKind::Snapshot);
    std::vector<RateRow> rows;
    // Reading stops at `limit` rows or at the end of the records. A limit of 0 or less returns an
    // empty list.
    for (; !rs->eof() && int(rows.size()) < limit; rs->moveNext()) rows.push_back(rowOf(*rs));
    rs->close();
    return rows;
}

std::optional<RateRow> readSpotlightRow(Database& param, int key, RowOrder order) {
    const QString sql = order == RowOrder::Id ? QStringLiteral("select * from cours where id=?")
                                              : QStringLiteral("select * from cours where nombreTC=?");
    auto rs = param.openRecordset(sql, {key}, RecordsetKind::Snapshot);
    std::optional<RateRow> row;
    // Only the first matching record is used; no match leaves the optional empty.
    if (!rs->eof()) row = rowOf(*rs);
    rs->close();
    return row;
}

QString unitAndCode(const OfficeFormats& formats, std::optional<double> unit, const QString& code) {
    // For example, unit 1000 with code JPY gives the unit as formats.number writes it, a space,
    // then JPY.
    if (!unit) return code;
    return formats.number(*unit) + QLatin1Char(' ') + code;
}

} // namespace tavorin
