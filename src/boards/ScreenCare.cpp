/*
 * Reads the screen-care keys from the site settings and decides when the board is dimmed and by
 * how much. It also gives the small shifts that move the board round. screenCareSettings collects
 * each refused key as a message and turns dimming on only when every dim key reads correctly.
 */
#include "boards/ScreenCare.h"

#include "startup/SiteSettings.h"

#include <array>

namespace tavorin {

namespace {

constexpr int kMaxDimPercent = 90; // darker and the prices cannot be read across the office at night
constexpr int kDefaultDimPercent = 50;

// "HH:mm" is tried before "H:mm", so both 07:30 and 7:30 are read; anything else returns no time.
std::optional<QTime> timeOfDay(const QString& text) {
    for (const char* format : {"HH:mm", "H:mm"}) {
        const QTime t = QTime::fromString(text, QLatin1String(format));
        if (t.isValid()) return t;
    }
    return std::nullopt;
}

} // namespace

bool ScreenCareSettings::dimmedAt(QTime time) const {
    if (!dims()) return false;
    // From 08:00 to 18:00, 18:00 itself is no longer dimmed.
    if (*dimFrom < *dimTo) return time >= *dimFrom && time < *dimTo;
    // From 22:00 to 06:00, both 23:00 and 05:59 are dimmed, and 12:00 is not.
    return time >= *dimFrom || time < *dimTo; // across midnight
}

ScreenCareSettings screenCareSettings(const SiteSettings& site) {
    ScreenCareSettings care;
    const QString onText = site.value(QStringLiteral("screen_care")).toLower();
    const QString from = site.value(QStringLiteral("dim_from"));
    const QString to = site.value(QStringLiteral("dim_to"));
    const QString percent = site.value(QStringLiteral("dim_percent"));
    // Any one of the three dim keys set counts, even on its own.
    const bool dimKeys = !from.isEmpty() || !to.isEmpty() || !percent.isEmpty();
    if (onText == QLatin1String("yes")) {
        care.on = true;
    } else if (!onText.isEmpty() && onText != QLatin1String("no")) {
        care.refusals << QStringLiteral("screen_care=%1 refusé : « yes » ou « no » attendu")
                             .arg(site.value(QStringLiteral("screen_care")));
    }
    if (!care.on) {
        // A bad screen_care value already gave a refusal, so the ignored dim keys are not reported
        // a second time.
        if (dimKeys && care.refusals.isEmpty())
            care.refusals << QStringLiteral("dim_from, dim_to et dim_percent ignorés : ils demandent screen_care=yes");
        return care;
    }
    if (!dimKeys) return care;
    // Each refusal returns care with `on` still set but no dim times and no percent stored.
    const auto refuse = [&](const QString& why) {
        care.refusals << why + QStringLiteral(" ; le tableau n'est pas assombri");
        return care;
    };
    const std::optional<QTime> start = timeOfDay(from), end = timeOfDay(to);
    if (from.isEmpty() || to.isEmpty())
        return refuse(QStringLiteral("dim_from et dim_to vont ensemble"));
    if (!start) return refuse(QStringLiteral("dim_from=%1 refusé : une heure HH:mm attendue").arg(from));
    if (!end) return refuse(QStringLiteral("dim_to=%1 refusé : une heure HH:mm attendue").arg(to));
    // Equal times are refused, so dimmedAt never sees a window of zero length.
    if (*start == *end) return refuse(QStringLiteral("dim_from et dim_to valent tous deux %1").arg(from));
    int dim = kDefaultDimPercent;
    if (!percent.isEmpty()) {
        bool ok = false;
        dim = percent.toInt(&ok);
        // The accepted range is 1 to 90; "95", "0" and "abc" are refused, and an empty value keeps
        // 50.
        if (!ok || dim < 1 || dim > kMaxDimPercent)
            return refuse(QStringLiteral("dim_percent=%1 refusé : un nombre entier de 1 à %2 attendu")
                              .arg(percent)
                              .arg(kMaxDimPercent));
    }
    care.dimFrom = start;
    care.dimTo = end;
    care.dimPercent = dim;
    return care;
}

namespace screen_care {

QPoint shiftAt(int step) {
    // A round of nine places, each a step from the last, so that the board never jumps far.
    constexpr int d = 40;
    static constexpr std::array<QPoint, 9> kRound = {QPoint(0, 0),  QPoint(d, 0),  QPoint(d, d),
                                                     QPoint(0, d),  QPoint(-d, d), QPoint(-d, 0),
                                                     QPoint(-d, -d), QPoint(0, -d), QPoint(d, -d)};
    const int n = int(kRound.size());
    // The double modulo handles negative steps: step -1 gives index 8, (40, -40), and step 10
    // gives index 1, (40, 0).
    return kRound[((step % n) + n) % n];
}

} // namespace screen_care

} // namespace tavorin
