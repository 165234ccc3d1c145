#pragma once

#include "core/graphics/SVPaintSurface.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/services/events/SVEvent.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/textpanes/SVTextDisplay.h"

#include <memory>
#include <string>

#include <vector>

// A text display over a real text, as the platform panes are: the text's own scrolling, undo and
// key listener; it records its refreshes, its scroll notices and the scroll positions it was
// handed, and is focused when the test says so.
class TestTextPane : public SVTextDisplay {
public:
    explicit TestTextPane(SVGalleyText& text) : mText(&text) {}
    ~TestTextPane() override = default;

    SVTextInterface* GetText() const override { return mText; }
    SVGenericRect<int> GetContentRect() const override { return mText ? mText->GetViewRect() : SVGenericRect<int>(); }
    SVGalleyTextScroller* GetScroller() const override { return mText ? mText->GetScroller() : nullptr; }
    SVGenericRect<int> ConvertTextRect(const SVGenericRect<int>& rect) const override { return rect; }
    SVScriptInterface* GetScript() override { return nullptr; }
    void HandleKey(SVKeyEvent& event) override
    {
        if (mText && mText->HandleKeyEvent(event))
            event.SetHandled();
    }

    SVPaintSurface GetPaintSurface() override { return SVPaintSurface(); }
    SVGenericPoint<int> GetScrollPosition() const override { return scrolledTo; }
    void SetScrollPosition(const SVGenericPoint<int>& position) override { scrolledTo = position; }
    void NotifyScrolled() override { ++scrollNotices; }
    void Refresh() override { ++refreshes; }
    void EnableInteraction() override {}
    void DisableInteraction() override {}
    bool IsFocused() const override { return focused; }
    void AttachGraphics() override
    {
        if (mText)
            mText->SetPaintSurface(GetPaintSurface(), false);
    }
    SVUndoable* GetTextUndoable() const override { return mText; }
    SVKeyListener* GetTextKeyListener() const override { return mText; }
    SVScrollable* GetScrollable() const override { return mText; }
    void SelectionDidChange(const SVGenericRange<int>& previous) override { previousRanges.push_back(previous); }

    // The pane shows no text from now on.
    void Detach() { mText = nullptr; }

    bool focused = false;
    int refreshes = 0;
    int scrollNotices = 0;
    SVGenericPoint<int> scrolledTo{0, 0};
    std::vector<SVGenericRange<int>> previousRanges;

private:
    SVGalleyText* mText;
};

inline std::string PlainTextOf(const SVTextInterface& text)
{
    return text.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
}

inline SVGenericRange<int> SelectionOf(const SVTextInterface& text)
{
    return text.GetRange(sv::textinterface::range::SELECTION);
}

// Dragged plain text, as a view hands a drop to its pane.
inline SVTextInterface::DropData PlainTextDrop(const std::string& text)
{
    SVTextInterface::DropData data;
    auto block = std::make_unique<SVMemObject>();
    block->Write(text.data(), static_cast<int>(text.size()));
    data[SVTextDisplay::kPlainTextType] = std::move(block);
    return data;
}
