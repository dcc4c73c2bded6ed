#pragma once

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

// A price change the guard holds: a move beyond the limit, or a buying price put above the selling one.
struct HeldMove {
    QString code;
    Money from, to;             // the price that moved, or the buying and selling prices when inverted
    std::optional<int> percent; // none when inverted
    // "EUR : 10,820 → 108,200 (+900 %)"
    QString text(QChar decimalSeparator) const;
};

// Asks the staff a yes-or-no question; true for yes.
using PriceQuestion = std::function<bool(const QString& question)>;
// The question as a message box with Yes and No, No by default.
PriceQuestion staffQuestion(Dialogs& dialogs, const QString& title);

// The one way prices are written: a transaction on the parameter database stamped with the writer's
// source and time, so that the triggers of `cours` record each price's source and each change in the
// history in the same transaction. Nothing is kept unless commit() is called.
class PriceChange {
public:
    PriceChange(Database& param, PriceStamp stamp);
    PriceChange(const PriceChange&) = delete;
    PriceChange& operator=(const PriceChange&) = delete;

    // The changes written so far in this transaction that the guard holds (none without a limit).
    std::vector<HeldMove> heldMoves() const;

    // Unattended steps: commits unless a move is held; returns the held moves' texts (nothing written).
    QStringList commitUnlessHeld();

    // Staff windows: asks "… Enregistrer quand même ?" for each held move; commits when every answer is
    // Yes. Returns whether the prices were written.
    bool commitIfConfirmed(const PriceQuestion& ask);

    void commit();

private:
    Database& param_;
    PriceStamp stamp_;
    Transaction transaction_;
    std::int64_t lastRowBefore_ = 0;
};

// The stored form of a price time ("2026-12-13T09:15:00"), sortable as text.
QString historyTime(const QDateTime& time);
QDateTime fromHistoryTime(const QString& text);

} // namespace tavorin
