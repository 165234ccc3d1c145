/*
 * Runs the Qt window of a document: it owns the window, filters its events, fills its status bar
 * and switches its appearance. SetWindow ties these together by installing the event filter, the
 * theme observer and the status bar items. The filter turns Qt events into the controller's steps
 * for activation, closing and full screen, and hands a close by the writer to the close request
 * instead of letting the window go. The status bar items are set up by the delegate of the current
 * view, but the preferences have the last word on which of them show. A chosen appearance is
 * written to the preferences first and then applied.
 */
#include "ui/windows/SCDocumentWindowController.h"

#include "core/geometry/SVGenericPoint.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/display/SVContextMenuImp.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/colors/SVThemes.h"
#include "platform/views/SCThemeObserver.h"
#include "platform/windows/SCWindowPlacement.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/textview/SCStatusBarDelegate.h"
#include "ui/windows/SCDocumentWindow.h"
#include "ui/windows/SCFocusModeButton.h"
#include "ui/productivity/SCSprintTimerButton.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"
#include "ui/windows/support/SCWindowAppearance.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The property by which a view controller marks the placards it has set up (so that it sets up
// each once); cleared when the placards are released.
constexpr char kPlacardOwnerProperty[] = "scrivoraController";
constexpr int kDefaultFrameLeft = 2;
constexpr int kDefaultFrameWidth = 800;

// Hands a placard back in a neutral state: disabled, hidden, cut off from the view controller
// named in its mark, and unmarked so that the next controller sets it up afresh. Connections to
// other receivers stay. A missing placard is passed over.
void Release(QWidget* placard) {
    if (!placard)
        return;
    placard->setEnabled(false);
    placard->setVisible(false);
    // The view controller's connections go with its mark.
    if (QObject* owner = placard->property(kPlacardOwnerProperty).value<QObject*>())
        QObject::disconnect(placard, nullptr, owner, nullptr);
    placard->setProperty(kPlacardOwnerProperty, QVariant());
}

void ShowWhen(QWidget* item, const char* key) {
    if (item)
        item->setVisible(SCDocumentWindowController::GetVisibilityForKey(key));
}

} // namespace

SCDocumentWindowController::SCDocumentWindowController(QObject* parent) : SCDocumentWindowOwner(parent) {}

SCDocumentWindowController::~SCDocumentWindowController() {
    // The observer's callback uses this controller, so it goes before anything it would touch.
    mThemeObserver.reset();
    if (SCScrivoraDocumentWindow* window = GetMainWindow()) {
        // The filter and the stored pointer are taken away before the delete, so that events sent
        // while the window is destroyed do not come back here and GetMainWindow already answers
        // null.
        window->removeEventFilter(this);
        SetMainWindow(nullptr);
        delete window;
    }
}

// ---- the window ----

void SCDocumentWindowController::SetWindow(SCScrivoraDocumentWindow* window) {
    // The earlier window only loses the filter; it is not deleted here, so whoever replaces a
    // window still has to see to the old one.
    if (SCScrivoraDocumentWindow* previous = GetMainWindow())
        previous->removeEventFilter(this);
    SetMainWindow(window);
    if (!window)
        return;
    window->installEventFilter(this);
    // Never larger than the screen: its title bar and its foot stay where the writer reaches them.
    sv::platform::KeepWholeOnScreen(*window);
    // Starts from the window's actual state; otherwise the first state change of a window that is
    // already full screen would be taken for entering it.
    mPresentingFullScreen = window->isFullScreen();
    // Replaces any observer made for an earlier window. Its callback does nothing while there is
    // no window.
    mThemeObserver = std::make_unique<SCThemeObserver>([this] { RefreshTheme(); });
    BuildStatusBar();
    RefreshTheme();
}

void SCDocumentWindowController::BuildStatusBar() {
    QStatusBar* bar = GetStatusBar();
    if (!bar)
        return;
    const QFont font = PlacardFont();
    auto* page = new QPushButton(bar);
    page->setObjectName(QStringLiteral("pageButton"));
    page->setFlat(true);
    page->setFont(font);
    auto* zoom = new QComboBox(bar);
    zoom->setObjectName(QStringLiteral("zoomPopup"));
    zoom->setFont(font);
    auto* slider = new QSlider(Qt::Horizontal, bar);
    slider->setObjectName(QStringLiteral("zoomSlider"));
    slider->setFixedWidth(100);
    auto* focus = new SCFocusModeButton(bar);
    focus->setObjectName(QStringLiteral("distractionFreeButton"));
    focus->setFont(font);
    auto* appearance = new QToolButton(bar);
    appearance->setObjectName(QStringLiteral("nightModeButton"));
    appearance->setAutoRaise(true);
    appearance->setFont(font);
    appearance->setText(QStringLiteral("Appearance"));
    appearance->setToolTip(QStringLiteral("Appearance"));
    // Connected to this controller rather than to a view controller, so the button keeps working
    // when the views change.
    connect(appearance, &QToolButton::clicked, this, &SCDocumentWindowController::DoAppearanceContextMenu);
    auto* sprint = new SCSprintTimerButton(bar);
    sprint->setFont(font);
    // The order of this list is the order of the items in the bar, from left to right.
    for (QWidget* item : std::initializer_list<QWidget*>{page, zoom, slider, focus, sprint, appearance})
        bar->addPermanentWidget(item);
    // These three have no content until a view's delegate fills them, so they start hidden; the
    // appearance button needs no delegate and is usable at once.
    page->hide();
    zoom->hide();
    slider->hide();
    appearance->show();
    appearance->setEnabled(true);
    mPageButton = page;
    mZoomPopup = zoom;
    mZoomSlider = slider;
    mFocusButton = focus;
    mNightModeButton = appearance;
    mSprintTimerButton = sprint;
}

void SCDocumentWindowController::Close() {
    // Set before the window is told to close: the event filter lets a close event through only
    // when this flag is set or there is no close request. Without it the close would be sent back
    // to the document.
    SetClosing();
    if (SCScrivoraDocumentWindow* window = GetMainWindow())
        window->close();
}

bool SCDocumentWindowController::IsClosing() const {
    const SCScrivoraDocumentWindow* window = GetMainWindow();
    // Either flag is enough: the controller's own, or that of the window.
    return SCDocumentWindowOwner::IsClosing() || (window && window->IsClosing());
}

void SCDocumentWindowController::SetToDefaultFrame() {
    SCScrivoraDocumentWindow* window = GetMainWindow();
    if (!window)
        return;
    const QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // On an available area 1920 wide starting at 0, the frame starts at 2 and is 800 wide; on one
    // 500 wide it is 498. The lower bound of 1 keeps the width positive on a tiny area. The height
    // is the whole available height.
    const QRect frame(area.left() + kDefaultFrameLeft, area.top(),
                      std::min(kDefaultFrameWidth, std::max(1, area.width() - kDefaultFrameLeft)), area.height());
    sv::platform::PlaceWindowFrame(*window, frame);
}

QFont SCDocumentWindowController::PlacardFont() {
    // A copy, so the smaller size does not reach the application's font.
    QFont font = QApplication::font();
    font.setPointSize(kPlacardFontSize);
    return font;
}

QWidget* SCDocumentWindowController::MakeTextViewPlace(SCScrivoraDocumentWindow& window) {
    // The place is a child of the window and is destroyed with it; without margins or spacing the
    // text view reaches the window's edges.
    auto* middle = new QWidget(&window);
    middle->setObjectName(QStringLiteral("textView"));
    auto* layout = new QVBoxLayout(middle);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    window.setCentralWidget(middle);
    return middle;
}

bool SCDocumentWindowController::eventFilter(QObject* watched, QEvent* event) {
    SCScrivoraDocumentWindow* window = GetMainWindow();
    if (watched != window || !window)
        return SCDocumentWindowOwner::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::WindowActivate:
        WindowDidBecomeKey();
        break;
    case QEvent::Close:
        // The writer's close goes through the document, which closes the window when it may.
        if (mCloseRequest && !SCDocumentWindowOwner::IsClosing()) {
            event->ignore();
            // The request waits for the event loop, so that it does not run inside the window's
            // close event. With this controller as context the call is dropped if the controller
            // goes first, and the conditions are tested again because a close may have begun in
            // between.
            QTimer::singleShot(0, this, [this] {
                if (mCloseRequest && !IsClosing())
                    mCloseRequest();
            });
            // Ignoring the event keeps the window open, and returning true keeps it from the
            // window's own handler.
            return true;
        }
        break;
    case QEvent::Hide:
        // A window is also hidden for other reasons, so closing is tested first; the exchange is
        // then not reached and the flag stays unused for the real close. After that, further hides
        // do not run WindowWillClose again.
        if (window->IsClosing() && !std::exchange(mWillCloseRan, true))
            WindowWillClose();
        break;
    case QEvent::WindowStateChange:
        // Minimising and maximising send this event too; comparing with the remembered state lets
        // only a change of full screen through.
        if (window->isFullScreen() != mPresentingFullScreen) {
            if (window->isFullScreen())
                WindowWillEnterFullScreen();
            else
                WindowWillExitFullScreen();
        }
        break;
    default:
        break;
    }
    return SCDocumentWindowOwner::eventFilter(watched, event);
}

void SCDocumentWindowController::WindowDidBecomeKey() {
    // The document window is the sender, by which the display manager finds the new front window;
    // with none the sender is null, which clears the front window.
    SVSubject* sender = GetMacDocumentWindow();
    SVNotificationCenter::GetInstance().PostNotification(SCDocumentWindow::kDocumentWindowActivated, sender);
    UpdateAssistantLocation();
}

void SCDocumentWindowController::WindowWillClose() { SetClosing(); }

// ---- the status bar ----

QStatusBar* SCDocumentWindowController::GetStatusBar() const {
    SCScrivoraDocumentWindow* window = GetMainWindow();
    return window ? window->statusBar() : nullptr;
}

QPushButton* SCDocumentWindowController::GetPageButton() const { return mPageButton.data(); }

QComboBox* SCDocumentWindowController::GetZoomPopup() const { return mZoomPopup.data(); }

QSlider* SCDocumentWindowController::GetZoomSlider() const { return mZoomSlider.data(); }

SCFocusModeButton* SCDocumentWindowController::GetDistractionFreeButton() const { return mFocusButton.data(); }

SCSprintTimerButton* SCDocumentWindowController::GetSprintTimerButton() const { return mSprintTimerButton.data(); }

QToolButton* SCDocumentWindowController::GetNightModeButton() const { return mNightModeButton.data(); }

void SCDocumentWindowController::SetFocusModeAction(QAction* action) {
    if (mFocusButton)
        mFocusButton->SetFocusModeAction(action);
}

void SCDocumentWindowController::UpdatePlacards(SCGalleyTextViewController& controller) {
    UpdatePlacardsFrom(&controller);
}

void SCDocumentWindowController::UpdatePlacardsFrom(SCStatusBarDelegate* delegate) {
    // Brings the items in line with the preferences even when there is no delegate and the
    // function ends early.
    UpdateVisibilityOfStatusBarItems();
    if (!delegate) {
        // Comes after the visibility update, so the released placards stay hidden even where a
        // preference would show them.
        ReleasePlacards();
        return;
    }
    if (mPageButton)
        delegate->UpdatePagePlacard(*mPageButton);
    if (mZoomPopup)
        delegate->UpdateZoomPlacard(*mZoomPopup);
    if (mZoomSlider)
        delegate->UpdateZoomSlider(*mZoomSlider);
    if (mFocusButton) {
        delegate->UpdateDistractionFreeButton(*mFocusButton);
        // Passes the button its own checked state again, after the delegate has set it up.
        mFocusButton->Update(mFocusButton->isChecked());
    }
    if (mNightModeButton)
        delegate->UpdateNightModeButton(*mNightModeButton);
    // A placard the writer switched off stays hidden whatever the view controller set up.
    UpdateVisibilityOfStatusBarItems();
}

void SCDocumentWindowController::ReleasePlacards() {
    Release(mPageButton);
    Release(mZoomPopup);
    Release(mZoomSlider);
    // Only hidden, not released: its click belongs to this controller and must survive a change of
    // view. The focus and sprint buttons are not touched here either.
    if (mNightModeButton)
        mNightModeButton->setVisible(false);
}

void SCDocumentWindowController::UpdateVisibilityOfStatusBarItems() {
    ShowWhen(mPageButton, kPageNumberKey);
    ShowWhen(mZoomPopup, kZoomKey);
    ShowWhen(mNightModeButton, kThemeKey);
    ShowWhen(mFocusButton, kFocusKey);
    ShowWhen(mZoomSlider, kZoomSliderKey);
    ShowWhen(mSprintTimerButton, sv::prefs::kStatusSprintTimer);
}

bool SCDocumentWindowController::GetVisibilityForKey(const char* key) {
    bool visible = true;
    // An item without a stored preference is shown; it disappears only when false has been stored.
    if (!SVPreferences().GetBool(key, visible))
        return true;
    return visible;
}

// ---- appearance ----

void SCDocumentWindowController::RefreshTheme() {
    SCScrivoraDocumentWindow* window = GetMainWindow();
    if (!window)
        return;
    const SVAppPrefs* prefs = SVAppPrefs::GetInstance().get();
    // Without application preferences the window gets the light palette.
    const bool dark = prefs && prefs->IsNonDayTheme();
    window->setPalette(dark ? sv::ui::DarkWindowPalette() : sv::ui::LightWindowPalette());
}

SVContextMenuItem::List SCDocumentWindowController::GetAppearanceContextMenuItems() {
    // Stays true when nothing is stored, so the system entry is the one marked by default.
    bool systemMode = true;
    SVPreferences().GetBool(sv::prefs::kUseSystemMode, systemMode);
    SVContextMenuItem::List items;
    items.push_back(std::make_shared<SVContextMenuItem>(std::string(kSystemAppearance), kSystemAppearanceID, true,
                                                        systemMode, std::string(), std::string()));
    const auto& themes = SVThemes::GetInstance();
    if (!themes)
        return items;
    const std::string current = themes->GetCurrentThemeName();
    // Identifiers count up in the order of the theme names, so the third theme gets kFirstThemeID
    // + 2. While system mode is on, no theme is marked, even though one may be current.
    int id = kFirstThemeID;
    for (const std::string& name : themes->GetThemeNames())
        items.push_back(std::make_shared<SVContextMenuItem>(name, id++, true, !systemMode && name == current,
                                                            std::string(), std::string()));
    return items;
}

void SCDocumentWindowController::DoAppearanceContextMenu() {
    const auto& factory = SVContextMenuFactory::GetInstance();
    if (!factory)
        return;
    const std::unique_ptr<SVContextMenuImp> menu = factory->Create();
    if (!menu)
        return;
    // The menu opens at the button's lower left corner in the co-ordinates of its window; without
    // a button the default point is used.
    SVGenericPoint<int> location;
    if (mNightModeButton && mNightModeButton->window()) {
        const QPoint corner = mNightModeButton->mapTo(mNightModeButton->window(), mNightModeButton->rect().bottomLeft());
        location = SVGenericPoint<int>(corner.x(), corner.y());
    }
    ChooseAppearanceItem(menu->Track(location, GetAppearanceContextMenuItems(), false));
}

void SCDocumentWindowController::ChooseAppearanceItem(const SVContextMenuItem& item) {
    const std::string title = item.GetTitle().GetText();
    // An invalid item or one without a title leaves the appearance as it is. The choice is made by
    // title from here on, not by identifier, so the titles must stay the theme names.
    if (!item.IsValid() || title.empty())
        return;
    if (title == kSystemAppearance) {
        SVPreferences().SetBool(sv::prefs::kUseSystemMode, true);
        sv::ui::InitSystemAppearance();
        return;
    }
    ApplyAppearance(title);
}

void SCDocumentWindowController::ChangeAppearance(const QString& title) { ApplyAppearance(title.toStdString()); }

void SCDocumentWindowController::ApplyAppearance(const std::string& name) {
    // The system entry's name is reserved: a theme of the same name could not be chosen, as this
    // branch would take it.
    if (name == kSystemAppearance) {
        SVPreferences().SetBool(sv::prefs::kUseSystemMode, true);
        if (const auto& themes = SVThemes::GetInstance())
            themes->SetCurrentTheme(name);
        sv::ui::InitSystemAppearance();
        return;
    }
    // Switched off before the theme is set, so code that reacts to the new theme already reads the
    // right mode.
    SVPreferences().SetBool(sv::prefs::kUseSystemMode, false);
    if (const auto& themes = SVThemes::GetInstance())
        themes->SetCurrentTheme(name);
    // Posted without a sender, and also when there is no theme list, since the mode preference has
    // changed in either case.
    SVNotificationCenter::GetInstance().PostNotification(SCThemeObserver::kThemeChanged);
}
