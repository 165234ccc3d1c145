#pragma once

#include "model/exchange/pdfimport/PdfFixture.h"

#include <string>
#include <vector>

namespace pdftest {

// Lines of a printed screenplay page, by element, at their columns (10 characters an inch from
// the 1.5-inch margin) and rows.
struct ScreenplayPage {
    Page runs;
    int row = 0;
    ScreenplayPage& Heading(const std::string& text) { return Add(0, text, 2); }
    ScreenplayPage& Action(const std::string& text) { return Add(0, text, 2); }
    ScreenplayPage& Cue(const std::string& text) { return Add(22, text, 1); }
    ScreenplayPage& Paren(const std::string& text) { return Add(15, text, 1); }
    ScreenplayPage& Speech(const std::string& text, int spacing = 1) { return Add(10, text, spacing); }
    ScreenplayPage& Add(int column, const std::string& text, int spacing) {
        runs.push_back({Column(column), Line(row), text});
        row += spacing;
        return *this;
    }
    // A run anywhere: the page number, a header or footer word, a revision mark.
    ScreenplayPage& At(double x, double y, const std::string& text) {
        runs.push_back({x, y, text});
        return *this;
    }
};

} // namespace pdftest
