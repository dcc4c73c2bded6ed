/*
 * Turns a BoardDesign into a Form by adding controls in a fixed order: background pictures, the
 * optional side bars, the table, the footer and its pictures, the banner, the status mark, the
 * rate-age label, the title band with its clock, the hidden spotlight frame and the timers. Later
 * controls lie above earlier ones, so the order of the calls in buildBoardForm and addTable is
 * part of the design. Every control the engine looks up by name and index is created here, even
 * those the design keeps hidden.
 */
#include "boards/BoardDesign.h"

#include <algorithm>

namespace tavorin {

using namespace design;

namespace {

// Control names of the four table columns; index i matches BoardDesign::headers[i] and the columns
// arrays in addTable.
const char* const kColumnNames[] = {"DEV", "DESC", "ACHAT", "VENTE"};

// Each stored picture becomes a control with index -1 even when its picture is empty, so the
// control exists for a picture loaded at run time; its visibility is taken as stored.
void addPictures(Form& f, const std::vector<BoardDesign::StoredPicture>& pictures) {
    for (const auto& p : pictures) {
        Control& c = picture(f, p.name, -1, p.box);
        if (!p.picture.isEmpty()) c.setPicture(p.picture, true);
        c.setVisible(p.visible);
    }
}

// Draws the Line1 separators, the four headers with their black shadows at index 16, rows 1 to 15
// of DEV, DESC, ACHAT and VENTE with an IMG flag and optional Shape1 marker each, and hidden
// index-0 copies of IMG and Shape1 at header height.
void addTable(Form& f, const BoardDesign& d) {
    const BoardDesign::Column columns[] = {d.code, d.name, d.buy, d.sell};
    // Without lineTops there are `lines` separators spaced by rowPitch from firstRowTop
    // (firstRowTop 2000, rowPitch 570: Line1(2) at 3140); with lineTops there is one per entry and
    // its count replaces `lines`.
    const int lines = d.lineTops.empty() ? d.lines : int(d.lineTops.size());
    for (int i = 0; i < lines; ++i) {
        const int top = d.lineTops.empty() ? d.firstRowTop + i * d.rowPitch : d.lineTops[i];
        hline(f, QStringLiteral("Line1"), i, d.lineLeft, top, d.lineWidth, d.lineColor)
            .setBorderWidth(d.lineThickness);
    }
    // Shadows first, so that the headers lie above them.
    const BoardDesign::Column headerColumns[] = {d.codeHeader.value_or(d.code), d.name, d.buy, d.sell};
    // Pass 0 adds the shadows (index 16), black and offset by shadowDx and shadowDy; pass 1 adds
    // the yellow headers (index 0) at the designed place. The code header uses codeHeader where
    // the design gives one.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 4; ++i) {
            const auto& c = headerColumns[i];
            const bool shadow = pass == 0;
            Control& header = label(f, QLatin1String(kColumnNames[i]), shadow ? 16 : 0,
                                    {c.left + (shadow ? d.shadowDx : 0),
                                     d.headerTop + (shadow ? d.shadowDy : 0), c.width, d.headerHeight},
                                    d.headerFont, shadow ? colors::Black : colors::Yellow, c.align);
            header.setCaption(d.headers[i]);
            // The name's shadow is still created when nameShadow is off, only hidden, so DESC(16)
            // can always be found.
            if (shadow && i == 1 && !d.nameShadow) header.setVisible(false);
        }
    for (int row = 1; row <= 15; ++row) {
        const int top = d.firstRowTop + (row - 1) * d.rowPitch;
        const BoardDesign::RowFonts fonts = d.rowFonts(row);
        const FontSpec* fontOf[] = {&fonts.code, &fonts.name, &fonts.price, &fonts.price};
        for (int i = 0; i < 4; ++i) {
            const auto& c = columns[i];
            const FontSpec& font = *fontOf[i];
            // With no fixed rowHeight the inset is half the row's spare height, at least 10: pitch
            // 570 and an 18-point font (18 × 20 × 1.2 = 432 twips) give (570 − 432) / 2 = 69; a
            // 24-point font (576) gives −3, so 10.
            const Box box = [&]() -> Box {
                // A fixed rowHeight puts every label at the row's top with that height, whatever
                // its font.
                if (d.rowHeight > 0) return {c.left, top, c.width, d.rowHeight};
                // Text sits a little lower when it is smaller than the row.
                const int inset = std::max(10, (d.rowPitch - int(font.size * 20 * 1.2)) / 2);
                // The height shrinks by the inset, so the label's bottom stays on the next row's
                // top.
                return {c.left, top + inset, c.width, d.rowPitch - inset};
            }();
            label(f, QLatin1String(kColumnNames[i]), row, box, font, colors::White, c.align);
            // One flag per row, added with the code column and centred in the row: a flag 400 high
            // in a 570 pitch sits 85 below the row's top.
            if (i == 0)
                picture(f, QStringLiteral("IMG"), row,
                        {d.flag.left, top + (d.rowPitch - d.flag.height) / 2, d.flag.width, d.flag.height});
        }
        // Markers exist for all 15 rows; only rows up to markedRows start visible.
        if (d.marker)
            shape(f, QStringLiteral("Shape1"), row,
                  {d.marker->left, top + (d.rowPitch - d.marker->height) / 2, d.marker->width,
                   d.marker->height},
                  colors::White, colors::Black)
                .setVisible(row <= d.markedRows);
    }
    // Hidden row-0 copies of the flag and marker sit at header height.
    picture(f, QStringLiteral("IMG"), 0, {d.flag.left, d.headerTop, d.flag.width, d.flag.height})
        .setVisible(false);
    if (d.marker)
        shape(f, QStringLiteral("Shape1"), 0,
              {d.marker->left, d.headerTop, d.marker->width, d.marker->height}, colors::White, colors::Black)
            .setVisible(false);
}

} // namespace

// Returns a new form the caller owns, built from the design alone.
std::unique_ptr<Form> buildBoardForm(const BoardDesign& d) {
    auto form = std::make_unique<Form>(d.formName, d.width, d.height);
    Form& f = *form;
    f.setBackColor(d.backColor);
    f.setWindowStyle(d.window);

    addPictures(f, d.backPictures);
    // The side bars fill 120 twips at each edge from the band's bottom to the footer's top: band
    // top 0, height 1500 and footer top 10500 make them 9000 high.
    if (d.sideBars) {
        const int top = d.band.top + d.band.height;
        shape(f, QStringLiteral("Shape2"), -1, {0, top, 120, d.footer.top - top}, colors::White,
              colors::White);
        shape(f, QStringLiteral("Shape3"), -1, {d.width - 120, top, 120, d.footer.top - top}, colors::White,
              colors::White);
    }
    addTable(f, d);

    Control& rs =
        label(f, QStringLiteral("rs"), -1, d.footer, d.footerFont, colors::White, Alignment::Center);
    // The footer label is opaque, painted in the band's colour.
    rs.setTransparent(false);
    rs.setBackColor(d.bandColor);
    addPictures(f, d.footPictures);
    if (d.banner)
        label(f, QStringLiteral("lmaj"), -1, *d.banner, d.bannerFont, colors::Red, Alignment::Center)
            .setCaption(QStringLiteral("MAJ"))
            .setVisible(false);
    // The status mark is a 210-twip square, 330 in from the right and bottom edges.
    statusMark(f, {d.width - 330, d.height - 330, 210, 210});
    // The time of the oldest price, small at the foot of the footer, beside the picture in its left
    // corner (never over it); shown only when the site asks for it.
    int ageLeft = 120;
    // Starts 120 in; each foot picture whose left lies in the left quarter pushes the label 60
    // past its right edge. Width 20640 and a picture at left 200, width 3000 put RateAge at 3260.
    for (const BoardDesign::StoredPicture& picture : d.footPictures)
        if (picture.box.left < d.width / 4)
            ageLeft = std::max(ageLeft, picture.box.left + picture.box.width + 60);
    label(f, QStringLiteral("RateAge"), -1, {ageLeft, d.footer.top + d.footer.height - 300, 4200, 270},
          font("Arial", 9), colors::White)
        .setVisible(false);

    // Title and clock are children of the band; with a side panel the clock moves into a white
    // Frame3 and is drawn in black.
    Control& band = frame(f, QStringLiteral("Frame1"), d.band, d.bandColor);
    label(f, QStringLiteral("ld"), -1, d.title, d.titleFont, colors::White, d.titleAlign, &band)
        .setCaption(d.designedTitle);
    Control* clockHolder = &band;
    Color clockColor = colors::White;
    if (d.sidePanel) {
        clockHolder = &frame(f, QStringLiteral("Frame3"), *d.sidePanel, colors::White);
        clockColor = colors::Black;
    }
    label(f, QStringLiteral("ltime1"), -1, d.clock, d.clockFont, clockColor, d.clockAlign, clockHolder)
        .setCaption(d.designedClock);

    // The spotlight frame and its texts start hidden.
    Control& spot = frame(f, QStringLiteral("Frame2"), d.spot, d.spotColor);
    spot.setVisible(false);
    label(f, QStringLiteral("Label1"), -1, d.label1, d.label1Font, colors::Yellow, d.label1Align, &spot)
        .setFitsHeight(d.spotFitsHeight);
    if (d.spotlightPicture) picture(f, QStringLiteral("Picture1"), -1, d.picture1, &spot).setVisible(false);
    label(f, QStringLiteral("Label2"), -1, d.label2, d.label2Font, d.label2Color, Alignment::Center, &spot)
        .setFitsHeight(d.spotFitsHeight)
        .setVisible(false);

    // The third argument is whether a timer starts enabled: Timer1, Timer3 and Timer6 run from the
    // start, Timer2 and Timer4 start stopped, Timer5 runs only with automaticReload, and Timer7
    // exists only then.
    f.addTimer(QStringLiteral("Timer1"), 5000, true);
    f.addTimer(QStringLiteral("Timer2"), 1000, false);
    f.addTimer(QStringLiteral("Timer3"), 1500, true);
    f.addTimer(QStringLiteral("Timer4"), 500, false);
    f.addTimer(QStringLiteral("Timer5"), 60000, d.automaticReload);
    f.addTimer(QStringLiteral("Timer6"), 1000, true);
    if (d.automaticReload) f.addTimer(QStringLiteral("Timer7"), 1000, false);
    return form;
}

} // namespace tavorin
