/*
 * Handles navigation keys, Tab and space in the script pane, giving Cuewise a say before the usual
 * behaviour. The steps that call the Cuewise manager run inside AskCuewise, so an exception there
 * counts as a refusal and the key carries on. Navigation keys and space then use the fallback
 * handler they own, while Tab makes its own element transition. The manager may be absent, and is
 * looked up anew for each step.
 */
#include "model/keys/SVScriptPaneKeyHandlers.h"

#include "core/services/logs/SVErrorHandler.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/textutils/StHideGalleyCaret.h"
#include "model/keys/SVTextPane.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/scripttext/cuewise/SVCuewiseWindow.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace {

// The undo action of element changes.
constexpr int kUndoElementChange = 1012;
constexpr char kCuewiseErrorTitle[] = "Cuewise failed while handling a key";

SVCuewiseMgr* Cuewise()
{
    // A borrowed pointer that may be null; callers test it before use.
    return SVCuewiseMgr::GetInstance().get();
}

void ResetCuewiseAfter(const std::string& what)
{
    SVErrorHandler().LogError(kCuewiseErrorTitle, what);
    if (SVCuewiseMgr* cuewise = Cuewise()) {
        // This runs inside the catch blocks of AskCuewise, so a second exception from Reset has to
        // be caught here or it would escape into the key handling.
        try {
            cuewise->Reset();
        } catch (const std::exception& error) {
            SVErrorHandler().LogError(kCuewiseErrorTitle, error.what());
        } catch (...) {
            SVErrorHandler().LogError(kCuewiseErrorTitle, "unknown exception");
        }
    }
}

int CaretOf(const SVSPText& text)
{
    return text.GetRange(SVSelectionRangeSpec()).start;
}

int ClassTypeOf(const SVElement* element)
{
    return element ? static_cast<int>(element->GetClassType()) : 0;
}

} // namespace

bool sv::keys::AskCuewise(const std::function<bool()>& step)
{
    try {
        return step();
    } catch (const std::exception& error) {
        ResetCuewiseAfter(error.what());
    } catch (...) {
        ResetCuewiseAfter("unknown exception");
    }
    return false;
}

// ---- SVScriptPaneKeyHandler ----

SVScriptPaneKeyHandler::SVScriptPaneKeyHandler(const SVKeyEvent& event, std::unique_ptr<SVKeyHandler> fallback,
                                               SVTextPane* pane, SVSPText* text)
    : mEvent(event), mFallback(std::move(fallback)), mPane(pane), mText(text)
{
}

bool SVScriptPaneKeyHandler::RunFallback()
{
    return mFallback ? mFallback->HandleKey() : false;
}

SVTextKeyEvent SVScriptPaneKeyHandler::MakeTextKeyEvent() const
{
    SVElement* element = mText ? mText->GetElementPtrAt(SVRangeSpec(CaretOf(*mText))) : nullptr;
    return SVTextKeyEvent(mEvent, mText, element);
}

// ---- navigation keys ----

bool SVScriptPaneNavKeyHandler::HandleKey()
{
    SVCuewiseMgr* cuewise = Cuewise();
    // The state stays idle when there is no manager or when reading it throws, so the key then
    // takes the ordinary navigation path. The lambda's true only satisfies AskCuewise and is not
    // used.
    int state = SVCuewiseMgr::kIdle;
    if (cuewise)
        sv::keys::AskCuewise([&] {
            state = cuewise->GetSessionState();
            return true;
        });
    if (state != SVCuewiseMgr::kIdle) {
        // Both versions of HandleCuewiseListKey answer true, so with them the fallback is reached
        // only after an exception.
        if (sv::keys::AskCuewise([this] { return HandleCuewiseListKey(); }))
            return true;
        return RunFallback();
    }
    return HandleNavigationKey();
}

bool SVScriptPaneNavKeyHandler::HandleCuewiseListKey()
{
    SVCuewiseMgr* cuewise = Cuewise();
    // With a session active but no list window the key is still consumed and the caret stays put.
    if (SVCuewiseWindow* window = cuewise ? cuewise->GetListWindow() : nullptr)
        window->HandleKey(GetEvent());
    return true;
}

bool SVScriptPaneNavKeyHandler::HandleNavigationKey()
{
    SVSPText* text = GetScriptText();
    SVCuewiseMgr* cuewise = Cuewise();
    if (text && cuewise) {
        SVTextKeyEvent event = MakeTextKeyEvent();
        const bool taken = sv::keys::AskCuewise([&] {
            // The session is selected for the element at the caret before the key is offered, so
            // that Cuewise judges the key by the current paragraph.
            cuewise->SelectSession(text, ClassTypeOf(text->GetElementPtrAt(SVRangeSpec(CaretOf(*text)))));
            return cuewise->HandleNavigationKey(event);
        });
        if (taken)
            return true;
    }
    return RunFallback();
}

// Only the list step is replaced; while Cuewise is idle, Right Arrow runs HandleNavigationKey like
// the other navigation keys.
bool SVScriptPaneRightArrowKeyHandler::HandleCuewiseListKey()
{
    if (SVCuewiseMgr* cuewise = Cuewise())
        cuewise->EndSession(true);
    return true;
}

// ---- Tab ----

bool SVScriptPaneTabKeyHandler::IsCaretAtTabPosition() const
{
    const SVSPText* text = GetScriptText();
    if (!text)
        return false;
    const int caret = CaretOf(*text);
    const int end = SVParagraphRangeSpec::ParagraphAt(text, caret, 1).end;
    if (caret == end)
        return true;
    const SVElement* element = text->GetElementPtrAt(SVRangeSpec(caret));
    // For "(beat)" at 10 to 16 the caret may stand at 15, just before the ")", as well as at 16.
    return ClassTypeOf(element) == SVElement::kParenthetical && end == caret + 1 && text->GetCharacterAt(caret) == u')';
}

bool SVScriptPaneTabKeyHandler::HandleKey()
{
    SVSPText* text = GetScriptText();
    if (!text)
        return true;
    if (SVCuewiseMgr* cuewise = Cuewise()) {
        SVTextKeyEvent event = MakeTextKeyEvent();
        if (sv::keys::AskCuewise([&] { return cuewise->HandleKeyDown(event); }))
            return true;
    }
    // From here on each path answers true: Tab with Command, or in the middle of a paragraph, is
    // swallowed without changing the text.
    if (GetEvent().IsCommandDown())
        return true;
    if (!text->IsEmptyParagraph() && !IsCaretAtTabPosition())
        return true;
    // Opened only after the early returns, so that a Tab without a transition records nothing. The
    // scope lasts until the method returns and so takes in both the new paragraph and the element
    // change.
    SVUndoRecordingScope step(text, kUndoElementChange, false);
    HandleTabTransition();
    return true;
}

void SVScriptPaneTabKeyHandler::HandleTabTransition()
{
    SVSPText& text = *GetScriptText();
    const SVGenericRange<int> selection = text.GetRange(SVSelectionRangeSpec());
    // A copy, taken before any text is inserted: the transition depends on the paragraph where Tab
    // was pressed, not on the new one.
    const SVElement element = text.GetElementAt(SVRangeSpec(selection.start));
    const int at = selection.end;

    // While a dual dialogue is open for editing at the caret, the transition must not close it.
    const SVSPText::DualDialogueInEdit& inEdit = text.GetDDInEdit();
    // Both bounds are inclusive, so a caret at the very end of the dual dialogue still keeps it
    // open.
    const bool keepDDOpen = text.HasDDInEdit() && at >= inEdit.range.start && at <= inEdit.range.end;
    // The destructor undoes the push below on every way out, including the early return when no
    // element is found. The flag keeps pushes and pops balanced.
    struct KeepDDOpen {
        SVSPText& text;
        bool active;
        int at;
        ~KeepDDOpen()
        {
            if (!active)
                return;
            text.PopCloseDDsInEditAllowed();
            text.UpdateDDInEditRange(at, 0);
        }
    } guard{text, keepDDOpen, at};
    if (keepDDOpen)
        text.PushCloseDDsInEditAllowed(false);

    // Read before typing, because the caret moves to another paragraph once the break is in.
    const bool empty = text.IsEmptyParagraph();
    const std::string target = element.GetTabTransition(GetEvent().IsShiftDown(), empty);
    if (!empty && GetPane()) {
        // The new paragraph follows the whole paragraph: from the Tab position before a
        // parenthetical's closing ")" the break goes after the ")", never inside the parentheses.
        const int end = std::max(at, SVParagraphRangeSpec::ParagraphAt(&text, at, 1).end);
        GetPane()->SetSelection(SVRangeSpec(end, end), false);
        const int sizeBefore = text.GetTextSize();
        // Through the "TypeText" token, so that a collaboration session replays the new paragraph.
        text.TypeText("\r", false);
        // Judged by the growth of the text rather than by the call having been made; the result
        // also selects how the element is applied below.
        mParagraphInserted = text.GetTextSize() > sizeBefore;
        GetPane()->ScrollSelectionIntoView();
    }
    // An empty or unknown target ends the transition here; a paragraph already inserted stays.
    const SVElement* next = target.empty() ? nullptr : text.GetElementList().FindElement(target);
    if (!next)
        return;
    {
        // The inner block ends the caret hiding before Cuewise is told of the new element.
        StHideGalleyCaret hidden(text);
        if (mParagraphInserted)
            text.DoApplyElement(next, SVSelectionRangeSpec(), false, true, false, false);
        else
            text.ApplyElement(next, SVSelectionRangeSpec(), false, true, false);
    }
    text.CuewiseElementChanged();
}

// ---- the space bar ----

bool SVScriptPaneSpaceKeyHandler::HandleKey()
{
    // In an empty paragraph the fallback never runs: if Cuewise is absent, declines or throws, the
    // answer is false and this handler types no space.
    if (mText && mText->IsEmptyParagraph()) {
        SVCuewiseMgr* cuewise = Cuewise();
        return cuewise && sv::keys::AskCuewise([&] { return cuewise->HandleKeyDown(mEvent); });
    }
    return mFallback ? mFallback->HandleKey() : false;
}
