#include "boards/Form19.h"

#include "boards/DesignKit.h"

namespace tavorin {

using namespace design;

namespace {

// Design size and the table's grid, in twips.
constexpr int kWidth = 20640;
constexpr int kHeight = 11610;
constexpr int kBandHeight = 915;     // Frame1
constexpr int kFirstRowTop = 1815;   // under the two-line headers
constexpr int kRowPitch = 570;
constexpr int kFooterTop = kFirstRowTop + 15 * kRowPitch; // rs: 10,365 to the bottom

struct Column {
    const char* name;
    int left, width;
    Alignment align;
};
constexpr Column kCode{"DEV", 300, 3500, Alignment::Center};
constexpr Column kName{"DESC", 5150, 7700, Alignment::Left};
constexpr Column kBuy{"ACHAT", 12950, 3300, Alignment::Right};
constexpr Column kSell{"VENTE", 16850, 3300, Alignment::Right};
constexpr Box kFlag{3950, 0, 945, 495};     // top set per row
constexpr Box kMarker{16550, 0, 165, 225};  // just left of the selling price

int rowTop(int row) { return kFirstRowTop + (row - 1) * kRowPitch; }

void headers(Form& f, Edition edition) {
    const bool full = edition == Edition::Velmora;
    const QString titles[] = {full ? QStringLiteral("CURRENCY DENOMINATION") : QStringLiteral("DEVISE"),
                              QStringLiteral("DESIGNATION"), full ? QStringLiteral("BYING") : QStringLiteral("ACHAT"),
                              full ? QStringLiteral("SELLING") : QStringLiteral("VENTE")};
    const Column columns[] = {kCode, kName, kBuy, kSell};
    const FontSpec headerFont = font("Verdana", 18, true);
    // Shadows first so that the headers lie above them.
    for (int i = 0; i < 4; ++i) {
        const Column& c = columns[i];
        Control& shadow = label(f, QLatin1String(c.name), 16, {c.left + 40, 1000 + 40, c.width, 780}, headerFont,
                                colors::Black, c.align);
        shadow.setCaption(titles[i]);
        if (i == 1) shadow.setVisible(false);
    }
    for (int i = 0; i < 4; ++i) {
        const Column& c = columns[i];
        label(f, QLatin1String(c.name), 0, {c.left, 1000, c.width, 780}, headerFont, colors::Yellow, c.align)
            .setCaption(titles[i]);
    }
}

void rows(Form& f, Edition edition) {
    const bool full = edition == Edition::Velmora;
    for (int row = 1; row <= 15; ++row) {
        const int top = rowTop(row);
        const bool lower = row >= 13;
        const char* family = full && !lower ? "Georgia" : "Verdana";
        const FontSpec codeFont = font(family, 18, full ? !lower : true);
        const FontSpec nameFont = font(family, full && !lower ? 18 : 15.75, full ? !lower : true);
        const FontSpec priceFont = full ? (lower ? font("Verdana", 18) : font("Georgia", 21.75, true))
                                        : font("Verdana", 21.75, true);
        const int textTop = top + 40;
        label(f, QLatin1String(kCode.name), row, {kCode.left, textTop, kCode.width, 520}, codeFont, colors::White,
              kCode.align);
        picture(f, QStringLiteral("IMG"), row, {kFlag.left, top + 37, kFlag.width, kFlag.height});
        label(f, QLatin1String(kName.name), row, {kName.left, textTop + (nameFont.size < 18 ? 40 : 0), kName.width, 520},
              nameFont, colors::White, kName.align);
        label(f, QLatin1String(kBuy.name), row, {kBuy.left, top + 10, kBuy.width, 550}, priceFont, colors::White,
              kBuy.align);
        label(f, QLatin1String(kSell.name), row, {kSell.left, top + 10, kSell.width, 550}, priceFont, colors::White,
              kSell.align);
        if (full)
            shape(f, QStringLiteral("Shape1"), row, {kMarker.left, top + 170, kMarker.width, kMarker.height},
                  colors::White, colors::Black);
    }
    picture(f, QStringLiteral("IMG"), 0, {kFlag.left, 1150, kFlag.width, kFlag.height}).setVisible(false);
    if (full)
        shape(f, QStringLiteral("Shape1"), 0, {kMarker.left, 1300, kMarker.width, kMarker.height}, colors::White,
              colors::Black)
            .setVisible(false);
}

} // namespace

std::unique_ptr<Form> Form19::design(Edition edition) const {
    const bool full = edition == Edition::Velmora;
    auto form = std::make_unique<Form>(QStringLiteral("form19"), kWidth, kHeight);
    Form& f = *form;
    f.setBackColor(colors::Blue);

    // Beneath everything: the stored picture across rows 13 to 15, and the side bars.
    if (full) {
        picture(f, QStringLiteral("Image2"), -1, {0, rowTop(13), kWidth, 3 * kRowPitch})
            .setPicture(QStringLiteral("res:form19/Image2"), true);
        shape(f, QStringLiteral("Shape2"), -1, {0, kBandHeight, 120, kFooterTop - kBandHeight}, colors::White,
              colors::White);
        shape(f, QStringLiteral("Shape3"), -1, {kWidth - 120, kBandHeight, 120, kFooterTop - kBandHeight},
              colors::White, colors::White);
    }
    for (int i = 0; i < 15; ++i) hline(f, QStringLiteral("Line1"), i, 150, rowTop(i + 1), kWidth - 300, colors::White);
    headers(f, edition);
    rows(f, edition);

    Control& rs = label(f, QStringLiteral("rs"), -1, {0, kFooterTop, kWidth, kHeight - kFooterTop},
                        font("Verdana", 36, true), colors::White, Alignment::Center);
    rs.setTransparent(false);
    rs.setBackColor(0x00800000);
    if (full) {
        picture(f, QStringLiteral("Image1"), -1, {240, kFooterTop + 90, 1900, kHeight - kFooterTop - 180})
            .setPicture(QStringLiteral("res:form19/Image1"), true);
        picture(f, QStringLiteral("Image3"), -1, {kWidth - 2140, kFooterTop + 90, 1900, kHeight - kFooterTop - 180})
            .setPicture(QStringLiteral("res:form19/Image3"), true)
            .setVisible(false);
        label(f, QStringLiteral("lmaj"), -1, {7320, 2300, 6000, 1900}, font("Georgia", 72, true), colors::Red,
              Alignment::Center)
            .setCaption(QStringLiteral("MAJ"))
            .setVisible(false);
    }
    statusMark(f, {kWidth - 330, kHeight - 330, 210, 210});

    Control& band = frame(f, QStringLiteral("Frame1"), {0, 0, kWidth, kBandHeight}, 0x00800000);
    label(f, QStringLiteral("ld"), -1, {480, 150, 14000, 700}, font("Georgia", 26.25, true), colors::White,
          Alignment::Left, &band)
        .setCaption(full ? QStringLiteral("Exchange Rates : ") : QStringLiteral("Cours de change du "));
    label(f, QStringLiteral("ltime1"), -1, {kWidth - 4800, 60, 4400, 830}, font("Times New Roman", 36, true),
          colors::White, Alignment::Right, &band);

    Control& spot = frame(f, QStringLiteral("Frame2"), {0, 5490, kWidth, 4935}, 0x00C00000);
    spot.setVisible(false);
    const FontSpec spotFont = full ? font("Cambria", 63.75, true, true) : font("Verdana", 72, true, true);
    label(f, QStringLiteral("Label1"), -1, {600, 250, 9915, 4450}, spotFont, colors::Yellow,
          full ? Alignment::Left : Alignment::Center, &spot);
    picture(f, QStringLiteral("Picture1"), -1, {kWidth - 9255 - 330, 30, 9255, 4875}, &spot).setVisible(false);
    label(f, QStringLiteral("Label2"), -1, {600, 400, kWidth - 1200, 4100}, font("Tahoma", 36, true), colors::White,
          Alignment::Center, &spot)
        .setVisible(false);

    f.addTimer(QStringLiteral("Timer1"), 5000, true);
    f.addTimer(QStringLiteral("Timer2"), 1000, false);
    f.addTimer(QStringLiteral("Timer3"), 1500, true);
    f.addTimer(QStringLiteral("Timer4"), 500, false);
    f.addTimer(QStringLiteral("Timer5"), 60000, full);
    f.addTimer(QStringLiteral("Timer6"), 1000, true);
    if (full) f.addTimer(QStringLiteral("Timer7"), 1000, false);
    return form;
}

} // namespace tavorin
