/*
 * Prints benchmark figures as rows of one fixed-width table. printHeader writes the column titles,
 * and printFigure writes one figure per call. Each row carries the value, the floor when one was
 * measured, the value-to-floor ratio, the target and the verdict.
 */
#include "FigureTable.h"

#include <cstdio>

namespace tavorin::bench {

namespace {

// Left-aligned name and target, right-aligned value, floor and ratio, and the verdict last.
constexpr const char* kRow = "%-52s %12s %12s %8s  %-42s %s\n";

std::string number(double value, const std::string& unit) {
    char text[64];
    // The fewer whole digits a value has, the more decimals it shows: 12.34 prints "12.3", 0.0456
    // prints "0.046".
    const char* format = value >= 100  ? "%.0f %s"
                         : value >= 10 ? "%.1f %s"
                         : value >= 1  ? "%.2f %s"
                                       : "%.3f %s";
    std::snprintf(text, sizeof text, format, value, unit.c_str());
    return text;
}

} // namespace

void printHeader() {
    std::printf(kRow, "figure", "value", "floor", "ratio", "target", "");
}

void printFigure(const Figure& f) {
    std::string floor = "-";
    std::string ratio = "-";
    if (f.floor) {
        floor = number(*f.floor, f.unit);
        // A ratio needs a positive floor. A value of 30 over a floor of 12 shows "2.50x".
        if (*f.floor > 0) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2fx", f.value / *f.floor);
            ratio = text;
        }
    }
    std::printf(kRow, f.name.c_str(), number(f.value, f.unit).c_str(), floor.c_str(), ratio.c_str(),
                f.target.c_str(),
                !f.pass   ? "-"
                : *f.pass ? "pass"
                          : "MISS");
    // Flushed so each row reaches a pipe as soon as it is printed.
    std::fflush(stdout);
}

} // namespace tavorin::bench
