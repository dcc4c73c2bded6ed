#include "startup/SiteSettings.h"

#include "platform/DriveMap.h"
#include "platform/TextFile.h"

#include <QStringList>

namespace tavorin {

SiteSettings SiteSettings::parse(const QString& text) {
    SiteSettings site;
    for (const QString& raw : splitLines(text)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        site.values_.insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
    }
    return site;
}

QString SiteSettings::value(const QString& key, const QString& fallback) const {
    return values_.value(key.toLower(), fallback);
}

QChar SiteSettings::decimalSeparator() const {
    const QString s = value(QStringLiteral("decimal_separator"), QStringLiteral(","));
    return s.size() == 1 ? s.at(0) : QLatin1Char(',');
}

int SiteSettings::busyTimeoutMs() const {
    bool ok = false;
    const int ms = value(QStringLiteral("busy_timeout_ms")).toInt(&ok);
    return ok && ms >= 0 ? ms : 5000;
}

int SiteSettings::httpTimeoutSeconds() const {
    bool ok = false;
    const int seconds = value(QStringLiteral("http_timeout_s")).toInt(&ok);
    return ok && seconds > 0 ? seconds : 20;
}

void SiteSettings::applyTo(DriveMap& drives) const {
    for (auto it = values_.cbegin(); it != values_.cend(); ++it) {
        const QStringList parts = it.key().split(QLatin1Char('.'));
        if (parts.size() == 2 && parts[0] == QLatin1String("drive") && parts[1].size() == 1)
            drives.setDrive(parts[1].at(0).toUpper(), it.value());
        else if (parts.size() == 3 && parts[0] == QLatin1String("share"))
            drives.setShare(parts[1], parts[2], it.value());
    }
}

} // namespace tavorin
