#pragma once

#include <QString>
#include <QStringList>

namespace tavorin {

struct AppContext;

// A rate window's step whose prices the gate would not write. Each reason is journaled under `what`;
// a refused value is also told to the staff, who must see that the sheet was not stored, headed by
// `heading`. A person who said no to a held move needs no message; without a person the journal is
// what the loading reports.
void reportPricesNotWritten(AppContext& ctx, const QString& what, const QString& heading,
                            const QStringList& reasons, bool refused);

// The same for a loading whose write was declined: a loading never ends without saying what it came to,
// so a person who said no to a held move is also told that no rate was updated, and why.
void reportLoadingNotWritten(AppContext& ctx, const QString& what, const QString& heading,
                             const QStringList& reasons, bool refused);

} // namespace tavorin
