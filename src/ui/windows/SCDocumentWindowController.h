#pragma once

#include "core/services/display/SVContextMenuItem.h"
#include "ui/textview/SCPlacardsHost.h"
#include "ui/windows/SCDocumentWindowOwner.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"

#include <QFont>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QEvent;
class QPushButton;
class QSlider;
class QStatusBar;
class QToolButton;
class SCDocumentWindow;
class SCFocusModeButton;
class SCSprintTimerButton;
class SCStatusBarDelegate;
class SCThemeObserver;

// The controller of every document window: it owns the Qt window, the status bar at its foot
// (page placard, zoom pop-up and slider, focus-mode button, appearance button), decides which of
// them show from the writer's preferences, has the active view controller refresh them, offers
// the appearance menu, gives the window the dark or the light palette of the current theme,
// announces that its window became the active window ("document window activated", with its
// window object as sender, also when that window was active already), and remembers whether the
// window is closing or full screen.
//
// There is no dictation on this platform, so there is no dictation button; the sprint timer and
// the writing assistant join the status bar with their own parts. Main thread only.
class SCDocumentWindowController : public SCDocumentWindowOwner, public SCPlacardsHost {
    Q_OBJECT
public:
    // The status bar's visibility preferences; a key never stored shows its item.
    static constexpr char kPageNumberKey[] = "page.number";
    static constexpr char kZoomKey[] = "zoom";
    static constexpr char kThemeKey[] = "theme";
    static constexpr char kFocusKey[] = "focus";
    static constexpr char kZoomSliderKey[] = "zoom.slider";
    // The appearance menu: "System" first, then the themes from this id on.
    static constexpr int kSystemAppearanceID = 1;
    static constexpr int kFirstThemeID = 2;
    static constexpr char kSystemAppearance[] = "System";
    static constexpr int kPlacardFontSize = 9;

    explicit SCDocumentWindowController(QObject* parent = nullptr);
    ~SCDocumentWindowController() override;

    // ---- the window ----
    // Takes the window (deleted with the controller) and sets its status bar up: the placards
    // in the placard font, hidden until a view controller fills them; the appearance button
    // shown and enabled; the palette of the current theme.
    void SetWindow(SCScrivoraDocumentWindow* window);
    // Closes the window; the controller is closing from then on.
    void Close();
    // What the writer's close of the window asks for (the document's close, which then closes
    // the window through Close); without one the window simply closes.
    using CloseRequest = std::function<void()>;
    void SetCloseRequest(CloseRequest request) { mCloseRequest = std::move(request); }
    bool IsClosing() const override;
    bool IsFullScreen() const { return mPresentingFullScreen; }
    void SetPresentingFullScreen(bool on) { mPresentingFullScreen = on; }
    // The window object of the document shown; none here.
    virtual SCDocumentWindow* GetMacDocumentWindow() const { return nullptr; }
    // The window at the left of its screen's available area, 800 wide (at most the area's width)
    // and as high as the area.
    void SetToDefaultFrame();
    static QFont PlacardFont();
    // The place of a window's one text view: the window's central widget, named "textView",
    // whose layout holds the view edge to edge.
    static QWidget* MakeTextViewPlace(SCScrivoraDocumentWindow& window);

    // ---- the status bar ----
    QStatusBar* GetStatusBar() const;
    QPushButton* GetPageButton() const;
    QComboBox* GetZoomPopup() const;
    QSlider* GetZoomSlider() const;
    SCFocusModeButton* GetDistractionFreeButton() const;
    QToolButton* GetNightModeButton() const;
    // The sprint button ("sprint.timer"), which opens the sprint dialog.
    SCSprintTimerButton* GetSprintTimerButton() const;
    // The shared Focus Mode action the focus-mode button stands for (null for none).
    void SetFocusModeAction(QAction* action);

    // The visibility from the preferences, then the placards from the active view controller;
    // with none, the page placard, the zoom pop-up, the slider and the appearance button are
    // disabled, hidden and released from the view controller that filled them last.
    void UpdatePlacards(SCGalleyTextViewController& controller) override;
    void UpdatePlacardsFrom(SCStatusBarDelegate* delegate);
    // Each item of the preference table is hidden exactly when its key reads false.
    virtual void UpdateVisibilityOfStatusBarItems();
    // The boolean preference of the key; true when it is not stored.
    static bool GetVisibilityForKey(const char* key);

    // ---- appearance ----
    // The dark palette while the current theme is not "Day Mode", else the light one.
    void RefreshTheme();
    // "System" (id 1, checked while "Use System Mode" is on), then each theme offered to the
    // writer in table order (ids from 2, checked when system mode is off and it is the current
    // theme); all enabled.
    static SVContextMenuItem::List GetAppearanceContextMenuItems();
    // Pops the appearance menu up under the appearance button and applies the writer's choice.
    void DoAppearanceContextMenu();
    // What choosing an item of the appearance menu does: "System" turns system mode on and takes
    // the system's appearance; another title turns it off, makes that theme current and posts
    // "Theme changed". An item without title (a dismissed menu) changes nothing.
    static void ChooseAppearanceItem(const SVContextMenuItem& item);
    // ApplyAppearance with the title.
    static void ChangeAppearance(const QString& title);
    // "System": system mode on, the "System" theme current (the first theme, as there is none of
    // that name), then the system's appearance; another name: system mode off, that theme
    // current, "Theme changed" posted.
    static void ApplyAppearance(const std::string& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window became the active window: "document window activated", then the assistant.
    virtual void WindowDidBecomeKey();
    // The window closes (a close was accepted).
    virtual void WindowWillClose();
    virtual void WindowWillEnterFullScreen() { mPresentingFullScreen = true; }
    virtual void WindowWillExitFullScreen() { mPresentingFullScreen = false; }
    // A hook for the windows that show the writing assistant; nothing here.
    virtual void UpdateAssistantLocation() {}

private:
    void BuildStatusBar();
    void ReleasePlacards();

    QPointer<QPushButton> mPageButton;
    QPointer<QComboBox> mZoomPopup;
    QPointer<QSlider> mZoomSlider;
    QPointer<SCFocusModeButton> mFocusButton;
    QPointer<QToolButton> mNightModeButton;
    QPointer<SCSprintTimerButton> mSprintTimerButton;
    std::unique_ptr<SCThemeObserver> mThemeObserver;
    CloseRequest mCloseRequest;
    bool mWillCloseRan = false;
    bool mPresentingFullScreen = false;
};
