/*
 * Builds the coursgm window's layout as data: a list of named controls, each with a kind, caption,
 * owning frame, position and visibility. The compact and full builds each get their own layout.
 * Builder turns pixel boxes into twips and adds, for each field, a caption label named after it.
 * CoursgmDesign then answers lookups by name: the first control found, whether it and every frame
 * holding it are visible, and a field's caption cleaned of a trailing colon.
 */
#include "ratesheet/CoursgmDesign.h"

#include <stdexcept>

namespace tavorin {

namespace {

using Kind = CoursgmControlKind;

// The designer laid the window out in pixels at 96 dpi: 15 twips each.
constexpr int kTwipsPerPixel = 15;

// Pixel units as the layouts are written; Builder::add multiplies each side by 15, so a 120-pixel
// width is stored as 1800.
struct Box {
    int left, top, width, height; // pixels
};

const QString kSheet = QStringLiteral("Frame1");
const QString kGridFrame = QStringLiteral("Frame2");
const QString kButtons = QStringLiteral("Frame3");

// Appends to one CoursgmDesign. The reference each method returns points into the controls vector
// and holds only until the next add, since push_back may reallocate. Callers therefore set
// `visible` or `enabled` on it at once.
class Builder {
public:
    explicit Builder(CoursgmDesign& design) : design_(design) {}

    CoursgmControl& add(Kind kind, const QString& name, const QString& caption, const QString& frame,
                        Box box) {
        CoursgmControl c{name,
                         kind,
                         caption,
                         frame,
                         box.left * kTwipsPerPixel,
                         box.top * kTwipsPerPixel,
                         box.width * kTwipsPerPixel,
                         box.height * kTwipsPerPixel};
        design_.controls.push_back(std::move(c));
        return design_.controls.back();
    }
    // A field with its caption above it; both share the field's visibility.
    CoursgmControl& field(Kind kind, const QString& name, const QString& caption, Box box,
                          bool visible = true) {
        // The caption label sits 16 pixels above the field, is 16 pixels wider and 14 high. It is
        // named by captionLabelOf, which is how fieldCaption finds it later.
        add(Kind::Label, captionLabelOf(name), caption, kSheet, {box.left, box.top - 16, box.width + 16, 14})
            .visible = visible;
        CoursgmControl& c = add(kind, name, QString(), kSheet, box);
        c.visible = visible;
        return c;
    }
    CoursgmControl& button(const QString& name, const QString& caption, const QString& frame, Box box,
                           bool visible = true) {
        CoursgmControl& c = add(Kind::Button, name, caption, frame, box);
        c.visible = visible;
        return c;
    }

private:
    CoursgmDesign& design_;
};

// Every field of the sheet in three columns beside the currency and its picture: the central bank's
// rates, the margins, the client prices, each with what derives from it below.
void compactSheet(Builder& b) {
    // The currency box and its picture form the left column; the three value columns start to
    // their right.
    b.field(Kind::ComboBox, QStringLiteral("Combo1"), QStringLiteral("Devise"), {10, 28, 120, 22});
    b.field(Kind::Picture, QStringLiteral("Image1"), QStringLiteral("Image de devise"), {10, 74, 120, 80});
    const int columns[] = {146, 314, 482};
    const int rows[] = {28, 72, 116, 160};
    // Column 1, row 2 gives Box{314, 116, 150, 21}: every value field has the same size, and
    // columns are 168 pixels apart.
    const auto at = [&](int column, int row) { return Box{columns[column], rows[row], 150, 21}; };
    b.field(Kind::TextBox, QStringLiteral("tabank"), QStringLiteral("Achat BAM"), at(0, 0));
    b.field(Kind::TextBox, QStringLiteral("tvbank"), QStringLiteral("Vente BAM"), at(0, 1));
    b.field(Kind::Value, QStringLiteral("ccentre"), QStringLiteral("Cours Central"), at(0, 2));
    b.field(Kind::TextBox, QStringLiteral("TPR"), QStringLiteral("Prix de revient :"), at(0, 3));
    b.field(Kind::TextBox, QStringLiteral("tach"), QStringLiteral("Taux à l'achat (%)"), at(1, 0));
    b.field(Kind::TextBox, QStringLiteral("tvent"), QStringLiteral("Taux à la vente (%)"), at(1, 1));
    b.field(Kind::TextBox, QStringLiteral("tauxbq"), QStringLiteral("Taux de cession:"), at(1, 2));
    // The reserve field is laid out like the others but cannot be edited.
    b.field(Kind::TextBox, QStringLiteral("tres"), QStringLiteral("Réserve :"), at(1, 3)).enabled = false;
    b.field(Kind::TextBox, QStringLiteral("tac"), QStringLiteral("Achat Client"), at(2, 0));
    b.field(Kind::TextBox, QStringLiteral("tvc"), QStringLiteral("Vente Client"), at(2, 1));
    b.field(Kind::TextBox, QStringLiteral("PRIXC"), QStringLiteral("Prix de Cession :"), at(2, 2));
    b.field(Kind::TextBox, QStringLiteral("coupu"), QStringLiteral("Dernière coupure des Billets :"),
            at(2, 3));
    b.button(QStringLiteral("Command1"), QStringLiteral("&Appliquer les taux"), kSheet, {10, 190, 120, 26});
    b.button(QStringLiteral("Command7"), QStringLiteral("&Modifier le cours"), kSheet, {146, 190, 486, 26});
}

CoursgmDesign compactDesign() {
    CoursgmDesign d;
    d.caption = QStringLiteral("OBRAVEN - Cours de change");
    // The window size is set as it stands, not multiplied by kTwipsPerPixel like the boxes.
    d.width = 10035;
    d.height = 7770;
    Builder b(d);
    b.add(Kind::Frame, kSheet, QString(), QString(), {6, 4, 649, 224});
    compactSheet(b);
    // A hidden label named "chem"; the compact save list stores it as text into "signe".
    b.add(Kind::Label, QStringLiteral("chem"), QString(), kSheet, {146, 216, 300, 14}).visible = false;
    b.add(Kind::Frame, kGridFrame, QString(), QString(), {6, 232, 649, 196});
    b.add(Kind::Grid, QStringLiteral("Gri1"), QString(), kGridFrame, {6, 8, 637, 182});
    b.add(Kind::Frame, kButtons, QString(), QString(), {6, 432, 649, 46});
    b.button(QStringLiteral("Command12"), QStringLiteral("&Charger le cours BAM"), kButtons,
             {8, 10, 150, 28});
    b.button(QStringLiteral("Command5"), QStringLiteral("Importer &fichier BAM"), kButtons,
             {164, 10, 130, 28});
    // Command10 and Command3 share the same box; Command10 is hidden, so only "&Imprimer" is seen
    // there.
    b.button(QStringLiteral("Command10"), QStringLiteral("&Envoyer au tableau"), kButtons, {300, 10, 100, 28},
             false);
    b.button(QStringLiteral("Command3"), QStringLiteral("&Imprimer"), kButtons, {300, 10, 100, 28});
    b.button(QStringLiteral("Command13"), QStringLiteral("Copier &tableau"), kButtons, {406, 10, 110, 28});
    b.button(QStringLiteral("Command2"), QStringLiteral("&OK"), kButtons, {522, 10, 119, 28});
    return d;
}

// The client prices beside the currency and its picture, the margins beside them in mode "M"; the
// other fields exist but stay hidden, since the full build stores only the client prices.
CoursgmDesign fullDesign(bool marketMode) {
    CoursgmDesign d;
    d.caption = QStringLiteral("Velmora- Cours de change");
    // Set as it stands, like the compact window's size.
    d.width = 10350;
    d.height = 4800;
    Builder b(d);
    b.add(Kind::Frame, kSheet, QString(), QString(), {6, 4, 670, 276});
    b.field(Kind::ComboBox, QStringLiteral("Combo1"), QStringLiteral("Devise"), {12, 28, 150, 22});
    b.field(Kind::Picture, QStringLiteral("Image1"), QStringLiteral("Image de devise"), {12, 76, 150, 100});
    b.field(Kind::TextBox, QStringLiteral("tac"), QStringLiteral("Achat Client"), {186, 28, 200, 22});
    b.field(Kind::TextBox, QStringLiteral("tvc"), QStringLiteral("Vente Client"), {186, 76, 200, 22});
    // The margin fields and their captions are visible only in market mode.
    b.field(Kind::TextBox, QStringLiteral("tach"), QStringLiteral("Marge a l'achat en Centimes :"),
            {410, 28, 200, 22}, marketMode);
    b.field(Kind::TextBox, QStringLiteral("tvent"), QStringLiteral("Marge à la vente en Centimes :"),
            {410, 76, 200, 22}, marketMode);
    const struct {
        const char* name;
        Kind kind;
        const char* caption;
    } hidden[] = {{"tabank", Kind::TextBox, "Achat BAM"},
                  {"tvbank", Kind::TextBox, "Vente BAM"},
                  {"ccentre", Kind::Value, "Cours Central"},
                  {"tauxbq", Kind::TextBox, "Taux de cession:"},
                  {"PRIXC", Kind::TextBox, "Prix de Cession :"},
                  {"TPR", Kind::TextBox, "Prix de revient :"},
                  {"tres", Kind::TextBox, "Réserve :"},
                  {"coupu", Kind::TextBox, "Dernière coupure des Billets :"}};
    // The eight hidden fields are stacked 4 pixels apart, with tops from 130 to 158, so they
    // overlap. Being invisible, they only need to exist for the columns that read and store them.
    int top = 130;
    for (const auto& h : hidden) {
        b.field(h.kind, QString::fromLatin1(h.name), QString::fromUtf8(h.caption), {410, top, 200, 22},
                false);
        top += 4;
    }
    b.button(QStringLiteral("Command1"), QStringLiteral("&Appliquer les taux"), kSheet, {186, 130, 120, 26},
             false);
    b.button(QStringLiteral("Command7"), QStringLiteral("&Modifier le cours"), kSheet, {12, 200, 470, 36});
    b.button(QStringLiteral("Command2"), QStringLiteral("&OK"), kSheet, {494, 200, 164, 36});
    b.add(Kind::Label, QStringLiteral("chem"), QString(), kSheet, {186, 240, 300, 14}).visible = false;
    // The grid frame is hidden, so shown() reports the grid inside it as not shown even though the
    // grid itself is visible.
    b.add(Kind::Frame, kGridFrame, QString(), QString(), {6, 350, 670, 196}).visible = false;
    b.add(Kind::Grid, QStringLiteral("Gri1"), QString(), kGridFrame, {6, 8, 658, 182});
    // Below the lower edge of the window: not seen, but its buttons keep their tab stops and access keys,
    // each its own letter (Alt+C loads the day's rates, Alt+R the reference rates).
    b.add(Kind::Frame, kButtons, QString(), QString(), {6, 296, 670, 46});
    b.button(QStringLiteral("Command12"), QStringLiteral("&Charger le cours BAM"), kButtons,
             {8, 10, 150, 28});
    b.button(QStringLiteral("Command14"), QStringLiteral("Charger le cours BAM &REF"), kButtons,
             {164, 10, 170, 28});
    // Here the arrangement is swapped: Command5 is hidden and Command10 takes the same place.
    b.button(QStringLiteral("Command5"), QStringLiteral("Importer &fichier BAM"), kButtons, {340, 10, 110, 28},
             false);
    b.button(QStringLiteral("Command10"), QStringLiteral("&Envoyer au tableau"), kButtons, {340, 10, 110, 28});
    b.button(QStringLiteral("Command3"), QStringLiteral("&Imprimer"), kButtons, {456, 10, 80, 28});
    b.button(QStringLiteral("Command13"), QStringLiteral("Copier &tableau"), kButtons, {542, 10, 110, 28});
    return d;
}

} // namespace

// "tres" gives "tresCaption", the name Builder::field gives the label above that field.
QString captionLabelOf(QStringView field) {
    return field.toString() + QStringLiteral("Caption");
}

// A linear scan that returns the first control of that name, or null when none has it.
const CoursgmControl* CoursgmDesign::find(QStringView name) const {
    for (const CoursgmControl& c : controls)
        if (c.name == name) return &c;
    return nullptr;
}

// Unlike find, a missing name throws std::out_of_range naming the control.
const CoursgmControl& CoursgmDesign::control(QStringView name) const {
    if (const CoursgmControl* c = find(name)) return *c;
    throw std::out_of_range("coursgm has no control " + name.toString().toStdString());
}

// A control counts as shown only when it and each frame above it are visible. Frames have an empty
// frame and end the climb; a frame name that is no control throws through control().
bool CoursgmDesign::shown(QStringView name) const {
    const CoursgmControl& c = control(name);
    if (!c.visible) return false;
    return c.frame.isEmpty() || shown(c.frame);
}

// "Réserve :" loses its colon and then the space, giving "Réserve". With no label or an empty
// caption, the field's own name is returned.
QString CoursgmDesign::fieldCaption(QStringView field) const {
    const CoursgmControl* label = find(captionLabelOf(field));
    if (!label || label->caption.isEmpty()) return field.toString();
    QString text = label->caption;
    if (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text.trimmed();
}

// The compact layout is for Quenlo only. Any other edition gets the full one, in market mode just
// when the database mode is exactly "M".
CoursgmDesign coursgmDesign(Edition edition, const QString& databaseMode) {
    if (edition == Edition::Quenlo) return compactDesign();
    return fullDesign(databaseMode == QLatin1String("M"));
}

} // namespace tavorin
