#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/graphics/SVPaintSurface.h"
#include "core/services/display/SVDictationSink.h"
#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCResponder.h"
#include "platform/graphics/SCBackingImage.h"
#include "ui/textview/SCClickCounter.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMimeData;
class SCGalleyCaretView;
class SCGalleyTextPP;
class SCGalleyTextViewController;
class SCGalleyTextViewHost;
class SVAccessibilityNotifier;
class SVColor;
class SVCursorHider;
class SVTextPaneCommandHandler;
class SVDisplayPane;
class SVGalleyTextViewHost;
class SVGalleyText;
class SVKey;
class SVMouseEvent;
class SVObserver;
class SVTextUpdateGuard;

// The view in which a script or rich text is shown and edited. It owns the text pane that does
// the text work and turns Qt's events into the pane's keys, clicks and commands.
//
// Drawing: the view keeps its pixels in a backing image of its own size and device pixel ratio,
// the port of the text engine. Whatever the engine draws outside a paint event (typing, the
// caret, scrolling) lands there, and the view shows the rectangle it drew; a paint event first
// draws the text again where the image went stale (exposed, resized, asked for), runs the pane's
// queued drawing, then copies the image and draws the input method's composition, the ruler's
// guide line and the focus ring over it. Each paint and each entry that touches the text gives
// the text this view's scroll position, visible rectangle and port, and gives the ones it had
// back afterwards, so that two views of one text never draw each other's region.
//
// Every event handler keeps exceptions to itself: they are logged, the writer hears a beep, and
// the event ends. Main thread only.
class SCGalleyTextView : public QWidget, public SCResponder, public SCCommandValidator, public SVDictationSink {
    Q_OBJECT
public:
    explicit SCGalleyTextView(QWidget* parent = nullptr);
    ~SCGalleyTextView() override;

    // ---- pointer hooks ----
    // Told of the pointer (view coordinates) as it moves over the view with no button held, and
    // as a button is pressed in it, before the view's own handling. Empty for none.
    using PointerHook = std::function<void(const QPoint& point)>;
    void SetHoverHook(PointerHook hook) { mHoverHook = std::move(hook); }
    void SetPressHook(PointerHook hook) { mPressHook = std::move(hook); }

    // ---- the pane and the text ----
    SCGalleyTextPP* GetDisplayPane() const { return mPane.get(); }
    SVGalleyText* GetGalleyText() const;
    std::shared_ptr<SVGalleyText> GetSafeGalleyText() const;
    // Shows the text (an empty or dead pointer leaves the pane without one).
    void SetGalleyText(const std::shared_ptr<SVGalleyText>& text);
    // The text queues no more drawing on the pane.
    void CloseGalleyText();
    void EndGalleyText();
    void KeepSelection(const SVGenericRange<int>& range);
    // The controller (not owned; null for none).
    void SetController(SCGalleyTextViewController* controller) { mController = controller; }
    SCGalleyTextViewController* GetController() const { return mController; }

    // ---- locks and drawing ----
    // Points the engine's port at the backing image.
    void LockDisplay();
    // A change batch on the text for the length of one action (redraw mode 0).
    std::unique_ptr<SVTextUpdateGuard> LockDrawing();
    // The text follows this view's scroll position when another view moved it.
    void SyncToDisplay();
    void UpdateVisibleRect();
    // A view wider than the page shows it in its middle.
    void CentrePage();
    SVPaintSurface GetPaintSurface();
    // The drawing focus: drawing now lands in the backing image, shown when the last one ends.
    bool LockFocusIfCanDraw();
    void UnlockFocus();
    bool IsFocusView() const { return mFocusDepth > 0; }
    // Shows what the engine drew, and runs the queued drawing in the next paint.
    void NeedsDisplay();
    // The whole view is drawn again in the next paint.
    void InvalidateAll();
    const SCBackingImage& GetBackingImage() const { return mBacking; }

    // Whether the view is its active window's focus widget.
    bool IsFirstResponder() const;
    void EnableInteraction();
    void DisableInteraction();
    bool IsInteractionEnabled() const { return mInteractionEnabled; }
    void HideCursorUntilMouseMoves();
    // Draws the focus ring while this view has the focus of a two-panel window.
    bool DrawsFocusRing() const;

    // ---- editing and caret actions ----
    void InsertTab();
    void InsertBacktab();
    // Return: a new paragraph, or a line break while Shift alone is held.
    void InsertNewline();
    // A new paragraph whatever keys are held (a spoken "new line").
    void InsertParagraphBreak();
    void InsertLineBreak();
    void DeleteBackward();
    void DeleteForward();
    void DeleteWordBackward();
    void DeleteWordForward();
    void DeleteToEndOfParagraph();
    // What an action tells assistive technology of.
    using Announcement = std::function<void(SVAccessibilityNotifier&, SVDisplayPane&)>;
    // An editing key in one change batch: the announcement first, then the key (with the pane's
    // flags), then the typed text read out when given.
    void RunEditKey(const SVKey& key, unsigned long flags, const Announcement& before = {},
                    const std::string& typed = {});
    // A key without a batch: the key's own modifiers, or the pane's flags when given.
    void RunMoveKey(const SVKey& key, unsigned long flags);
    // A movement or selection key with the modifiers (SCGalleyTextPP flags).
    void MoveCaret(const SVKey& key, unsigned long flags, bool extendsSelection);
    void ScrollToBeginningOfDocument(unsigned long flags);
    void ScrollToEndOfDocument(unsigned long flags);
    void ScrollPage(bool down, bool extendsSelection);
    void CancelOperation();
    // Cut 12, copy 13, paste 14, delete 15, select all 16 on the pane.
    bool RunPaneCommand(int commandID);
    // A pinch: one zoom step larger (positive) or smaller.
    void Magnify(double magnification);
    // The text one step of the zoom ladder larger or smaller; false when it stays (at either
    // end).
    bool StepZoom(bool larger);

    // ---- mouse ----
    bool IsMouseDownInView() const { return mMouseDownInView; }
    bool IsSelecting() const { return mIsSelecting; }
    bool DidScroll() const { return mDidScroll; }
    bool IsDragSelectScrolling() const { return mDragSelectTimer.isActive(); }
    bool IsAutoScrolling() const { return mAutoScrollTimer.isActive(); }
    // The drop side's autoscroll while a drop hovers near the edges.
    void StartAutoScroll();
    void StopAutoScroll();

    // ---- drag and drop ----
    // The range of the text that a drag from this view carries.
    const SVGenericRange<int>& GetDragSelection() const { return mDragSelection; }
    // The data a drag of the text's selection carries (null when it copies no text); the drag
    // carries that selection from now on.
    std::unique_ptr<QMimeData> MakeDragData();
    // The drag of this view's text ended with the action (Qt::MoveAction when a view moved it):
    // the press is over, and after a move the pane takes the text's selection.
    void DraggingEnded(Qt::DropAction action);
    // What the view shows in the rectangle at 40 % opacity: the picture of a drag.
    QPixmap DragPixmap(const QRect& frame);
    // The drop caret, shown while a drop hovers; null before the first.
    SCGalleyCaretView* GetDropCaret() const { return mDropCaret.get(); }
    // Whether the drag hovering last came from this view.
    bool IsLocalDrag() const { return mIsLocal; }

    // ---- input method ----
    const QString& GetPreeditText() const { return mPreedit; }

    // ---- dictation ----
    // The words spoken so far stand in the text (where the last interim text stood, else over the
    // selection), the first capitalised, unless a spoken command at their end (the last word,
    // perhaps half said, left out) runs: then they leave the text, and what was said after the
    // command is all that later interim texts place.
    void DictationInterim(const std::string& text) override;
    // The phrase replaces the interim text as it ends (dictated text cleaned up as a dictated
    // phrase). After a spoken command only what was said after it counts: it is tried as a
    // command with its last word, and typed when it is none.
    void DictationFinal(const std::string& text, bool dictated) override;
    // Where the interim text stands in the text; empty when none does.
    std::optional<SVGenericRange<int>> GetDictatedRange() const { return mDictatedRange; }

    // ---- accessibility ----
    // The view that shows the pane; null for a pane of no text view.
    static SCGalleyTextView* ShowingPane(const SVDisplayPane& pane);
    // The words a screen reader hears besides the text: after the text of a range, before the
    // text of a line (the previous offset is where the reader was, -1 for nowhere) and when the
    // reader reaches another page. Empty for none; this view adds none.
    virtual std::string AccessibilityAdditionalText(const SVGenericRange<int>&) const { return {}; }
    virtual std::string AccessibilityPreTextDescription(const SVGenericRange<int>&, int) const { return {}; }
    virtual std::string AccessibilityPageNumber(const SVGenericRange<int>&, int) const { return {}; }
    // Assistive technology selects the range or brings it into view (the offsets clamped to the
    // text, shown at once).
    void SelectForAccessibility(int start, int end);
    void ScrollIntoViewForAccessibility(int start, int end);
    // The rectangle of the text of a range in the view and the offset of the character at a point
    // of the view, as this view shows the text (an empty rectangle, or -1, without a text).
    QRect TextRectInView(int start, int end);
    int OffsetAtViewPoint(const QPoint& point);

    // ---- commands ----
    // The view's validation: the application's veto, then UpdateCommand.
    bool ValidateUserInterfaceItem(SVCommandUIObject& item) override;
    // The rules of the format and text commands; an id the view does not decide goes to the
    // controller when it runs that command, else to the pane's command factory.
    void UpdateCommand(SVCommandUIObject& item) override;

    // ---- format and text commands (each on the selection) ----
    // A menu item, toolbar item or segment by its command id: the controller's commands go to
    // the controller, the format commands run here, any other id goes to the pane's command
    // factory. False when nothing ran.
    bool PerformCommand(SVCommandUIObject& sender);
    bool ProcessCommandFactoryCommand(int commandID);
    // A view mode segment's command (0: none).
    void ProcessViewSegment(int commandID);
    // 412 left, 413 centre (the window comes to the front and the view takes the focus first),
    // 414 right, 415 justified; other tags do nothing.
    void ChangeAlignment(int tag);
    // The style bit of the style command toggled; a caret's typing format follows.
    void SetStyle(int commandID);
    // The font of that name, one undo step.
    void SetFontByName(const std::string& name);
    void SetTextColor(const SVColor& color);
    // Becomes the highlighter's colour ("Highlighter Color Changed") and highlights the selection.
    void SetHighlightColor(const SVColor& color);
    // Ask for a colour from the selection's text or background colour; cancelled changes nothing.
    void SetCustomColor();
    void SetCustomHighlightColor();
    // The selection becomes the find window's find text, and is searched for.
    void FindSelection();
    // The caret and the selection drawn now.
    void ForceRedrawChanges();

    QSize sizeHint() const override { return {800, 600}; }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    // The road the view's pane takes to the view.
    SVGalleyTextViewHost* GetHost() const;
    // The pane this view makes; the script view makes its own.
    virtual std::unique_ptr<SCGalleyTextPP> CreateDisplayPaneImp();
    // A drag of the selected text begins at the point; the drag itself belongs to the drag code.
    virtual void StartTextDrag(const QPoint& point);
    // The element type of the paragraph at the caret; 0 here.
    virtual int GetCurrentElementType() const { return 0; }
    // Sees every key before the shortcuts and the text; true consumes it. None here.
    virtual bool PreProcessKeyDown(const QKeyEvent&) { return false; }
    // Tries a dictated phrase (the last sentence given) as a spoken command and carries it out;
    // true when it did. No phrase is a command here.
    virtual bool ProcessSpokenText(const std::string&, const std::string&) { return false; }
    // Whether dictated phrases are tried as commands ("Use Speech Commands").
    bool ShouldProcessSpokenText() const;
    // Looks for a spoken command at the end of the dictated words (which begin at the offset
    // into all that was dictated): false when one ran (where it ended in the dictation is kept)
    // or there is nothing to look at, true when the words are text.
    bool ProcessVoiceCommand(const std::u16string& spoken, int offset, bool includeLastWord);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Tab and Shift+Tab are the text's keys, never a move to the next widget.
    bool focusNextPrevChild(bool) override { return false; }
    // Runs an action on the text with this view's scroll position and port, keeping its
    // exceptions (logged, with a beep); the view shows what it drew afterwards.
    void RunTextAction(const char* what, const std::function<void()>& action);
    // Replaces the pane with the one CreateDisplayPaneImp makes (a subclass calls it once it is
    // built).
    void CreateDisplayPane();

private:
    friend class SCGalleyTextViewHost;
    class PaneSwap;
    class KeyRepaint;

    // Runs the handler; an exception is logged with the event's name and beeps when the writer
    // acted.
    template <class Handler>
    void Guarded(const char* what, bool beep, Handler&& handler);
    // commands
    SVTextPaneCommandHandler MakeCommandHandler() const;
    // The handler of one validation pass (a menu opening, a toolbar pass: one turn of the event
    // loop), which samples the selection's formats once for all the items; made again for
    // another text or selection, and after the view ran anything.
    SVTextPaneCommandHandler& ValidationHandler();
    void ForgetValidationHandler() { mValidationHandler.reset(); }
    void AddCommandActions();
    bool RunFormatCommand(SVCommandUIObject& sender);
    void RunFormat(const char* what, const std::function<void(SVTextPaneCommandHandler&)>& step, bool redraw);
    void UpdateDualDialogueCommand(SVCommandUIObject& item);
    void BringWindowToFront();
    bool AskForColor(bool background, SVColor& chosen) const;

    void RebuildBackingImage();
    void RenderStale(const QRect& rect);
    void ShowDrawn();
    QRect CaretRect() const;

    // keys
    bool HandleShortcutOverride(QKeyEvent* event);
    bool PerformKeyEquivalent(const QKeyEvent& event);
    bool PerformMacro(const QKeyEvent& event);
    bool RunKeyTable(const QKeyEvent& event);
    void KeyDown(QKeyEvent* event);
    void InsertText(const std::string& text, std::optional<SVGenericRange<int>> replacement);
    void InsertTextHelper(const std::string& text, std::optional<SVGenericRange<int>> replacement,
                          bool dictated = false);
    // dictation
    // What was dictated after the last spoken command, without the blanks that lead it.
    std::u16string AfterLastCommand(const std::u16string& dictated, int& offset) const;
    void PlaceInterim(const std::u16string& words, int offset);
    void UnmarkText() { mDictatedRange.reset(); }
    bool HandleTabFromToolbarToScript();
    void ClearStuckMouse();

    // mouse
    SVMouseEvent MakeMouseEvent(const QMouseEvent& event, int clickCount) const;
    void HandleMouseDownEvent(const SVMouseEvent& event);
    void DragScrollWithTimer();
    void AutoScrollWithTimer();
    void StartDidScroll();
    void SetDidScroll(bool scrolled);
    bool ShowToolTip(const QPoint& where, const QPoint& global);
    void Activated();
    void Deactivated();

    // drag and drop
    // The text view that started the drag of the event, null for another program's.
    static SCGalleyTextView* DragSourceOf(const QDropEvent& event);
    bool ShowsSameText(const SCGalleyTextView* source) const;
    Qt::DropAction DropOperation(const QMimeData& data, const SCGalleyTextView* source) const;
    int DropPositionAt(const QPoint& point);
    QRect DropCaretRect(int offset) const;
    // False for a drag of this text dropped into the range it carries, ends included.
    bool CanDropHere(const SCGalleyTextView* source, int offset) const;
    void UpdateCaretPositionForDrag(const QPoint& point, const SCGalleyTextView* source);
    QRect DraggingFrame() const;
    void HideDropCaret();
    void ReleaseCursorHider();
    bool ReceiveDrag(const QMimeData& data, int offset, bool sameText);

    std::shared_ptr<SVTextPaneCommandHandler> mValidationHandler;
    SVGalleyText* mValidationText = nullptr;
    SVGenericRange<int> mValidationSelection;
    std::unique_ptr<SCGalleyTextViewHost> mHost;
    std::unique_ptr<SCGalleyTextPP> mPane;
    std::unique_ptr<SVObserver> mObserver;
    // Draws the whole view again when its text's appearance changes (a zoom in another view).
    std::unique_ptr<SVObserver> mAppearanceObserver;
    SCGalleyTextViewController* mController = nullptr;
    SCBackingImage mBacking;
    QRect mStale;
    // While a key runs: the redisplay the text asked for.
    int mKeyRepaintDepth = 0;
    QRect mKeyInvalid;
    int mFocusDepth = 0;
    bool mInteractionEnabled = true;
    bool mCursorHidden = false;
    bool mRedrawFirstResponder = true;

    // keys
    bool mSwallowNextKeyPress = false;
    QString mPreedit;
    int mPreeditCursor = 0;
    // dictation: the interim text's place in the text, and where in the dictated words the last
    // spoken command ended (empty when none).
    std::optional<SVGenericRange<int>> mDictatedRange;
    std::optional<int> mLastCommand;

    // mouse
    PointerHook mHoverHook;
    PointerHook mPressHook;
    bool mMouseDownInView = false;
    bool mIsSelecting = false;
    bool mIsDrag = false;
    bool mDidScroll = false;
    std::unique_ptr<SVMouseEvent> mDragEvent;
    SCClickCounter mClicks;
    int mPressClickCount = 1;
    QTimer mDragSelectTimer;
    QTimer mAutoScrollTimer;
    QTimer mDidScrollTimer;
    QPoint mAngleRemainder;

    // drag and drop
    SVGenericRange<int> mDragSelection{0, 0, false};
    bool mIsLocal = false;
    std::unique_ptr<SCGalleyCaretView> mDropCaret;
    std::shared_ptr<SVGalleyText> mHiddenCaretText;
    std::unique_ptr<SVCursorHider> mCursorHider;
};
