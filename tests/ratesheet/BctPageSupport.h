#pragma once

#include <string>
#include <vector>

namespace tavorin::test {

// One currency row of the bank's rate table: cell 3 ends with the code, cell 5 holds the rate in a
// division. The cells are spread over indented lines, as the bank's page has them.
inline std::string bctRow(const std::string& code, const std::string& rateCell) {
    return "<tr class=\"ligne\">\r\n"
           "    <td>1</td>\r\n"
           "    <td>NOM</td>\r\n"
           "    <td>1</td>\r\n"
           "    <td>\r\n        " +
           code +
           "\r\n    </td>\r\n"
           "    <td>10</td>\r\n"
           "    <td><div align=\"right\">" +
           rateCell +
           "</div></td>\r\n"
           "</tr>\r\n";
}

// A whole page: its heading row, the rows given, then a last row (a note under the table) and what
// follows the table. The heading and the last row are shaped like currency rows, so that reading
// them would show.
inline std::string bctPage(const std::vector<std::string>& rows) {
    std::string page = "<html><body><table>\r\n" + bctRow("GBP", "9,9999 ");
    for (const std::string& row : rows)
        page += row;
    return page + bctRow("CHF", "8,8888 ") + "</table>\r\n<p>Source : BCT</p></body></html>\r\n";
}

// A currency row of the page as the bank publishes it today: four cells, the name after a flag whose
// `alt` text looks like a code but is not the row's, the ISO code, the unit and the rate.
struct BctCellRow {
    std::string flag, name, code, unit, rate;
};

inline std::string bctCellRow(const BctCellRow& r) {
    return "      <tr class=\"ligne\">\r\n"
           "        <td class=\"devise\"><img src=\"/bct/siteprod/images/drapeaux/" +
           r.flag + ".png\" alt=\"" + r.flag + "\" width=\"24\" height=\"16\"/>&nbsp;" + r.name +
           "</td>\r\n"
           "        <td align=\"center\">" +
           r.code +
           "</td>\r\n"
           "        <td align=\"center\">" +
           r.unit +
           "</td>\r\n"
           "        <td align=\"right\"><b>" +
           r.rate +
           "</b></td>\r\n"
           "      </tr>\r\n";
}

inline std::string bctCellTable(const std::string& caption, const std::vector<BctCellRow>& rows) {
    std::string table =
        "    <h3>" + caption +
        "</h3>\r\n"
        "    <table class=\"tableau\" width=\"100%\">\r\n"
        "      <tr class=\"entete\">\r\n"
        "        <td>D&eacute;signation</td><td>Code ISO</td><td>Unit&eacute;</td><td>Valeur</td>\r\n"
        "      </tr>\r\n";
    for (const BctCellRow& row : rows)
        table += bctCellRow(row);
    return table + "    </table>\r\n";
}

// The archive page of today: a layout table around the day's heading, the interbank table, then the
// manual-exchange table with its three-decimal rates and the sterling marked "(*)".
inline std::string bctTodayPage(const std::string& day, const std::vector<BctCellRow>& interbank,
                                const std::vector<BctCellRow>& manual) {
    return "<!DOCTYPE html>\r\n<html lang=\"fr\">\r\n<head><meta charset=\"iso-8859-1\"/>"
           "<title>BCT - Cours de change</title></head>\r\n<body>\r\n"
           "  <table class=\"mise-en-page\"><tr><td><a href=\"/bct/siteprod/index.jsp\">Accueil</a></td>"
           "<td>Cours de change</td></tr></table>\r\n"
           "  <div class=\"bloc\">\r\n"
           "    <p class=\"titre\">Cours moyens des devises cot\xE9"
           "es en dinar tunisien</p>\r\n"
           "    <p class=\"date\">Journ\xE9"
           "e du <span>" +
           day + "</span></p>\r\n" + bctCellTable("March\xE9 interbancaire", interbank) +
           bctCellTable("Cours des billets de banque (change manuel)", manual) +
           "    <p class=\"note\">(*) Cours applicable aussi \xE0 la livre de Gibraltar.</p>\r\n"
           "  </div>\r\n</body>\r\n</html>\r\n";
}

} // namespace tavorin::test
