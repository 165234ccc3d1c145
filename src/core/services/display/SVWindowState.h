#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/streams/objects/SVStreamObject.h"

#include <cstdint>

// Where a document window stands, as documents store it so that the window reopens there: its
// frame, whether it was maximised or minimised and whether it was on screen. A state whose show state is
// kUnset carries nothing to apply.
class SVWindowState : public SVStreamObject {
public:
    static constexpr std::int32_t kNormal = 0;
    static constexpr std::int32_t kMaximized = 1;
    static constexpr std::int32_t kMinimized = 2;
    static constexpr std::int32_t kUnset = 3;

    SVWindowState() = default;
    SVWindowState(const SVGenericRect<int>& frame, std::int32_t showState, bool visible)
        : mFrame(frame), mShowState(showState), mVisible(visible) {}

    // The frame as a rectangle, the show state as an integer, then the visible flag.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    bool IsSet() const { return mShowState != kUnset; }

    const SVGenericRect<int>& GetFrame() const { return mFrame; }
    void SetFrame(const SVGenericRect<int>& frame) { mFrame = frame; }
    std::int32_t GetShowState() const { return mShowState; }
    void SetShowState(std::int32_t state) { mShowState = state; }
    bool IsVisible() const { return mVisible; }
    void SetVisible(bool visible) { mVisible = visible; }

    bool operator==(const SVWindowState& other) const {
        return mFrame == other.mFrame && mShowState == other.mShowState && mVisible == other.mVisible;
    }

private:
    SVGenericRect<int> mFrame;
    std::int32_t mShowState = kUnset;
    bool mVisible = false;
};
