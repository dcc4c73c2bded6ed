/*
 * Turns history rows into text in two forms. One is a line per change for people, with French
 * captions and the office's decimal separator. The other is CSV for programs, with a decimal point
 * and each amount's own four decimals. Both take the time from the row's stored text when it has
 * the stored shape, by slicing characters, and otherwise format the parsed time. historyCsvLine
 * and historyCsv go through appendHistoryCsvLine, so a QString export and a byte-buffer export
 * share one layout.
 */
#include "history/HistoryText.h"

namespace tavorin {

namespace {

QString price(const std::optional<Money>& amount, QChar separator) {
    // An absent amount prints as "-". A present one is shown with three decimals and the caller's
    // separator.
    return amount ? amount->format(3, separator) : QStringLiteral("-");
}

// A field that holds the separator or a quote is quoted, its quotes doubled.
QString csvField(const QString& text) {
    // Only a comma, a quote, a CR or an LF calls for quoting; any other text is returned as it
    // stands. For example, a"b becomes "a""b".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The row's time in `format` ("dd/MM/yyyy HH:mm:ss" or "yyyy-MM-dd HH:mm:ss"): cut from the stored text
// when it has the stored form, which needs no time-zone conversion, else from the parsed time.
bool isStoredForm(const QString& s) {
    // Checks only the length and the five separators at positions 4, 7, 10, 13 and 16; the digits
    // themselves are not checked.
    return s.size() == 19 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-') && s[10] == QLatin1Char('T') &&
           s[13] == QLatin1Char(':') && s[16] == QLatin1Char(':');
}

QString timeText(const HistoryRow& r, bool dayFirst) {
    const QString& s = r.stored;
    if (!isStoredForm(s))
        return r.time.toString(dayFirst ? QStringLiteral("dd/MM/yyyy HH:mm:ss") : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QString text;
    text.reserve(19);
    const QStringView v(s);
    // Day first, the text is rebuilt from the day (positions 8–9), the month (5–6) and the year
    // (0–3); year first, the first ten characters are kept unchanged.
    if (dayFirst)
        text.append(v.mid(8, 2)).append(QLatin1Char('/')).append(v.mid(5, 2)).append(QLatin1Char('/')).append(v.left(4));
    else
        text.append(v.left(10));
    // Everything from position 11 is kept as the clock time, so the stored 'T' becomes a space.
    return text.append(QLatin1Char(' ')).append(v.mid(11));
}

} // namespace

QString historyLine(const HistoryRow& r, QChar decimalSeparator) {
    // The printed line always puts the day first, whatever the separator.
    return QStringLiteral("%1  %2  achat %3 → %4  vente %5 → %6  %7\n")
        .arg(timeText(r, true), r.code, price(r.oldBuy, decimalSeparator),
             price(r.newBuy, decimalSeparator), price(r.oldSell, decimalSeparator),
             price(r.newSell, decimalSeparator), r.source);
}

QString historyText(const std::vector<HistoryRow>& rows, QChar decimalSeparator) {
    QString text;
    for (const HistoryRow& r : rows)
        text += historyLine(r, decimalSeparator);
    return text;
}

QString historyCsvHeading() {
    return QStringLiteral("time,devise,old_buy,new_buy,old_sell,new_sell,source\r\n");
}

QString historyCsvLine(const HistoryRow& r) {
    QByteArray line;
    appendHistoryCsvLine(line, r);
    // The UTF-8 bytes are decoded back, so this line is exactly what appendHistoryCsvLine writes.
    return QString::fromUtf8(line);
}

void appendHistoryCsvLine(QByteArray& out, const HistoryRow& r) {
    // Four decimals are the amount's own: its digits as they stand, never rounded.
    const auto amount = [&out](const std::optional<Money>& m) {
        if (m) {
            const std::int64_t raw = m->raw();
            // Negating in unsigned arithmetic keeps the most negative raw value from overflowing.
            const std::uint64_t magnitude = raw < 0 ? 0 - std::uint64_t(raw) : std::uint64_t(raw);
            if (raw < 0) out += '-';
            out += QByteArray::number(magnitude / std::uint64_t(Money::kScale));
            out += '.';
            const std::uint64_t fraction = magnitude % std::uint64_t(Money::kScale);
            // One digit is written per power of ten below kScale, leading zeros included. With a
            // scale of 10000, raw -12345 gives "-1.2345", and raw 5 gives "0.0005".
            for (std::uint64_t unit = Money::kScale / 10; unit > 0; unit /= 10)
                out += char('0' + fraction / unit % 10);
        }
        // The comma is written even for an absent amount. The empty field keeps every later column
        // in place, and the last amount's comma is the one that goes before the source.
        out += ',';
    };
    const QString& s = r.stored;
    // A stored time is sliced straight into bytes. Any other time is formatted year first, to
    // match the CSV heading.
    if (isStoredForm(s)) {
        out += QStringView(s).left(10).toLatin1();
        out += ' ';
        out += QStringView(s).mid(11).toLatin1();
    } else {
        out += timeText(r, false).toUtf8();
    }
    out += ',';
    // Only the code and the source can hold commas or quotes; the time and the amounts never do,
    // so they go unquoted.
    out += csvField(r.code).toUtf8();
    out += ',';
    amount(r.oldBuy);
    amount(r.newBuy);
    amount(r.oldSell);
    amount(r.newSell);
    out += csvField(r.source).toUtf8();
    out += "\r\n";
}

QString historyCsv(const std::vector<HistoryRow>& rows) {
    // The heading appears once, ended like every line with CR LF.
    QString csv = historyCsvHeading();
    for (const HistoryRow& r : rows)
        csv += historyCsvLine(r);
    return csv;
}

} // namespace tavorin
