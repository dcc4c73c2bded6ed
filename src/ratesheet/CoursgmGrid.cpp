/*
 * Describes the columns of the rate windows' grid and turns one rate row into its cells. Each
 * column list starts with the same seven leading columns and is built once, on first use, then
 * returned by reference. `coursgmGridRow` walks a column list and picks each cell's source by its
 * `Value` kind.
 */
#include "ratesheet/CoursgmGrid.h"

#include "ratesheet/CoursgmColumns.h"
#include "ratesheet/IntermediatePrices.h"
#include "store/Recordset.h"

#include <initializer_list>

namespace tavorin {

namespace {

using Value = CoursgmGridColumn::Value;

// Headers are read as UTF-8 because some carry accents ("Réserve"). No width means the grid's
// default width.
CoursgmGridColumn column(const char* header, const char* name, std::optional<int> width) {
    return {QString::fromUtf8(header), Value::Column, QString::fromLatin1(name), width};
}

// A computed column has no recordset column and keeps the default width; its cell comes from
// `Prix_A` and `Prix_V`.
CoursgmGridColumn intermediate(const char* header, Value value) {
    return {QString::fromUtf8(header), value, QString(), std::nullopt};
}

// What every grid begins with: the hidden first column, the currency, the client's and the bank's
// prices and the cession price; then `rest`.
std::vector<CoursgmGridColumn> withLeadingColumns(std::initializer_list<CoursgmGridColumn> rest) {
    // A width of 0 keeps the first column hidden while its cell is still filled.
    std::vector<CoursgmGridColumn> columns = {
        {QString(), Value::FirstColumn, QString(), 0}, column("Devise", "devise", 1200),
        column("Achat Client", "Prix_Achat", 1200),    column("Vente Client", "Prix_vente", 1200),
        column("Achat Bank", "Prix_A", 1200),          column("Vente Bank", "Prix_V", 1200),
        column("Cours cession", "Prix_c", 1200),
    };
    // `rest` follows the seven leading columns, so every list has at least seven.
    columns.insert(columns.end(), rest);
    return columns;
}

// Both bank rates must read as money. If either one is missing or unreadable, both intermediate
// cells stay empty.
std::optional<IntermediatePrices> intermediateOf(const Recordset& row) {
    const auto buy = row.value(QStringLiteral("Prix_A")).toMoney();
    const auto sell = row.value(QStringLiteral("Prix_V")).toMoney();
    if (!buy || !sell) return std::nullopt;
    return intermediate(*buy, *sell);
}

} // namespace

// Velmora gets the nine-column list, and every other edition gets the eleven-column one. The two
// statics live until the program ends, so the returned reference stays valid.
const std::vector<CoursgmGridColumn>& coursgmGridColumns(Edition edition) {
    static const std::vector<CoursgmGridColumn> full = withLeadingColumns({
        column("Prix de revient", "Prix", std::nullopt),
        column("Réserve", "reserve", 1500),
    });
    // The widths of the last two columns are the reverse of the full list's: here the cost price
    // is 1500 twips and the reserve uses the default.
    static const std::vector<CoursgmGridColumn> compact = withLeadingColumns({
        intermediate("Achat Intérmédiaire", Value::IntermediateBuy),
        intermediate("Vente intermédiaire", Value::IntermediateSell),
        column("Prix de revient", "Prix", 1500),
        column("Réserve", "reserve", std::nullopt),
    });
    return edition == Edition::Velmora ? full : compact;
}

const std::vector<CoursgmGridColumn>& coursgtndGridColumns() {
    static const std::vector<CoursgmGridColumn> columns = withLeadingColumns({
        intermediate("Achat Intérmédiaire", Value::IntermediateBuy),
        intermediate("Vente intermédiaire", Value::IntermediateSell),
        column("Réserve", "reserve", 1500),
    });
    return columns;
}

QStringList coursgmGridRow(const Recordset& row, const std::vector<CoursgmGridColumn>& columns,
                           const OfficeFormats& formats) {
    QStringList cells;
    std::optional<IntermediatePrices> prices;
    bool pricesRead = false;
    // The rates are read at most once per row, even when both intermediate columns are present.
    // Rows whose column list has no intermediate column never read `Prix_A` or `Prix_V`.
    const auto intermediatePrices = [&]() -> const std::optional<IntermediatePrices>& {
        if (!pricesRead) prices = intermediateOf(row);
        pricesRead = true;
        return prices;
    };
    for (const CoursgmGridColumn& c : columns) {
        switch (c.value) {
        case Value::FirstColumn:
            // The first column is read by position, not by name.
            cells << plainTextOf(row.value(0), formats).value_or(QString());
            break;
        case Value::Column:
            cells << plainTextOf(row.value(c.column), formats).value_or(QString());
            break;
        case Value::IntermediateBuy:
            // Any value with no plain-text form gives an empty cell.
            cells << (intermediatePrices() ? formats.plain(prices->buy) : QString());
            break;
        case Value::IntermediateSell:
            cells << (intermediatePrices() ? formats.plain(prices->sell) : QString());
            break;
        }
    }
    return cells;
}

} // namespace tavorin
