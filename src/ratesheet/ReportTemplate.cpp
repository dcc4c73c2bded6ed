/*
 * Lays out an HTML report from a template cut into a head, one row section between the ligne
 * markers, and a tail. split finds the markers and drops comments from each part. fill replaces
 * every {{field}} or {{field:format}} through a lookup, escapes each value for HTML and keeps only
 * the first unknown field as the error. layOutReport fills the row section once per record and the
 * outer parts from the heading; any error empties the laid-out page, so a caller gets the whole
 * report or none.
 */
#include "ratesheet/ReportTemplate.h"

#include "store/Recordset.h"

#include <QRegularExpression>

namespace tavorin {

namespace {

const QString kRowsBegin = QStringLiteral("<!--ligne-->");
const QString kRowsEnd = QStringLiteral("<!--/ligne-->");

const QRegularExpression& fieldPattern() {
    // Capture 1 is a name without braces, colon or spaces, capture 2 an optional format after a
    // colon: "{{ 3 : 0.000 }}" gives "3" and "0.000".
    static const QRegularExpression pattern(
        QStringLiteral(R"(\{\{\s*([^{}:\s]+)\s*(?::\s*([^{}\s]+)\s*)?\}\})"));
    return pattern;
}

struct Sections {
    QString before, row, after;
};

// Comments are dropped: what a template says about its fields is not to be filled.
QString withoutComments(QString html) {
    static const QRegularExpression comment(QStringLiteral("<!--.*?-->"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return html.remove(comment);
}

std::optional<Sections> split(const QString& html) {
    const qsizetype begin = html.indexOf(kRowsBegin);
    // The end marker is searched only after the opening one, so a closing marker placed before it
    // does not count; either one missing gives no sections.
    const qsizetype end = begin < 0 ? -1 : html.indexOf(kRowsEnd, begin + kRowsBegin.size());
    if (end < 0) return std::nullopt;
    const qsizetype rowStart = begin + kRowsBegin.size();
    // Comments are dropped only after splitting, since the markers are comments themselves and
    // would be lost first.
    return Sections{withoutComments(html.left(begin)), withoutComments(html.mid(rowStart, end - rowStart)),
                    withoutComments(html.mid(end + kRowsEnd.size()))};
}

// Replaces every field of `text` by what `valueOf` gives; a field it does not know is an error.
template <class ValueOf> QString fill(const QString& text, ValueOf valueOf, QString& error) {
    QString out;
    qsizetype done = 0;
    for (auto it = fieldPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The template's own text between fields is copied unescaped; only the filled values are
        // escaped.
        out += text.mid(done, m.capturedStart() - done);
        const std::optional<QString> value = valueOf(m.captured(1), m.captured(2));
        // Only the first unknown field is kept; later fields are still filled, unknown ones with
        // empty text, so the scan runs to the end.
        if (!value && error.isEmpty()) error = QStringLiteral("champ inconnu : ") + m.captured(0);
        out += value.value_or(QString()).toHtmlEscaped();
        done = m.capturedEnd();
    }
    return out + text.mid(done);
}

std::optional<QString> formatted(const FieldValue& value, const QString& format,
                                 const OfficeFormats& formats) {
    // A text value skips the money reading even when it looks like a number, so a text column
    // prints as it is stored.
    if (const std::optional<Money> amount = value.isText() ? std::nullopt : value.toMoney()) {
        if (format == QLatin1String("0.000")) return amount->format(3, formats.decimalSeparator);
        if (format == QLatin1String("0.0000")) return amount->format(4, formats.decimalSeparator);
        // Any other format on an amount is unknown: {{3:0.00}} is an error.
        if (!format.isEmpty()) return std::nullopt;
        if (value.isMoney()) return formats.plain(*amount);
        return formats.number(value.toDouble().value_or(0));
    }
    // A format on a null or text value is accepted and its text printed; on any other value that
    // is no amount it is an error.
    if (!format.isEmpty() && !value.isNull() && !value.isText()) return std::nullopt;
    return value.toText();
}

std::optional<QString> columnValue(const Recordset& row, const QString& field, const QString& format,
                                   const OfficeFormats& formats) {
    bool isNumber = false;
    // A field of digits is a position ("8" is column 8); any other is looked up by name, an absent
    // name giving a negative position.
    const int position = field.toInt(&isNumber);
    const int p = isNumber ? position : row.position(field);
    if (p < 0 || p >= row.fieldCount()) return std::nullopt;
    return formatted(row.value(p), format, formats);
}

} // namespace

QString templateProblem(const QString& templateHtml) {
    if (split(templateHtml)) return {};
    return QStringLiteral("la section des lignes (%1 ... %2) est absente").arg(kRowsBegin, kRowsEnd);
}

LaidOutReport layOutReport(const QString& templateHtml, const ReportHeading& heading, Recordset& rows,
                           const OfficeFormats& formats) {
    LaidOutReport report;
    const std::optional<Sections> sections = split(templateHtml);
    if (!sections) {
        report.error = templateProblem(templateHtml);
        return report;
    }
    const auto headingValue = [&](const QString& field, const QString& format) -> std::optional<QString> {
        // Heading fields take no format: {{date:0.000}} is an unknown field.
        if (!format.isEmpty()) return std::nullopt;
        if (field == QLatin1String("office")) return heading.office;
        if (field == QLatin1String("date")) return heading.date;
        if (field == QLatin1String("time")) return heading.time;
        return std::nullopt;
    };
    QString body;
    // moveFirst reads the rows from the start, even if the recordset was moved before.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        body += fill(
            sections->row,
            [&](const QString& field, const QString& format) {
                return columnValue(rows, field, format, formats);
            },
            report.error);
    // The row section is filled before the head and tail, so an unknown field in a row is the
    // error reported ahead of one in the heading.
    report.html = fill(sections->before, headingValue, report.error) + body +
                  fill(sections->after, headingValue, report.error);
    if (!report.error.isEmpty()) report.html.clear();
    return report;
}

} // namespace tavorin
