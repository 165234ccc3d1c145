#pragma once

#include <vector>

// The alignment of a flow of items in rows, without Qt: the rows come as a standard flow placed
// them (which items share a line, the line tops, the item sizes); each row is then moved to one
// side, or to the middle, and its items spaced evenly. Rows are never wrapped again.
namespace sv::flow {

struct SCItemFrame {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const SCItemFrame&) const = default;
};

struct SCSectionInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
};

enum class SCRowAlignment { Left, Centre, Right };

// A run of consecutive items with the same top.
class CollectionViewRow {
public:
    explicit CollectionViewRow(double spacing) : mSpacing(spacing) {}

    void AddAttribute(const SCItemFrame& frame) { mAttributes.push_back(frame); }
    // The items' widths plus the spacing between each two.
    double RowWidth() const;
    // Right: the last item ends at the available width less the right inset; left: the first
    // starts at the left inset; centre: the row sits midway between the two insets.
    void Layout(SCRowAlignment alignment, double availableWidth, const SCSectionInsets& insets);
    void LayoutRightAligned(double availableWidth, const SCSectionInsets& insets) { Layout(SCRowAlignment::Right, availableWidth, insets); }
    void LayoutLeftAligned(double availableWidth, const SCSectionInsets& insets) { Layout(SCRowAlignment::Left, availableWidth, insets); }

    const std::vector<SCItemFrame>& GetAttributes() const { return mAttributes; }
    double GetSpacing() const { return mSpacing; }

private:
    std::vector<SCItemFrame> mAttributes;
    double mSpacing;
};

// The frames moved into aligned rows, in the given order: a new row starts wherever an item's top
// differs from the previous item's; every x is set, y and sizes are kept.
std::vector<SCItemFrame> AlignRows(const std::vector<SCItemFrame>& frames, SCRowAlignment alignment, double availableWidth,
                                   double spacing, const SCSectionInsets& insets);

// Where a standard flow puts items of these sizes: left to right from the left inset, spaced by
// the inter-item spacing, a new line when the next item would pass the available width less the
// right inset (a line always takes its first item), lines spaced by the line spacing from the top
// inset, each item at its line's top.
std::vector<SCItemFrame> FlowFrames(const std::vector<SCItemFrame>& sizes, double availableWidth, double interItemSpacing,
                                    double lineSpacing, const SCSectionInsets& insets);

// The height the frames need, with the bottom inset (0 without frames).
double ContentHeight(const std::vector<SCItemFrame>& frames, const SCSectionInsets& insets);

} // namespace sv::flow
