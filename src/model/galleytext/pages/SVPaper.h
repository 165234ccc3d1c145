#pragma once

#include <string>
#include <vector>

// A paper: its name and its size in inches. A custom paper (a size that no known paper has) has
// an empty name.
struct SVPaper {
    std::string name;
    double width = 0.0;
    double height = 0.0;

    bool operator==(const SVPaper&) const = default;

    // The known papers, in table order, built on first use: "US Letter" 8.5 x 11 in, then "A4"
    // 8.26 x 11.69 in. The first row is the paper of last resort.
    static const std::vector<SVPaper>& GetTable();

    // The paper of the current printer: the first table row whose size in whole points lies within
    // 7 points of the printer's paper in both directions, else the first row; the first row too
    // when there is no default printer.
    static SVPaper GetDefault();
};
