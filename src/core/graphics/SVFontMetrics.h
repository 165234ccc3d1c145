#pragma once

// The vertical measures of a font at scale 1, in logical units.
class SVFontMetrics {
public:
    constexpr SVFontMetrics() = default;
    constexpr SVFontMetrics(int ascent, int descent, int leading, int internalLeading)
        : mAscent(ascent), mDescent(descent), mLeading(leading), mInternalLeading(internalLeading) {}

    constexpr int GetAscent() const { return mAscent; }
    constexpr int GetDescent() const { return mDescent; }
    constexpr int GetLeading() const { return mLeading; }
    constexpr int GetInternalLeading() const { return mInternalLeading; }
    // Ascent plus descent, less the internal leading (which the platforms report as 0).
    constexpr int GetLineHeight() const { return mAscent + mDescent - mInternalLeading; }

    friend constexpr bool operator==(const SVFontMetrics&, const SVFontMetrics&) = default;

private:
    int mAscent = 0;
    int mDescent = 0;
    int mLeading = 0;
    int mInternalLeading = 0;
};
