/*
 * Shows a note's popover beside its flag, keeps it there and takes it down again. Showing finds a
 * visible view of the script, builds the widgets the first time, refreshes their contents and then
 * places the window. Events from the popover, its fields and the script's window arrive in
 * HandleEvent, which turns them into a save, a close or a focus move. A close runs through
 * ClosePopover or, when the window hides by itself, through PopoverHidden; mClosed keeps the
 * second from repeating what the first has done.
 */
#include "ui/notes/SCScriptNoteDialogViewController.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/SVScriptNoteRun.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/notes/dialogs/SVScriptNoteDialogsMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "ui/notes/SCScriptNoteDialogController.h"
#include "ui/notes/SCScriptNoteDialogViewControllerInternal.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/windows/SCWindowDecorators.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

// The view controller's life, showing, placing and closing, its events and controls. Its parts:
// SCScriptNoteDialogViewControllerBuild.cpp (the controls made), ...Content.cpp (what they show)
// and ...Edits.cpp (the writer's edits handed to the note).

SCScriptNoteDialogViewController::SCScriptNoteDialogViewController(
    const std::shared_ptr<SCScriptNoteDialogController>& controller)
    : mController(controller), mRelay(std::make_unique<EventRelay>(this)), mContext(std::make_unique<QObject>()),
      mBodyShown(std::make_unique<SVAttributedString>())
{
    // Without a script text both ends keep their starting value 0x7fffffff, which CancelOperation
    // takes as no selection to restore.
    if (SVSPText* text = controller->GetScriptText())
        mSelectionBeforePopoverShown = text->GetRange(sv::textinterface::range::SELECTION);
}

SCScriptNoteDialogViewController::~SCScriptNoteDialogViewController()
{
    // The widgets' signals reach this no more (a field may still finish its editing as it goes).
    mContext.reset();
    // Needed before the hide below: that hide sends a Hide event, which PopoverHidden would answer
    // by saving and reporting a close.
    mRelay->Forget();
    if (mScriptWindow)
        mScriptWindow->removeEventFilter(mRelay.get());
    // The relay may be the filter running at this moment, so its deletion is left to the event
    // loop.
    mRelay.release()->deleteLater();
    // The editor outlives this until the next turn of the event loop: what decorates it goes now.
    mBodyDecoration.reset();
    // The undo manager is a member and dies with this object, but the body copy is shared and may
    // outlive it, so the copy's pointer is cleared.
    if (mBodyCopy)
        mBodyCopy->SetOwnerUndoMgr(nullptr);
    if (mPopover) {
        mPopover->hide();
        mPopover.release()->deleteLater();
    }
}

// ---- showing and placing ----

SCGalleyTextView* SCScriptNoteDialogViewController::FindScriptView() const
{
    const auto controller = Controller();
    SVSPText* text = controller ? controller->GetScriptText() : nullptr;
    if (!text)
        return nullptr;
    // The active display when it shows the note's script, else any shown view of that script.
    if (const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance()) {
        if (SVTextDisplay* front = display->GetFrontTextDisplay()) {
            SCGalleyTextView* view = SCGalleyTextView::ShowingPane(*front);
            if (view && view->GetGalleyText() == text && view->isVisible())
                return view;
        }
    }
    // allWidgets also returns hidden widgets and the popover's own body editor, hence the tests
    // for visibility and for mBodyView.
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* view = qobject_cast<SCGalleyTextView*>(widget);
        if (view && view != mBodyView && view->GetGalleyText() == text && view->isVisible())
            return view;
    }
    return nullptr;
}

void SCScriptNoteDialogViewController::ShowAsPopover(bool animate, bool isNew, bool isEditable)
{
    (void)animate; // a popup window shows at once
    if (IsShowingPopover())
        mPopover->hide();
    SCGalleyTextView* view = FindScriptView();
    if (!view)
        return;
    mScriptView = view;
    WatchScriptWindow(view->window());
    if (!mPopover)
        Build();
    // Cleared before the popover shows: while it is set, ClosePopover and PopoverHidden return at
    // once and the edits would not be saved.
    mClosed = false;
    // The widgets are kept from one showing to the next and still hold the earlier contents, so
    // everything is refreshed before the window is placed and shown.
    RefreshTitle(true);
    RefreshType();
    RefreshBody(true);
    RefreshColorsMenu();
    RefreshTimeStamp();
    RefreshWriter();
    RefreshDialogColors();
    Place();
    mPopover->show();
    if (isNew)
        SetEditorToFirstResponder(1);
    else
        mPopover->setFocus(Qt::PopupFocusReason);
    // A new note is editable whatever isEditable says: isNew true with isEditable false still
    // enables the controls.
    EnableControls(isNew || isEditable);
}

void SCScriptNoteDialogViewController::WatchScriptWindow(QWidget* window)
{
    if (mScriptWindow == window)
        return;
    // A former window left with the filter would no longer match mScriptWindow in HandleEvent, and
    // an Escape pressed there would reach the branch that cancels the popover.
    if (mScriptWindow)
        mScriptWindow->removeEventFilter(mRelay.get());
    mScriptWindow = window;
    if (window)
        window->installEventFilter(mRelay.get());
}

bool SCScriptNoteDialogViewController::IsShowingPopover() const
{
    return mPopover && mPopover->isVisible();
}

QRect SCScriptNoteDialogViewController::AnchorInScreen() const
{
    SCGalleyTextView* view = mScriptView.data();
    const auto controller = Controller();
    const auto note = controller ? controller->GetNote() : nullptr;
    const auto notes = controller ? controller->GetNoteMgr() : nullptr;
    if (!view || !note || !notes)
        return {};
    const SVGenericRect<int> flag = notes->GetAnchorRect(note.get());
    // The flag counts as gone only when both sides are empty: one 0 wide and 12 high is kept and
    // becomes 1 by 12. Place and UpdatePopoverPosition test for the null rectangle returned here.
    if (flag.width <= 0 && flag.height <= 0)
        return {};
    return QRect(view->mapToGlobal(QPoint(flag.x, flag.y)), QSize(std::max(flag.width, 1), std::max(flag.height, 1)));
}

QRect SCScriptNoteDialogViewController::PlaceBeside(const QRect& anchor, const QSize& size, const QRect& available)
{
    const QRect inside = available.adjusted(kScreenMargin, kScreenMargin, -kScreenMargin, -kScreenMargin);
    // QRect's right() is the last column inside, so the next free one is right() + 1. With an
    // available width of 400 from 0 and a popover 280 wide, an anchor at x 100, 10 wide, gives
    // 114, which fits. An anchor at 300 gives 314, which would end at 593, past 398, so the left
    // side is taken: 300 - 4 - 280 = 16.
    int x = anchor.right() + 1 + kAnchorGap;
    if (x + size.width() - 1 > inside.right())
        x = anchor.left() - kAnchorGap - size.width();
    int y = anchor.center().y() - size.height() / 2;
    // std::clamp needs its upper bound to be no less than the lower one. The max keeps that true
    // when the popover is larger than the space, and it then starts at the left or top margin.
    x = std::clamp(x, inside.left(), std::max(inside.left(), inside.right() - size.width() + 1));
    y = std::clamp(y, inside.top(), std::max(inside.top(), inside.bottom() - size.height() + 1));
    return QRect(QPoint(x, y), size);
}

void SCScriptNoteDialogViewController::Place()
{
    SCGalleyTextView* view = mScriptView.data();
    if (!view || !mPopover)
        return;
    QRect anchor = AnchorInScreen();
    // A note without a flag points at the middle of the view.
    if (anchor.isNull())
        anchor = QRect(view->mapToGlobal(view->rect().center()), QSize(1, 1));
    QScreen* screen = view->screen() ? view->screen() : QApplication::primaryScreen();
    // With no screen at all the available rectangle is the popover's own size at the anchor, and
    // PlaceBeside then puts the popover one pixel in from the anchor's corner.
    const QRect available = screen ? screen->availableGeometry() : QRect(anchor.topLeft(), mPopover->size());
    mPopover->setGeometry(PlaceBeside(anchor, mPopover->size(), available));
}

void SCScriptNoteDialogViewController::UpdatePopoverPosition()
{
    if (!IsShowingPopover())
        return;
    // A flag that has gone posts the close request, which closes the popover.
    if (AnchorInScreen().isNull())
        return;
    Place();
}

// ---- closing ----

void SCScriptNoteDialogViewController::ClosePopover(bool noteExists)
{
    if (!IsShowingPopover() || mClosed)
        return;
    // Set before the saving and the hide: hide delivers its Hide event before it returns, and
    // PopoverHidden must then find the close already under way.
    mClosed = true;
    if (noteExists) {
        SaveBody();
        SaveTitle();
    }
    // This reference keeps the controller, and with it this object, alive while DialogClosed runs,
    // even if the manager lets go of the controller there.
    const auto controller = Controller();
    mPopover->hide();
    if (controller && controller->GetDialogsMgr())
        controller->GetDialogsMgr()->DialogClosed(*controller);
}

// The popover went away by itself (a click elsewhere): the same as a close.
void SCScriptNoteDialogViewController::PopoverHidden()
{
    if (mChoosing || mClosed)
        return;
    mClosed = true;
    SaveBody();
    SaveTitle();
    const auto controller = Controller();
    if (!controller)
        return;
    // This path does not begin with the controller's Close, so the observing is ended here, before
    // the manager is told.
    controller->StopObserving();
    if (controller->GetDialogsMgr())
        controller->GetDialogsMgr()->DialogClosed(*controller);
    // The controller may go with the last reference here: nothing after this.
}

void SCScriptNoteDialogViewController::CancelOperation()
{
    const auto controller = Controller();
    const auto note = controller ? controller->GetNote() : nullptr;
    const auto notes = controller ? controller->GetNoteMgr() : nullptr;
    SVSPText* text = controller ? controller->GetScriptText() : nullptr;
    if (note && notes && text) {
        const SVScriptNoteRunsMgr* runs = notes->GetRunsMgr();
        const auto run = runs ? runs->GetRun(note->GetID()) : nullptr;
        // Only a note anchored at a point gets the selection back. With 40 to 55 recorded at
        // construction and a note at 48 to 48, the script selects 40 to 55 again; a note over 40
        // to 55 leaves the selection as it is.
        if (run && !run->IsUnanchored() && run->GetRange().start == run->GetRange().end &&
            mSelectionBeforePopoverShown.start != 0x7fffffff)
            text->SetSelection(SVRangeSpec(mSelectionBeforePopoverShown.start, mSelectionBeforePopoverShown.end), true);
    }
    if (SCGalleyTextView* view = mScriptView.data()) {
        if (SCGalleyTextPP* pane = view->GetDisplayPane()) {
            pane->Refresh();
            pane->SyncSelection();
        }
    }
    // Escape keeps the edits: Close is told that the note exists, so the body and the title are
    // saved.
    if (controller)
        controller->Close(true, true);
}

bool SCScriptNoteDialogViewController::HandleEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == mScriptWindow.data()) {
        // The script's window closing or losing the front (another program, another window)
        // takes the popover with it; a menu of the popover opening or a further dialog does not.
        QWidget* popup = QApplication::activePopupWidget();
        // If the type menu's list is the active popup when the window is deactivated, popup is
        // neither null nor the popover, and the popover stays. Close and Hide of the window count
        // whatever popup is open.
        const bool away = type == QEvent::Close || type == QEvent::Hide ||
                          (type == QEvent::WindowDeactivate && !mChoosing && (!popup || popup == mPopover.get()));
        if (away && IsShowingPopover()) {
            if (const auto controller = Controller())
                controller->Close(true, false);
        }
        return false;
    }
    if (watched == mPopover.get() && type == QEvent::Hide) {
        // The controller and this object may be gone when this returns, so no member is touched
        // after it.
        PopoverHidden();
        return false;
    }
    if (type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            CancelOperation();
            return true;
        }
        // Backtab goes to the body as well, and returning true keeps Qt's own focus step from
        // following.
        if (watched == mTitleField && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            SetEditorToFirstResponder(1);
            return true;
        }
        // Undo and Redo go on through the script once the field has nothing of its own to take
        // back: the menu's shortcuts belong to the script's window, not to the popover.
        const bool undo = key->matches(QKeySequence::Undo);
        const bool redo = key->matches(QKeySequence::Redo);
        const bool ours = watched == mTitleField || watched == mBodyView || watched == mPopover.get();
        if ((undo || redo) && ours && !FieldCanUndo(watched, redo)) {
            // Queued so that the key event is finished before the script's undo runs. The call is
            // bound to mContext and is dropped if this object goes first.
            QMetaObject::invokeMethod(mContext.get(), [this, redo] { RunScriptUndo(redo); }, Qt::QueuedConnection);
            return true;
        }
    }
    // The body's editing ends when it loses the focus inside the popover.
    if (watched == mBodyView && type == QEvent::FocusOut && IsShowingPopover())
        SaveBody();
    if (watched == mBodyView && type == QEvent::Resize)
        FitBodyToEditor();
    return false;
}

// ---- controls ----

void SCScriptNoteDialogViewController::EnableControls(bool enabled)
{
    // Build makes all the controls together, so the popover's presence stands for theirs.
    if (!mPopover)
        return;
    // Read-only rather than disabled, so the title can still be selected and copied. The previous
    // and next buttons are not touched here, so a note that can't be edited can still be left
    // through them.
    mTitleField->setReadOnly(!enabled);
    if (enabled)
        mBodyView->EnableInteraction();
    else
        mBodyView->DisableInteraction();
    mBodyView->setEnabled(enabled);
    for (QWidget* control : {static_cast<QWidget*>(mColorPopup), static_cast<QWidget*>(mTypePopup),
                             static_cast<QWidget*>(mDeleteButton), static_cast<QWidget*>(mMenuButton)})
        control->setEnabled(enabled);
}

void SCScriptNoteDialogViewController::SetEditorToFirstResponder(int which)
{
    if (!mPopover)
        return;
    if (which == 1) {
        mBodyView->setFocus(Qt::OtherFocusReason);
        mBodyView->ScrollToEndOfDocument(0);
    } else if (which == 0) {
        mTitleField->setFocus(Qt::OtherFocusReason);
    }
}

void SCScriptNoteDialogViewController::SelectTypeName(const std::string& name)
{
    if (!mTypePopup)
        return;
    // An unknown name gives -1 and leaves the choice as it was. Setting the index by code does not
    // send activated, so ChangeType does not run.
    const int index = mTypePopup->findText(QString::fromStdString(name));
    if (index >= 0)
        mTypePopup->setCurrentIndex(index);
}

std::string SCScriptNoteDialogViewController::GetSelectedTypeName() const
{
    return mTypePopup ? mTypePopup->currentText().toStdString() : std::string();
}

void SCScriptNoteDialogViewController::SelectColorIndex(std::int32_t index)
{
    if (mColorPopup && index >= 0 && index < mColorPopup->count())
        mColorPopup->setCurrentIndex(index);
}

std::int32_t SCScriptNoteDialogViewController::GetSelectedColorIndex() const
{
    // The result is also -1 when the menu has no current item.
    return mColorPopup ? mColorPopup->currentIndex() : -1;
}
