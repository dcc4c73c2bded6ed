#include "ratesheet/BctTable.h"

#include "platform/ShortText.h"
#include "platform/TextFile.h"

#include <QRegularExpression>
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
    forEachLine(text, [&](QStringView line) {
        joined += trimBlanks(line);
        return true;
    });
    return joined;
}

// The bank writes the decimal comma; a point is read too rather than losing the currency.
std::optional<Money> rateOf(QStringView text) {
    if (auto rate = Money::parse(text, QLatin1Char(','))) return rate;
    return Money::parse(text, QLatin1Char('.'));
}

// The rate of one table row, or why the row gives none.
std::variant<BctRate, BctSkippedRow> readRow(int index, const QString& row) {
    const QStringList cells = (row + QLatin1Char(';')).split(QStringLiteral("</td>"));
    const auto skip = [&](const QString& why, const QString& code = QString()) {
        return BctSkippedRow{index, why, code};
    };
    if (cells.size() <= kRateCell) return skip(QStringLiteral("%1 cellule(s) seulement").arg(cells.size()));
    const QString& codeCell = cells[kCodeCell];
    if (codeCell.size() < kCodeLength) return skip(QStringLiteral("pas de code de devise"));
    const QString code = codeCell.right(kCodeLength);
    const QString& rateCell = cells[kRateCell];
    const qsizetype end = rateCell.indexOf(QStringLiteral("</div>"), 0, Qt::CaseInsensitive);
    if (end < 0) return skip(QStringLiteral("pas de « </div> » dans la cellule du cours"), code);
    if (end < kRateLength) return skip(QStringLiteral("moins de sept caractères avant « </div> »"), code);

    BctRate rate{index, code, rateCell.mid(end - kRateLength, kRateLength), {}};
    const std::optional<Money> amount = rateOf(rate.rateText);
    if (!amount)
        return skip(QStringLiteral("« %1 » n'est pas un nombre").arg(shortText(rate.rateText)), code);
    // A rate of nothing would price the currency at nothing.
    if (*amount <= Money())
        return skip(QStringLiteral("cours « %1 » nul ou négatif").arg(shortText(rate.rateText)), code);
    rate.rate = *amount;
    return rate;
}

// The text a cell shows: tags (and their attributes) left out, blanks around it trimmed.
QString cellText(const QString& cell) {
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = cell;
    text.remove(tag);
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "), Qt::CaseInsensitive);
    return text.trimmed();
}

bool isCurrencyCode(const QString& text) {
    if (text.size() != kCodeLength) return false;
    for (QChar c : text)
        if (!(c >= QLatin1Char('A') && c <= QLatin1Char('Z')) &&
            !(c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            return false;
    return true;
}

// A currency row of four cells: its rate, or why the row gives none; nullopt for a row that is no
// currency row (a heading, a row of the page's layout).
std::optional<std::variant<BctRate, BctSkippedRow>> readCellRow(int index, const QString& row) {
    static const QRegularExpression cellPattern(QStringLiteral("<td\\b[^>]*>(.*?)</td>"),
                                                QRegularExpression::CaseInsensitiveOption |
                                                    QRegularExpression::DotMatchesEverythingOption);
    QStringList cells;
    for (auto it = cellPattern.globalMatch(row); it.hasNext();)
        cells << cellText(it.next().captured(1));
    if (cells.size() != 4 || !isCurrencyCode(cells[1])) return std::nullopt;
    const QString code = cells[1].toUpper();
    const QString& unitText = cells[2];
    bool whole = !unitText.isEmpty() && unitText.size() <= 9;
    for (QChar c : unitText)
        whole = whole && c.isDigit() && c.unicode() < 128;
    const int unit = whole ? unitText.toInt() : 0;
    const auto skip = [&](const QString& why) {
        return BctSkippedRow{index, code + QStringLiteral(" : ") + why, code};
    };
    if (unit <= 0)
        return skip(
            QStringLiteral("unité « %1 » qui n'est pas un nombre entier positif").arg(shortText(unitText)));
    const std::optional<Money> amount = rateOf(cells[3]);
    if (!amount) return skip(QStringLiteral("« %1 » n'est pas un nombre").arg(shortText(cells[3])));
    if (*amount <= Money())
        return skip(QStringLiteral("cours « %1 » nul ou négatif").arg(shortText(cells[3])));
    return BctRate{index, code, cells[3], *amount, unit};
}

} // namespace

BctTable parseBctCellRows(const QString& fileText) {
    static const QRegularExpression rowEnd(QStringLiteral("</tr>"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tableStart(QStringLiteral("<table\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rowStart(QStringLiteral("<tr\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QStringList rows = joinTrimmedLines(fileText).split(rowEnd);
    // Each row belongs to the table opened last before its end; the last table with currency rows wins.
    BctTable last;
    BctTable current;
    int table = 0, currentTable = -1;
    for (int r = 0; r < int(rows.size()); ++r) {
        const QString& piece = rows[r];
        table += int(piece.count(tableStart));
        if (table != currentTable) {
            if (!current.rates.empty() || !current.skipped.empty()) last = std::move(current);
            current = {};
            currentTable = table;
        }
        const qsizetype start = piece.lastIndexOf(rowStart);
        if (start < 0) continue;
        const auto read = readCellRow(r, piece.mid(start));
        if (!read) continue;
        if (const auto* rate = std::get_if<BctRate>(&*read))
            current.rates.push_back(*rate);
        else
            current.skipped.push_back(std::get<BctSkippedRow>(*read));
    }
    if (!current.rates.empty() || !current.skipped.empty()) last = std::move(current);
    return last;
}

BctTable readBctPage(const QString& fileText, const QStringList& officeCodes) {
    BctTable positional = parseBctPage(fileText);
    for (const BctRate& rate : positional.rates)
        if (officeCodes.contains(rate.code)) return positional;
    BctTable cells = parseBctCellRows(fileText);
    if (cells.rates.empty() && cells.skipped.empty()) return positional; // its skipped rows say why
    return cells;
}

std::optional<QDate> bctPageDay(const QString& fileText) {
    // "é" as the code page reads it, as UTF-8 read in the code page, or as an HTML entity; the date
    // may stand in a tag of its own.
    static const QRegularExpression day(
        QStringLiteral("Journ(?:\u00E9|\u00C3\u00A9|&eacute;|&#233;|e)e\\s*du\\s*(?:<[^>]*>\\s*)*"
                       "(\\d{1,2})\\s*/\\s*(\\d{1,2})\\s*/\\s*(\\d{4})"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = day.match(fileText);
    if (!match.hasMatch()) return std::nullopt;
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}

BctTable parseBctPage(const QString& fileText) {
    BctTable table;
    const QStringList rows = joinTrimmedLines(fileText).split(QStringLiteral("</tr>"));
    // The heading row and the last two pieces (the table's end and what follows it) are no currencies.
    for (int r = 1; r <= int(rows.size()) - 3; ++r) {
        auto read = readRow(r, rows[r]);
        if (auto* rate = std::get_if<BctRate>(&read))
            table.rates.push_back(std::move(*rate));
        else
            table.skipped.push_back(std::move(std::get<BctSkippedRow>(read)));
    }
    return table;
}

} // namespace tavorin
