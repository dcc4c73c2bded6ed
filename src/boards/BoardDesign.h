#pragma once

#include "boards/DesignKit.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavorin {

// A board's design as data: where the table, the bands and the spotlight lie, their fonts and
// texts, and which of the optional controls the form has. buildBoardForm() turns it into a form with
// the controls every board shares (DEV, IMG, DESC, ACHAT, VENTE with headers and shadows, Line1,
// Frame1 with ld and ltime1, Frame2 with Label1, Picture1 and Label2, rs, StatusMark, the timers) and
// the optional ones the design asks for (Shape1 to Shape3, Frame3, stored pictures, lmaj).
struct BoardDesign {
    struct Column {
        int left, width;
        Alignment align;
    };
    struct RowFonts {
        FontSpec code, name, price;
    };
    struct StoredPicture {
        QString name; // Image1, Image2, Image3
        design::Box box;
        QString picture; // "res:..." or empty (loaded at run time)
        bool visible = true;
    };

    QString formName;
    int width = 20640, height = 11610;
    WindowStyle window = WindowStyle::Borderless;
    Color backColor = colors::Blue;

    // Header band (Frame1) with the title ld and the clock ltime1.
    design::Box band;
    Color bandColor = 0x00800000;
    QString designedTitle;
    design::Box title;
    FontSpec titleFont;
    Alignment titleAlign = Alignment::Left;
    design::Box clock;
    FontSpec clockFont;
    Alignment clockAlign = Alignment::Right;
    QString designedClock; // what ltime1 shows until its first tick
    // A white side panel (Frame3) above the table; when there is one, the clock stands in it.
    std::optional<design::Box> sidePanel;

    // The table.
    std::array<QString, 4> headers; // DEV, DESC, ACHAT, VENTE
    FontSpec headerFont;
    int headerTop = 0, headerHeight = 0;
    // The black header copies (index 16) lie this far right of and below the headers; the name's
    // copy is hidden unless `nameShadow`.
    int shadowDx = 40, shadowDy = 40;
    bool nameShadow = false;
    int firstRowTop = 0, rowPitch = 570;
    int rowHeight = 0; // 0: each label sits lower in its row the smaller its font; else top and height
    int lines = 15;    // Line1(0..lines-1), under the headers and between the rows
    std::vector<int> lineTops; // when given, the top of each Line1(i) instead (and their number)
    int lineLeft = 0, lineWidth = 0;
    Color lineColor = colors::White;
    int lineThickness = 1; // pixels
    Column code, name, buy, sell;
    std::optional<Column> codeHeader; // the code's header where it spans more than its column
    design::Box flag;                 // left, width and height; the top follows the row
    std::function<RowFonts(int row)> rowFonts;
    std::optional<design::Box> marker; // Shape1: left, width, height
    int markedRows = 15;               // rows after these keep their marker hidden
    bool sideBars = false;             // Shape2 and Shape3

    // Pictures beneath the table and pictures above the footer.
    std::vector<StoredPicture> backPictures;
    std::vector<StoredPicture> footPictures;

    // Footer with the office name.
    design::Box footer;
    FontSpec footerFont;

    // The spotlight.
    design::Box spot;
    Color spotColor = 0x00C00000;
    design::Box label1;
    FontSpec label1Font;
    Alignment label1Align = Alignment::Left;
    bool spotlightPicture = true; // Picture1, the large flag
    design::Box picture1;
    design::Box label2;
    FontSpec label2Font;
    Color label2Color = colors::White;
    bool spotFitsHeight = false; // a band lower than its texts

    // The update banner and the timers.
    std::optional<design::Box> banner; // lmaj
    FontSpec bannerFont;
    bool automaticReload = false; // Timer5 enabled and Timer7 present
};

std::unique_ptr<Form> buildBoardForm(const BoardDesign& d);

} // namespace tavorin
