/*
 * Builds and runs the window of a script document: a vertical splitter with the Arcway strip above
 * the panel area, and a status bar below. A timer refreshes the caption while the window is
 * active, and losing activation replaces it with the resting caption. The panels are known only
 * through callbacks set from outside, which may be empty. Distraction free mode is kept in the
 * shared display mode manager under the owner stored in the window, so without an owner the mode
 * calls do nothing. Closing and destruction run the same teardown steps, which therefore have to
 * bear being repeated.
 */
#include "ui/windows/SCScriptWindowController.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "model/windows/SVPreferencesDisplayModeStore.h"
#include "model/windows/SVShowHideArcwayCommand.h"
#include "platform/commands/SCCommandValidation.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/textview/SCScriptGalleyTextView.h"
#include "ui/textview/SCStatusBarDelegate.h"
#include "ui/windows/SCDistractionFreeMode.h"
#include "ui/windows/SCExitFocusModeCommand.h"
#include "ui/windows/SCFullscreenToggle.h"
#include "ui/windows/SCRTWindowController.h"
#include "ui/windows/SCScriptWindow.h"
#include "ui/windows/SCToolbarCommand.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A function-local static is constructed on first use, so the maker can be set at any time, even
// during static initialisation. It is read once per window, in the constructor: a window built
// before it is set stays without strip content.
SCScriptWindowController::ArcwayStripMaker& StripMaker() {
    static SCScriptWindowController::ArcwayStripMaker maker;
    return maker;
}

// While there are no preferences yet, the strip counts as hidden.
bool IsArcwayShown() {
    const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance();
    return prefs && prefs->GetShowArcway();
}

// The factory of the "Distraction Free" mode for one window; the controller finds its own entry
// by it when its window closes.
struct DistractionFreeFactory {
    // A guarded pointer, because a copy of the factory held by the manager can outlive the
    // controller; the call then gives null instead of a mode.
    QPointer<SCScriptWindowController> controller;
    std::shared_ptr<SVDisplayMode> operator()(const SVDisplayModeStore::Description& settings) const {
        if (!controller)
            return nullptr;
        return std::make_shared<SCDistractionFreeMode>(*controller, settings);
    }
};

} // namespace

// Passes the show or hide notice on to the controller. It holds the controller by plain reference,
// so the controller destroys it in its own destructor.
class SCScriptWindowController::Observer : public SVObserver {
public:
    explicit Observer(SCScriptWindowController& controller) : mController(controller) {
        SVNotificationCenter::GetInstance().AddObserver(this, SVShowHideArcwayCommand::kHidingOrShowingOutlineView);
    }
    ~Observer() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;
    void Notify(const SVNotification& notification) override {
        if (notification.GetName() == SVShowHideArcwayCommand::kHidingOrShowingOutlineView)
            mController.ShowingHidingArcwayView();
    }

private:
    SCScriptWindowController& mController;
};

void SCScriptWindowController::SetArcwayStripMaker(ArcwayStripMaker maker) { StripMaker() = std::move(maker); }

namespace {

SCScriptWindowController::ItemBoxPopoverMaker& PopoverMaker() {
    static SCScriptWindowController::ItemBoxPopoverMaker maker;
    return maker;
}

} // namespace

void SCScriptWindowController::SetItemBoxPopoverMaker(ItemBoxPopoverMaker maker) { PopoverMaker() = std::move(maker); }

// The popover is made on first request and reused after that. With no maker set the result is
// null, and a later call tries again.
QWidget* SCScriptWindowController::GetItemBoxPopoverController() {
    if (!mItemBoxPopover && PopoverMaker())
        mItemBoxPopover = PopoverMaker()(*this);
    return mItemBoxPopover.data();
}

SCScriptWindowController::SCScriptWindowController(SCDocument* document) : SCGalleyWindowController(document) {
    auto* window = new SCScriptWindow();
    // Closing must not make Qt delete the window, because the controller still works with it
    // afterwards, for instance when its destructor unlinks the responder.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* split = new QSplitter(Qt::Vertical, window);
    split->setObjectName(QStringLiteral("arcwaySplitView"));
    split->setChildrenCollapsible(false);
    auto* strip = new QWidget(split);
    strip->setObjectName(QStringLiteral("arcwayStrip"));
    auto* stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    auto* panels = new QWidget(split);
    panels->setObjectName(QStringLiteral("panelArea"));
    auto* panelLayout = new QVBoxLayout(panels);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    // The order of these two calls fixes the indexes used from here on: 0 is the strip, 1 the
    // panel area. The stretch factors below give extra height to the panels and leave the strip as
    // it is.
    split->addWidget(strip);
    split->addWidget(panels);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    window->setCentralWidget(split);
    window->resize(kDefaultWidth, kDefaultHeight);
    window->SetNextResponder(this);
    mArcwaySplit = split;
    mArcwayStrip = strip;
    mPanelArea = panels;
    auto* bar = new SCStatusBarView(window);
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->SetDelegate(this);
    window->setStatusBar(bar);

    auto* scene = new QPushButton(bar);
    scene->setObjectName(QStringLiteral("sceneButton"));
    scene->setFlat(true);
    scene->setFont(PlacardFont());
    scene->hide();
    bar->addWidget(scene);
    mSceneButton = scene;
    auto* label = new QLabel(bar);
    label->setObjectName(QStringLiteral("statusText"));
    label->setFont(PlacardFont());
    label->hide();
    bar->addWidget(label, 1);
    mStatusLabel = label;
    SetWindow(window);

    // The maker receives a controller that already has its window, panel area and status bar, but
    // not yet its timer, actions or observer.
    if (const ArcwayStripMaker& maker = StripMaker())
        mArcwayContent = maker(*this);
    if (mArcwayContent) {
        stripLayout->addWidget(mArcwayContent);
        // The content's preferred height serves as the remembered strip height until the strip is
        // resized or hidden for the first time.
        mShownArcwayHeight = mArcwayContent->sizeHint().height();
    }
    strip->setMinimumHeight(GetArcwayMinimumHeight());
    strip->setVisible(mArcwayContent && IsArcwayShown());
    // QSplitter scales the sizes to the height it really has, so these two numbers act as a
    // proportion when they do not add up to it.
    if (mArcwayContent && IsArcwayShown())
        split->setSizes({mShownArcwayHeight, kDefaultHeight});

    auto* timer = new QTimer(this);
    timer->setInterval(kStatusInterval);
    connect(timer, &QTimer::timeout, this, &SCScriptWindowController::TimerFired);
    timer->start();
    mUpdateTimer = timer;

    AddAction("toggleDistractionFreeMode", [this](SVCommandUIObject&) {
        ToggleDistractionFreeMode();
        return true;
    });
    mObserver = std::make_unique<Observer>(*this);
    // The factory is registered before the stored mode is consumed, so that the manager already
    // has a maker for the mode at that point.
    RegisterDistractionFreeFactory();
    SVPreferencesDisplayModeStore store;
    if (const auto& modes = SVDisplayModeMgr::GetInstance())
        modes->ConsumeStoredDisplayMode(store);
}

SCScriptWindowController::~SCScriptWindowController() {
    // A window whose document closes goes without a close of its own: it leaves focus mode too.
    EndDistractionFreeMode();
    StopTimer();
    mObserver.reset();
    DropDistractionFreeFactory();
    // Takes back the link made in the constructor, so that the window does not pass commands on to
    // a controller that is going away.
    if (SCScrivoraDocumentWindow* window = GetMainWindow())
        window->SetNextResponder(nullptr);
}

// ---- the Arcway stack ----

QSplitter* SCScriptWindowController::GetArcwaySplitView() const { return mArcwaySplit.data(); }

QWidget* SCScriptWindowController::GetArcwayStrip() const { return mArcwayStrip.data(); }

// Gives the strip's content only while the strip is hidden; it is null while the strip is shown,
// and also when there is no content.
QWidget* SCScriptWindowController::GetParkedArcwayContent() const {
    return mArcwayStrip && mArcwayStrip->isHidden() ? mArcwayContent.data() : nullptr;
}

QWidget* SCScriptWindowController::GetPanelArea() const { return mPanelArea.data(); }

// While the strip is shown, a hook result above zero wins, and a missing hook or a result of 0
// falls back to kMinimumArcwayHeight. While it is hidden, the window's own minimum height is
// given, or 0 without a window.
int SCScriptWindowController::GetArcwayMinimumHeight() const {
    if (IsArcwayShown()) {
        const int board = mStripHooks.minimumHeight ? mStripHooks.minimumHeight() : 0;
        return board > 0 ? board : kMinimumArcwayHeight;
    }
    const SCScrivoraDocumentWindow* window = GetMainWindow();
    return window ? window->minimumHeight() : 0;
}

void SCScriptWindowController::ShowingHidingArcwayView() {
    if (!mArcwaySplit || !mArcwayStrip || !mArcwayContent)
        return;
    // The target state comes from the preference and not from the notification, so a repeated
    // notice finds the strip already in the right state and changes nothing.
    const bool show = IsArcwayShown();
    // isHidden is true only after an explicit hide; isVisible would also be false while the window
    // itself has not been shown yet.
    const bool shown = !mArcwayStrip->isHidden();
    if (show && !shown) {
        mArcwayStrip->setMinimumHeight(GetArcwayMinimumHeight());
        mArcwayStrip->show();
        const int total = mArcwaySplit->height();
        const int strip = std::max(mShownArcwayHeight, mArcwayStrip->minimumHeight());
        // With a splitter 900 high, a remembered height of 200, a minimum of 150 and a handle of
        // 5, the strip gets 200 and the panels 695. In a very low splitter the panels' share stops
        // at 0 instead of going negative.
        mArcwaySplit->setSizes({strip, std::max(0, total - strip - mArcwaySplit->handleWidth())});
    } else if (!show && shown) {
        // The height has to be read before hiding, because QSplitter reports 0 for a hidden
        // widget.
        mShownArcwayHeight = mArcwaySplit->sizes().value(0, mArcwayStrip->height());
        mArcwayStrip->hide();
    }
}

void SCScriptWindowController::SetArcwayStripHeight(int height) {
    if (!mArcwaySplit || !mArcwayStrip || !mArcwayContent)
        return;
    if (mArcwayStrip->isHidden()) {
        // A hidden strip only remembers the height, unclamped; the minimum is applied when
        // ShowingHidingArcwayView shows the strip again.
        mShownArcwayHeight = height;
        return;
    }
    mArcwayStrip->setMinimumHeight(GetArcwayMinimumHeight());
    const int strip = std::max(height, mArcwayStrip->minimumHeight());
    const int total = mArcwaySplit->height();
    mArcwaySplit->setSizes({strip, std::max(0, total - strip - mArcwaySplit->handleWidth())});
    // The clamped height is remembered, not the requested one: asking for 100 with a minimum of
    // 150 stores 150.
    mShownArcwayHeight = strip;
}

std::vector<QObject*> SCScriptWindowController::GetPanels() const {
    return mPanels ? mPanels() : std::vector<QObject*>();
}

// ---- display modes ----

void SCScriptWindowController::SetDisplayModeOwner(const void* owner) {
    if (auto* window = qobject_cast<SCScriptWindow*>(GetMainWindow()))
        window->SetDisplayModeOwner(owner);
}

// Null when no owner was set or the window is not a script window; the mode methods here treat
// that as having no modes.
const void* SCScriptWindowController::GetDisplayModeOwner() const {
    const auto* window = qobject_cast<const SCScriptWindow*>(GetMainWindow());
    return window ? window->GetDisplayModeOwner() : nullptr;
}

void SCScriptWindowController::ToggleDistractionFreeMode() {
    const auto& modes = SVDisplayModeMgr::GetInstance();
    const void* owner = GetDisplayModeOwner();
    if (!modes || !owner)
        return;
    if (modes->IsModeActive(owner, SVDisplayMode::kDistractionFree))
        modes->RemoveDisplayMode(owner, SVDisplayMode::kDistractionFree);
    else
        modes->AddDisplayMode(owner, std::make_shared<SCDistractionFreeMode>(*this, SCDistractionFreeMode::Settings()));
}

void SCScriptWindowController::HandleEscapeIn(SCScriptGalleyTextView& view) {
    // The handler can outlive this controller in the view, hence the guarded pointer: once the
    // controller is gone the handler returns false without running the command.
    view.SetEscapeHandler([controller = QPointer<SCScriptWindowController>(this)](SCScriptGalleyTextView&,
                                                                                  const QKeyEvent&) {
        return controller && SCExitFocusModeCommand(controller->GetDisplayModeOwner(), controller).Execute();
    });
}

// The exclusive or flips the full screen bit alone. In Qt's values a maximized window goes from 2
// to 6 and, on the next call, back to 2.
void SCScriptWindowController::ToggleFullScreen() {
    SCScrivoraDocumentWindow* window = GetMainWindow();
    if (!window)
        return;
    // Leaving full screen gives the window back the state it had (maximized or not).
    window->setWindowState(window->windowState() ^ Qt::WindowFullScreen);
}

void SCScriptWindowController::RegisterDistractionFreeFactory() {
    if (const auto& modes = SVDisplayModeMgr::GetInstance())
        modes->RegisterModeFactory(SCDistractionFreeMode::kName, DistractionFreeFactory{this});
}

void SCScriptWindowController::DropDistractionFreeFactory() {
    const auto& modes = SVDisplayModeMgr::GetInstance();
    if (!modes)
        return;
    // The factory is kept in a local variable because target() returns a pointer into that very
    // object.
    const SVDisplayModeMgr::ModeFactory factory = modes->FindModeFactory(SCDistractionFreeMode::kName);
    const auto* ours = factory.target<DistractionFreeFactory>();
    // All windows register under the same name, so the entry found may belong to another one. It
    // is replaced by an empty factory only if it is this controller's or its controller no longer
    // exists; that of another living window stays. The comparison also holds in this class's
    // destructor, since a QPointer is cleared later, in QObject's.
    if (ours && (ours->controller == this || !ours->controller))
        modes->RegisterModeFactory(SCDistractionFreeMode::kName, SVDisplayModeMgr::ModeFactory());
}

// ---- status line ----

QLabel* SCScriptWindowController::GetStatusLabel() const { return mStatusLabel.data(); }

QPushButton* SCScriptWindowController::GetSceneButton() const { return mSceneButton.data(); }

QTimer* SCScriptWindowController::GetUpdateTimer() const { return mUpdateTimer.data(); }

void SCScriptWindowController::TimerFired() {
    const SCScrivoraDocumentWindow* window = GetMainWindow();
    // An inactive window is skipped, which keeps the resting caption set by WindowDidResignKey
    // from being overwritten at the next tick.
    if (!mStatusLabel || !mCaption || !window || !window->isActiveWindow())
        return;
    const QString caption = QString::fromStdString(mCaption());
    // The label is touched only when the text differs, so ticks without a change cause no new
    // layout or repaint.
    if (caption != mStatusLabel->text())
        mStatusLabel->setText(caption);
}

void SCScriptWindowController::StopTimer() {
    if (mUpdateTimer)
        mUpdateTimer->stop();
    // Deleting the timer clears the guarded pointer, so the second call, from the destructor after
    // a close, finds null and does nothing.
    delete mUpdateTimer.data();
}

// ---- placards ----

void SCScriptWindowController::UpdatePlacards(SCGalleyTextViewController& controller) {
    // With two panels, only the active one may write to the shared status bar, and a call from the
    // other is dropped. When no active panel is known, any view controller may write.
    QObject* active = mActivePanel ? mActivePanel() : nullptr;
    if (active && active != &controller)
        return;
    SCGalleyWindowController::UpdatePlacards(controller);
    if (mSceneButton)
        controller.UpdateScenePlacard(*mSceneButton);
    if (mStatusLabel)
        controller.UpdateStatusText(*mStatusLabel);
    // What the writer switched off stays hidden whatever the view controller showed.
    HideSwitchedOffItems();
}

void SCScriptWindowController::UpdateStatusBar() {
    const SCScrivoraDocumentWindow* window = GetMainWindow();
    // A window that is inactive or closing keeps the placards it has.
    if (!window || !window->isActiveWindow() || IsClosing())
        return;
    QObject* panel = mActivePanel ? mActivePanel() : nullptr;
    // Three cases follow: a text panel goes through UpdatePlacards, another panel that is a status
    // bar delegate fills the items itself, and with neither the scene button and status text are
    // hidden.
    if (auto* active = qobject_cast<SCGalleyTextViewController*>(panel)) {
        UpdatePlacards(*active);
        return;
    }
    // A panel of another kind (the Plotwall) fills the same placards through its delegate.
    if (auto* delegate = dynamic_cast<SCStatusBarDelegate*>(panel)) {
        UpdatePlacardsFrom(delegate);
        if (mSceneButton)
            delegate->UpdateScenePlacard(*mSceneButton);
        if (mStatusLabel)
            delegate->UpdateStatusText(*mStatusLabel);
        HideSwitchedOffItems();
        return;
    }
    UpdatePlacardsFrom(nullptr);
    if (mSceneButton) {
        mSceneButton->setEnabled(false);
        mSceneButton->hide();
    }
    if (mStatusLabel)
        mStatusLabel->hide();
}

// Follows the stored switches in both directions, showing as well as hiding, unlike
// HideSwitchedOffItems.
void SCScriptWindowController::UpdateVisibilityOfStatusBarItems() {
    if (mSceneButton)
        mSceneButton->setVisible(GetVisibilityForKey(kSceneNumberKey));
    if (mStatusLabel)
        mStatusLabel->setVisible(GetVisibilityForKey(kDocumentStatusKey));
    SCGalleyWindowController::UpdateVisibilityOfStatusBarItems();
}

// Hides but never shows: an item that the view controller left hidden for its own reasons must not
// reappear just because its switch is on.
void SCScriptWindowController::HideSwitchedOffItems() {
    if (mSceneButton && !GetVisibilityForKey(kSceneNumberKey))
        mSceneButton->hide();
    if (mStatusLabel && !GetVisibilityForKey(kDocumentStatusKey))
        mStatusLabel->hide();
}

void SCScriptWindowController::WindowDidBecomeKey() {
    SCGalleyWindowController::WindowDidBecomeKey();
    UpdateStatusBar();
}

// ---- commands ----

void SCScriptWindowController::UpdateCommand(SVCommandUIObject& item) {
    switch (item.GetCommandID()) {
    case kFocusModeCommand: {
        const auto& modes = SVDisplayModeMgr::GetInstance();
        item.SetEnabled(true);
        // The check mark asks without naming an owner, so it does not depend on this window's
        // text; without a manager the item is unchecked.
        item.SetState(modes && modes->IsModeActiveAnywhere(SVDisplayMode::kDistractionFree, false) ? 1 : 0);
        break;
    }
    case kAppearanceCommand:
        item.SetEnabled(true);
        item.SetState(SCRTWindowController::CheckAppearanceMode(item) ? 1 : 0);
        break;
    default:
        // Other commands belong to the strip; without a hook the item is left exactly as it came
        // in.
        if (mStripHooks.updateCommand)
            mStripHooks.updateCommand(item);
        break;
    }
}

bool SCScriptWindowController::ValidateUserInterfaceItem(SVCommandUIObject& item) {
    return sv::platform::ValidateUserInterfaceItem(item, *this);
}

// ---- the window's life ----

bool SCScriptWindowController::eventFilter(QObject* watched, QEvent* event) {
    // A window that never takes the keys (the Cuewise list) does not take them from this one even
    // where the platform activates it.
    const QWidget* active = QApplication::activeWindow();
    // With no active window in the application, activation has gone elsewhere and counts as a
    // loss. If the newly active window carries the flag that it takes no focus, the resign step is
    // skipped, but the event still goes on to the base class.
    if (watched == GetMainWindow() && event->type() == QEvent::WindowDeactivate &&
        !(active && active->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)))
        WindowDidResignKey();
    return SCGalleyWindowController::eventFilter(watched, event);
}

void SCScriptWindowController::WindowDidResignKey() {
    // The caption is replaced before the panel is looked at, so this also happens when the active
    // panel is not a text view.
    if (mStatusLabel && mRestingCaption) {
        const QString caption = QString::fromStdString(mRestingCaption());
        if (caption != mStatusLabel->text())
            mStatusLabel->setText(caption);
    }
    auto* panel = qobject_cast<SCGalleyTextViewController*>(mActivePanel ? mActivePanel() : nullptr);
    SCGalleyTextView* view = panel ? panel->GetTextView() : nullptr;
    const SCGalleyTextPP* pane = view ? view->GetDisplayPane() : nullptr;
    // A pane is obtained only through a view, so past this test view is non-null as well.
    if (!pane)
        return;
    view->LockDisplay();
    if (const auto& cuewise = SVCuewiseMgr::GetInstance()) {
        if (pane->HasText())
            cuewise->Cancel();
        else
            cuewise->HideList();
    }
}

// Checks that the mode is active and only ever removes it. The call from the destructor after a
// close therefore does nothing, where a toggle would switch the mode on again.
void SCScriptWindowController::EndDistractionFreeMode() {
    const auto& modes = SVDisplayModeMgr::GetInstance();
    const void* owner = GetDisplayModeOwner();
    if (modes && owner && modes->IsModeActive(owner, SVDisplayMode::kDistractionFree))
        modes->RemoveDisplayMode(owner, SVDisplayMode::kDistractionFree);
}

void SCScriptWindowController::WindowWillClose() {
    // The mode ends first, while the window and its controller are still complete; the base class
    // does its own closing work last.
    EndDistractionFreeMode();
    StopTimer();
    DropDistractionFreeFactory();
    if (mItemBoxPopover)
        QMetaObject::invokeMethod(mItemBoxPopover.data(), "clear", Qt::DirectConnection);
    if (const auto& cuewise = SVCuewiseMgr::GetInstance())
        cuewise->HideList();
    SCGalleyWindowController::WindowWillClose();
}

void SCScriptWindowController::WindowWillExitFullScreen() {
    SCGalleyWindowController::WindowWillExitFullScreen();
    const auto& modes = SVDisplayModeMgr::GetInstance();
    const void* owner = GetDisplayModeOwner();
    if (!modes || !owner || !modes->IsModeActive(owner, SVDisplayMode::kDistractionFree))
        return;
    // Left by hand: leaving the mode must not toggle full screen again, and the toolbar stays
    // away until then.
    SCFullscreenToggle().ReleaseFromModes(owner, SVDisplayMode::kDistractionFree);
    SCScrivoraDocumentWindow* window = GetMainWindow();
    const QList<QToolBar*> toolbars = window ? window->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)
                                             : QList<QToolBar*>();
    // The first toolbar stands for all of them: if there is none or it is already hidden, there is
    // nothing to put away and no restore action is needed.
    if (toolbars.isEmpty() || toolbars.front()->isHidden())
        return;
    // On a script window this call also releases the toolbar from the owner's modes, so the
    // restore action has to be set after it, not before.
    window->ToggleToolbarShown();
    QPointer<SCScrivoraDocumentWindow> held(window);
    modes->SetRestoreAction(owner, SVDisplayMode::kDistractionFree, SCToolbarCommand().GetKey(), [held] {
        // The qualified call bypasses the script window's override, so restoring the toolbar does
        // not try to release it from the modes while the mode is ending.
        if (held)
            held->SCScrivoraDocumentWindow::ToggleToolbarShown();
    });
}
