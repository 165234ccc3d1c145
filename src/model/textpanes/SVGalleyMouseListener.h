#pragma once

#include "core/services/events/SVMouseListener.h"

#include <cstdint>
#include <functional>

class SVGalleyText;
class SVMouseEvent;

// The mouse listener that a text pane installs on its text: presses, drags and releases become
// the text engine's click tracking with the click's modifiers. A press that left the text an
// action of an embedded object to run at the release (or that found one left over) is consumed:
// its drags are not tracked. A Command-click that leaves a caret selects the sentence around it.
// Two hooks let other code follow the drags and the next release.
class SVGalleyMouseListener : public SVMouseListener {
public:
    using Handler = std::function<void(const SVMouseEvent&)>;

    static constexpr std::int16_t kCommandModifier = 0x200;
    static constexpr std::int16_t kShiftModifier = 1;
    static constexpr std::int16_t kDoubleClickModifier = 2;
    static constexpr std::int16_t kTripleClickModifier = 4;
    static constexpr std::int16_t kDragModifier = 0x4000;

    // Tracks the clicks of the text, which outlives the listener.
    explicit SVGalleyMouseListener(SVGalleyText& text);
    ~SVGalleyMouseListener() override;
    SVGalleyMouseListener(const SVGalleyMouseListener&) = delete;
    SVGalleyMouseListener& operator=(const SVGalleyMouseListener&) = delete;

    bool MouseDown(const SVMouseEvent& event) override;
    void MouseDragged(const SVMouseEvent& event) override;
    void MouseUp(const SVMouseEvent& event) override;

    // Called with each drag while set; dropped at the release.
    void SetDragHandler(Handler handler) { mDragHandler = std::move(handler); }
    // Called once at the next release.
    void SetMouseUpHandler(Handler handler) { mMouseUpHandler = std::move(handler); }

    SVGalleyText& GetText() const { return mText; }
    bool IsConsumed() const { return mConsumed; }

    // The engine's modifier word of a mouse event: Command 0x200, Shift +1, a double click +2, a
    // triple (or longer) click +4, a drag +0x4000.
    static std::int16_t ClickModifiers(const SVMouseEvent& event, bool drag);

private:
    SVGalleyText& mText;
    Handler mDragHandler;
    Handler mMouseUpHandler;
    bool mConsumed = false;
};
