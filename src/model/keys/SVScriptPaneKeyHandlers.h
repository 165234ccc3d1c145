#pragma once

#include "core/services/events/SVEvent.h"
#include "model/keys/SVKeyHandler.h"
#include "model/scripttext/cuewise/SVTextKeyEvent.h"

#include <functional>
#include <memory>

class SVSPText;
class SVTextPane;

// The base of the script pane's own key handlers: the key event, the handler that runs when this
// one leaves the key to the pane's general handling (owned, may be null), the pane and its script
// text.
class SVScriptPaneKeyHandler : public SVKeyHandler {
public:
    SVScriptPaneKeyHandler(const SVKeyEvent& event, std::unique_ptr<SVKeyHandler> fallback, SVTextPane* pane,
                           SVSPText* text);

protected:
    // The fallback's answer; false without one.
    bool RunFallback();
    const SVKeyEvent& GetEvent() const { return mEvent; }
    SVTextPane* GetPane() const { return mPane; }
    SVSPText* GetScriptText() const { return mText; }
    // The event with the text and the element of the caret paragraph.
    SVTextKeyEvent MakeTextKeyEvent() const;

private:
    SVKeyEvent mEvent;
    std::unique_ptr<SVKeyHandler> mFallback;
    SVTextPane* mPane;
    SVSPText* mText;
};

// A navigation key in the script pane: while a Cuewise list shows it goes to the list; otherwise
// Cuewise may take it, else the pane's navigation handles it.
class SVScriptPaneNavKeyHandler : public SVScriptPaneKeyHandler {
public:
    using SVScriptPaneKeyHandler::SVScriptPaneKeyHandler;
    bool HandleKey() override;
    virtual bool HandleCuewiseListKey();
    virtual bool HandleNavigationKey();
};

// Right Arrow accepts the proposed Cuewise text while a session is active.
class SVScriptPaneRightArrowKeyHandler : public SVScriptPaneNavKeyHandler {
public:
    using SVScriptPaneNavKeyHandler::SVScriptPaneNavKeyHandler;
    bool HandleCuewiseListKey() override;
};

// Tab in the script pane: offered to Cuewise first; at a Tab position (or in an empty paragraph)
// the element's Tab successor, in a new paragraph after a non-empty one, as one undo step.
class SVScriptPaneTabKeyHandler : public SVScriptPaneKeyHandler {
public:
    SVScriptPaneTabKeyHandler(const SVKeyEvent& event, SVTextPane* pane, SVSPText* text)
        : SVScriptPaneKeyHandler(event, nullptr, pane, text)
    {
    }
    bool HandleKey() override;
    // The caret at the paragraph end, or just before the closing ")" of a parenthetical.
    bool IsCaretAtTabPosition() const;
    void HandleTabTransition();
    bool IsParagraphInserted() const { return mParagraphInserted; }

private:
    bool mParagraphInserted = false;
};

// A space in an empty paragraph only goes to Cuewise (it may open or accept a list); elsewhere it
// is typed as usual.
class SVScriptPaneSpaceKeyHandler : public SVKeyHandler {
public:
    SVScriptPaneSpaceKeyHandler(SVSPText* text, const SVTextKeyEvent& event, std::unique_ptr<SVKeyHandler> fallback)
        : mText(text), mEvent(event), mFallback(std::move(fallback))
    {
    }
    bool HandleKey() override;

private:
    SVSPText* mText;
    SVTextKeyEvent mEvent;
    std::unique_ptr<SVKeyHandler> mFallback;
};

namespace sv::keys {
// Runs a step that calls into Cuewise. What it throws does not leave the key handling: it is
// logged, the Cuewise manager is reset and the step answers false, so the key goes on as if
// Cuewise had declined it.
bool AskCuewise(const std::function<bool()>& step);
} // namespace sv::keys
