#pragma once

#include "store/FieldValue.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace tavorin {

// One side of a comparison: a column, a value written in the statement, or a bound parameter ('?').
struct JetOperand {
    enum class Kind { Column, Literal, Parameter };
    Kind kind = Kind::Literal;
    QString column;
    FieldValue literal;
    int parameter = -1; // 0 for the first '?'
};

struct JetCondition {
    enum class Kind { Compare, In, IsNull, And, Or, Not };
    enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
    Kind kind = Kind::Compare;
    Comparison comparison = Comparison::Equal;
    bool negated = false;               // NOT IN, IS NOT NULL
    JetOperand left, right;             // Compare: both; In and IsNull: left
    std::vector<JetOperand> list;       // In
    std::unique_ptr<JetCondition> a, b; // And, Or: both; Not: a
};

struct JetOrderKey {
    QString column;
    bool descending = false;
};

// A select in the desktop engine's SQL, as far as the system speaks it:
//   SELECT * | col [, col ...] FROM table [WHERE condition] [ORDER BY col [ASC|DESC] [, ...]] [;]
// Keywords and names without regard to case, names also in [brackets]; texts in single or double
// quotes (the quote doubled inside), whole and decimal numbers, NULL, TRUE, FALSE and '?';
// conditions with = <> != < > <= >=, [NOT] IN (...), IS [NOT] NULL, AND, OR, NOT and parentheses.
struct JetSelect {
    QStringList columns; // empty for '*'
    QString table;
    std::unique_ptr<JetCondition> where; // null: every row
    std::vector<JetOrderKey> orderBy;
    int parameterCount = 0;
};

// Throws DbError: 3129 for a statement that is no select, 3142 for text after its end, 3075 for a
// syntax error.
JetSelect parseJetSelect(const QString& sql);

} // namespace tavorin
