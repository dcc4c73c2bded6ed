#include "ratesheet/BamCsv.h"

namespace tavorin {

namespace {

// The text between one pair of enclosing quotes ("1 EURO"), blanks inside and out trimmed.
QString unquoted(QStringView field) {
    QStringView text = field.trimmed();
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
        text = text.sliced(1, text.size() - 2).trimmed();
    return text.toString();
}

} // namespace

std::optional<Money> BamCsvRow::rate(int n) const {
    if (n < 1 || n > fields.size()) return std::nullopt;
    return Money::parse(unquoted(fields[n - 1]), QLatin1Char(','));
}

QString BamCsvRow::text(int n) const {
    return n >= 1 && n <= fields.size() ? fields[n - 1] : QString();
}

BamCsv parseBamCsv(const QString& fileText) {
    BamCsv csv;
    csv.text = fileText;
    csv.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    while (csv.text.endsWith(QLatin1Char('\n')))
        csv.text.chop(1);

    const QStringList rows = csv.text.split(QLatin1Char('\n'));
    for (int r = 2; r < rows.size(); ++r) {
        const QString& row = rows[r];
        if (row.trimmed().isEmpty()) continue;
        QStringList fields = row.split(QLatin1Char(';'));
        const QString name = unquoted(fields.takeFirst());
        if (name.isEmpty()) {
            csv.skipped.push_back({r, QStringLiteral("aucun nom de devise : %1").arg(row)});
            continue;
        }
        csv.rows.push_back({r, name, fields});
    }
    return csv;
}

} // namespace tavorin
