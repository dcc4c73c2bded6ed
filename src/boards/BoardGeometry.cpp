#include "boards/BoardGeometry.h"

#include <algorithm>

namespace tavorin {

using design::font;

namespace {

constexpr int kBandHeight = 915;
constexpr int kHeaderTop = 960;
constexpr int kHeaderHeight = 840;
constexpr int kFirstRowTop = 1815;
constexpr int kRowPitch = 570;
constexpr int kTableBottom = kFirstRowTop + 15 * kRowPitch; // 10,365
constexpr int kFooterHeight = 1245;

void common(BoardDesign& d) {
    d.band = {0, 0, d.width, kBandHeight};
    d.headerTop = kHeaderTop;
    d.headerHeight = kHeaderHeight;
    d.firstRowTop = kFirstRowTop;
    d.rowPitch = kRowPitch;
    d.lineLeft = 150;
    d.lineWidth = d.width - 300;
    d.footerFont = font("Verdana", 36, true);
    d.clockFont = font("Times New Roman", 36, true);
    d.label2Font = font("Tahoma", 36, true);
    d.bannerFont = font("Calibri", 98.25, true);
}

} // namespace

BoardDesign landscapeGeometry(int width) {
    BoardDesign d;
    d.width = width;
    // 11,610 for the usual width: a 16:9 screen. A wider form keeps 16:9; the room below the table
    // then separates it from the footer.
    d.height = std::max(kTableBottom + kFooterHeight, width * 9 / 16);
    common(d);
    // Wider forms give the extra room to the name column.
    const int extra = width - 20640;
    d.code = {300, 3500, Alignment::Center};
    d.flag = {3950, 0, 945, 495};
    d.name = {5150, 7700 + extra, Alignment::Left};
    d.buy = {12950 + extra, 3300, Alignment::Right};
    d.marker = design::Box{16550 + extra, 0, 165, 225};
    d.sell = {16850 + extra, 3300, Alignment::Right};
    d.title = {480, 150, 14000, 700};
    d.titleFont = font("Georgia", 26.25, true);
    d.clock = {width - 4800, 60, 4400, 830};
    d.footer = {0, d.height - kFooterHeight, width, kFooterHeight};
    d.spot = {0, 5490, width, 4935};
    d.label1 = {600, 250, 9915, 4450};
    d.picture1 = {width - 9255 - 330, 30, 9255, 4875};
    d.label2 = {600, 400, width - 1200, 4100};
    d.banner = design::Box{(width - 6000) / 2, 2300, 6000, 1900};
    return d;
}

BoardDesign portraitGeometry() {
    BoardDesign d;
    d.width = 11655;
    d.height = 20720; // a 9:16 screen
    common(d);
    d.code = {90, 1500, Alignment::Center};
    // A gap between each flag and its name, and between the buying price and its marker.
    d.flag = {1630, 0, 945, 495};
    d.name = {2760, 5040, Alignment::Left};
    d.buy = {7800, 1500, Alignment::Right};
    d.marker = design::Box{9420, 0, 165, 225};
    d.sell = {9650, 1880, Alignment::Right};
    d.title = {240, 170, 7900, 700};
    d.titleFont = font("Georgia", 20.25, true);
    d.clock = {d.width - 3500, 60, 3300, 830};
    d.footer = {0, d.height - kFooterHeight, d.width, kFooterHeight};
    // The lower half: a picture under the spotlight panel.
    d.spot = {0, kTableBottom, d.width, d.footer.top - kTableBottom};
    d.label1 = {300, 300, d.width - 600, 3900};
    d.label1Align = Alignment::Center;
    d.picture1 = {(d.width - 9255) / 2, 4300, 9255, d.spot.height - 4500};
    d.label2 = {300, 1200, d.width - 600, d.spot.height - 2400};
    d.banner = design::Box{(d.width - 8000) / 2, 4200, 8000, 2400};
    return d;
}

} // namespace tavorin
