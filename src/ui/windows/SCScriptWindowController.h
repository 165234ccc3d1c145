#pragma once

#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCResponder.h"
#include "platform/views/SCStatusBarView.h"
#include "ui/windows/SCGalleyWindowController.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QSplitter;
class QTimer;
class QWidget;
class SCGalleyTextViewController;
class SCScriptGalleyTextView;

// The controller of a script document's window. The window's middle is the Arcway stack, a
// vertical splitter with the Arcway strip on top (index 0, which never stretches) and the panel
// area below (index 1, where the split view sits). The strip's content comes from the maker the
// Arcway board installs; without one the strip stays hidden. Hiding the strip keeps its height,
// so that showing it again restores it; "Hiding or Showing Outline View" makes the strip follow
// the writer's preference.
//
// Eight times a second the status line of the active window is refreshed from its caption
// source; the label is written only when its text changed, and never by a window that is not
// active. The controller validates focus mode (90007, on while any window is focused) and the
// appearance items (50510), toggles focus mode for its window (its text stands for the window
// in the display modes), and registers the "Distraction Free" mode factory, which goes again
// when the window closes. Closing ends the window's focus mode before the timer stops and the
// Cuewise list closes; a window that stops being active locks the display of its active
// panel's script text pane and cancels Cuewise (or closes its list when the pane has lost its
// text). Main thread only.
//
// Its status bar (an SCStatusBarView, whose context menu chooses the items shown) holds, besides
// the placards of every document window, the scene placard and the status text; the active
// panel's view controller fills them all whenever its page, zoom or selection changes and when
// the window becomes active. Both start hidden; "scene.number" and "document.status" hide them.
class SCScriptWindowController : public SCGalleyWindowController,
                                 public SCResponder,
                                 public SCCommandValidator,
                                 public SCStatusBarViewDelegate {
    Q_OBJECT
public:
    static constexpr int kFocusModeCommand = 90007;
    static constexpr int kAppearanceCommand = 50510;
    static constexpr int kStatusInterval = 125; // ms
    static constexpr int kMinimumArcwayHeight = 90;
    // Wide enough for a Letter page at 100 % (816 pixels) beside the vertical scroll bar, with
    // some room either side.
    static constexpr int kDefaultWidth = 880;
    static constexpr int kDefaultHeight = 900;
    static constexpr char kSceneNumberKey[] = "scene.number";
    static constexpr char kDocumentStatusKey[] = "document.status";

    // What the Arcway strip shows for a window (the board's view, parented by the strip); the
    // Arcway board installs it. Null answers leave the strip hidden.
    using ArcwayStripMaker = std::function<QWidget*(SCScriptWindowController&)>;
    static void SetArcwayStripMaker(ArcwayStripMaker maker);
    // What the strip's maker tells the window about its content: the strip's lower limit while
    // it is shown (0 or no source: the window's own 90), and the validation of the window-level
    // commands the content serves (true when it decided the item).
    struct ArcwayStripHooks {
        std::function<int()> minimumHeight;
        std::function<bool(SVCommandUIObject&)> updateCommand;
    };
    void SetArcwayStripHooks(ArcwayStripHooks hooks) { mStripHooks = std::move(hooks); }

    // The popover that shows a stack of board items over the window's views: made once, on first
    // use, by the maker the boards install (a child of the window with a "clear" slot, which the
    // window calls when it closes); null without a maker.
    using ItemBoxPopoverMaker = std::function<QWidget*(SCScriptWindowController&)>;
    static void SetItemBoxPopoverMaker(ItemBoxPopoverMaker maker);
    QWidget* GetItemBoxPopoverController();

    // The panels of the window in order, as their view controllers (the split view's, once it
    // is in place); the ruler steps of focus mode walk them.
    using PanelSource = std::function<std::vector<QObject*>()>;
    // The view controller of the split view's active panel, null without one.
    using ActivePanelSource = std::function<QObject*()>;
    // The status line for the window now.
    using CaptionSource = std::function<std::string()>;

    // With its window (not shown yet) for the platform document, which may be null.
    explicit SCScriptWindowController(SCDocument* document = nullptr);
    ~SCScriptWindowController() override;

    // ---- the Arcway stack ----
    QSplitter* GetArcwaySplitView() const;
    QWidget* GetArcwayStrip() const;
    // The strip's content while it is hidden (parked), else null.
    QWidget* GetParkedArcwayContent() const;
    QWidget* GetPanelArea() const;
    int GetShownArcwayHeight() const { return mShownArcwayHeight; }
    // Shows the strip at its kept height or hides it, keeping its height, as the preference says.
    void ShowingHidingArcwayView();
    // The lower limit of the strip's height while it is shown: the window's minimum otherwise.
    int GetArcwayMinimumHeight() const;
    // Puts the strip at the height (at least its lower limit) while it is shown; a hidden strip
    // keeps the height for when it shows again.
    void SetArcwayStripHeight(int height);

    // ---- the panels ----
    void SetPanelSource(PanelSource source) { mPanels = std::move(source); }
    bool HasPanels() const { return static_cast<bool>(mPanels); }
    void SetActivePanelSource(ActivePanelSource source) { mActivePanel = std::move(source); }
    std::vector<QObject*> GetPanels() const;

    // ---- display modes ----
    // The text the window shows: the owner of its display modes.
    void SetDisplayModeOwner(const void* owner);
    const void* GetDisplayModeOwner() const;
    // Leaves focus mode when the window is in it, else enters it.
    void ToggleDistractionFreeMode();
    // Escape in the view leaves focus mode when this window is in it, and is consumed only then.
    void HandleEscapeIn(SCScriptGalleyTextView& view);
    // Full screen on or off (the toolbars hide while it is on).
    void ToggleFullScreen();

    // ---- status line ----
    void SetCaptionSource(CaptionSource source) { mCaption = std::move(source); }
    // The status line of the window while it is not active (no key held counts for it): the
    // label takes it when the window stops being active, so that a key hint never outlasts it.
    void SetRestingCaptionSource(CaptionSource source) { mRestingCaption = std::move(source); }
    QLabel* GetStatusLabel() const;
    QPushButton* GetSceneButton() const;
    QTimer* GetUpdateTimer() const;
    // One tick: the active window's label takes the caption when it differs.
    void TimerFired();

    // ---- placards ----
    // Only the active panel's view controller fills the placards (any, without an active panel):
    // the scene placard and the status text, then every document window's placards.
    void UpdatePlacards(SCGalleyTextViewController& controller) override;
    // The placards from the active panel's view controller, while the window is active and not
    // closing; nothing otherwise.
    void UpdateStatusBar() override;
    void UpdateVisibilityOfStatusBarItems() override;

    // ---- commands ----
    void UpdateCommand(SVCommandUIObject& item) override;
    bool ValidateUserInterfaceItem(SVCommandUIObject& item) override;

protected:
    void WindowDidBecomeKey() override;
    void WindowWillClose() override;
    void WindowWillExitFullScreen() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Observer;
    void EndDistractionFreeMode();
    void RegisterDistractionFreeFactory();
    void DropDistractionFreeFactory();
    void WindowDidResignKey();
    void HideSwitchedOffItems();
    void StopTimer();

    std::unique_ptr<Observer> mObserver;
    QPointer<QSplitter> mArcwaySplit;
    QPointer<QWidget> mArcwayStrip;
    QPointer<QWidget> mArcwayContent;
    QPointer<QWidget> mPanelArea;
    QPointer<QLabel> mStatusLabel;
    QPointer<QPushButton> mSceneButton;
    QPointer<QTimer> mUpdateTimer;
    PanelSource mPanels;
    ActivePanelSource mActivePanel;
    CaptionSource mCaption;
    CaptionSource mRestingCaption;
    ArcwayStripHooks mStripHooks;
    QPointer<QWidget> mItemBoxPopover;
    int mShownArcwayHeight = 0;
};
