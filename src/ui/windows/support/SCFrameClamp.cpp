/*
 * Finds the screen a window frame belongs to and cuts the frame to it. ClampFrameToScreens first
 * asks ChooseScreenForFrame, which ranks the screens by overlap and, without any overlap, by
 * distance. Edges and areas are worked out in 64 bits, so that adding or multiplying int values
 * does not overflow.
 */
#include "ui/windows/support/SCFrameClamp.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace sv::ui {

namespace {

using Rect = SVGenericRect<int>;

// The far edges, wide enough for frames read from files.
std::int64_t Right(const Rect& r) { return std::int64_t{r.x} + r.width; }
std::int64_t Top(const Rect& r) { return std::int64_t{r.y} + r.height; }

std::int64_t OverlapArea(const Rect& a, const Rect& b) {
    const std::int64_t width = std::min(Right(a), Right(b)) - std::max(a.x, b.x);
    const std::int64_t height = std::min(Top(a), Top(b)) - std::max(a.y, b.y);
    // Both lengths must be positive: two negative ones, from rectangles apart in both directions,
    // would multiply to a positive area.
    return width > 0 && height > 0 ? width * height : 0;
}

// The gap between the two ranges [a, a + aLength) and [b, b + bLength); zero when they meet.
std::int64_t Gap(std::int64_t a, std::int64_t aLength, std::int64_t b, std::int64_t bLength) {
    // For [0, 100) and [150, 250) the candidates are 0, 50 and -250, so the gap is 50.
    return std::max<std::int64_t>({0, b - (a + aLength), a - (b + bLength)});
}

bool Holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && Right(inner) <= Right(outer) && Top(inner) <= Top(outer);
}

} // namespace

Rect ChooseScreenForFrame(const Rect& frame, const std::vector<Rect>& screens, const Rect& mainScreen) {
    const Rect* best = nullptr;
    std::int64_t bestArea = 0;
    for (const Rect& screen : screens) {
        const std::int64_t area = OverlapArea(frame, screen);
        // Starting from 0 with a strict comparison passes over screens without overlap and lets
        // the earlier of two equal ones win.
        if (area > bestArea) {
            bestArea = area;
            best = &screen;
        }
    }
    if (best)
        return *best;
    std::tuple<std::int64_t, std::int64_t> nearest{};
    for (const Rect& screen : screens) {
        const std::int64_t dx = Gap(frame.x, frame.width, screen.x, screen.width);
        const std::int64_t dy = Gap(frame.y, frame.height, screen.y, screen.height);
        // Tuples compare by the first member, then the second: gaps of 30 and 40 give (2500, 40)
        // and beat 50 and 0 with (2500, 50).
        const std::tuple<std::int64_t, std::int64_t> distance{dx * dx + dy * dy, std::max(dx, dy)};
        if (!best || distance < nearest) {
            nearest = distance;
            best = &screen;
        }
    }
    return best ? *best : mainScreen;
}

std::optional<Rect> ClampFrameToScreens(const Rect& frame, const std::vector<Rect>& screens, const Rect& mainScreen) {
    const Rect screen = ChooseScreenForFrame(frame, screens, mainScreen);
    Rect cut;
    if (Holds(screen, frame)) {
        cut = frame;
    } else if (Holds(frame, screen)) {
        cut = screen;
    } else {
        const int x = std::max(frame.x, screen.x);
        const int y = std::max(frame.y, screen.y);
        const std::int64_t right = std::min(Right(frame), Right(screen));
        const std::int64_t top = std::min(Top(frame), Top(screen));
        // The nearest screen may still not touch the frame.
        if (right <= x || top <= y)
            return std::nullopt;
        // An overlap is no longer than either rectangle, so the casts lose nothing. A frame from
        // 900 to 1200 on a screen from 0 to 1024 keeps a width of 124.
        cut = Rect(x, y, static_cast<int>(right - x), static_cast<int>(top - y));
    }
    // Catches an empty frame lying inside the screen, which Holds accepts.
    if (cut.width <= 0 || cut.height <= 0)
        return std::nullopt;
    return cut;
}

} // namespace sv::ui
