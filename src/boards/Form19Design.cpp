/*
 * Builds the form19 window from the landscape geometry. The edition chooses English or French
 * titles and headings. The full build adds per-row fonts, side bars, stored pictures in the table
 * and footer, a banner font and the automatic reload. The compact build uses one set of Verdana
 * fonts, centres the spotlight text and drops the trend marker and the banner. buildBoardForm
 * turns the finished design into controls.
 */
#include "boards/BoardGeometry.h"
#include "boards/Form19.h"

namespace tavorin {

using design::font;

std::unique_ptr<Form> Form19::design(Edition edition) const {
    const bool full = edition == Edition::Velmora;
    // Default width 20,640; the height is max(10,365 + 1,245, 20,640 × 9 / 16) = 11,610.
    BoardDesign d = landscapeGeometry();
    d.formName = QStringLiteral("form19");
    d.designedTitle = full ? QStringLiteral("Exchange Rates : ") : QStringLiteral("Cours de change du ");
    d.headers = full ? std::array<QString, 4>{QStringLiteral("CURRENCY DENOMINATION"), QStringLiteral("DESIGNATION"),
                                              QStringLiteral("BYING"), QStringLiteral("SELLING")}
                     : std::array<QString, 4>{QStringLiteral("DEVISE"), QStringLiteral("DESIGNATION"),
                                              QStringLiteral("ACHAT"), QStringLiteral("VENTE")};
    d.headerFont = font("Verdana", 18, true);
    if (full) {
        // Rows 1 to 12 in Georgia, 13 to 15 in Verdana over the stored picture.
        d.rowFonts = [](int row) -> BoardDesign::RowFonts {
            // Row numbers here start at 1, so rows 13, 14 and 15 get Verdana.
            if (row >= 13) return {font("Verdana", 18), font("Verdana", 15.75), font("Verdana", 18)};
            return {font("Georgia", 18, true), font("Georgia", 18, true), font("Georgia", 21.75, true)};
        };
        d.label1Font = font("Cambria", 63.75, true, true);
        d.sideBars = true;
        // Top 1,815 + 12 × 570 = 8,655 and height 3 × 570 = 1,710, so the picture covers rows 13
        // to 15 and ends at the table bottom, 10,365.
        d.backPictures = {{QStringLiteral("Image2"),
                           {0, d.firstRowTop + 12 * d.rowPitch, d.width, 3 * d.rowPitch},
                           QStringLiteral("res:form19/Image2")}};
        // The footer starts at 10,365; each image sits 90 inside it at top and bottom (1,245 − 180
        // = 1,065 high). Image3 at 20,640 − 2,140 = 18,500 ends 240 from the right edge, mirroring
        // Image1.
        d.footPictures = {
            {QStringLiteral("Image1"), {240, d.footer.top + 90, 1900, d.footer.height - 180}, QStringLiteral("res:form19/Image1")},
            {QStringLiteral("Image3"), {d.width - 2140, d.footer.top + 90, 1900, d.footer.height - 180},
             QStringLiteral("res:form19/Image3"), false}};
        d.bannerFont = font("Georgia", 72, true);
        d.automaticReload = true;
    } else {
        d.rowFonts = [](int) -> BoardDesign::RowFonts {
            return {font("Verdana", 18, true), font("Verdana", 15.75, true), font("Verdana", 21.75, true)};
        };
        d.label1Font = font("Verdana", 72, true, true);
        d.label1Align = Alignment::Center;
        // Without a marker or banner box, the compact form gets no trend marker and no banner.
        d.marker.reset();
        d.banner.reset();
    }
    return buildBoardForm(d);
}

} // namespace tavorin
