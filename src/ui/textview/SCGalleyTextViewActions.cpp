// The editing and caret actions of the text view: each is one named key with its modifiers for
// the text pane, whose key handlers decide what it does; the clipboard actions are pane commands.
#include "ui/textview/SCGalleyTextView.h"

#include "core/services/display/SVAccessibilityNotifier.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/events/SVKey.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/textcommands/SVScalingMenuCommand.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "model/windows/SVZoomLevels.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/textview/SCGalleyTextViewInternal.h"

#include <QGuiApplication>

namespace {

constexpr char kUserChangedSelection[] = "User Changed Selection";
constexpr char kTrackpadMagnificationDisabled[] = "Trackpad Magnification Disabled";
constexpr int kSelectAllCommand = 16;

// Does nothing without a pane, so callers may pass mPane.get() unchecked.
template <class Call>
void Announce(SCGalleyTextPP* pane, Call&& call)
{
    if (!pane)
        return;
    SVAccessibilityNotifier::Tell([&](SVAccessibilityNotifier& notifier) { call(notifier, *pane); });
}

} // namespace

// Handles one edit key in a fixed order: the before callback, the key, then the typed text. The
// callback has to come first because the delete actions speak text that is gone once the key has
// run.
void SCGalleyTextView::RunEditKey(const SVKey& key, unsigned long flags, const Announcement& before,
                                  const std::string& typed)
{
    if (!mPane)
        return;
    // Held until the method returns, so the key and both announcements fall under one drawing
    // lock.
    const std::unique_ptr<SVTextUpdateGuard> drawing = LockDrawing();
    if (before)
        Announce(mPane.get(), before);
    RunMoveKey(key, flags);
    if (!typed.empty())
        Announce(mPane.get(), [&typed](SVAccessibilityNotifier& n, SVDisplayPane& p) { n.ReadKeyTyped(p, typed); });
}

void SCGalleyTextView::InsertTab()
{
    RunEditKey(SVKey(SVKey::kTab), 0, {}, "\t");
}

// Passes no typed text, so unlike a plain Tab nothing is read out.
void SCGalleyTextView::InsertBacktab()
{
    RunEditKey(SVKey(SVKey::kTab), SCGalleyTextPP::kShiftFlag);
}

void SCGalleyTextView::InsertNewline()
{
    // Masking keeps other modifier bits, such as the keypad's, from upsetting the comparison
    // below. Shift alone gives a line break, while Shift with Alt, or no modifier, gives a
    // paragraph break.
    const Qt::KeyboardModifiers held =
        QGuiApplication::queryKeyboardModifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
    if (held == Qt::ShiftModifier)
        InsertLineBreak();
    else
        InsertParagraphBreak();
}

void SCGalleyTextView::InsertParagraphBreak()
{
    RunEditKey(SVKey(SVKey::kEnter), 0, {}, "\r");
}

// The same Enter key as a paragraph break; the Shift flag and the "\n" passed for reading tell the
// two apart.
void SCGalleyTextView::InsertLineBreak()
{
    RunEditKey(SVKey(SVKey::kEnter), SCGalleyTextPP::kShiftFlag, {}, "\n");
}

// Deleting speaks the character about to go: the one before the caret, or the one after it.
void SCGalleyTextView::DeleteBackward()
{
    RunEditKey(SVKey(SVKey::kDelete), 0, [](SVAccessibilityNotifier& n, SVDisplayPane& p) {
        n.AnnounceCurrentSelection(p, SVAccessibilityNotifier::kBefore);
    });
}

void SCGalleyTextView::DeleteForward()
{
    RunEditKey(SVKey(SVKey::kFwdDelete), 0, [](SVAccessibilityNotifier& n, SVDisplayPane& p) {
        n.AnnounceCurrentSelection(p, SVAccessibilityNotifier::kAfter);
    });
}

// The Command flag turns the character deletion into a word deletion, so the announcement covers
// the word before the caret as well.
void SCGalleyTextView::DeleteWordBackward()
{
    RunEditKey(SVKey(SVKey::kDelete), SCGalleyTextPP::kCommandFlag, [](SVAccessibilityNotifier& n, SVDisplayPane& p) {
        n.AnnounceCurrentWord(p, SVAccessibilityNotifier::kBefore);
    });
}

void SCGalleyTextView::DeleteWordForward()
{
    RunEditKey(SVKey(SVKey::kFwdDelete), SCGalleyTextPP::kCommandFlag, [](SVAccessibilityNotifier& n, SVDisplayPane& p) {
        n.AnnounceCurrentWord(p, SVAccessibilityNotifier::kAfter);
    });
}

void SCGalleyTextView::DeleteToEndOfParagraph()
{
    // Control travels in the key's own platform code and the flags stay 0, so RunMoveKey hands
    // this to HandleKey rather than HandleKeyDown.
    SVKey key(SVKey::kDelete);
    key.SetPlatformKeyCode(SCGalleyTextPP::kControlKeyCode);
    RunEditKey(key, 0);
}

// Runs a caret key and then reports it in one of two ways: an extended selection posts a
// notification and returns, while a plain move may be spoken and then asks for a repaint.
void SCGalleyTextView::MoveCaret(const SVKey& key, unsigned long flags, bool extendsSelection)
{
    if (!mPane)
        return;
    // Must be read before the key runs, because ReadCurrentLine is given the position the caret
    // came from.
    const int storedStart = mPane->GetStoredRange().start;
    {
        // Plain movements are one batch; extending the selection draws as it goes.
        std::unique_ptr<SVTextUpdateGuard> drawing;
        if (!extendsSelection)
            drawing = LockDrawing();
        // The block closes right after this, so the drawing lock is released before anything is
        // announced or repainted.
        RunMoveKey(key, flags);
    }
    if (extendsSelection) {
        SVNotificationCenter::GetInstance().PostNotification(kUserChangedSelection, nullptr);
        return;
    }
    // Only moves without modifiers are spoken. A move with flags, such as by word, skips to the
    // repaint.
    if (flags == 0) {
        const std::uint32_t code = key.GetCode();
        Announce(mPane.get(), [code, storedStart](SVAccessibilityNotifier& n, SVDisplayPane& p) {
            // The character passed: after the caret once it moved left, before it once it moved right.
            if (code == SVKey::kLeftArrow)
                n.AnnounceCurrentSelection(p, SVAccessibilityNotifier::kAfter);
            else if (code == SVKey::kRightArrow)
                n.AnnounceCurrentSelection(p, SVAccessibilityNotifier::kBefore);
            else if (code == SVKey::kUpArrow || code == SVKey::kDownArrow)
                n.ReadCurrentLine(p, storedStart);
        });
    }
    NeedsDisplay();
}

void SCGalleyTextView::ScrollToBeginningOfDocument(unsigned long flags)
{
    RunMoveKey(SVKey(SVKey::kHome), flags);
}

void SCGalleyTextView::ScrollToEndOfDocument(unsigned long flags)
{
    RunMoveKey(SVKey(SVKey::kEnd), flags);
}

// The common route for keys with optional flags. With flags of 0 the pane sees just the key,
// including any platform code set on it; otherwise the flags go along through HandleKeyDown.
void SCGalleyTextView::RunMoveKey(const SVKey& key, unsigned long flags)
{
    if (!mPane)
        return;
    if (flags == 0)
        mPane->HandleKey(key);
    else
        mPane->HandleKeyDown(key, flags);
}

void SCGalleyTextView::ScrollPage(bool down, bool extendsSelection)
{
    if (!mPane)
        return;
    // There is no flags argument on this route, so Shift is put into the key itself.
    SVKey key(down ? SVKey::kPageDown : SVKey::kPageUp);
    if (extendsSelection)
        key.SetPlatformKeyCode(SCGalleyTextPP::kShiftKeyCode);
    mPane->HandleKey(key);
}

void SCGalleyTextView::CancelOperation()
{
    if (mPane)
        mPane->HandleKey(SVKey(SVKey::kEsc));
}

// Returns true only if the pane ran the command; without a pane or text it is false.
bool SCGalleyTextView::RunPaneCommand(int commandID)
{
    // Dropped first, since the command may change the text or selection that the kept handler was
    // built for.
    ForgetValidationHandler();
    if (!mPane || !mPane->HasText())
        return false;
    bool ran = false;
    Guarded("Text command", true, [&] {
        // Locals are destroyed in reverse order, so the drawing lock goes before the swap is
        // undone.
        const PaneSwap swap(*this);
        const std::unique_ptr<SVTextUpdateGuard> drawing = LockDrawing();
        ran = mPane->ExecuteCommand(commandID) != 0;
        if (commandID == kSelectAllCommand)
            mPane->Refresh();
    });
    NeedsDisplay();
    return ran;
}

bool SCGalleyTextView::StepZoom(bool larger)
{
    if (!mPane || !mPane->HasText())
        return false;
    const int scale = mPane->GetZoom();
    const int next = larger ? sv::zoom::NextZoomValue(scale) : sv::zoom::PreviousZoomValue(scale);
    // An unchanged value means there is no further step in this direction, so no command is made.
    if (next == scale)
        return false;
    SVScalingMenuCommand command(*mPane, next);
    const bool ran = command.Execute();
    UpdateVisibleRect();
    InvalidateAll();
    return ran;
}

// Only the sign counts: 0.02 and 0.5 both zoom in by one step, and -0.1 zooms out by one.
void SCGalleyTextView::Magnify(double magnification)
{
    bool disabled = false;
    SVPreferences().GetBool(kTrackpadMagnificationDisabled, disabled);
    if (disabled || !mPane || magnification == 0)
        return;
    mPane->Focus();
    StepZoom(magnification > 0);
}
