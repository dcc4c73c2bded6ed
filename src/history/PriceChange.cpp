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
    param_.execute(QStringLiteral("UPDATE cours_writer SET time=?, source=? WHERE one=1"),
                   {historyTime(stamp_.time), stamp_.source});
    armPriceGate(param_, stamp_.maxMovePercent);
}

std::vector<PriceFault> PriceChange::faults() const {
    std::vector<PriceFault> all;
    for (const ChangedPrices& row : gatedRows(param_))
        for (PriceFault& fault : priceFaults(row, stamp_.decimalSeparator))
            all.push_back(std::move(fault));
    return all;
}

std::vector<HeldMove> PriceChange::heldMoves() const {
    std::vector<HeldMove> held;
    if (!stamp_.maxMovePercent) return held;
    for (const ChangedPrices& row : gatedRows(param_)) {
        if (!priceFaults(row, stamp_.decimalSeparator).empty()) continue;
        if (auto move = wildMove(row, *stamp_.maxMovePercent)) held.push_back(*move);
    }
    return held;
}

QStringList PriceChange::refusals() const {
    QStringList refused;
    for (const PriceFault& fault : faults())
        refused << QStringLiteral("prix refusé, rien d'écrit : ") + fault.text();
    return refused;
}

QStringList PriceChange::commitUnlessHeld() {
    reasons_ = refusals();
    refused_ = !reasons_.isEmpty();
    if (!refused_)
        for (const HeldMove& move : heldMoves())
            reasons_ << QStringLiteral("variation retenue, rien d'écrit : ") +
                            move.text(stamp_.decimalSeparator);
    if (reasons_.isEmpty()) commit();
    return reasons_;
}

PriceQuestion staffQuestion(Dialogs& dialogs, const QString& title) {
    if (!dialogs.hasPerson()) return {};
    return [&dialogs, title](const QString& question) {
        return dialogs.message(MessageRequest{question, title, MessageIcon::Question, MessageButtons::YesNo,
                                              1}) == Answer::Yes;
    };
}

bool PriceChange::commitIfConfirmed(const PriceQuestion& ask) {
    if (!ask) return commitUnlessHeld().isEmpty();
    reasons_ = refusals();
    refused_ = !reasons_.isEmpty();
    if (refused_) return false;
    for (const HeldMove& move : heldMoves()) {
        const QString text = move.text(stamp_.decimalSeparator);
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
