#pragma once

#include <QPoint>
#include <QStringList>
#include <QTime>

#include <optional>

namespace tavorin {

class SiteSettings;

// Care for a screen that never sleeps (site key screen_care=yes): the whole board moves by a few
// pixels now and then, so that no edge stays on the same pixels for months, and may be dimmed for the
// night between dim_from and dim_to (HH:mm, the window may cross midnight) by dim_percent (1 to 90,
// default 50). A value that cannot be taken is refused with its reason, and that part stays off.
struct ScreenCareSettings {
    bool on = false;
    std::optional<QTime> dimFrom, dimTo;
    int dimPercent = 0; // 0: no dimming
    QStringList refusals;

    bool dims() const { return on && dimPercent > 0 && dimFrom && dimTo; }
    // Whether a moment of the day lies in the dimming window: from its start included to its end
    // excluded.
    bool dimmedAt(QTime time) const;
};

ScreenCareSettings screenCareSettings(const SiteSettings& site);

namespace screen_care {
// How often the board moves and the dimming is judged.
constexpr int kStepMs = 60'000;
// The board's place at a step of its slow round, in twips from its designed place (at most about four
// pixels on a 1080-line screen, either way).
QPoint shiftAt(int step);
} // namespace screen_care

} // namespace tavorin
