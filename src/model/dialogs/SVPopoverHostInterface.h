#pragma once

// A view that can host a popover, as core code sees it: its frame and the frame a popover is
// anchored to, in whole points, and their conversion into the host's drawing units (a scale of
// 1: each value rounded to the nearest integer, halves upwards).
class SVPopoverHostInterface {
public:
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Rect&) const = default;
    };

    SVPopoverHostInterface() = default;
    SVPopoverHostInterface(const SVPopoverHostInterface&) = delete;
    SVPopoverHostInterface& operator=(const SVPopoverHostInterface&) = delete;
    virtual ~SVPopoverHostInterface() = default;

    // The host view's frame; a zero rectangle without a view.
    virtual Rect GetHostFrame() const = 0;
    virtual Rect GetHostFrameConverted() const { return ConvertRect(GetHostFrame()); }
    // The frame a popover is anchored to: the host's frame unless a host says otherwise.
    virtual Rect GetAnchorFrame() const { return GetHostFrame(); }
    virtual Rect GetAnchorFrameConverted() const { return ConvertRect(GetAnchorFrame()); }

    // The floor of value + 0.5 at a scale of 1 (-2.5 gives -2, 2.5 gives 3).
    static int ConvertCoordinate(double value);
    // Edge by edge: left, top, right and bottom converted, then the width and height between them.
    static Rect ConvertRect(const Rect& rect);
    static int ConvertCoordinateBack(double value) { return ConvertCoordinate(value); }
    static Rect ConvertRectBack(const Rect& rect) { return ConvertRect(rect); }
};
