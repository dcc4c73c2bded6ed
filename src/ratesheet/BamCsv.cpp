#include "ratesheet/BamCsv.h"

#include "platform/ShortText.h"

namespace tavorin {

namespace {

// What a row of the file may take of the box that shows the file.
constexpr qsizetype kShownRowLength = 200;

// The text between one pair of enclosing quotes ("1 EURO"), blanks inside and out trimmed.
QString unquoted(QStringView field) {
    QStringView text = field.trimmed();
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
        text = text.sliced(1, text.size() - 2).trimmed();
    return text.toString();
}

std::optional<Money> amountOf(QStringView field) {
    return Money::parse(unquoted(field), QLatin1Char(','));
}

// The rows of a text, ended by LF, CR LF or a lone CR, read one at a time without a list of them all.
class Rows {
public:
    explicit Rows(QStringView text) : text_(text) {
        // An ending after the last row ends it; it does not begin an empty one.
        while (!text_.isEmpty() && (text_.back() == u'\n' || text_.back() == u'\r'))
            text_.chop(1);
        done_ = text_.isEmpty();
    }
    bool next(QStringView& row) {
        if (done_) return false;
        qsizetype end = at_;
        while (end < text_.size() && text_[end] != u'\n' && text_[end] != u'\r')
            ++end;
        row = text_.sliced(at_, end - at_);
        if (end >= text_.size()) {
            done_ = true;
        } else {
            at_ = end + (text_[end] == u'\r' && end + 1 < text_.size() && text_[end + 1] == u'\n' ? 2 : 1);
        }
        return true;
    }

private:
    QStringView text_;
    qsizetype at_ = 0;
    bool done_ = false;
};

} // namespace

std::optional<Money> BamCsvRow::rate(int n) const {
    if (n < 1 || n > fields.size()) return std::nullopt;
    return amountOf(fields[n - 1]);
}

QString BamCsvRow::text(int n) const {
    return n >= 1 && n <= fields.size() ? fields[n - 1] : QString();
}

BamCsv parseBamCsv(const QString& fileText, const std::function<bool(const QString& name)>& wanted) {
    BamCsv csv;
    QStringList shown;
    bool headings = true; // until the first row with a number after its name
    Rows rows(fileText);
    for (QStringView row; rows.next(row);) {
        const int r = csv.rowCount++;
        if (r < BamCsv::kShownRows) {
            const QString text = shortText(row, kShownRowLength);
            csv.shownWhole = csv.shownWhole && text.size() == row.size() && text == row;
            shown << text;
        } else {
            csv.shownWhole = false;
        }
        if (r < 2 || row.trimmed().isEmpty()) continue;
        const qsizetype firstSeparator = row.indexOf(u';');
        const QString name = unquoted(firstSeparator < 0 ? row : row.first(firstSeparator));
        QStringList fields;
        if (firstSeparator >= 0) fields = row.sliced(firstSeparator + 1).toString().split(QLatin1Char(';'));
        if (headings) {
            for (const QString& field : std::as_const(fields))
                if (amountOf(field)) headings = false;
            // A heading is no currency row, unless the office has a currency of its name.
            if (headings && !(wanted && !name.isEmpty() && wanted(name))) continue;
        }
        if (name.isEmpty()) {
            if (csv.skippedCount++ < BamCsv::kNamed)
                csv.skipped.push_back({r, QStringLiteral("aucun nom de devise : %1").arg(shortText(row))});
            continue;
        }
        if (wanted && !wanted(name)) {
            if (csv.otherCount++ < BamCsv::kNamed) csv.others.push_back({r, shortText(name), {}});
            continue;
        }
        csv.rows.push_back({r, name, fields});
    }
    if (csv.rowCount > BamCsv::kShownRows)
        shown << QStringLiteral("… (%1 lignes de plus)").arg(csv.rowCount - BamCsv::kShownRows);
    csv.shown = shown.join(QLatin1Char('\n'));
    return csv;
}

} // namespace tavorin
