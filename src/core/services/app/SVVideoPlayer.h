#pragma once

#include "core/geometry/SVGenericDimension.h"
#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVAbstractSingleton.h"

#include <string>

// The process-wide player of web media: shown the address of a page (the release news, the
// quick-start video), it plays that page in a player of its size. The platform layer installs
// its player; without one nothing plays.
class SVVideoPlayer : public SVAbstractSingleton<SVVideoPlayer> {
public:
    static constexpr SVGenericDimension<int> kDefaultSize{600, 372};

    explicit SVVideoPlayer(SVGenericDimension<int> size = kDefaultSize, SVGenericRect<int> rect = {})
        : mSize(size), mRect(rect) {}

    virtual void LoadURL(const std::string& address) = 0;

    const SVGenericDimension<int>& GetSize() const { return mSize; }
    const SVGenericRect<int>& GetRect() const { return mRect; }

private:
    SVGenericDimension<int> mSize;
    SVGenericRect<int> mRect;
};
