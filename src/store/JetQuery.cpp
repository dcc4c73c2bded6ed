/*
 * Runs a parsed JetSelect over a table already read into memory. runJetSelect checks the parameter
 * count, looks up the shown and ordering columns, keeps the rows that Filter accepts, sorts them
 * stably with orderJetValues and copies the shown cells into a Recordset with no rowids. Filter
 * evaluates the where tree in three-valued logic: a comparison with Null is unknown, and a row is
 * kept only when the whole condition comes out true.
 */
#include "store/JetQuery.h"

#include "store/DbError.h"
#include "store/JetCompare.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace tavorin {

namespace {

using Row = std::vector<FieldValue>;
using Truth = std::optional<bool>; // nullopt: unknown, as a comparison with Null is

DbError unknownColumn(const QString& name) {
    return DbError(dberr::UnknownColumn, QStringLiteral("Champ inconnu : %1").arg(name));
}

bool isTextColumn(JetType type) {
    return type == JetType::Text || type == JetType::Memo;
}

// order is the sign from compareJetValues; Less, for instance, holds only when it is negative.
bool holds(JetCondition::Comparison comparison, int order) {
    using C = JetCondition::Comparison;
    switch (comparison) {
    case C::Equal:
        return order == 0;
    case C::NotEqual:
        return order != 0;
    case C::Less:
        return order < 0;
    case C::LessOrEqual:
        return order <= 0;
    case C::Greater:
        return order > 0;
    case C::GreaterOrEqual:
        return order >= 0;
    }
    return false;
}

// The where clause over one table, its column names looked up once.
class Filter {
public:
    Filter(const JetTable& table, const std::vector<FieldValue>& params, const JetCondition* where)
        : table_(table), params_(params), where_(where) {
        // Looking names up here makes an unknown column throw before any row is tested, even when
        // the table has no rows.
        if (where_) resolve(*where_);
    }

    bool accepts(const Row& row) const { return !where_ || test(*where_, row).value_or(false); }

private:
    void resolve(const JetOperand& o) {
        // Parameters and literals need no lookup, and a name already seen is not looked up again.
        if (o.kind != JetOperand::Kind::Column || positions_.contains(o.column)) return;
        const int p = table_.position(o.column);
        if (p < 0) throw unknownColumn(o.column);
        positions_.insert(o.column, p);
    }

    void resolve(const JetCondition& c) {
        resolve(c.left);
        resolve(c.right);
        for (const JetOperand& o : c.list)
            resolve(o);
        if (c.a) resolve(*c.a);
        if (c.b) resolve(*c.b);
    }

    const FieldValue& value(const JetOperand& o, const Row& row) const {
        switch (o.kind) {
        case JetOperand::Kind::Column:
            // After construction positions_ holds every column the condition names, so this lookup
            // finds it.
            return row[positions_.value(o.column)];
        case JetOperand::Kind::Parameter:
            // o.parameter indexes params_, whose size runJetSelect has checked against the
            // statement's parameter count.
            return params_[o.parameter];
        case JetOperand::Kind::Literal:
            break;
        }
        return o.literal;
    }

    bool isText(const JetOperand& o) const {
        return o.kind == JetOperand::Kind::Column &&
               isTextColumn(table_.columns[positions_.value(o.column)].type);
    }

    std::optional<int> compare(const JetOperand& left, const JetOperand& right, const Row& row) const {
        const FieldValue& a = value(left, row);
        const FieldValue& b = value(right, row);
        // A text column takes the other side as text, as SQLite's column affinity does.
        if (isText(left) && !b.isNull() && !b.isText()) return compareJetValues(a, FieldValue(b.toText()));
        if (isText(right) && !a.isNull() && !a.isText()) return compareJetValues(FieldValue(a.toText()), b);
        return compareJetValues(a, b);
    }

    Truth test(const JetCondition& c, const Row& row) const {
        using Kind = JetCondition::Kind;
        switch (c.kind) {
        case Kind::Compare: {
            const auto order = compare(c.left, c.right, row);
            return order ? Truth(holds(c.comparison, *order)) : std::nullopt;
        }
        case Kind::In: {
            // Starts false and turns unknown on a Null comparison unless a later item matches: x
            // IN (1, Null) is true for 1 and unknown for 2.
            Truth found = false;
            for (const JetOperand& item : c.list) {
                const auto order = compare(c.left, item, row);
                if (!order)
                    found = std::nullopt;
                else if (*order == 0) {
                    found = true;
                    break;
                }
            }
            // NOT IN negates a known result only; an unknown one stays unknown.
            if (c.negated && found) return !*found;
            return found;
        }
        case Kind::IsNull:
            // IS NULL never gives unknown; negated, it is IS NOT NULL.
            return value(c.left, row).isNull() != c.negated;
        case Kind::And: {
            const Truth a = test(*c.a, row);
            // False on either side decides AND even when the other is unknown; past both checks,
            // true needs both sides known.
            if (a == false) return false;
            const Truth b = test(*c.b, row);
            if (b == false) return false;
            return a && b ? Truth(true) : std::nullopt;
        }
        case Kind::Or: {
            const Truth a = test(*c.a, row);
            // True on either side decides OR even when the other is unknown; past both checks,
            // false needs both sides known, and so false.
            if (a == true) return true;
            const Truth b = test(*c.b, row);
            if (b == true) return true;
            return a && b ? Truth(false) : std::nullopt;
        }
        case Kind::Not: {
            const Truth a = test(*c.a, row);
            // NOT of unknown stays unknown.
            return a ? Truth(!*a) : std::nullopt;
        }
        }
        return std::nullopt;
    }

    const JetTable& table_;
    const std::vector<FieldValue>& params_;
    const JetCondition* where_;
    // Keyed by the name as written, so two spellings of one column are looked up separately.
    QHash<QString, int> positions_; // by the name as the statement writes it
};

int checkedPosition(const JetTable& table, const QString& name) {
    const int p = table.position(name);
    if (p < 0) throw unknownColumn(name);
    return p;
}

} // namespace

std::unique_ptr<Recordset> runJetSelect(const JetSelect& select, const JetTable& table,
                                        const std::vector<FieldValue>& params) {
    // The count must match exactly, whatever the where clause uses.
    if (int(params.size()) != select.parameterCount)
        throw DbError(dberr::Other,
                      QStringLiteral("Nombre de paramètres incorrect : %1 attendu(s), %2 fourni(s).")
                          .arg(select.parameterCount)
                          .arg(params.size()));

    std::vector<int> shown;
    // An empty column list shows every column in table order; named columns, repeats included, are
    // shown in the order written.
    if (select.columns.isEmpty()) {
        shown.resize(table.columns.size());
        std::iota(shown.begin(), shown.end(), 0);
    }
    for (const QString& name : select.columns)
        shown.push_back(checkedPosition(table, name));

    std::vector<std::pair<int, bool>> keys; // position, descending
    for (const JetOrderKey& key : select.orderBy)
        keys.emplace_back(checkedPosition(table, key.column), key.descending);

    const Filter filter(table, params, select.where.get());
    std::vector<const Row*> kept;
    for (const Row& row : table.rows)
        if (filter.accepts(row)) kept.push_back(&row);

    // stable_sort keeps table order among rows equal on every key; descending flips only the
    // strict test, so ties keep table order there too.
    std::stable_sort(kept.begin(), kept.end(), [&](const Row* a, const Row* b) {
        for (const auto& [position, descending] : keys) {
            // orderJetValues never throws, so no error can arise once the filter has passed.
            const int order = orderJetValues((*a)[position], (*b)[position]);
            if (order != 0) return descending ? order > 0 : order < 0;
        }
        return false;
    });

    std::vector<Recordset::Column> columns;
    for (int p : shown)
        columns.push_back({table.columns[p].name, declaredType(table.columns[p].type)});
    std::vector<Row> rows;
    rows.reserve(kept.size());
    // Each output row holds only the shown cells, copied out, so the Recordset does not depend on
    // table after return.
    for (const Row* row : kept) {
        Row& out = rows.emplace_back();
        out.reserve(shown.size());
        for (int p : shown)
            out.push_back((*row)[p]);
    }
    return std::make_unique<Recordset>(std::move(columns), std::move(rows), std::vector<std::int64_t>(),
                                       nullptr, QString());
}

} // namespace tavorin
