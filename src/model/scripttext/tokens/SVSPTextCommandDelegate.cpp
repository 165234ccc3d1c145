/*
 * Decides whether a token may change a read-only script text, keeps stored ranges in step with
 * edits, and runs the typewriter scroll and the caret-line highlight. A selection change marks the
 * text for auto-scroll and starts or restarts a one-shot timer; when it fires, its function
 * scrolls, posts a redraw notification and clears the marks. The highlight takes two passes:
 * drawing a row stores the box of the caret's line, and the overlay later paints from that box.
 * Selection and drawing calls look the preferences up again instead of keeping them.
 */
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/services/loop/SVPeriodicAction.h"
#include "core/services/loop/SVPeriodicActionFactory.h"
#include "core/services/loop/SVRestartableInvoker.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/scripttext/tokens/SVPeriodicFunction.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Together with end 0 this marks a stored range as unset; it must match the initial values of the
// ranges in the header.
constexpr int kUnsetStart = 0x7fffffff;

// The size must match the number of names: a missing one would leave a null pointer at the end,
// from which TextCommandNames would construct a std::string, which is undefined.
constexpr std::array<const char*, 52> kTextCommandNames = {
    "ChangePanelType", "CharTyped", "TypeText", "ParagraphDesc", "BackgroundColor", "TheFontDesc", "FontDesc",
    "ForegroundColor", "InvisiblesColor", "SmartQuotes", "ShowInvisibles", "ScrapMemoryPaste", "ScrapPaste",
    "ListItemScrapPaste", "SetText", "ScrollTo", "PasteText", "SetStyleSheetID", "ApplyElement", "CuewiseEnabled",
    "DeleteText", "InsertDualDialogue", "ExpandDualDialogue", "BeginEditDualDialogue", "EndEditDualDialogue", "Redo",
    "Undo", "StartUndoRecording", "StopUndoRecording", "SelectionChanged", "DirectSelectionChanged",
    "TrackChangesStateChanged", "AcceptTrackedChanges", "AcceptTrackedChange", "RejectTrackedChanges",
    "RejectTrackedChange", "ChooseAlt", "AddAlt", "RemoveAlt", "NextAlt", "PrevAlt", "InsertScriptNote",
    "ChangeScriptNoteTitle", "ChangeScriptNoteBody", "ChangeScriptNoteColor", "ChangeScriptNoteType",
    "DeleteScriptNote", "LockScriptNote", "UnlockScriptNote", "InsertImage", "ResizeImage", "Hide Outline in Script",
};

// The commands that change what a document stores: content, formats, tracked changes,
// alternates, notes and images. Selections, scrolling, display switches, Cuewise questions,
// opening a dual dialogue for editing, undo recording and note locks are not among them.
constexpr std::array<std::string_view, 34> kTextChangingCommands = {
    "CharTyped", "TypeText", "ParagraphDesc", "TheFontDesc", "FontDesc", "ScrapMemoryPaste", "ScrapPaste",
    "ListItemScrapPaste", "SetText", "PasteText", "SetStyleSheetID", "ApplyElement", "DeleteText",
    "InsertDualDialogue", "ExpandDualDialogue", "Redo", "Undo", "TrackChangesStateChanged", "AcceptTrackedChanges",
    "AcceptTrackedChange", "RejectTrackedChanges", "RejectTrackedChange", "ChooseAlt", "AddAlt", "RemoveAlt",
    "NextAlt", "PrevAlt", "InsertScriptNote", "ChangeScriptNoteTitle", "ChangeScriptNoteBody", "ChangeScriptNoteColor",
    "ChangeScriptNoteType", "DeleteScriptNote", "InsertImage",
};

// One differing field is enough, so {0, 0}, a caret at the very start, counts as set.
bool IsStoredRangeSet(const SVGenericRange<int>& range) { return range.start != kUnsetStart || range.end != 0; }

std::string TypewriterPreference(const char* key, const char* fallback)
{
    std::string value = fallback;
    SVPreferences().GetString(key, value);
    return value;
}

// Scrolling and highlight overlap only at "all": "select" scrolls without keeping the caret line,
// and "type" keeps the line without scrolling on selection.
bool ScrollsOnSelection()
{
    const std::string mode = TypewriterPreference(sv::prefs::kTypewriterScroll, "disabled");
    return mode == "select" || mode == "all";
}

// The highlight is kept while typing scrolls and the view is a frame or a line.
bool KeepsCaretLine()
{
    const std::string mode = TypewriterPreference(sv::prefs::kTypewriterScroll, "disabled");
    const std::string view = TypewriterPreference(sv::prefs::kTypewriterView, "line");
    return (mode == "type" || mode == "all") && (view == "rect" || view == "line");
}

} // namespace

// The timer of typewriter scrolling and the function it runs. Held through a shared pointer so
// that the text's mouse callback can stop the timer without outliving it.
struct SVSPTextCommandDelegate::Typewriter {
    // Declared before the invoker, which is given its address: members are destroyed in reverse
    // order, so the timer goes first.
    SVPeriodicFunction function;
    std::unique_ptr<SVPeriodicActionInvoker> invoker;
};

SVSPTextCommandDelegate::SVSPTextCommandDelegate(SVSPTextTokenPublisher& text) : mText(text)
{
}

const std::unordered_set<std::string>& SVSPTextCommandDelegate::TextCommandNames()
{
    static const std::unordered_set<std::string> names = [] {
        std::unordered_set<std::string> made;
        made.max_load_factor(1.0f);
        made.insert(kTextCommandNames.begin(), kTextCommandNames.end());
        return made;
    }();
    return names;
}

// Clearing the guards calls SetAutoScrollMark on their texts, so those texts must still be able to
// answer when the delegate is destroyed. The timer's function holds a plain pointer to this
// delegate and must not run afterwards.
SVSPTextCommandDelegate::~SVSPTextCommandDelegate()
{
    // The guards clear their marks, last first; then the timer goes before its function.
    PopAutoScrollGuards();
    if (mTypewriter)
        mTypewriter->invoker.reset();
}

bool SVSPTextCommandDelegate::IsTextChangingCommand(const std::string& name)
{
    return std::find(kTextChangingCommands.begin(), kTextChangingCommands.end(), name) != kTextChangingCommands.end();
}

// Judges the token that GetCurrentToken answers, so the request must already be the current one.
// Without a text or a token there is nothing to refuse.
bool SVSPTextCommandDelegate::AllowTokenRequest(SVSPTextTokenPublisher* text)
{
    const SVBaseToken* token = GetCurrentToken();
    if (!text || !token || !IsTextChangingCommand(token->GetName()))
        return true;
    return !text->GetPublisherText().IsReadOnly();
}

// Works on a copy and treats a deletion as the span from p up to, but not including, q. The
// examples below start from the range {10, 20}.
SVGenericRange<int> SVSPTextCommandDelegate::ShiftRange(const Range& range, int position, int delta)
{
    const int s = range.start;
    const int e = range.end;
    Range shifted = range;
    if (delta < 0) {
        const int p = position;
        const int q = position - delta;
        if (p >= s && q <= e) {
            // Deleted inside the range: 3 characters at 12 give {10, 17}.
            shifted.end = e + delta;
        } else if (p <= s && q >= s) {
            // The deletion covers the start: 8 characters at 5 remove up to 13, and the 7
            // remaining characters become {5, 12}. If it covers the whole range, min makes the
            // result empty at p.
            shifted.start = p;
            shifted.end = e + p - std::min(q, e);
        } else if (p <= e && q >= e) {
            // The deletion runs past the end: 10 characters at 15 leave {10, 15}.
            shifted.end = std::max(p, s);
        } else if (q < s) {
            // Deleted wholly before the range: 3 characters at 2 give {7, 17}. A deletion that
            // begins after the end matches no branch and changes nothing.
            shifted.start = s + delta;
            shifted.end = e + delta;
        }
    } else if (delta > 0) {
        const int p = position;
        // Text inserted at the start pushes the range along instead of joining it, and text
        // inserted at the end stays outside; only an insertion strictly between them makes it
        // grow.
        if (e > s && s <= p && p <= e) {
            if (p == s) {
                shifted.start = s + delta;
                shifted.end = e + delta;
            } else if (p < e) {
                shifted.end = e + delta;
            }
        } else if (p <= s) {
            // This also takes an empty range at the insertion point: a caret at 10 moves to 12
            // when 2 characters are inserted at 10.
            shifted.start = s + delta;
            shifted.end = e + delta;
        }
    }
    return shifted;
}

void SVSPTextCommandDelegate::TextChanged(SVSPTextTokenPublisher*, int position, int delta)
{
    if (delta == 0)
        return;
    // An unset range must not reach ShiftRange: an insertion would add delta to 0x7fffffff and
    // overflow, and a deletion would move both values so that the range no longer reads as unset.
    if (IsStoredRangeSet(mDirectSelection))
        mDirectSelection = ShiftRange(mDirectSelection, position, delta);
    if (IsStoredRangeSet(mRemoteSelection))
        mRemoteSelection = ShiftRange(mRemoteSelection, position, delta);
}

bool SVSPTextCommandDelegate::CanEditDualDialogueAt(SVSPTextTokenPublisher* text, int position)
{
    SVSPTextTokenPublisher& target = text ? *text : mText;
    return !target.IsEntirelyTrackedDD({position, position + 2, false});
}

void SVSPTextCommandDelegate::NoteDrawnLine(SVSPTextTokenPublisher* text, const Range& line,
                                            const SVGenericRect<int>& box)
{
    SVSPTextTokenPublisher& target = text ? *text : mText;
    const SVGalleyText& galley = target.GetPublisherText();
    // A printed page keeps no caret line; the preferences are read only for the screen.
    if (galley.IsPrintingPage() || target.IsTypewriterLineSuppressed() || !KeepsCaretLine())
        return;
    const Range selection = galley.GetRange(sv::textinterface::range::SELECTION);
    // The selection starts on another line, so the box is left for that line's own call to set.
    if (selection.start < line.start || selection.start > line.end)
        return;
    // A selection that runs beyond the line where it starts has no single caret line, so the box
    // is emptied and DrawOverlay paints nothing.
    if (selection.end < line.start || selection.end > line.end) {
        mCaretLineBox = {0, 0, 0, 0};
        return;
    }
    // Since line.end is inclusive, a position on the boundary of two lines can match both. At a
    // line's start the caret must therefore really be drawn in this row: a box with y 100 and
    // height 12 accepts a caret y from 100 to 111.
    if (selection.start == line.start) {
        const SVGenericRect<int> caret = galley.GetCaretRect(SVPositionSpec(selection.start));
        if (caret.y < box.y || caret.y >= box.y + box.height)
            return;
    }
    mCaretLineBox = box;
}

void SVSPTextCommandDelegate::DidDrawLines(SVSPTextTokenPublisher* text, const Range& lines,
                                           const SVGenericRect<int>& box, SVGraphics&)
{
    NoteDrawnLine(text, lines, box);
}

void SVSPTextCommandDelegate::DrawOverlay(SVSPTextTokenPublisher* text, SVGraphics& graphics,
                                          const SVGenericRect<int>& area)
{
    SVSPTextTokenPublisher& target = text ? *text : mText;
    if (target.GetPublisherText().IsPrintingPage() || target.IsTypewriterLineSuppressed() || !KeepsCaretLine())
        return;
    // The all-zero box means that no drawn line holds the caret: nothing to highlight.
    if (mCaretLineBox.width <= 0 || mCaretLineBox.height <= 0)
        return;
    const SVColor colour = SVColor(0x8080, 0x8080, 0x8080).Multiply(SVColor(0xCB20, 0xCB20, 0xCB20));
    const SVPen pen(0, 0, colour, 1);
    // KeepsCaretLine has let only "rect" and "line" through, so whatever is not "rect" gets the
    // line.
    const std::string view = TypewriterPreference(sv::prefs::kTypewriterView, "line");
    if (view == "rect") {
        graphics.DrawRect({area.x, mCaretLineBox.y, area.width, mCaretLineBox.height}, pen, SVBrush::Transparent());
        return;
    }
    const int bottom = mCaretLineBox.y + mCaretLineBox.height;
    graphics.DrawLine({area.x, bottom}, {area.x + area.width, bottom}, pen);
}

std::uint8_t SVSPTextCommandDelegate::SetCaretExitMode(std::uint8_t mode)
{
    return std::exchange(mCaretExitMode, mode);
}

bool SVSPTextCommandDelegate::IsSelectionInDualDialogue(SVSPTextTokenPublisher* text, const Range& dd,
                                                        const Range* selection)
{
    const SVGalleyText& galley = (text ? *text : mText).GetPublisherText();
    Range range = selection ? *selection : galley.GetRange(sv::textinterface::range::SELECTION);
    if (range.end > range.start) {
        // With a dual dialogue {10, 20} and a paragraph mark at 20, the selection {12, 21} is
        // trimmed to {12, 20} and counts as inside; with another character there it stays outside.
        // The trimming works on a copy, not on the caller's range.
        if (range.end == dd.end + 1) {
            const char16_t mark = galley.GetCharacterAt(dd.end);
            if (mark == u'\r' || mark == u'\n')
                range.end -= 1;
        }
    } else {
        // Both bounds count as inside in the final test, so without an exit mode a caret at 10 or
        // 20 of {10, 20} would still belong to the dual dialogue.
        if (mCaretExitMode == 1 && range.start == dd.start)
            return false;
        if (mCaretExitMode == 2 && range.start == dd.end)
            return false;
    }
    return dd.start <= range.start && dd.end >= range.end;
}

void SVSPTextCommandDelegate::SelectionChanged(SVSPTextTokenPublisher* text)
{
    SVSPTextTokenPublisher& target = text ? *text : mText;
    if (!target.GetPublisherText().IsActive() || !target.IsScriptLoaded())
        return;
    if (!ScrollsOnSelection()) {
        PopAutoScrollGuards();
        return;
    }
    WillAutoScroll(&target);

    if (!mTypewriter) {
        mTypewriter = std::make_shared<Typewriter>();
        // The function is stored in the Typewriter itself, so a shared pointer captured here would
        // form a cycle and keep it alive; the weak one does not.
        mTypewriter->function.SetFunction([this, weak = std::weak_ptr<Typewriter>(mTypewriter)] {
            SVGalleyText& galley = mText.GetPublisherText();
            mText.SetMouseUseCallback([weak] {
                const std::shared_ptr<Typewriter> typewriter = weak.lock();
                if (!typewriter)
                    return;
                // Disabling comes on top of stopping: an invoker that cannot be stopped may still
                // fire, but TakeAction then skips the function.
                typewriter->function.SetEnabled(false);
                if (auto* restartable = dynamic_cast<SVRestartableInvoker*>(typewriter->invoker.get()))
                    restartable->Stop();
            });
            if (SVGalleyTextScroller* scroller = galley.GetScroller())
                scroller->TypewriterScroll(true);
            SVNotificationCenter::GetInstance().PostNotification("Invalidate Display", &galley);
            // The single-shot timer is spent; it stays for the next selection change.
            PopAutoScrollGuards();
            // TakeAction stores this answer as the enabled state, so the function stays off until
            // SelectionChanged enables it again.
            return false;
        });
    }
    mTypewriter->function.SetEnabled(true);
    // Never called from the timer's own call, so a factory without restartable timers gets its
    // old timer replaced here safely.
    if (auto* restartable = dynamic_cast<SVRestartableInvoker*>(mTypewriter->invoker.get())) {
        // Restarting makes a burst of changes end in one scroll, counted from the last change. On
        // the first change the invoker is still null, the cast answers null and a timer is created
        // below.
        restartable->Restart();
        return;
    }
    mTypewriter->invoker.reset();
    if (const auto& factory = SVPeriodicActionFactory::GetInstance())
        mTypewriter->invoker = factory->CreateOneShotInvoker(&mTypewriter->function, kTypewriterDelayMs);
}

void SVSPTextCommandDelegate::WillAutoScroll(SVSPTextTokenPublisher* text)
{
    if (!ScrollsOnSelection()) {
        PopAutoScrollGuards();
        return;
    }
    // The guards keep this plain pointer, so the text must live until they are popped.
    SVSPTextTokenPublisher* target = text ? text : &mText;
    mAutoScrollGuards.emplace_back([target] { target->SetAutoScrollMark(true); },
                                   [target] { target->SetAutoScrollMark(false); });
}

// Empties the whole queue: three selection changes in a burst leave three guards, and one call
// clears them all.
void SVSPTextCommandDelegate::PopAutoScrollGuards()
{
    while (!mAutoScrollGuards.empty()) {
        mAutoScrollGuards.back().Run();
        mAutoScrollGuards.pop_back();
    }
}

bool SVSPTextCommandDelegate::SetDisplayChangesAllowed(bool allowed)
{
    return std::exchange(mDisplayChangesAllowed, allowed);
}

// May be null even after a selection change, when there is no factory. The delegate keeps
// ownership and may replace the invoker at the next change, so the pointer should not be stored.
SVPeriodicActionInvoker* SVSPTextCommandDelegate::GetTypewriterInvoker() const
{
    return mTypewriter ? mTypewriter->invoker.get() : nullptr;
}

SVPeriodicFunction* SVSPTextCommandDelegate::GetTypewriterFunction() const
{
    return mTypewriter ? &mTypewriter->function : nullptr;
}
