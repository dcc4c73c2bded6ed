#pragma once

#include <optional>
#include <string>

namespace tavorin::bench {

// One line of the table bench/run prints: a figure, the floor measured in the same run, the target
// and whether the figure meets it.
struct Figure {
    std::string name;
    double value = 0;
    std::optional<double> floor; // same unit as the value
    std::string unit;            // "ms", "µs", "MB", "%"
    std::string target;          // as the table shows it; "-" for a figure shown for reference
    std::optional<bool> pass;    // none for a figure without a target
};

// The table's header line; bench/run prints it once above the lines of every benchmark program.
void printHeader();
void printFigure(const Figure& figure);

} // namespace tavorin::bench
