/*
 * Judges price writes to cours in two stages. First, a temporary trigger copies into
 * temp.price_gate_rows each updated row that may be refused or held; it is built from the table's
 * actual columns and the move limit. Then gatedRows reads those rows back, and priceFaults and
 * wildMove decide each one exactly in C++. The SQL filter is deliberately loose, so the C++ checks
 * make the final decision. armPriceGate compares the trigger's stored text with the text it wants
 * and rebuilds the trigger only when the two differ.
 */
#include "history/PriceGate.h"

#include "store/Database.h"
#include "store/Recordset.h"

#include <QStringList>

#include <cmath>

namespace tavorin {

namespace {

struct ColumnInfo {
    const char* name; // in `cours`
    const char* caption;
};
// The order must follow PriceColumn, since info indexes by its integer value. It also fixes the
// order of the old/new pairs in price_gate_rows and in the trigger's VALUES list.
constexpr ColumnInfo kColumns[4] = {
    {"Prix_Achat", "achat"},
    {"Prix_Vente", "vente"},
    {"Prix_A", "achat banque"},
    {"Prix_V", "vente banque"},
};

const ColumnInfo& info(PriceColumn column) {
    return kColumns[int(column)];
}

bool changed(const ChangedPrices& row, int column) {
    return !(row.before[column] == row.after[column]);
}

QString fault(PriceColumn column, const QString& value, const QString& why) {
    return QStringLiteral("%1 %2 %3").arg(QLatin1String(info(column).caption), value, why);
}

// Whether a buying and a selling price are out of order; only between two prices, since a side not yet
// priced (zero) is no order at all.
bool inverted(const FieldValue& buy, const FieldValue& sell) {
    const std::optional<Money> b = buy.toMoney();
    const std::optional<Money> s = sell.toMoney();
    // A zero on either side is never inverted: buy 10 with sell 0 passes.
    return b && s && *b > Money() && *s > Money() && *b > *s;
}

// The engine's pre-filter of one column: kept when changed and plainly wrong or moved near the limit.
QString columnSuspect(const QString& c, const QString& limit) {
    // A changed value is kept when it is not an integer, is zero or below, or is above the
    // ceiling's raw value. In other words, the check runs in whole ten-thousandths.
    QString sql = QStringLiteral("(old.%1 IS NOT new.%1 AND (typeof(new.%1) <> 'integer' OR new.%1 <= 0 OR "
                                 "new.%1 > %2")
                      .arg(c)
                      .arg(kPriceCeiling.raw());
    if (!limit.isEmpty())
        // An old price stored otherwise (a real in units, a text) is always judged in full.
        sql += QStringLiteral(" OR typeof(old.%1) <> 'integer' OR (old.%1 > 0 AND "
                              "abs(new.%1 - old.%1) * 100.0 >= %2 * old.%1 * 0.999999)")
                   .arg(c, limit);
    return sql + QStringLiteral("))");
}

QStringList coursColumns(Database& param) {
    QStringList names;
    auto rs =
        param.openRecordset(QStringLiteral("PRAGMA main.table_info(cours)"), {}, RecordsetKind::Snapshot);
    for (; !rs->eof(); rs->moveNext())
        names << rs->value(QStringLiteral("name")).toText().toLower();
    rs->close();
    return names;
}

QString triggerSql(Database& param, std::optional<double> maxMovePercent) {
    const QStringList present = coursColumns(param);
    // Seventeen significant digits carry the double into the SQL text without losing precision.
    const QString limit = maxMovePercent ? QString::number(*maxMovePercent, 'g', 17) : QString();
    QStringList watched, suspects, values{QStringLiteral("new.devise")};
    for (const ColumnInfo& column : kColumns) {
        const QString c = QLatin1String(column.name);
        if (!present.contains(c.toLower())) {
            // A missing column still fills its old/new pair with NULLs, so the insert keeps nine
            // values in the temporary table's order.
            values << QStringLiteral("NULL") << QStringLiteral("NULL");
            continue;
        }
        watched << c;
        suspects << columnSuspect(c, limit);
        values << QStringLiteral("old.") + c << QStringLiteral("new.") + c;
    }
    // This SQL order check also keeps a buy above a zero sell; inverted() then lets that case
    // pass.
    if (present.contains(QStringLiteral("prix_achat")) && present.contains(QStringLiteral("prix_vente")))
        suspects << QStringLiteral(
            "((old.Prix_Achat IS NOT new.Prix_Achat OR old.Prix_Vente IS NOT new.Prix_Vente) "
            "AND new.Prix_Achat > new.Prix_Vente)");
    // With no watched column or no devise column, the wanted text is empty and no trigger is made.
    if (watched.isEmpty() || !present.contains(QStringLiteral("devise"))) return {};
    // The trigger fires only on UPDATE of the watched columns; inserts and deletes are not
    // recorded.
    return QStringLiteral("CREATE TEMP TRIGGER price_gate AFTER UPDATE OF %1 ON main.cours WHEN %2 BEGIN "
                          "INSERT INTO price_gate_rows VALUES (%3); END")
        .arg(watched.join(QStringLiteral(", ")), suspects.join(QStringLiteral(" OR ")),
             values.join(QStringLiteral(", ")));
}

} // namespace

QString HeldMove::text(QChar decimalSeparator) const {
    // A client price is the row's own ("EUR : 10,820 → …"); a bank rate is named ("EUR : achat banque …").
    const QString column = this->column == PriceColumn::ClientBuy || this->column == PriceColumn::ClientSell
                               ? QString()
                               : QLatin1String(info(this->column).caption) + QLatin1Char(' ');
    return QStringLiteral("%1 : %2%3 → %4 (%5%6 %)")
        .arg(code, column, from.format(3, decimalSeparator), to.format(3, decimalSeparator),
             percent >= 0 ? QStringLiteral("+") : QString())
        .arg(percent);
}

std::vector<PriceFault> priceFaults(const ChangedPrices& row, QChar decimalSeparator) {
    std::vector<PriceFault> faults;
    // Each changed column gets at most one fault, chosen in order: unreadable, then zero or below,
    // then above the ceiling.
    for (int c = 0; c < 4; ++c) {
        if (!changed(row, c)) continue;
        const PriceColumn column = PriceColumn(c);
        const FieldValue& value = row.after[c];
        const std::optional<Money> money = value.toMoney();
        if (!money)
            faults.push_back(
                {row.code, fault(column, value.isNull() ? QStringLiteral("vide") : value.toText(),
                                 QStringLiteral("illisible"))});
        else if (*money <= Money())
            faults.push_back({row.code, fault(column, money->format(3, decimalSeparator),
                                              QStringLiteral("nul ou négatif"))});
        else if (*money > kPriceCeiling)
            faults.push_back(
                {row.code,
                 fault(column, money->format(3, decimalSeparator),
                       QStringLiteral("au-delà de %1").arg(kPriceCeiling.plainText(decimalSeparator)))});
    }
    // The office's own prices only: the bank's two columns are in the order each loading gives them (the
    // manual BAM import puts the selling rate first), and the market checks its low and high itself.
    const int b = int(PriceColumn::ClientBuy), s = int(PriceColumn::ClientSell);
    // inverted is true only when both values read as money, so the two toMoney() calls that follow
    // have values.
    if ((changed(row, b) || changed(row, s)) && inverted(row.after[b], row.after[s]))
        faults.push_back({row.code, QStringLiteral("achat %1 au-dessus de la vente %2")
                                        .arg(row.after[b].toMoney()->format(3, decimalSeparator),
                                             row.after[s].toMoney()->format(3, decimalSeparator))});
    return faults;
}

std::optional<HeldMove> wildMove(const ChangedPrices& row, double maxMovePercent) {
    for (int c = 0; c < 4; ++c) {
        if (!changed(row, c)) continue;
        const std::optional<Money> before = row.before[c].toMoney();
        const std::optional<Money> after = row.after[c].toMoney();
        // A first price is no move.
        if (!before || !after || *before <= Money()) continue;
        // Raw 108200 going to 1082000 gives (1082000 − 108200) × 100 / 108200 = 900.
        const double percent = double(after->raw() - before->raw()) * 100.0 / double(before->raw());
        // A move exactly at the limit is not held. Only the first column beyond the limit is
        // returned.
        if (std::abs(percent) <= maxMovePercent) continue;
        return HeldMove{row.code, PriceColumn(c), *before, *after, int(std::lround(percent))};
    }
    return std::nullopt;
}

void armPriceGate(Database& param, std::optional<double> maxMovePercent) {
    param.execute(QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS price_gate_rows (devise TEXT, old_buy CURRENCY, new_buy CURRENCY, "
        "old_sell CURRENCY, new_sell CURRENCY, old_bank_buy CURRENCY, new_bank_buy CURRENCY, "
        "old_bank_sell CURRENCY, new_bank_sell CURRENCY)"));
    param.execute(QStringLiteral("DELETE FROM temp.price_gate_rows"));
    // Made again only when the limit or the table changed: the trigger's text is its state.
    const QString wanted = triggerSql(param, maxMovePercent);
    auto current = param.openRecordset(
        QStringLiteral("SELECT sql FROM sqlite_temp_master WHERE type = 'trigger' AND name = 'price_gate'"),
        {}, RecordsetKind::Snapshot);
    const QString existing = current->eof() ? QString() : current->value(0).toText();
    current->close();
    if (existing == wanted) return;
    // The trigger name is fixed, so the old trigger must be dropped before a new one is created.
    if (!existing.isEmpty()) param.execute(QStringLiteral("DROP TRIGGER temp.price_gate"));
    // With an empty wanted text, no trigger is left, nothing gets recorded, and gatedRows returns
    // no rows.
    if (!wanted.isEmpty()) param.execute(wanted);
}

std::vector<ChangedPrices> gatedRows(Database& param) {
    std::vector<ChangedPrices> rows;
    auto rs = param.openRecordset(QStringLiteral("SELECT * FROM temp.price_gate_rows ORDER BY rowid"), {},
                                  RecordsetKind::Snapshot);
    for (; !rs->eof(); rs->moveNext()) {
        ChangedPrices row;
        row.code = rs->value(0).toText();
        for (int c = 0; c < 4; ++c) {
            // Column 0 holds the devise; the old/new pair of PriceColumn c follows at 1 + 2c and 2
            // + 2c.
            row.before[c] = rs->value(1 + 2 * c);
            row.after[c] = rs->value(2 + 2 * c);
        }
        rows.push_back(std::move(row));
    }
    rs->close();
    return rows;
}

} // namespace tavorin
