/*
 * Decides whether a select can write its rows back, giving its table and the same text with the
 * rowid put first, and quotes identifiers for statements built by hand.
 */
#include "store/SqlRewrite.h"

#include <QRegularExpression>

namespace tavorin {

std::optional<DynasetQuery> dynasetQuery(const QString& sql) {
    // A join, a comma list or a grouping has no single row behind each result row: those stay read-only.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*select(\s+\*\s+from\s+([A-Za-z_][A-Za-z0-9_]*))"
                       R"((?:\s*;?\s*|\s+(?:where|order|limit)\b.*))$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = pattern.match(sql);
    if (!m.hasMatch()) return std::nullopt;
    QString rewritten = sql;
    // Example: "SELECT * FROM cours WHERE x=1" becomes "SELECT rowid, * FROM cours WHERE x=1",
    // since group 1 starts at the blank after select.
    rewritten.insert(m.capturedStart(1), QLatin1String(" rowid,"));
    return DynasetQuery{m.captured(2), rewritten};
}

bool isIdentifier(QStringView name) {
    if (name.isEmpty() || name.front().isDigit()) return false;
    for (QChar c : name)
        if (!(c == QLatin1Char('_') || (c.unicode() < 128 && c.isLetterOrNumber()))) return false;
    return true;
}

QString quoteIdentifier(QStringView name) {
    QString quoted;
    appendQuoted(quoted, name);
    return quoted;
}

void appendQuoted(QString& sql, QStringView name) {
    sql += QLatin1Char('"');
    for (QChar c : name) {
        // Example: a"b becomes "a""b".
        if (c == QLatin1Char('"')) sql += c;
        sql += c;
    }
    sql += QLatin1Char('"');
}

} // namespace tavorin
