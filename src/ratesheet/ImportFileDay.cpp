/*
 * Tries three sources in turn for the day a rate file holds: its header text, then its name, then
 * its modification time. It returns the first valid date with a phrase telling which source
 * answered. An invalid day with an empty phrase means none did.
 */
#include "ratesheet/ImportFileDay.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace tavorin {

namespace {

QDate writtenDay(const QString& text) {
    static const QRegularExpression dayFirst(
        QStringLiteral("(?<!\\d)(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})(?!\\d)"));
    static const QRegularExpression yearFirst(
        QStringLiteral("(?<!\\d)(\\d{4})-(\\d{1,2})-(\\d{1,2})(?!\\d)"));
    // Each pattern gives only its first match. If that match is an impossible day, QDate is
    // invalid, the rest of the header is not searched, and the caller falls back to the name.
    const QRegularExpressionMatch a = dayFirst.match(text);
    const QRegularExpressionMatch b = yearFirst.match(text);
    // The first date written wins.
    if (a.hasMatch() && (!b.hasMatch() || a.capturedStart() < b.capturedStart()))
        return QDate(a.captured(3).toInt(), a.captured(2).toInt(), a.captured(1).toInt());
    if (b.hasMatch()) return QDate(b.captured(1).toInt(), b.captured(2).toInt(), b.captured(3).toInt());
    return {};
}

QDate namedDay(const QString& name) {
    // Exactly eight digits, read as two of day, two of month, four of year.
    static const QRegularExpression eightDigits(QStringLiteral("(?<!\\d)(\\d{2})(\\d{2})(\\d{4})(?!\\d)"));
    // Keeps only the text after the last backslash or slash, so digits in folder names are never
    // read.
    const QString base = name.section(QLatin1Char('\\'), -1).section(QLatin1Char('/'), -1);
    const QRegularExpressionMatch m = eightDigits.match(base);
    if (!m.hasMatch()) return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

} // namespace

ImportFileDay importFileDay(const QString& head, const QString& name, const QString& localPath) {
    if (const QDate day = writtenDay(head); day.isValid())
        return {day, QStringLiteral("d'après son en-tête")};
    if (const QDate day = namedDay(name); day.isValid()) return {day, QStringLiteral("d'après son nom")};
    const QFileInfo file(localPath);
    // The modification time's date is taken in local time.
    if (file.exists()) return {file.lastModified().date(), QStringLiteral("date de modification du fichier")};
    return {};
}

} // namespace tavorin
