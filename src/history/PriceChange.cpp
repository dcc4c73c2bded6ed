/*
 * Wraps one step of price writes in a transaction on the parameter database. The constructor
 * stamps the single cours_writer row with the writer's source and time and arms the gate. The
 * caller then updates cours and finishes through commitUnlessHeld, commitIfConfirmed or commit.
 * judge reads back the rows the gate recorded, turns each fault into a reason, and looks for held
 * moves only when nothing was refused and a limit is set. commit clears the stamp inside the same
 * transaction just before committing.
 */
#include "history/PriceChange.h"

#include "platform/Dialogs.h"
#include "store/Recordset.h"

namespace tavorin {

QString historyTime(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QDateTime fromHistoryTime(const QString& text) {
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

PriceChange::PriceChange(Database& param, PriceStamp stamp)
    : param_(param), stamp_(std::move(stamp)), transaction_(param) {
    // Members are built in declaration order, so transaction_ exists before this write, and the
    // stamp is part of the same transaction as the price updates that follow.
    param_.execute(QStringLiteral("UPDATE cours_writer SET time=?, source=? WHERE one=1"),
                   {historyTime(stamp_.time), stamp_.source});
    // Arming empties the gate's record, so judge sees only the writes made after this constructor.
    armPriceGate(param_, stamp_.maxMovePercent);
}

std::vector<HeldMove> PriceChange::judge() {
    // Cleared on each call, so reasons() tells about the last attempt only.
    reasons_.clear();
    std::vector<HeldMove> held;
    const std::vector<ChangedPrices> rows = gatedRows(param_);
    for (const ChangedPrices& row : rows)
        for (const PriceFault& fault : priceFaults(row, stamp_.decimalSeparator))
            reasons_ << QStringLiteral("prix refusé, rien d'écrit : ") + fault.text();
    refused_ = !reasons_.isEmpty();
    // Refusals win over moves. With no limit set, no move is ever held.
    if (refused_ || !stamp_.maxMovePercent) return held;
    for (const ChangedPrices& row : rows)
        if (auto move = wildMove(row, *stamp_.maxMovePercent)) held.push_back(*move);
    return held;
}

QStringList PriceChange::commitUnlessHeld() {
    for (const HeldMove& move : judge())
        reasons_ << QStringLiteral("variation retenue, rien d'écrit : ") + move.text(stamp_.decimalSeparator);
    // With any reason, the transaction is left uncommitted.
    if (reasons_.isEmpty()) commit();
    return reasons_;
}

PriceQuestion staffQuestion(Dialogs& dialogs, const QString& title) {
    // Without a person, the question is empty, and commitIfConfirmed then takes the unattended
    // path.
    if (!dialogs.hasPerson()) return {};
    return [&dialogs, title](const QString& question) {
        return dialogs.message(MessageRequest{question, title, MessageIcon::Question, MessageButtons::YesNo,
                                              1}) == Answer::Yes;
    };
}

bool PriceChange::commitIfConfirmed(const PriceQuestion& ask) {
    // An empty question behaves like an unattended step: the result is true only when no reasons
    // came back.
    if (!ask) return commitUnlessHeld().isEmpty();
    const std::vector<HeldMove> held = judge();
    if (refused_) return false;
    for (const HeldMove& move : held) {
        const QString text = move.text(stamp_.decimalSeparator);
        // The first No stops the asking; later moves are not put to the staff.
        if (!ask(text + QStringLiteral(". Enregistrer quand même ?"))) {
            reasons_ << QStringLiteral("variation refusée par le personnel, rien d'écrit : ") + text;
            return false;
        }
    }
    commit();
    return true;
}

void PriceChange::commit() {
    // Writes of other programs are stamped as theirs, not as this step's.
    param_.execute(QStringLiteral("UPDATE cours_writer SET time=NULL, source=NULL WHERE one=1"));
    transaction_.commit();
}

} // namespace tavorin
