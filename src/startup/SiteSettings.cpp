/*
 * Parses the site file into one hash of lowercased keys and raw values, then answers each setting
 * through an accessor that checks the text and falls back to its own default when it is missing,
 * malformed or out of range. value lowercases the asked key too, so lookups ignore case. applyTo
 * copies the drive and share entries into a DriveMap.
 */
#include "startup/SiteSettings.h"

#include "platform/DriveMap.h"
#include "platform/TextFile.h"
#include "startup/SystemPaths.h"

#include <QStringList>

#include <cmath>

namespace tavorin {

SiteSettings SiteSettings::read(const DriveMap& drives) {
    // When the read gives no text, the empty string is parsed and every default holds.
    const TextFileResult site = readTextFile(drives.resolve(paths::site), TextEncoding::Utf8OrWindows1252);
    return parse(site.text.value_or(QString()));
}

SiteSettings SiteSettings::parse(const QString& text) {
    SiteSettings site;
    forEachLine(text, [&](QStringView raw) {
        const QStringView line = raw.trimmed();
        // A '#' after the first character stays part of the value.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) return true;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // No '=' (-1) or a leading '=' (0, an empty key) skips the line.
        if (eq <= 0) return true;
        // insert replaces an earlier entry, so the last line for a key wins; "key=" stores an
        // empty value.
        site.values_.insert(line.left(eq).trimmed().toString().toLower(), line.mid(eq + 1).trimmed().toString());
        return true;
    });
    return site;
}

QString SiteSettings::value(const QString& key, const QString& fallback) const {
    return values_.value(key.toLower(), fallback);
}

QChar SiteSettings::decimalSeparator() const {
    // "." is kept; "-", "5" or ".." fall back to ','.
    const QString s = value(QStringLiteral("decimal_separator"), QStringLiteral(","));
    // A digit, a sign, a letter or a control character would make every amount read as another or
    // as none: only a mark of punctuation other than the minus sign separates decimals.
    if (s.size() != 1 || !s.at(0).isPunct() || s.at(0) == QLatin1Char('-')) return QLatin1Char(',');
    return s.at(0);
}

int SiteSettings::busyTimeoutMs() const {
    bool ok = false;
    const int ms = value(QStringLiteral("busy_timeout_ms")).toInt(&ok);
    // 0 passes; a negative, empty or non-integer value gives 5000.
    return ok && ms >= 0 ? ms : 5000;
}

int SiteSettings::statementTimeoutMs() const {
    bool ok = false;
    const double seconds = value(QStringLiteral("statement_timeout_s")).toDouble(&ok);
    // Below a millisecond, or past a day, is no bound a board can live with.
    return ok && seconds >= 0.001 && seconds <= 86400 ? int(seconds * 1000) : 5000;
}

int SiteSettings::httpTimeoutSeconds() const {
    bool ok = false;
    const int seconds = value(QStringLiteral("http_timeout_s")).toInt(&ok);
    // Unlike busy_timeout_ms, 0 is refused and gives 20.
    return ok && seconds > 0 ? seconds : 20;
}

namespace {

// A positive number with '.' or ',' as its decimal mark; none for anything else.
std::optional<double> positiveNumber(QString text) {
    bool ok = false;
    // "2,5" reads as 2.5, but "1.234,5" becomes "1.234.5" and fails.
    const double number = text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // !(number > 0) also rejects NaN; zero and negatives give none, the same as unset.
    if (!ok || !(number > 0) || !std::isfinite(number)) return std::nullopt;
    return number;
}

} // namespace

bool SiteSettings::showRateAge() const {
    // Only "yes", in any case, enables it; "y" or "true" do not.
    return value(QStringLiteral("show_rate_age")).compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

bool SiteSettings::centralTlsInsecure() const {
    return value(QStringLiteral("central_tls")).compare(QLatin1String("insecure"), Qt::CaseInsensitive) == 0;
}

std::optional<double> SiteSettings::staleAfterHours() const {
    return positiveNumber(value(QStringLiteral("stale_after_hours")));
}

std::optional<double> SiteSettings::maxMovePercent() const {
    return positiveNumber(value(QStringLiteral("max_move_percent")));
}

bool SiteSettings::centralPublishAfterLoad() const {
    return value(QStringLiteral("central_publish_after_load"))
               .compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

int SiteSettings::centralForgetAfterDays() const {
    bool ok = false;
    const int days = value(QStringLiteral("central_forget_after_days")).toInt(&ok);
    return ok && days >= 0 ? days : 30;
}

int SiteSettings::historyDays() const {
    bool ok = false;
    const int days = value(QStringLiteral("history_days")).toInt(&ok);
    // The value must be at least 1, else 400; unlike the forget delay, 0 is refused.
    return ok && days > 0 ? days : 400;
}

// An empty value is no value: the default holds.
static QString orDefault(const QString& value, const QString& fallback) {
    return value.isEmpty() ? fallback : value;
}

QString SiteSettings::bctUrl() const {
    return orDefault(value(QStringLiteral("bct_url")), QStringLiteral("https://www.bct.gov.tn"));
}

QString SiteSettings::bamUrl() const {
    return orDefault(value(QStringLiteral("bam_url")), QStringLiteral("http://www.bkam.ma"));
}

QString SiteSettings::bamBanknoteKey() const {
    // Unset gives an empty string.
    return value(QStringLiteral("bam_banknote_key"));
}

QString SiteSettings::bamBanknoteBlock() const {
    return orDefault(value(QStringLiteral("bam_banknote_block")),
                     QStringLiteral("98a86bd3205c8223897bbd8d87e3788d"));
}

QString SiteSettings::bamReferenceKey() const {
    return orDefault(value(QStringLiteral("bam_reference_key")),
                     QStringLiteral("5312b6def4ad0a94c5a992522868ac0a"));
}

QString SiteSettings::bamReferenceBlock() const {
    return orDefault(value(QStringLiteral("bam_reference_block")),
                     QStringLiteral("cc51b5ce6878a3dc655dae26c47fddf8"));
}

void SiteSettings::applyTo(DriveMap& drives) const {
    for (auto it = values_.cbegin(); it != values_.cend(); ++it) {
        // Keys arrive lowercased: "Drive.D" becomes "drive.d" and the letter is raised back to D,
        // while share host and name stay in lower case.
        const QStringList parts = it.key().split(QLatin1Char('.'));
        // A dotted host gives more than three parts and is skipped.
        if (parts.size() == 2 && parts[0] == QLatin1String("drive") && parts[1].size() == 1)
            drives.setDrive(parts[1].at(0).toUpper(), it.value());
        else if (parts.size() == 3 && parts[0] == QLatin1String("share"))
            drives.setShare(parts[1], parts[2], it.value());
    }
    // Empty items between ';' are dropped, and each remaining item is trimmed.
    for (const QString& folder : value(QStringLiteral("local_folders")).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        drives.allowLocalFolder(folder.trimmed());
}

} // namespace tavorin
