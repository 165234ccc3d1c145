#pragma once

#include "core/text/ranges/SVRangeSpec.h"

#include <memory>
#include <vector>

class SVSPText;

// The scene that holds a position, resolved against the script text by walking its elements: from
// the nearest paragraph at or before the position that opens a scene (an element of at least the
// scene level, or one named "Scene Heading" in any case) to the next paragraph that closes one.
// Resolving against anything but the script text is a programming error (SVAssert).
class SVSceneRangeSpec : public SVRangeSpec {
public:
    // What one resolution works with. The spec itself never changes while it is resolved: the
    // scene level comes from the script's Scene Heading element and an outline level of -1 from
    // the paragraph found, each time afresh.
    struct Levels {
        int scene = kDefaultSceneLevel;
        int outline = -1;
    };
    static constexpr int kDefaultSceneLevel = 2;
    // What FindStartOfRange answers when there is no start, and FindEndOfRange for the end of the
    // text.
    static constexpr int kNoStart = -1;
    static constexpr int kTextEnd = -2;

    SVSceneRangeSpec(const SVPositionSpec& position, bool trimTrailing);
    ~SVSceneRangeSpec() override;

    SVGenericRange<int> ImpGetRange(const SVRangeSpecAccessor* accessor) const override;
    std::unique_ptr<SVRangeSpec> NewEmpty() const override;
    void CopyInto(SVRangeSpec* target) const override;

    const SVPositionSpec& GetPositionSpec() const { return mPositionSpec; }
    bool GetTrimTrailing() const { return mTrimTrailing; }
    int GetSceneLevel() const { return mSceneLevel; }

    // The levels a resolution against the text starts from.
    virtual Levels StartLevels(const SVSPText& text) const;
    // The start of the range, or kNoStart.
    virtual int FindStartOfRange(const SVSPText& text, Levels& levels) const;
    // The end of the range that starts at `start`, or kTextEnd.
    virtual int FindEndOfRange(const SVSPText& text, int start, Levels& levels) const;

    // The ranges an untrimmed spec at each of the offsets resolves to, in one forward walk over
    // the text's format entries instead of one walk back and one forward per offset. The offsets
    // are paragraph starts in ascending order, as the scene list holds its headings; one whose
    // paragraph does not open a scene by itself is resolved by a spec of its own.
    static std::vector<SVGenericRange<int>> ResolveInTextOrder(const SVSPText& text, const std::vector<int>& offsets);

protected:
    SVSceneRangeSpec();
    int ResolvePosition(const SVSPText& text) const;

private:
    SVPositionSpec mPositionSpec;
    bool mTrimTrailing = false;
    int mSceneLevel = kDefaultSceneLevel;
};

// The scope of an outline paragraph: from the nearest Outline paragraph at or before the
// position to the next paragraph of the same or a higher outline level (its next sibling or an
// ancestor's), or to the end of the text when there is none. An outline level of -1 takes the
// level of the outline paragraph found.
class SVOutlineRangeSpec : public SVSceneRangeSpec {
public:
    SVOutlineRangeSpec(const SVPositionSpec& position, int outlineLevel, bool trimTrailing);
    SVOutlineRangeSpec(const SVPositionSpec& position, bool trimTrailing);

    std::unique_ptr<SVRangeSpec> NewEmpty() const override;
    void CopyInto(SVRangeSpec* target) const override;

    int GetOutlineLevel() const { return mOutlineLevel; }

    Levels StartLevels(const SVSPText& text) const override;
    int FindStartOfRange(const SVSPText& text, Levels& levels) const override;
    // The start is not used: the scope is measured from the paragraph of the spec's position.
    int FindEndOfRange(const SVSPText& text, int start, Levels& levels) const override;

private:
    SVOutlineRangeSpec() = default;
    int mOutlineLevel = -1;
};

// The first stretch of one element from a start offset: the element of the paragraph at the
// start, from there to the next paragraph that closes it (SVElementVisitors::VisitElementRanges).
// A caret at the start when there is none; unresolved against anything but the script text.
class SVElementRangeSpec : public SVRangeSpec {
public:
    explicit SVElementRangeSpec(int start);

    SVGenericRange<int> ImpGetRange(const SVRangeSpecAccessor* accessor) const override;
    std::unique_ptr<SVRangeSpec> NewEmpty() const override;
};
