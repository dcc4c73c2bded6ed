#include "boards/DinarGeometry.h"

namespace tavorin {

using design::font;

BoardDesign dinarGeometry() {
    BoardDesign d;
    d.width = 15360; // a 1024-pixel screen
    d.backColor = colors::Blue;

    d.band = {0, -30, 15405, 1035};
    d.designedTitle = QStringLiteral("Cours de change du ");
    d.title = {240, 210, 12135, 765};
    d.titleFont = font("Verdana", 24, true);
    d.clock = {12240, 150, 2715, 1245};
    d.clockFont = font("Times New Roman", 36, true);
    d.clockAlign = Alignment::Center;
    d.designedClock = QStringLiteral("00:00:00");

    d.headers = {QStringLiteral("UNITE   DEVISE"), QStringLiteral("DESIGNATION"), QStringLiteral("ACHAT"),
                 QStringLiteral("VENTE")};
    d.headerFont = font("Verdana", 18, true);
    // The unit and code title spans the flags' column too.
    d.codeHeader = BoardDesign::Column{240, 3345, Alignment::Center};
    d.headerTop = 1020;
    d.headerHeight = 555;
    d.shadowDx = 45;
    d.shadowDy = 30;
    d.nameShadow = true;

    d.firstRowTop = 1620;
    d.rowPitch = 570;
    d.rowHeight = 555;
    d.code = {510, 1995, Alignment::Right};
    d.flag = {2640, 0, 945, 495};
    d.name = {3990, 5445, Alignment::Center};
    d.buy = {9495, 2145, Alignment::Center};
    d.sell = {12480, 2145, Alignment::Center};
    d.rowFonts = [](int) -> BoardDesign::RowFonts {
        return {font("Verdana", 18), font("Verdana", 18), font("Verdana", 18)};
    };
    d.marker.reset();

    // Line1(0) to Line1(13) between the rows, Line1(14) under the column titles. Their colour is the
    // runtime's default for a line, the window text's black, until the settings turn 0 to 13 white.
    d.lineTops = {2160, 2730, 3285, 3855, 4425, 4995, 5565, 6120, 6690, 7260, 7830, 8400, 8955, 9540, 1590};
    d.lineLeft = 480;
    d.lineWidth = 14880 - 480;
    d.lineColor = colors::Black;
    d.lineThickness = 2;

    d.footerFont = font("Verdana", 36, true);

    d.spotColor = 0x00C00000; // RGB 0, 0, 192
    d.label1Font = font("Verdana", 72, true, true);
    d.label1Align = Alignment::Center;
    d.label2 = {120, 720, 15165, 3345};
    d.label2Font = font("Verdana", 36, true, true);
    d.label2Color = 0x00FFFF00; // cyan

    d.banner.reset();
    d.automaticReload = false;
    return d;
}

} // namespace tavorin
