#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/services/undo/SVUndoMgr.h"

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

class QComboBox;
class QEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QObject;
class QToolButton;
class QWidget;
class SCGalleyTextView;
class SCScriptNoteDialogController;
class SCWindowDecoration;
class SVAttributedString;
class SVGalleyText;

// The popover in which one script note is shown and edited: a popup window beside the note's
// flag in the script view, kept on the screen, with the title, the type and colour menus (a
// custom colour through the colour dialog), the body in a text view over a copy of the note's
// body, the last writer and the time of the last change (or, in a collaboration session, who
// else is editing it), and the delete, action-menu, previous and next buttons.
//
// Closing it, however that happens (a click elsewhere, Escape, the script's window closing or
// losing the front, another note opened), saves the title and the body into the note's own
// script and tells the dialogs manager before the close returns. Escape on a note anchored at a
// point also puts back the script's selection from before the popover was made. A note that
// another writer holds opens read-only, the action menu included. The body editor gets what the
// note's script lends it (the spelling as the writer types, with the script's words) through the
// controller's body decorator, over each copy it shows.
//
// The controller that makes it owns it; it keeps the controller only weakly. Every action first
// takes the controller and does nothing once it has gone. Main thread only.
class SCScriptNoteDialogViewController {
public:
    static constexpr int kWidth = 280;
    static constexpr int kHeight = 168;
    // Space between the flag and the popover, and between the popover and the screen's edges.
    static constexpr int kAnchorGap = 4;
    static constexpr int kScreenMargin = 1;
    // Space around the body's text inside its editor.
    static constexpr int kBodyInset = 2;
    // What the body shows while it is empty.
    static constexpr char kBodyPlaceholder[] = "Write the note here";

    // Records the script text's selection. The controller must be held by a shared pointer.
    explicit SCScriptNoteDialogViewController(const std::shared_ptr<SCScriptNoteDialogController>& controller);
    SCScriptNoteDialogViewController(const SCScriptNoteDialogViewController&) = delete;
    SCScriptNoteDialogViewController& operator=(const SCScriptNoteDialogViewController&) = delete;
    // Hides the popover without saving or telling anyone; its widgets go at the next turn of the
    // event loop, so that this may run inside one of their own events.
    ~SCScriptNoteDialogViewController();

    // Shows the popover beside the note's flag in the view that shows the note's script (nothing
    // opens when no view shows it). A new note focuses the body; an existing one focuses no
    // field. A note that is neither new nor editable has its controls disabled.
    void ShowAsPopover(bool animate, bool isNew, bool isEditable);
    bool IsShowingPopover() const;
    // Follows the flag; a flag that has gone closes the popover (through the note manager's
    // close request).
    void UpdatePopoverPosition();
    void EnableControls(bool enabled);
    // Saves the edits when the note is still there, tells the dialogs manager, then hides.
    void ClosePopover(bool noteExists);
    // Everything shown again from the note, except a field the writer is editing.
    void RefreshDialog();
    void RefreshType();
    // 1 focuses the body, 0 the title; other values do nothing.
    void SetEditorToFirstResponder(int which);
    void SelectTypeName(const std::string& name);
    std::string GetSelectedTypeName() const;
    void SelectColorIndex(std::int32_t index);
    std::int32_t GetSelectedColorIndex() const;
    // Escape: a point anchor's selection from before the popover put back, the script's view
    // refreshed, then closed.
    void CancelOperation();

    // ---- the parts, for the window layer and the tests ----
    QWidget* GetPopover() const { return mPopover.get(); }
    QLineEdit* GetTitleField() const { return mTitleField; }
    SCGalleyTextView* GetBodyView() const { return mBodyView; }
    QComboBox* GetTypePopup() const { return mTypePopup; }
    QComboBox* GetColorPopup() const { return mColorPopup; }
    QToolButton* GetDeleteButton() const { return mDeleteButton; }
    QToolButton* GetMenuButton() const { return mMenuButton; }
    QToolButton* GetPreviousButton() const { return mPrevButton; }
    QToolButton* GetNextButton() const { return mNextButton; }
    QLabel* GetWriterField() const { return mWriterField; }
    QLabel* GetTimeStampField() const { return mTimeStampField; }
    QLabel* GetCollabWriterField() const { return mCollabWriterField; }
    // The script's view the popover points at (null before it was shown or once it has gone).
    SCGalleyTextView* GetScriptView() const { return mScriptView.data(); }
    SVGalleyText* GetBodyCopy() const { return mBodyCopy.get(); }

    // Where a popover of the size goes beside the anchor (both in screen coordinates): right of
    // it, centred on it, or left of it when the right side has no room; then moved inside the
    // available rectangle, the margin kept.
    static QRect PlaceBeside(const QRect& anchor, const QSize& size, const QRect& available);
    // A time as the locale's short date and time; empty for a time that is not set.
    static QString ShortTimeText(std::int64_t millisecondsSinceEpoch);

private:
    class EventRelay;

    std::shared_ptr<SCScriptNoteDialogController> Controller() const { return mController.lock(); }
    void Build();
    void BuildHeader(QWidget* parent, class QVBoxLayout* column);
    void BuildFooter(QWidget* parent, class QVBoxLayout* column);
    bool HandleEvent(QObject* watched, QEvent* event);
    void PopoverHidden();
    void Place();
    QRect AnchorInScreen() const;
    SCGalleyTextView* FindScriptView() const;
    void WatchScriptWindow(QWidget* window);

    void RefreshTitle(bool force);
    void RefreshBody(bool force);
    // The body editor decorated over the current body copy, by the controller's decorator.
    void DecorateBody(const SCScriptNoteDialogController& controller);
    void FitBodyToEditor();
    void RefreshColorsMenu();
    void RefreshTimeStamp();
    void RefreshWriter();
    void RefreshDialogColors();
    void SetSelectedTypeColor(bool colored);
    void SetColorWellColor();
    QColor ScriptNoteColor() const;

    // Whether the title field or the body editor has an undo (a redo) of its own.
    bool FieldCanUndo(const QObject* field, bool redo) const;
    // The script's Undo (Redo) as its window's menu runs it, the fields' edits handed over first.
    void RunScriptUndo(bool redo);
    // The edits of the fields handed to the note; the title only when it differs.
    void SaveTitle();
    void SaveBody();
    void ChangeType(int index);
    void ChangeColor(int index);
    void Delete();
    void Navigate(bool previous);
    // Runs a further dialog (a new type, a custom colour) while the popover stays open.
    template <class Step>
    void WhileChoosing(Step&& step);

    std::weak_ptr<SCScriptNoteDialogController> mController;
    SVGenericRange<int> mSelectionBeforePopoverShown{0x7fffffff, 0x7fffffff};
    std::unique_ptr<QWidget> mPopover;
    std::unique_ptr<EventRelay> mRelay;
    // The context of the widgets' signal connections: they end with it.
    std::unique_ptr<QObject> mContext;
    QPointer<SCGalleyTextView> mScriptView;
    QPointer<QWidget> mScriptWindow;
    QLineEdit* mTitleField = nullptr;
    QComboBox* mTypePopup = nullptr;
    QComboBox* mColorPopup = nullptr;
    QFrame* mColorWell = nullptr;
    QFrame* mTopSeparator = nullptr;
    QFrame* mBottomSeparator = nullptr;
    SCGalleyTextView* mBodyView = nullptr;
    QToolButton* mDeleteButton = nullptr;
    QToolButton* mMenuButton = nullptr;
    QToolButton* mPrevButton = nullptr;
    QToolButton* mNextButton = nullptr;
    QLabel* mTimeStampField = nullptr;
    QLabel* mWriterField = nullptr;
    QLabel* mCollabWriterField = nullptr;
    // The body the editor works on, the note's body as it was when copied or last saved, and
    // the undo history of the typing.
    std::shared_ptr<SVGalleyText> mBodyCopy;
    std::unique_ptr<SVAttributedString> mBodyShown;
    SVUndoMgr mBodyUndo;
    // The body editor's decoration over the current copy (its spelling), dropped before the copy.
    std::unique_ptr<SCWindowDecoration> mBodyDecoration;
    // While a further dialog runs, the popover's hiding is no close.
    bool mChoosing = false;
    bool mClosed = false;
};
