/*
 * Maps sheet fields to columns of the rates table as pairs of field name and column name. There is
 * one list for what a selection reads and one for what a save writes. Each list is built on first
 * call and then returned by reference. The saved list sends `tvbank` to two columns and adds
 * `chem` with its third member set to true.
 */
#include "ratesheet/CoursgtndColumns.h"

namespace tavorin {

namespace {

// Shorthand for an entry that holds only a field and its column. Only the `chem` entry of the
// saved list is built another way.
FieldColumn amount(const char* field, const char* column) {
    return {QString::fromLatin1(field), QString::fromLatin1(column)};
}

} // namespace

const std::vector<FieldColumn>& coursgtndSelectedColumns() {
    static const std::vector<FieldColumn> columns = {
        amount("tac", "Prix_Achat"), amount("tvc", "Prix_Vente"), amount("tabank", "unite"),
        amount("tvbank", "Prix_V"),  amount("tres", "reserve"),   amount("TPR", "prix"),
        amount("tach", "taux_a"),    amount("tvent", "taux_v"),   amount("PRIXC", "prix_c"),
        amount("tauxbq", "taux_bq"), amount("coupu", "coupure"),  amount("Text1", "nombreTC"),
    };
    return columns;
}

const std::vector<FieldColumn>& coursgtndSavedColumns() {
    static const std::vector<FieldColumn> columns = {
        amount("tac", "Prix_Achat"), amount("tvc", "Prix_Vente"),
        amount("tabank", "unite"),   amount("tvbank", "Prix_V"),
        amount("tvbank", "Prix_A"),  {QStringLiteral("chem"), QStringLiteral("signe"), true},
        amount("tres", "reserve"),   amount("TPR", "prix"),
        amount("tach", "taux_a"),    amount("tvent", "taux_v"),
        amount("PRIXC", "prix_c"),   amount("tauxbq", "taux_bq"),
        amount("coupu", "coupure"),  amount("Text1", "nombreTC"),
    };
    return columns;
}

} // namespace tavorin
