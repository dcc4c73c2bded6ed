/*
 * Runs a handler step inside a catch-all guard, journaling and returning the reason of any failure
 * so the handler can go on.
 */
#include "ratesheet/RateStep.h"

#include "platform/Journal.h"
#include "store/DbError.h"

#include <exception>

namespace tavorin {

QString currentFailure() {
    try {
        // Rethrows the exception in flight to sort it by type; outside a catch handler this would
        // call std::terminate.
        throw;
    } catch (const DbError& e) {
        return QStringLiteral("erreur %1 : %2").arg(e.number()).arg(e.description());
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("erreur inconnue");
    }
}

bool runStep(const Journal& journal, const QString& what, const std::function<void()>& body,
             QString* failure) {
    try {
        body();
        return true;
    } catch (...) {
        const QString why = currentFailure();
        journal.append(what, why);
        if (failure) *failure = why;
        return false;
    }
}

} // namespace tavorin
