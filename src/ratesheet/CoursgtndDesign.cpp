/*
 * Builds the dinar rate window as a flat list of controls, each tied by name to one of three
 * frames. Sizes are written in pixels and `add` turns them into twips as each control is pushed,
 * so every control shares one unit. `field` pushes a caption label just before its field. Each
 * frame is added before its contents, and the grid frame sits between the sheet and the button
 * row.
 */
#include "ratesheet/CoursgtndDesign.h"

namespace tavorin {

namespace {

using Kind = CoursgmControlKind;

// Laid out in pixels at 96 dpi, 15 twips each, like the dirham window.
constexpr int kTwipsPerPixel = 15;

// A rectangle in pixels. `add` multiplies each side by 15, so a width of 120 becomes 1800 twips.
struct Box {
    int left, top, width, height; // pixels
};

// Controls carry these names as their frame, while the frame controls themselves get an empty
// frame name.
const QString kSheet = QStringLiteral("Frame1");
const QString kGridFrame = QStringLiteral("Frame2");
const QString kButtons = QStringLiteral("Frame3");

// The returned reference points at the vector's last element and stays valid only until the next
// push. Callers therefore set extra properties at once, as the `tres` line does with `enabled`.
CoursgmControl& add(CoursgmDesign& d, Kind kind, const QString& name, const QString& caption,
                    const QString& frame, Box box, bool visible = true) {
    d.controls.push_back({name, kind, caption, frame, box.left * kTwipsPerPixel, box.top * kTwipsPerPixel,
                          box.width * kTwipsPerPixel, box.height * kTwipsPerPixel, visible});
    return d.controls.back();
}

// A field of the sheet with its caption above it.
CoursgmControl& field(CoursgmDesign& d, Kind kind, const char* name, const char* caption, Box box) {
    const QString control = QString::fromLatin1(name);
    // The caption sits 16 pixels above its field, is 14 high and is 16 wider than the field. A
    // field at top 28 gets its caption at top 12.
    add(d, Kind::Label, captionLabelOf(control), QString::fromUtf8(caption), kSheet,
        {box.left, box.top - 16, box.width + 16, 14});
    return add(d, kind, control, QString(), kSheet, box);
}

// The currency and its picture, then three columns: the bank's rate with what the window keeps beside
// it, the percentages, the prices.
void sheet(CoursgmDesign& d) {
    add(d, Kind::Frame, kSheet, QString(), QString(), {6, 4, 647, 224});
    field(d, Kind::ComboBox, "Combo1", "Devise", {10, 28, 120, 22});
    field(d, Kind::Picture, "Image1", "Image de devise", {10, 74, 120, 80});
    // The column lefts are 168 apart and the rows 44 apart. `at` gives each text field 150 by 21
    // pixels, so at(1, 2) lands at left 314, top 116.
    const int columns[] = {146, 314, 482};
    const int rows[] = {28, 72, 116, 160};
    const auto at = [&](int column, int row) { return Box{columns[column], rows[row], 150, 21}; };
    // The dirham window's caption of this field stays on the form, hidden.
    add(d, Kind::Label, QStringLiteral("achatBamCaption"), QStringLiteral("Achat BAM"), kSheet,
        {columns[0] + 60, rows[0] - 16, 90, 14}, false);
    field(d, Kind::TextBox, "tabank", "Unite", at(0, 0));
    field(d, Kind::TextBox, "tvbank", "Cours Central", at(0, 1));
    field(d, Kind::TextBox, "Text1", "Classement", at(0, 2));
    field(d, Kind::TextBox, "TPR", "Prix de revient :", at(0, 3));
    field(d, Kind::TextBox, "tach", "Taux à l'achat (%)", at(1, 0));
    field(d, Kind::TextBox, "tvent", "Taux à la vente (%)", at(1, 1));
    field(d, Kind::TextBox, "tauxbq", "Taux de cession:", at(1, 2));
    // Set through the returned reference, so the reserve field is laid out but cannot be typed
    // into.
    field(d, Kind::TextBox, "tres", "Réserve :", at(1, 3)).enabled = false;
    field(d, Kind::TextBox, "tac", "Achat Client", at(2, 0));
    field(d, Kind::TextBox, "tvc", "Vente Client", at(2, 1));
    field(d, Kind::TextBox, "PRIXC", "Prix de Cession :", at(2, 2));
    field(d, Kind::TextBox, "coupu", "Dernière coupure des Billets :", at(2, 3));
    // A hidden value control placed under the currency picture.
    add(d, Kind::Value, QStringLiteral("ccentre"), QString(), kSheet, {10, 160, 120, 21}, false);
    add(d, Kind::Button, QStringLiteral("Command1"), QStringLiteral("&Appliquer les taux"), kSheet,
        {10, 190, 120, 26});
    add(d, Kind::Button, QStringLiteral("Command7"), QStringLiteral("&Modifier le cours"), kSheet,
        {146, 190, 486, 26});
    // A hidden label under the wide button; the saved columns write `chem` into `signe`.
    add(d, Kind::Label, QStringLiteral("chem"), QString(), kSheet, {146, 216, 300, 14}, false);
}

void buttons(CoursgmDesign& d) {
    // The grid frame ends at 232 + 196 = 428, so this frame starts four pixels below it.
    add(d, Kind::Frame, kButtons, QString(), QString(), {6, 432, 647, 46});
    const struct {
        const char* name;
        const char* caption;
        int left, width;
    } row[] = {{"Command12", "&Charger le cours BCT", 8, 128}, {"Command5", "Importer &fichier BCT", 142, 118},
               {"Command10", "&Envoyer au tableau", 266, 112},  {"Command3", "&Imprimer", 384, 76},
               {"Command13", "Copier &tableau", 466, 96},       {"Command2", "&OK", 568, 71}};
    // Every button is 28 high at top 10 inside its frame, with its left and width taken from the
    // table.
    for (const auto& b : row)
        add(d, Kind::Button, QString::fromLatin1(b.name), QString::fromUtf8(b.caption), kButtons,
            {b.left, 10, b.width, 28});
}

} // namespace

CoursgmDesign coursgtndDesign() {
    CoursgmDesign d;
    d.caption = QStringLiteral("OBRAVEN - Cours de change");
    // Set in twips directly rather than through `add`: 10005 / 15 = 667 pixels wide and 7770 / 15
    // = 518 high.
    d.width = 10005;
    d.height = 7770;
    sheet(d);
    // The sheet frame ends at 4 + 224 = 228, and this frame starts at 232.
    add(d, Kind::Frame, kGridFrame, QString(), QString(), {6, 232, 647, 196});
    add(d, Kind::Grid, QStringLiteral("Gri1"), QString(), kGridFrame, {6, 8, 635, 182});
    buttons(d);
    return d;
}

} // namespace tavorin
