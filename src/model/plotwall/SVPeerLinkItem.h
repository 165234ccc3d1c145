#pragma once

#include "model/boards/SVItem.h"

#include <optional>
#include <string>
#include <utility>

// The line between two peer-linked beats on the Plotwall, from the border of one to the border
// of the other, in the link's colour, with an optional arrowhead at either end. Its list item (a
// peer link) names the two beats in "PeerLinks" and the ends' caps in "FrontCap" and "EndCap".
// The line follows the beats: its rectangle is the box of the visible segment grown by 10 on
// every side. Two beats whose centres coincide, or whose cards cover each other's centre, have no
// visible segment: the link then has an empty rectangle, draws nothing and is never hit.
class SVPeerLinkItem : public SVItem {
public:
    // The image the arrowheads are drawn with (a mask pointing up).
    static constexpr int kArrowheadImage = 11;
    enum Corner : int { kTopLeft = 0, kTopRight = 1, kBottomLeft = 10, kBottomRight = 11 };

    SVPeerLinkItem();
    ~SVPeerLinkItem() override;

    void Draw(SVGraphics& graphics, const SVGenericRect<int>& target) override;
    void DrawBorder(SVGraphics&, const SVGenericRect<int>&) override {}
    int GetMaxBorderWidth() const override { return 0; }
    int GetBorderWidth() const override { return 0; }
    bool IsEditable() const override { return false; }
    void SetBoundary(int boundary) override;
    bool CanMove() const override { return false; }
    const SVGenericRect<int>& SetRect(const SVGenericRect<int>& rect) override;
    bool ContainsPoint(const SVGenericPoint<int>& point) const override;
    void SetActiveControlID(int) override {}
    const std::string& GetColorRoleKey() const override;
    bool HasItemEditor() const override { return false; }
    void UpdateLayout() override;

    // The board item that shows the list item of the id on this link's board, or null.
    std::shared_ptr<SVItem> FindEndItem(const SVUUID& id) const;
    void SetFrontCap(const std::string& cap);
    void SetEndCap(const std::string& cap);

    // The centres of the two ends as of the last layout that found a visible segment.
    const std::optional<std::pair<SVGenericPoint<int>, SVGenericPoint<int>>>& GetCentres() const { return mCentres; }
    double GetAngle() const { return mAngle; }
    int GetStartCorner() const { return mStartCorner; }
    int GetEndCorner() const { return mEndCorner; }
    static SVGenericPoint<int> CornerOf(int corner, const SVGenericRect<int>& rect);

private:
    // Both ends of the line, or nothing when an end is not on the board.
    bool FindEnds(std::shared_ptr<SVItem>& first, std::shared_ptr<SVItem>& second) const;
    SVGenericPoint<int> DrawCap(SVGraphics& graphics, const SVGenericPoint<int>& end, int direction, double scale,
                                const SVGenericRect<int>& inner, const SVColor& colour) const;

    std::optional<std::pair<SVGenericPoint<int>, SVGenericPoint<int>>> mCentres;
    double mAngle = -1.0;
    double mCosine = -1.0;
    double mSine = -1.0;
    double mTangent = 0.0;
    int mStartCorner = kTopLeft;
    int mEndCorner = kTopLeft;
};
