#pragma once

// The four margins of a page in whole points, and the rule that keeps room for at least one line
// of text between them: the top and bottom margins together, and the header and the footer
// margin each, must leave a line's height of the page free. The page layout read from a file and
// the page layout window apply the same rule.
struct SVPageMargins {
    // The room a page keeps between its margins.
    static constexpr int kLinePoints = 12;
    // The margins a page takes when those given leave no room.
    static constexpr int kDefaultTop = 72;
    static constexpr int kDefaultBottom = 72;
    static constexpr int kDefaultHeader = 36;
    static constexpr int kDefaultFooter = 36;

    // What leaves no room for a line, first found in this order.
    enum class Fault { kNone, kTopAndBottom, kHeader, kFooter };

    int top = kDefaultTop;
    int bottom = kDefaultBottom;
    int header = kDefaultHeader;
    int footer = kDefaultFooter;

    bool operator==(const SVPageMargins&) const = default;

    // The first of the margins that leaves no line on a page of the height (points).
    Fault FindFault(double pageHeight) const;
    // What the writer is told about the fault; empty for kNone.
    static const char* DescribeFault(Fault fault);
    // A top and bottom that leave no line between them, and a header or footer margin beyond the
    // page less a line, become the defaults.
    void KeepRoomForALine(double pageHeight);
};
