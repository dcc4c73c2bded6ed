/*
 * Journals each reason a write was declined and, when a person is at the screen, tells them. A
 * refusal gets a critical message, and a loading that was declined without being refused gets an
 * information message instead.
 */
#include "ratesheet/PricesNotWritten.h"

#include "startup/AppContext.h"

namespace tavorin {

void reportPricesNotWritten(AppContext& ctx, const QString& what, const QString& heading,
                            const QStringList& reasons, bool refused) {
    for (const QString& why : reasons)
        ctx.journal.append(what, why);
    if (refused && ctx.dialogs.hasPerson())
        ctx.dialogs.message(heading + QLatin1Char('\n') + reasons.join(QLatin1Char('\n')),
                            editionName(ctx.edition), MessageIcon::Critical);
}

void reportLoadingNotWritten(AppContext& ctx, const QString& what, const QString& heading,
                             const QStringList& reasons, bool refused) {
    reportPricesNotWritten(ctx, what, heading, reasons, refused);
    // A refused loading was already told by the call above, so one loading never brings two
    // messages.
    if (!refused && ctx.dialogs.hasPerson())
        ctx.dialogs.message(QStringLiteral("Aucun cours n'a été mis à jour.\n") + reasons.join(QLatin1Char('\n')),
                            editionName(ctx.edition), MessageIcon::Information);
}

} // namespace tavorin
