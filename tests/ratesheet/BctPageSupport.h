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

} // namespace tavorin::test
