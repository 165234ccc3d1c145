#pragma once

#include "core/geometry/SVGenericDimension.h"
#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"

#include <string>

// Plays a video page for the onboarding windows. There is no web view in this program: the page
// opens in the system browser through the program's video player (SVVideoPlayer), and only an
// https address does. The rule by which a player window is centred over a rectangle is kept for
// the player windows that place themselves by it.
class SCVideoPlayerController {
public:
    // Over the screen (the zero rectangle) or over the rectangle, at the size.
    static SCVideoPlayerController PlayerWithSize(SVGenericDimension<int> size);
    static SCVideoPlayerController PlayerWithSize(SVGenericDimension<int> size, SVGenericRect<int> rect);

    // Opens the page; an empty address or one that is no https address does nothing at all.
    // Answers whether the page went to the player.
    bool LoadWithUrlString(const std::string& address) const;

    // The origin that puts a window of the size with its centre on the rectangle's centre.
    static SVGenericPoint<int> CentredOrigin(const SVGenericRect<int>& rect, const SVGenericDimension<int>& window);

    const SVGenericDimension<int>& GetSize() const { return mSize; }
    const SVGenericRect<int>& GetRect() const { return mRect; }

private:
    SCVideoPlayerController(SVGenericDimension<int> size, SVGenericRect<int> rect) : mSize(size), mRect(rect) {}

    SVGenericDimension<int> mSize;
    SVGenericRect<int> mRect;
};
