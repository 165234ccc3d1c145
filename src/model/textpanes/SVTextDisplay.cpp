/*
 * Keeps a pane's stored selection and its text's selection in step while keys, mouse, drops and
 * commands change the text. SetSelection carries a range from the pane to the text,
 * UpdateSelection carries the text's range back, and both end in StoreSelection, which refreshes
 * the current font and sends the notices. Notify feeds the text's own notices into the same path,
 * mostly for the focused pane only. The interaction flag, set around keys and mouse drags, keeps
 * BeginDrawing from touching the selection meanwhile. BeginDrawing and EndDrawing form a pair
 * around the borrowed paint surface.
 */
#include "model/textpanes/SVTextDisplay.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/events/SVMouseListener.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/strings/SVNumberFormat.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVSmartExtendRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextInterfaces.h"
#include "model/galleytext/walk/SVStyleDiver.h"
#include "model/galleytext/walk/SVStyleRun.h"
#include "model/keys/SVKeyHandler.h"
#include "model/keys/SVKeyHandlerFactory.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVPaneNavigator.h"
#include "model/textpanes/SVScriptScenePane.h"
#include "model/textpanes/SVTextPaneCommandFactory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <utility>

namespace {

constexpr int kReplaceSelectionActionID = 19;
constexpr char16_t kParagraphBreak = u'\r';

// Compares the two offsets only; the third value a range can be built with plays no part.
bool SameEnds(const SVGenericRange<int>& a, const SVGenericRange<int>& b)
{
    return a.start == b.start && a.end == b.end;
}

SVRangeSpec FixedSpec(const SVGenericRange<int>& range)
{
    return SVRangeSpec(range.start, range.end);
}

// The listener installed on the pane, shared (null when none is installed).
std::shared_ptr<SVMouseListener> SharedMouseListener(SVTextPane& pane)
{
    std::shared_ptr<SVMouseListener> none;
    // The listener is read by exchanging it: null goes in, the installed one comes out, and the
    // second exchange puts it back. The copy is taken in between, so the answer does not depend on
    // what that exchange does to its argument.
    std::shared_ptr<SVMouseListener> installed = pane.ExchangeMouseListener(none);
    std::shared_ptr<SVMouseListener> copy = installed;
    pane.ExchangeMouseListener(installed);
    return copy;
}

// The text's drawing goes to the pane for the object's lifetime; the manager before comes back.
class CurrentDisplayScope {
public:
    CurrentDisplayScope(SVGalleyText* text, SVDrawPrepMgr* pane) : mText(text)
    {
        if (mText) {
            mPrevious = mText->GetDrawPrepMgr();
            mText->SetDrawPrepMgr(pane);
        }
    }
    // Runs on every way out of the scope, including the early return of a drop into itself. The
    // text must outlive the scope, which holds a plain pointer.
    ~CurrentDisplayScope()
    {
        if (mText)
            mText->SetDrawPrepMgr(mPrevious);
    }
    CurrentDisplayScope(const CurrentDisplayScope&) = delete;
    CurrentDisplayScope& operator=(const CurrentDisplayScope&) = delete;

private:
    SVGalleyText* mText;
    SVDrawPrepMgr* mPrevious = nullptr;
};

} // namespace

SVTextDisplay::SVTextDisplay() : mCommandFactory(std::make_unique<SVTextPaneCommandFactory>()) {}

SVTextDisplay::~SVTextDisplay()
{
    mCommandFactory.reset();
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // The derived pane is already destroyed at this point, so none of its overrides, such as
    // Refresh or GetPaintSurface, can be reached from here.
    centre.PostNotification(kTextPaneDestroyed, static_cast<SVDisplayPane*>(this));
    centre.RemoveObserver(this, std::string());
}

// ---- drawing ----

void SVTextDisplay::BeginDrawing()
{
    SVTextInterface* text = GetText();
    if (!text)
        return;
    mSavedSurface = text->GetPaintSurface();
    mHasSavedSurface = true;
    AttachGraphics();
    // During a key or a drag the text's selection is the one being made, so it is left alone until
    // the handler or the mouse call stores it.
    if (mInteracting)
        return;
    const SVGenericRange<int> current = text->GetRange(sv::textinterface::range::SELECTION);
    if (SameEnds(current, mStoredSelection))
        return;
    // The text's selection wins: with 5 to 5 stored and 10 to 12 in the text, the pane stores 10
    // to 12. Passing no redraw keeps SetSelection from starting another round of drawing inside
    // this one.
    SetSelection(FixedSpec(current), false);
    text->SetSelection(FixedSpec(mStoredSelection), false);
}

void SVTextDisplay::EndDrawing()
{
    SVTextInterface* text = GetText();
    if (!text || !mHasSavedSurface)
        return;
    // Cleared before the surface goes back, so a second EndDrawing without a new BeginDrawing does
    // nothing. The exchange below also leaves the pane with an empty surface instead of a hold on
    // the old one.
    mHasSavedSurface = false;
    text->SetPaintSurface(std::exchange(mSavedSurface, SVPaintSurface()), false);
}

// ---- selection ----

void SVTextDisplay::SetSelection(const SVRangeSpec& range, bool redraw)
{
    SVTextInterface* text = GetText();
    if (!text)
        return;
    SVDrawPrepGuard drawing(this, redraw);
    // The spec is resolved before anything changes, because it may be symbolic, such as the
    // current selection. The text and the pane then receive the same plain offsets.
    const SVGenericRange<int> resolved = text->GetRange(range);
    text->SetSelection(FixedSpec(resolved), redraw);
    StoreSelection(resolved);
}

void SVTextDisplay::StoreSelection(const SVGenericRange<int>& range)
{
    // Stored before any notice goes out. The pane itself observes the text's selection notice
    // posted below, and UpdateSelection then finds equal ends and stops instead of coming back
    // here.
    const SVGenericRange<int> previous = std::exchange(mStoredSelection, range);
    RefreshCurrentFont();
    // While a document opens, the range and the font still follow, but neither the notices nor the
    // SelectionDidChange hook run.
    if (mDocumentOpening)
        return;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    const SVNotificationScope open(centre, false);
    // The order is the pane's notice, the text's notice, the pane's second notice and last the
    // hook, so a derived pane acts after the observers have been told.
    PostFromPane(kSelectionChanged);
    centre.PostNotification(kSelectionChanged, GetText());
    PostFromPane(kSelectionDidChange);
    SelectionDidChange(previous);
}

void SVTextDisplay::SelectionDidChange(const SVGenericRange<int>&) {}

void SVTextDisplay::UpdateSelection()
{
    SVTextInterface* text = GetText();
    if (!text)
        return;
    const SVGenericRange<int> current = text->GetRange(sv::textinterface::range::SELECTION);
    if (SameEnds(current, mStoredSelection))
        return;
    // Must be read before StoreSelection overwrites the old range.
    const int oldLength = mStoredSelection.end - mStoredSelection.start;
    StoreSelection(current);
    if (!IsFocused())
        return;
    // Going from 10 to 20 down to 12 to 15 shrinks the length from 10 to 3 and redraws. Moving
    // from 10 to 12 over to 30 to 32 keeps the length at 2 and is only stored.
    if (current.end - current.start < oldLength) {
        Refresh();
        NotifyScrolled();
    }
}

void SVTextDisplay::SyncSelection()
{
    UpdateSelection();
    SyncScrollPosition();
    Refresh();
}

SVDisplayPane::RangeList SVTextDisplay::GetSelectedRanges() const
{
    return {mStoredSelection};
}

void SVTextDisplay::SelectRanges(const RangeList& ranges)
{
    if (ranges.empty())
        return;
    // Ranges after the first are ignored. The selection has to be set first, because the scroll
    // below addresses it symbolically.
    SetSelection(FixedSpec(ranges.front()), false);
    ScrollToRange(1, sv::textinterface::range::SELECTION);
}

void SVTextDisplay::RefreshCurrentFont()
{
    if (SVTextInterface* text = GetText())
        mCurrentFont = text->GetFontDesc(FixedSpec(mStoredSelection));
}

void SVTextDisplay::SetTypingFont(const SVFontDesc& font)
{
    SVTextInterface* text = GetText();
    if (!text)
        return;
    const SVGenericRange<int> selection = text->GetRange(sv::textinterface::range::SELECTION);
    // Addresses only the start offset of the text's selection, not the whole selected range.
    text->SetFontDesc(font, SVRangeSpec(selection.start), false);
    // The font is read back from the text at the stored selection, not copied from the argument.
    RefreshCurrentFont();
}

// ---- scrolling ----

void SVTextDisplay::UpdateViewRect()
{
    SVScrollable* scrollable = GetScrollable();
    if (!scrollable)
        return;
    // The new bounds go in first, so the position read afterwards belongs to them.
    scrollable->SetViewRect(GetContentRect());
    SyncScrollPosition();
}

void SVTextDisplay::Scroll(int horizontal, int vertical)
{
    SVScrollable* scrollable = GetScrollable();
    if (!scrollable)
        return;
    scrollable->Scroll(horizontal, vertical);
    // The position is read back from the text, since the arguments are scroll commands and not
    // distances the pane could add up.
    SetScrollPosition(scrollable->GetScrollPosition());
}

void SVTextDisplay::ScrollToRange(int mode, const SVRangeSpec& range)
{
    SVScrollable* scrollable = GetScrollable();
    if (!scrollable)
        return;
    scrollable->ScrollToRange(mode, range);
    SetScrollPosition(scrollable->GetScrollPosition());
}

void SVTextDisplay::SyncScrollPosition()
{
    if (SVScrollable* scrollable = GetScrollable())
        SetScrollPosition(scrollable->GetScrollPosition());
}

bool SVTextDisplay::IsSelectionStartVisible() const
{
    SVTextInterface* text = GetText();
    SVGalleyText* galley = dynamic_cast<SVGalleyText*>(text);
    if (!galley)
        return false;
    const int start = galley->GetRange(sv::textinterface::range::SELECTION).start;
    const SVGenericRect<int> visible = galley->GetVisibleRect();
    const SVGenericRect<int> character = galley->GetCharacterRect(0, 0, SVPositionSpec(start));
    // All four edges must lie inside, touching allowed. With a visible area from y 100 and height
    // 400, a character of height 12 passes at y 488 (it ends at 500) and fails at 490.
    return character.x >= visible.x && character.x + character.width <= visible.x + visible.width &&
           character.y >= visible.y && character.y + character.height <= visible.y + visible.height;
}

int SVTextDisplay::GetCaretOffsetFromTop() const
{
    SVTextInterface* text = GetText();
    SVGalleyText* galley = dynamic_cast<SVGalleyText*>(text);
    if (!galley)
        return 0;
    const int start = galley->GetRange(sv::textinterface::range::SELECTION).start;
    // A character at y 340 with the visible area starting at 300 gives 40; the result is negative
    // when the character lies above the area.
    return galley->GetCharacterRect(0, 0, SVPositionSpec(start)).y - galley->GetVisibleRect().y;
}

// ---- notices ----

void SVTextDisplay::StartObserving()
{
    // The registrations below name the text shown at this moment as sender, so the pane needs its
    // text before this call.
    SVTextInterface* text = GetText();
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const char* name : {kSelectionChanged, "Scroll Position Changed", "Paragraph Style Changed",
                             "Paragraph StyleId Changed", "Undo Occurred", "Text About To Draw", "Font Changed",
                             "Text Changed"})
        centre.AddObserver(this, name, text);
    // Registered without a sender, so it can come from any; Notify compares the sender with the
    // pane's text before acting on it.
    centre.AddObserver(this, "Invalidate Display");
    for (const char* name :
         {"Script Note Data Updated", "All Script Note Data Updated", kDocumentOpening, kDocumentOpened})
        centre.AddObserver(this, name, text);
    centre.AddObserver(this, "Theme changed");
    centre.AddObserver(this, kSceneDoubleClick);
}

void SVTextDisplay::Notify(const SVNotification& notification)
{
    const std::string name = notification.GetName();
    SVSubject* sender = notification.GetSender();
    SVTextInterface* text = GetText();
    if (name == kSelectionChanged) {
        // Done with or without the focus, unlike the group below. Several panes may show the same
        // text and hear the same notices, and there only the focused one reacts.
        UpdateSelection();
    } else if (IsFocused()) {
        if (name == "Font Changed") {
            RefreshCurrentFont();
        } else if (name == "Scroll Position Changed") {
            // The hook runs before the pane takes over the text's position, so a derived pane can
            // still compare the old one with the new.
            OnScrollPositionChanged();
            SyncScrollPosition();
            NotifyScrolled();
        } else if (name == "Text About To Draw") {
            BeginDrawing();
        } else if (name == "Paragraph Style Changed" || name == "Paragraph StyleId Changed" ||
                   name == "Undo Occurred") {
            // Sent again under the same name with the pane as sender, for observers that follow
            // the pane and not its text.
            PostFromPane(name);
        } else if ((name == "Text Changed" || name == "Invalidate Display") && text && sender == text) {
            TextDidChange();
        }
    }
    if (name == "Script Note Data Updated" || name == "All Script Note Data Updated" || name == "Theme changed") {
        // This second chain does not ask for the focus: each pane that hears one of these notices
        // redraws.
        Refresh();
    } else if (name == kSceneDoubleClick && sender != static_cast<SVDisplayPane*>(this)) {
        // The info text carries the scene index, and a negative result is ignored below. The
        // pane's own double click never gets here.
        const int scene = sv::ParseInt(notification.GetInfo());
        // A scene pane's double click moves the text panes of its own script only.
        auto* scenePane = dynamic_cast<SVScriptScenePane*>(sender);
        auto* shown = dynamic_cast<SVSPText*>(GetText());
        // A sender that is no scene pane passes this test. A scene pane passes only when this pane
        // shows a script text of the very same script; a pane showing another kind of text stays
        // where it is.
        const bool otherScript = scenePane && (!shown || scenePane->GetSceneScript() != shown->GetScript());
        if (scene >= 0 && !otherScript)
            if (std::unique_ptr<SVPaneNavigator> navigator =
                    SVPaneNavigator::Create(static_cast<SVDisplayPane*>(this)))
                navigator->NavigateToScene(scene);
    } else if (name == kDocumentOpening) {
        mDocumentOpening = true;
    } else if (name == kDocumentOpened) {
        mDocumentOpening = false;
    }
}

void SVTextDisplay::PostFromPane(const std::string& name)
{
    // The cast fixes which base the sender pointer refers to. The pane has several bases whose
    // addresses can differ, and observers compare this pointer.
    SVNotificationCenter::GetInstance().PostNotification(name, static_cast<SVDisplayPane*>(this));
}

// ---- activation, text ----

void SVTextDisplay::Activate()
{
    if (SVTextInterface* text = GetText()) {
        // The inner block closes the batch before the activation notice goes out. That notice is
        // posted even when the pane has no text.
        const SVTextUpdateGuard batch(text, 0);
        // Surface, listener and selection are handed over before the text becomes active, so
        // activation already finds this pane's state.
        AttachToText();
        text->SetActive(true);
    }
    PostFromPane(kPaneActivated);
}

void SVTextDisplay::AttachToText()
{
    SVTextInterface* text = GetText();
    if (!text)
        return;
    if (SVGalleyText* galley = dynamic_cast<SVGalleyText*>(text))
        galley->SetDrawPrepMgr(this);
    text->SetPaintSurface(GetPaintSurface(), false);
    text->SetMouseListener(SharedMouseListener(*this));
    // Here the stored selection wins over the text's, which is how a pane brings its own selection
    // back. The text is set directly, since the stored range does not change and no pane notice is
    // due.
    if (!SameEnds(text->GetRange(sv::textinterface::range::SELECTION), mStoredSelection))
        text->SetSelection(FixedSpec(mStoredSelection), false);
}

std::list<std::string> SVTextDisplay::GetAcceptedDataTypes() const
{
    SVTextInterface* text = GetText();
    return text ? text->GetList() : std::list<std::string>();
}

void SVTextDisplay::Relayout()
{
    SVTextInterface* text = GetText();
    if (!text)
        return;
    const SVTextUpdateGuard batch(text, 1);
    text->InvalidateRange(sv::textinterface::range::DOCUMENT);
}

// ---- input ----

int SVTextDisplay::HandleKeyEvent(const SVKeyEvent& event)
{
    struct InteractionReset {
        bool& flag;
        // Clears the flag on a normal return and also when the handler throws.
        ~InteractionReset() { flag = false; }
    } reset{mInteracting};
    mInteracting = true;
    bool handled = false;
    if (SVKeyHandlerFactory* factory = GetKeyHandlerFactory()) {
        const std::unique_ptr<SVKeyHandler> handler = factory->CreateKeyHandler(this, event);
        handled = handler && handler->HandleKey();
    }
    // Posted whether or not a handler took the key, as is the selection check that follows. The
    // interaction flag is still set during both.
    SVNotificationCenter::GetInstance().PostNotification(kMaxScrollCheck, GetText());
    UpdateSelection();
    return handled ? 1 : 0;
}

bool SVTextDisplay::ForwardKeyEvent(const SVKeyEvent& event)
{
    SVKeyListener* listener = GetTextKeyListener();
    return listener && listener->HandleKeyEvent(event);
}

void SVTextDisplay::MouseDownInText(const SVMouseEvent& event)
{
    // The interaction spans several calls: it opens here, covers the drags and ends in
    // MouseUpInText, so each press needs its release.
    mInteracting = true;
    GetMouseListener().MouseDown(event);
    UpdateSelection();
}

void SVTextDisplay::MouseDraggedInText(const SVMouseEvent& event)
{
    GetMouseListener().MouseDragged(event);
    UpdateSelection();
}

void SVTextDisplay::MouseUpInText(const SVMouseEvent& event)
{
    GetMouseListener().MouseUp(event);
    UpdateSelection();
    // Cleared after the last selection check but before the notice, so its observers find the pane
    // outside an interaction.
    mInteracting = false;
    SVNotificationCenter::GetInstance().PostNotification(kUserChangedSelection, GetText());
}

// ---- editing ----

void SVTextDisplay::ReplaceSelection(const std::string& replacement, bool selectInserted)
{
    SVTextInterface* text = GetText();
    if (!text)
        return;
    SVGalleyText* galley = dynamic_cast<SVGalleyText*>(text);
    if (galley) {
        // The walk over the style runs stops with 1 at the first run whose revision number is not
        // 0.
        const SVDiverStatus tracked =
            SVStyleDiver().PerformDive(galley, sv::textinterface::range::SELECTION, [](SVStyleRun* run, SVGalleyText*, int) {
                return run && run->GetRevisionNumber() != 0 ? 1 : kDiveContinue;
            });
        if (tracked == 1)
            return;
    }
    // Held by pointer because only a galley text records undo here, while the scope must last to
    // the end of the method and enclose the replacement.
    std::unique_ptr<SVUndoRecordingScope> step;
    if (galley)
        step = std::make_unique<SVUndoRecordingScope>(galley, kReplaceSelectionActionID);
    text->SetText(replacement, FixedSpec(mStoredSelection), true, selectInserted);
    // Picks up wherever the text left its selection, with the inserted text selected or not.
    UpdateSelection();
}

void SVTextDisplay::DropText(const SVTextInterface::DropData& data, int offset, bool fromSameText, bool copy)
{
    SVTextInterface* text = GetText();
    if (!text)
        return;
    SVGalleyText* galley = dynamic_cast<SVGalleyText*>(text);
    const CurrentDisplayScope display(galley, this);
    const SVChangeTracker* tracker = galley ? galley->GetChangeTracker() : nullptr;
    const bool tracking = tracker && tracker->GetState() == SVChangeTracker::kTrackingOn;

    if (fromSameText && !copy) {
        // Up to the removal, the drop offset and the ranges all count in the text as it was before
        // the move.
        const SVGenericRange<int> selection = text->GetRange(sv::textinterface::range::SELECTION);
        // Dropped into itself: nothing moves.
        if (offset > selection.start && offset < selection.end)
            return;
        // Only the removal uses the widened range. A drop exactly at either end of the selection
        // is not caught above and runs through as an ordinary move.
        SVGenericRange<int> widened =
            text->GetRange(SVSmartExtendRangeSpec(SVRangeSpec(selection.start, selection.end)));
        // The last paragraph of the text moved whole takes the break before it along: the
        // paragraph it leaves would stay behind empty.
        const int size = text->GetTextSize();
        // In a text of 30 characters whose last paragraph is 20 to 30, the break at 19 goes too
        // and 19 to 30 is removed.
        if (widened.end >= size && widened.start > 0 && widened.start < widened.end &&
            text->GetCharacterAt(widened.start - 1) == kParagraphBreak)
            --widened.start;
        // The paragraph data is cleared before the deletion, while the selection's offsets still
        // point at the dragged paragraphs.
        if (auto* script = dynamic_cast<SVSPText*>(galley))
            if (SVSPParagraphDataMgr* runs = script->GetScriptParagraphDataMgr())
                runs->ClearParagraphDataInRange(*script, FixedSpec(selection));
        const int removed = text->DeleteText(FixedSpec(widened), 0);
        // Removing 10 to 16 before a drop at 40 counts 6 characters and moves the drop to 34; a
        // drop at 4 counts 0 and stays.
        const int before = std::max(0, std::min(offset, widened.end) - widened.start);
        // With tracking on, the shift is capped by the number DeleteText answers: 0 leaves the
        // drop at 40, 2 moves it to 38.
        offset -= tracking ? std::min(before, std::max(0, removed)) : before;
    }
    // Uses the size after the removal, so an offset outside the text lands at its nearest end.
    offset = std::clamp(offset, 0, text->GetTextSize());

    SVGenericRange<int> inserted(offset, offset, false);
    // A script text sorts out the data itself. For other texts scrap comes before plain text, an
    // entry with a null block falls through to the next kind, and images are the last resort.
    if (auto* script = dynamic_cast<SVSPText*>(galley)) {
        inserted = script->DropText(data, offset);
    } else if (const auto scrap = data.find(kScrapType); scrap != data.end() && scrap->second) {
        inserted = text->ScrapMemoryPaste(*scrap->second, SVRangeSpec(offset));
    } else if (const auto plain = data.find(kPlainTextType); plain != data.end() && plain->second) {
        const SVMemObject& block = *plain->second;
        // The string is built with the block's size, so the bytes need no terminator and may
        // contain zeros.
        inserted = text->InsertString(
            std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize())),
                                      SVRangeSpec(offset));
    } else {
        text->DropImages(data, offset);
        // The start is the drop offset and the end is read from the selection the text has after
        // taking the images.
        inserted = SVGenericRange<int>(offset, text->GetRange(sv::textinterface::range::SELECTION).end, false);
    }

    // Stamps the inserted range with the current time. A scrap entry in the data rules this out,
    // also for a script text, and so does an empty insertion.
    if (tracking && data.find(kScrapType) == data.end() && inserted.start < inserted.end)
        text->SetFontDesc(SVFontDesc::OnlyTrackedAdditionTimestamp(static_cast<std::int32_t>(std::time(nullptr))),
                          FixedSpec(inserted), false);
    SetSelection(FixedSpec(inserted), true);
    Refresh();
    SVNotificationCenter::GetInstance().PostNotification(kSelectionChanged, text);
}

// ---- commands ----

int SVTextDisplay::ExecuteCommand(int commandID)
{
    const SVCommand command = mCommandFactory->Create(commandID, *this);
    return command.Execute() ? 1 : 0;
}

int SVTextDisplay::UpdateCommand(SVCommandUIObjectImp& item)
{
    const SVCommand command = mCommandFactory->Create(item.GetCommandID(), *this);
    // This shared pointer owns nothing: it is built on an empty owner and only points at the
    // caller's item, so releasing it does not delete the item. The holder must not be kept beyond
    // this call.
    SVCommandUIObject holder(std::shared_ptr<SVCommandUIObjectImp>(std::shared_ptr<void>(), &item));
    if (command.IsEmpty()) {
        item.SetEnabled(false);
        return 0;
    }
    return command.Update(holder) ? 1 : 0;
}

void SVTextDisplay::SetCommandFactory(SVTextPaneCommandFactory* factory)
{
    // Checked before the exchange, so a refused null leaves the present factory in place.
    if (!factory)
        throw std::invalid_argument("A text pane needs a command factory.");
    // The pane now owns the factory and deletes the old one, so the caller must pass a heap object
    // that the pane does not hold already.
    mCommandFactory.reset(factory);
}

// ---- undo ----

SVUndoMgr* SVTextDisplay::GetUndoMgr() const
{
    // The pane has no undo manager of its own; it answers that of its text's undoable, or null
    // without one.
    SVUndoable* undoable = GetTextUndoable();
    return undoable ? undoable->GetUndoMgr() : nullptr;
}

std::unique_ptr<SVUndoObject> SVTextDisplay::CreateUndoObject(int actionID)
{
    SVUndoable* undoable = GetTextUndoable();
    return undoable ? undoable->CreateUndoObject(actionID) : nullptr;
}
