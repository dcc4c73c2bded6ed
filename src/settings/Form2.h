#pragma once

#include "platform/Dialogs.h"

#include <QString>

#include <array>
#include <functional>

namespace tavorin {

struct AppContext;

// The display settings dialog: the texts and colours of the settings record, edited by the staff and
// applied to the board on screen when saved.
class Form2 final : public ModalWindow {
public:
    static constexpr int kSwatches = 9; // L7 to L15: fields 6 to 14

    // `applyToBoard` applies the stored record to the board on screen; empty for the boards that take
    // it only at their next start.
    Form2(AppContext& ctx, std::function<void()> applyToBoard);

    QString formName() const override { return QStringLiteral("Form2"); }
    static QString caption() { return QStringLiteral("Paramétres d'affichage"); }

    // The text boxes: T1, T2, T3, T5 (fields 1, 2, 3, 5), T44 (the edited message) and the hidden T4
    // (the head of the message up to its first carriage return, stored again unchanged).
    QString T1 = QStringLiteral("0"), T2 = QStringLiteral("0"), T3 = QStringLiteral("0"), T5 = QStringLiteral("0");
    QString T44, T4;
    // The swatches' colours, L7 first.
    std::array<Color, kSwatches> swatches{};

    void load();
    // Click on a swatch (0 for L7): the colour chooser; cancelling it leaves the swatch as it was.
    void pick(int swatch);
    // "Appliquer et Enregistrer paramétres".
    void applyAndSave();

private:
    AppContext& ctx_;
    std::function<void()> applyToBoard_;
};

// Whether a board of this layout number takes the saved record at once.
bool appliesAtOnce(int layout);

} // namespace tavorin
