#pragma once

#include "core/services/notify/SVSubject.h"
#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCControlledView.h"
#include "ui/textview/SCRulerView.h"
#include "ui/textview/SCStatusBarDelegate.h"
#include "platform/commands/SCResponder.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <memory>

class QComboBox;
class QScrollBar;
class QSlider;
class SCGalleyTextPP;
class SCGalleyTextView;
class SCPlacardsHost;
class SCRuler;
class SVGalleyText;
class SVObserver;

// Runs one text view: the view, the ruler above it (when there is one) and two scroll bars of
// its own in a grid. The text engine scrolls the text itself; the controller keeps the bars in
// step with the engine's scroll position and turns their actions into the engine's scroll
// commands. It also shows and hides the ruler in every text view at once ("Ruler Shown" and the
// "Ruler toggeled" notice), keeps the horizontal scroll lock, runs the zoom ladder, fills the
// zoom pop-up and slider, and validates the view commands. It is the responder right after its
// view, so that commands reaching the view reach it next.
//
// The controller owns its view unless a parent widget took it. Every operation that needs the
// text, the view or the ruler quietly does nothing without it. Main thread only.
class SCGalleyTextViewController : public QObject, public SCResponder, public SCCommandValidator, public SVSubject,
                                   public SCStatusBarDelegate {
    Q_OBJECT
public:
    // Posted with the text's id when the page placard's title changes.
    static constexpr char kPageNumberDidChange[] = "Page Number Did Change Message";
    // The zoom commands: in, out, and the ladder's nine steps.
    static constexpr int kZoomInCommand = 13119;
    static constexpr int kZoomOutCommand = 13120;
    static constexpr int kToggleRulerCommand = 1300;
    static constexpr int kToggleAltsCommand = 2702;
    static constexpr int kTypewriterRectCommand = 13136;
    static constexpr int kTypewriterLineCommand = 13137;
    static constexpr int kTypewriterNoneCommand = 13138;
    static constexpr int kTypewriterCommand = 13139;
    static constexpr int kViewModeSegmentCommand = 50308;
    static constexpr int kStructureLinesCommand = 52003;

    // With a plain text view of its own.
    explicit SCGalleyTextViewController(QWidget* parent = nullptr);
    // With the given text view (owned from now on, like the rest of the view).
    explicit SCGalleyTextViewController(SCGalleyTextView* textView, QWidget* parent = nullptr);
    ~SCGalleyTextViewController() override;

    // The controller's view: the grid of the ruler, the text view and the bars.
    SCControlledView* GetView() const { return mView; }
    SCGalleyTextView* GetTextView() const { return mTextView; }
    QScrollBar* GetVerticalScrollBar() const { return mVertical; }
    QScrollBar* GetHorizontalScrollBar() const { return mHorizontal; }
    SVGalleyText* GetGalleyText() const;
    bool IsTextSecure() const;

    // Hands the text to the view and sets the bars, the ruler and the notices up for it.
    void InitWithText(const std::shared_ptr<SVGalleyText>& text);

    // ---- scrolling ----
    // The bars from the engine's maximum and the pane's scroll position: a direction that needs
    // no scrolling (or the locked horizontal one) has its bar hidden and disabled.
    void AdjustScrollers();
    // A bar's action (QAbstractSlider::SliderAction) on the text.
    void ScrollAction(QScrollBar& bar, int action);
    virtual void ScriptDidScroll();
    // Locks horizontal scrolling when it is free, frees it when locked.
    virtual void ToggleHorizontalScrollLock();
    bool IsHorizontalScrollLocked() const { return mLockHScroll; }
    void ViewDidResize();

    // ---- the ruler ----
    // The ruler above the text (it joins the view), connected to the text's pane with tab
    // stops; null for none.
    void SetRulerView(SCRulerView* ruler);
    // Whether the writer may set tab stops on the ruler.
    virtual bool HasRulerTabStops() const { return true; }
    SCRulerView* GetRulerView() const { return mRulerView; }
    // The ruler of the ruler view, or null.
    SCRuler* GetRuler() const;
    bool IsRulerShown() const;
    void ShowHideRuler(bool show);
    // Shows or hides the ruler, stores the choice and tells every other controller.
    void ToggleRuler();
    // Follows "Ruler Shown" unless the notice came from this controller.
    void UpdateRulerVisibility(const SVSubject* sender);

    // ---- zoom ----
    void SetZoom(int zoom);
    virtual void ZoomIn();
    virtual void ZoomOut();
    // A pop-up item's title ("125%") snapped to the ladder.
    void ChangeZoomLevel(const QString& title);
    // The slider's index (anything outside 0-8 means 100 %).
    void ZoomSliderChanged(int index);

    // ---- the status bar ----
    // "5A of 120" from the text's page labels (the focus offset in the key window, the stored
    // selection's start elsewhere, 1 when that selection runs backwards); the speed view's text
    // outside page and normal view. A click on the placard goes to a page.
    void UpdatePagePlacard(QPushButton& placard) override;
    // The page placard's click: the application's find window comes forward on its go-to-page
    // tab; nothing without one.
    void PerformGotoPageCommand();
    void UpdateZoomPlacard(QComboBox& popUp) override;
    void UpdateZoomSlider(QSlider& slider) override;
    void UpdateDistractionFreeButton(QAbstractButton& button) override;
    void UpdateNightModeButton(QAbstractButton& button) override;
    // The scene placard and the status text are hidden here.
    void UpdateScenePlacard(QWidget& placard) override;
    void UpdateStatusText(QLabel& text) override;

    // ---- view options ----
    void ToggleShowAlts();
    void ToggleStructureLines();
    void ToggleTypewriterView();
    // "rect", "line" or "none".
    void ChangeTypewriterView(const char* style);

    // ---- the view's requests ----
    // The window's status bar (not owned; null for none) fills its placards when asked.
    void SetPlacardsHost(SCPlacardsHost* host) { mPlacardsHost = host; }
    // Asks the host to fill the placards; nothing without a text, inside a change batch, outside
    // a window or without a host.
    virtual void UpdatePlacards();
    virtual void UpdateRulerViewsIfFullScreen() {}
    virtual void RedrawStatusBar() {}
    // Whether the front window is a script window whose split view shows two panels.
    virtual bool ShowsTwoPanels() const { return false; }
    // An application command by id; false when none ran.
    virtual bool PerformAppCommand(int, bool) { return false; }
    // The view of the window's first toolbar item takes the focus; false without one.
    virtual bool FocusToolbar() { return false; }
    // Whether the focus is on the window's last toolbar item (Tab then goes to the script).
    virtual bool IsFocusOnLastToolbarItem() const { return false; }
    // The pane's context menu (the script text's menu) for a secondary click at a global point;
    // none without a text view.
    virtual void ShowContextMenu(SCGalleyTextPP& pane, const QPoint& globalPoint);

    void UpdateCommand(SVCommandUIObject& item) override;
    bool ValidateUserInterfaceItem(SVCommandUIObject& item) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The text of the view's pane, or null.
    SCGalleyTextPP* GetPane() const;

private:
    void Build(SCGalleyTextView* textView, QWidget* parent);
    void AddNotifications();
    void AddActions();
    // The scale change itself; activating the pane is the caller's.
    void ApplyZoom(int zoom);
    int GetCurrentZoom() const;

    QPointer<SCControlledView> mView;
    SCGalleyTextView* mTextView = nullptr;
    QPointer<SCRulerView> mRulerView;
    SCPlacardsHost* mPlacardsHost = nullptr;
    QScrollBar* mVertical = nullptr;
    QScrollBar* mHorizontal = nullptr;
    int mScrollerSize = 0;
    int mRulerHeight = 0;
    bool mLockHScroll = false;
    bool mAdjusting = false;
    std::unique_ptr<SVObserver> mObserver;
};
