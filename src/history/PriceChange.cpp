#include "history/PriceChange.h"

#include "platform/Dialogs.h"
#include "store/Recordset.h"

#include <cmath>

namespace tavorin {

namespace {

const char* const kMaybeHeld = R"(SELECT devise, old_buy, new_buy, old_sell, new_sell FROM cours_history
WHERE rowid > ?1 AND (
    typeof(old_buy) NOT IN ('integer', 'null') OR typeof(new_buy) NOT IN ('integer', 'null') OR
    typeof(old_sell) NOT IN ('integer', 'null') OR typeof(new_sell) NOT IN ('integer', 'null') OR
    new_buy > new_sell OR
    abs(new_buy - old_buy) * 100.0 >= ?2 * abs(old_buy) * 0.999999 OR
    abs(new_sell - old_sell) * 100.0 >= ?2 * abs(old_sell) * 0.999999)
ORDER BY rowid)";

std::optional<HeldMove> moveBeyond(const QString& code, const FieldValue& from, const FieldValue& to,
                                   double limit) {
    const std::optional<Money> before = from.toMoney();
    const std::optional<Money> after = to.toMoney();
    // A first price, or one cleared, is no move.
    if (!before || !after || before->raw() == 0) return std::nullopt;
    const double percent = double(after->raw() - before->raw()) * 100.0 / double(before->raw());
    if (std::abs(percent) <= limit) return std::nullopt;
    return HeldMove{code, *before, *after, int(std::lround(percent))};
}

} // namespace

QString historyTime(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QDateTime fromHistoryTime(const QString& text) {
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QString HeldMove::text(QChar decimalSeparator) const {
    const QString before = from.format(3, decimalSeparator);
    const QString after = to.format(3, decimalSeparator);
    if (!percent) return QStringLiteral("%1 : achat %2 au-dessus de la vente %3").arg(code, before, after);
    return QStringLiteral("%1 : %2 → %3 (%4%5 %)")
        .arg(code, before, after, *percent >= 0 ? QStringLiteral("+") : QString())
        .arg(*percent);
}

PriceChange::PriceChange(Database& param, PriceStamp stamp)
    : param_(param), stamp_(std::move(stamp)), transaction_(param) {
    param_.execute(QStringLiteral("UPDATE cours_writer SET time=?, source=? WHERE one=1"),
                   {historyTime(stamp_.time), stamp_.source});
    if (stamp_.maxMovePercent) {
        auto last = param_.openRecordset(QStringLiteral("SELECT max(rowid) FROM cours_history"), {},
                                         RecordsetKind::Snapshot);
        lastRowBefore_ = last->value(0).toInteger().value_or(0);
        last->close();
    }
}

std::vector<HeldMove> PriceChange::heldMoves() const {
    std::vector<HeldMove> held;
    if (!stamp_.maxMovePercent) return held;
    // The engine passes over the changes that are surely within bounds (whole ten-thousandths, a move
    // short of the limit by a margin that rounding cannot cross); each row it keeps is judged here.
    auto rows = param_.openRecordset(QString::fromLatin1(kMaybeHeld),
                                     {lastRowBefore_, *stamp_.maxMovePercent}, RecordsetKind::Snapshot);
    for (; !rows->eof(); rows->moveNext()) {
        const QString code = rows->value(0).toText();
        const std::optional<Money> buy = rows->value(2).toMoney();
        const std::optional<Money> sell = rows->value(4).toMoney();
        if (buy && sell && *buy > *sell) {
            held.push_back(HeldMove{code, *buy, *sell, std::nullopt});
            continue;
        }
        if (auto move = moveBeyond(code, rows->value(1), rows->value(2), *stamp_.maxMovePercent))
            held.push_back(*move);
        else if (auto move = moveBeyond(code, rows->value(3), rows->value(4), *stamp_.maxMovePercent))
            held.push_back(*move);
    }
    rows->close();
    return held;
}

QStringList PriceChange::commitUnlessHeld() {
    QStringList held;
    for (const HeldMove& move : heldMoves())
        held << QStringLiteral("variation retenue, rien d'écrit : ") + move.text(stamp_.decimalSeparator);
    if (held.isEmpty()) commit();
    return held;
}

PriceQuestion staffQuestion(Dialogs& dialogs, const QString& title) {
    return [&dialogs, title](const QString& question) {
        return dialogs.message(MessageRequest{question, title, MessageIcon::Question, MessageButtons::YesNo,
                                              1}) == Answer::Yes;
    };
}

bool PriceChange::commitIfConfirmed(const PriceQuestion& ask) {
    for (const HeldMove& move : heldMoves())
        if (!ask(move.text(stamp_.decimalSeparator) + QStringLiteral(". Enregistrer quand même ?")))
            return false;
    commit();
    return true;
}

void PriceChange::commit() {
    // Writes of other programs are stamped as theirs, not as this step's.
    param_.execute(QStringLiteral("UPDATE cours_writer SET time=NULL, source=NULL WHERE one=1"));
    transaction_.commit();
}

} // namespace tavorin
