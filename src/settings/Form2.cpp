#include "settings/Form2.h"

#include "startup/AppContext.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Recordset.h"

namespace tavorin {

namespace {

// Each step of the dialog runs on its own: a failing one is journaled and the next runs. Returns why
// it failed, empty when it did not.
template <typename Step> QString step(AppContext& ctx, const QString& what, Step&& run) {
    try {
        run();
        return {};
    } catch (const DbError& e) {
        const QString why = QStringLiteral("erreur %1 : %2").arg(e.number()).arg(e.description());
        ctx.journal.append(QStringLiteral("Paramètres d'affichage"), what + QStringLiteral(" : ") + why);
        return why;
    }
}

} // namespace

bool appliesAtOnce(int layout) { return layout == 1 || layout == 2 || layout == 5 || layout == 6 || layout == 7; }

Form2::Form2(AppContext& ctx, std::function<void()> applyToBoard)
    : ctx_(ctx), applyToBoard_(std::move(applyToBoard)) {
    swatches.fill(colors::White);
}

void Form2::load() {
    step(ctx_, QStringLiteral("lecture"), [&] {
        auto rs = ctx_.handles.param->openRecordset(QStringLiteral("select * from param"), {}, RecordsetKind::Snapshot);
        if (rs->eof()) return; // the design values stay
        const auto text = [&](int field) { return rs->value(field).toText(); };
        T1 = text(1);
        T2 = text(2);
        T3 = text(3);
        T5 = text(5);
        // The message is split at its first carriage return: the head, with it, is kept aside.
        const QString message = text(4);
        const qsizetype cr = message.indexOf(QLatin1Char('\r'));
        T4 = cr < 0 ? QString() : message.left(cr + 1);
        T44 = cr < 0 ? message : message.mid(cr + 1);
        for (int i = 0; i < kSwatches; ++i)
            if (auto c = rs->value(6 + i).toInteger()) swatches[std::size_t(i)] = Color(std::uint32_t(*c));
    });
}

void Form2::pick(int swatch) {
    if (swatch < 0 || swatch >= kSwatches) return;
    if (auto chosen = ctx_.dialogs.chooseColor(swatches[std::size_t(swatch)])) swatches[std::size_t(swatch)] = *chosen;
}

void Form2::applyAndSave() {
    const QString failure = step(ctx_, QStringLiteral("enregistrement"), [&] {
        auto rs = ctx_.handles.param->openRecordset(QStringLiteral("select * from param"));
        if (rs->eof()) return; // no row to edit: nothing is stored
        rs->edit();
        // Each text as the field's type; a text that is no whole number leaves its field as it was.
        const std::pair<int, const QString*> counts[] = {{1, &T1}, {2, &T2}, {3, &T3}, {5, &T5}};
        for (const auto& [field, text] : counts) {
            const auto amount = ctx_.formats.parseMoney(*text);
            if (!amount) {
                ctx_.journal.append(QStringLiteral("Paramètres d'affichage"),
                                    QStringLiteral("champ %1 non enregistré : « %2 » n'est pas un nombre").arg(field).arg(*text));
                continue;
            }
            rs->setValue(field, FieldValue(*amount).toInteger().value_or(0));
        }
        rs->setValue(4, T4 + T44);
        for (int i = 0; i < kSwatches; ++i) rs->setValue(6 + i, std::int64_t(swatches[std::size_t(i)]));
        rs->update();
        rs->close();
    });
    // A record the file refused (read-only, a full disk) must not be announced as saved.
    if (failure.isEmpty())
        ctx_.dialogs.message(QStringLiteral("Paramétres enregistrés avec succès"), editionName(ctx_.edition),
                             MessageIcon::Information, MessageButtons::Ok);
    else
        ctx_.dialogs.message(QStringLiteral("Paramétres non enregistrés : ") + failure, editionName(ctx_.edition),
                             MessageIcon::Exclamation, MessageButtons::Ok);
    ctx_.display.spotlightCursor = 1;
    if (!applyToBoard_) return;
    bool hasRow = false;
    step(ctx_, QStringLiteral("relecture"), [&] {
        auto rs = ctx_.handles.param->openRecordset(QStringLiteral("select * from param"), {}, RecordsetKind::Snapshot);
        hasRow = !rs->eof();
    });
    if (hasRow) applyToBoard_();
}

} // namespace tavorin
