#include "ratesheet/BctTable.h"

#include "platform/TextFile.h"

#include <QStringList>

#include <optional>
#include <variant>

namespace tavorin {

namespace {

constexpr qsizetype kRateLength = 7;
constexpr qsizetype kCodeLength = 3;
constexpr int kCodeCell = 3;
constexpr int kRateCell = 5;

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QStringView trimBlanks(QStringView line) {
    while (!line.isEmpty() && isBlank(line.front()))
        line = line.sliced(1);
    while (!line.isEmpty() && isBlank(line.back()))
        line.chop(1);
    return line;
}

QString joinTrimmedLines(const QString& text) {
    QString joined;
    joined.reserve(text.size());
    for (const QString& line : splitLines(text))
        joined += trimBlanks(line);
    return joined;
}

// The bank writes the decimal comma; a point is read too rather than losing the currency.
std::optional<Money> rateOf(QStringView text) {
    if (auto rate = Money::parse(text, QLatin1Char(','))) return rate;
    return Money::parse(text, QLatin1Char('.'));
}

// The rate of one table row, or why the row gives none.
std::variant<BctRate, QString> readRow(int index, const QString& row) {
    const QStringList cells = (row + QLatin1Char(';')).split(QStringLiteral("</td>"));
    if (cells.size() <= kRateCell) return QStringLiteral("%1 cellule(s) seulement").arg(cells.size());
    const QString& codeCell = cells[kCodeCell];
    if (codeCell.size() < kCodeLength) return QStringLiteral("pas de code de devise");
    const QString& rateCell = cells[kRateCell];
    const qsizetype end = rateCell.indexOf(QStringLiteral("</div>"), 0, Qt::CaseInsensitive);
    if (end < 0) return QStringLiteral("pas de « </div> » dans la cellule du cours");
    if (end < kRateLength) return QStringLiteral("moins de sept caractères avant « </div> »");

    BctRate rate{index, codeCell.right(kCodeLength), rateCell.mid(end - kRateLength, kRateLength), {}};
    const std::optional<Money> amount = rateOf(rate.rateText);
    if (!amount) return QStringLiteral("« %1 » n'est pas un nombre").arg(rate.rateText);
    // A rate of nothing would price the currency at nothing.
    if (*amount <= Money()) return QStringLiteral("cours « %1 » nul ou négatif").arg(rate.rateText);
    rate.rate = *amount;
    return rate;
}

} // namespace

BctTable parseBctPage(const QString& fileText) {
    BctTable table;
    const QStringList rows = joinTrimmedLines(fileText).split(QStringLiteral("</tr>"));
    // The heading row and the last two pieces (the table's end and what follows it) are no currencies.
    for (int r = 1; r <= int(rows.size()) - 3; ++r) {
        auto read = readRow(r, rows[r]);
        if (auto* rate = std::get_if<BctRate>(&read))
            table.rates.push_back(std::move(*rate));
        else
            table.skipped.push_back({r, std::get<QString>(read)});
    }
    return table;
}

} // namespace tavorin
