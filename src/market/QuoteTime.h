#pragma once

#include <QDateTime>
#include <QString>

namespace tavorin {

// When a quote was made, from its `tm` text: "2025-09-05 12:35:02", else an ISO date and time. An
// invalid date-time when the text is neither.
QDateTime quoteTimeOf(const QString& tm);

} // namespace tavorin
