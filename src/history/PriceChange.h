#pragma once

#include "history/PriceGate.h"
#include "platform/Money.h"
#include "store/Database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tavorin {

class Dialogs;

// Who writes prices, and when; with `maxMovePercent`, how far a price may move before a person must
// say yes.
struct PriceStamp {
    QString source; // "copie", "fichier", "marché", "BAM", "BCT", "saisie"
    QDateTime time;
    std::optional<double> maxMovePercent;
    QChar decimalSeparator = QLatin1Char(','); // of the held moves' texts
};

// Asks the staff a yes-or-no question; true for yes. Empty where no person is there to answer.
using PriceQuestion = std::function<bool(const QString& question)>;
// The question as a message box with Yes and No, No by default; empty when `dialogs` has no person
// behind them (an unattended loading).
PriceQuestion staffQuestion(Dialogs& dialogs, const QString& title);

// The one way prices are written: a transaction on the parameter database stamped with the writer's
// source and time, so that the triggers of `cours` record each price's source and each change in the
// history in the same transaction, and the one gate every price passes: what is plainly wrong is refused
// whatever the settings, and a move beyond the limit is held until a person says yes. Nothing is kept
// unless a commit succeeds; a step that meets a refused or held price writes nothing of the step.
class PriceChange {
public:
    PriceChange(Database& param, PriceStamp stamp);
    PriceChange(const PriceChange&) = delete;
    PriceChange& operator=(const PriceChange&) = delete;

    // Steps without a person: commits unless a value is refused or a move held; returns why not (nothing
    // written then). A held move is never taken as confirmed.
    QStringList commitUnlessHeld();

    // Staff windows: a refused value writes nothing; each held move is asked "… Enregistrer quand
    // même ?" and the prices are written when every answer is Yes. An empty question means no person is
    // there: a held move then writes nothing. Returns whether the prices were written; reasons() and
    // refused() say why not.
    bool commitIfConfirmed(const PriceQuestion& ask);

    // Why the last commitUnlessHeld or commitIfConfirmed wrote nothing, one line per currency and value.
    const QStringList& reasons() const { return reasons_; }
    // Whether that was a plainly wrong value (not a person's no).
    bool refused() const { return refused_; }

    void commit();

private:
    // The changes written so far, judged once: the values no price may take, or else (under a limit)
    // the moves the guard holds. Sets reasons_ and refused_ for the refusals; returns the held moves.
    std::vector<HeldMove> judge();

    Database& param_;
    PriceStamp stamp_;
    Transaction transaction_;
    QStringList reasons_;
    bool refused_ = false;
};

// The stored form of a price time ("2026-12-13T09:15:00"), sortable as text.
QString historyTime(const QDateTime& time);
QDateTime fromHistoryTime(const QString& text);

} // namespace tavorin
