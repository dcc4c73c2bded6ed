/*
 * Tables that pair the rate window's fields with rate-row columns: one for what a selection reads
 * and one per build for what a save writes. There is also the rule that turns a stored column
 * value into the plain text a field or grid cell shows.
 */
#include "ratesheet/CoursgmColumns.h"

namespace tavorin {

namespace {

// Every entry built here is an amount; only an entry written out with `text` set is stored as
// typed.
FieldColumn amount(const char* field, const char* column) {
    return {QString::fromLatin1(field), QString::fromLatin1(column)};
}

} // namespace

const std::vector<FieldColumn>& selectedColumns() {
    // A function-local static, built on first call and shared by all callers for the program's
    // life.
    static const std::vector<FieldColumn> columns = {
        amount("tac", "Prix_Achat"), amount("tvc", "Prix_Vente"), amount("tabank", "Prix_A"),
        amount("tvbank", "Prix_V"),  amount("tres", "reserve"),   amount("TPR", "prix"),
        amount("tach", "taux_a"),    amount("tvent", "taux_v"),   amount("PRIXC", "prix_c"),
        amount("tauxbq", "taux_bq"), amount("coupu", "coupure"),
    };
    return columns;
}

const std::vector<FieldColumn>& savedColumns(Edition edition) {
    // "tac" appears three times, so one save writes the new client buying price to Prix_Achat,
    // prix_c and prix alike.
    static const std::vector<FieldColumn> full = {
        amount("tac", "Prix_Achat"), amount("tvc", "Prix_Vente"), amount("tac", "prix_c"),
        amount("tach", "taux_a"),    amount("tvent", "taux_v"),   amount("tac", "prix"),
    };
    // Only "chem" → "signe" is flagged as text, so the picture path is stored as typed rather than
    // as an amount.
    static const std::vector<FieldColumn> compact = {
        amount("tac", "Prix_Achat"),
        amount("tvc", "Prix_Vente"),
        amount("tabank", "Prix_A"),
        amount("tvbank", "Prix_V"),
        {QStringLiteral("chem"), QStringLiteral("signe"), true},
        amount("tres", "reserve"),
        amount("TPR", "prix"),
        amount("tach", "taux_a"),
        amount("tvent", "taux_v"),
        amount("PRIXC", "prix_c"),
        amount("tauxbq", "taux_bq"),
        amount("coupu", "coupure"),
    };
    // Only the full build takes the short list; every other edition gets the compact one.
    return edition == Edition::Velmora ? full : compact;
}

// A null value gives none before any type is tested. Money goes through the office's plain form,
// whole numbers through QString::number, doubles through the office number form, and anything else
// through its text.
std::optional<QString> plainTextOf(const FieldValue& value, const OfficeFormats& formats) {
    if (value.isNull()) return std::nullopt;
    if (const auto* m = std::get_if<Money>(&value.variant())) return formats.plain(*m);
    if (const auto* i = std::get_if<std::int64_t>(&value.variant())) return QString::number(*i);
    if (const auto* d = std::get_if<double>(&value.variant())) return formats.number(*d);
    return value.toText();
}

} // namespace tavorin
