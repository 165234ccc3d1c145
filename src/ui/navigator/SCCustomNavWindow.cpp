/*
 * Ties the navigator model to a Qt window that is built in CreatePaletteImp and torn down with
 * this object. Install registers the content maker and the palette; the palette then builds its
 * controller, fills it with content and restores the splitter. Later model callbacks end in
 * RefreshButtons, which brings the buttons and the remembered tab in line with the selected panel.
 * The methods that need the controller check for it, since they can be called before it is made.
 */
#include "ui/navigator/SCCustomNavWindow.h"

#include "core/services/prefs/SVPreferences.h"
#include "model/navigator/SVNavigatorV2.h"
#include "model/tags/SVTagMode.h"
#include "ui/navigator/SCCollapsibleSplitView.h"
#include "ui/navigator/SCFloatingPaletteImp.h"
#include "ui/navigator/SCNavigatorButtons.h"
#include "ui/navigator/SCNavigatorContent.h"
#include "ui/navigator/SCNavigatorGuard.h"
#include "ui/navigator/SCNavigatorWindowController.h"
#include "ui/navigator/SCNavigatorWindowFactory.h"

#include <QToolButton>
#include <QWindow>

#include <utility>

namespace {

// A function-local static is constructed at its first use, so the maker can be installed whatever
// the order of static initialisation.
SCCustomNavWindow::ContentMaker& InstalledContentMaker()
{
    static SCCustomNavWindow::ContentMaker maker;
    return maker;
}

} // namespace

SCCustomNavWindow::SCCustomNavWindow(sv::navigator::v2::SVNavigator& navigator) : SVCustomNavWindow(navigator)
{
    SetOpenTab(ReadOpenTab());
}

SCCustomNavWindow::~SCCustomNavWindow()
{
    // The navigator outlives the window: it lets go of the content's delegate first.
    GetTabbedNavigator().SetDelegate(nullptr);
    // This pointer is borrowed from the window that mPalette owns; it is cleared first, so that
    // nothing called during the teardown reaches a half-destroyed controller.
    mController = nullptr;
    mPalette.reset();
}

void SCCustomNavWindow::Install(ContentMaker maker)
{
    // Stored ahead of the palette, because CreatePaletteImp reads it when the window is built.
    InstalledContentMaker() = std::move(maker);
    // The older navigator's factory answers the palette's window: the bottom panes reach this one.
    SVNavigatorWindowFactory::GetInstance(std::make_unique<SCNavigatorWindowFactory>());
    // The registered maker serves palettes created later; the palette for now is set directly
    // below.
    SVCustomNavWindow::InstallMaker(
        [] { return std::make_unique<SCCustomNavWindow>(sv::navigator::v2::GetSharedNavigator()); });
    SVNavigatorPalette::GetInstance(std::make_unique<SCCustomNavWindow>(sv::navigator::v2::GetSharedNavigator()));
}

void SCCustomNavWindow::Uninstall()
{
    // Saving has to come before the reset, because the splitter position is read from the live Qt
    // window. The cast gives null for no palette or one of another class, and nothing is then
    // saved.
    if (const auto* window = dynamic_cast<const SCCustomNavWindow*>(SVNavigatorPalette::GetExisting()))
        sv::navigator::Guarded("saving the navigator", [window] { window->SaveLayout(); });
    SVCustomNavWindow::InstallMaker(nullptr);
    SVNavigatorPalette::Reset();
    InstalledContentMaker() = nullptr;
}

void SCCustomNavWindow::CreatePaletteImp()
{
    // Repeated calls keep the existing window and its content.
    if (mPalette)
        return;
    auto window = std::make_unique<SCNavigatorWindowController>();
    // Taken before the unique pointer is moved into the palette, which owns the controller from
    // then on. The after-show callback can hold it raw, because it is stored in the same palette
    // object.
    SCNavigatorWindowController* controller = window.get();
    mPalette = std::make_unique<SCFloatingPaletteImp>(std::move(window), [controller] { controller->DidShowWindow(); });
    mController = controller;
    sv::navigator::v2::SVNavigator& navigator = GetTabbedNavigator();
    controller->SetNavigator(&navigator);
    const SCNavigatorWindowController::Outlets& outlets = controller->GetOutlets();
    // With the controller as context, the connection ends when the window is destroyed.
    QObject::connect(outlets.auxiliaryActionButton, &QToolButton::clicked, controller,
                     [this] { sv::navigator::Guarded("auxiliary action", [this] { RunAuxiliaryAction(); }); });
    // No maker, or a maker that answers null, leaves a window without content; the methods that
    // use the content test for that.
    if (const ContentMaker& maker = InstalledContentMaker()) {
        if (std::unique_ptr<SCNavigatorContent> content = maker(*controller)) {
            // The reference outlives the move: ownership passes to the controller while the object
            // stays where it is. The navigator is handed over once the content is in its window.
            SCNavigatorContent& made = *content;
            controller->SetContent(std::move(content));
            made.SetNavigator(navigator);
        }
    }
    // Comes after the content, since the split view ignores a position while it has fewer than two
    // panes.
    SetSplitterPosition(ReadSplitterPosition());
    navigator.SyncPanelsToActiveScript(true);
    RefreshButtons();
}

SVFloatingPaletteImp* SCCustomNavWindow::GetImp() const
{
    return mPalette.get();
}

bool SCCustomNavWindow::IsVisibleAndUnoccluded() const
{
    if (!mController || !mController->isVisible())
        return false;
    const QWindow* handle = mController->windowHandle();
    // A window can count as visible in Qt and still not be exposed, for instance when minimized on
    // some platforms; both tests must pass.
    return handle && handle->isExposed();
}

void SCCustomNavWindow::RefreshColumnMenu()
{
    if (SCNavigatorContent* content = mController ? mController->GetContent() : nullptr)
        content->RefreshColumnMenu();
}

int SCCustomNavWindow::GetSplitterPosition() const
{
    // Without a window the answer is -1, which the split view's setter ignores.
    return mController ? mController->GetOutlets().contentSplitView->GetSplitPosition() : -1;
}

void SCCustomNavWindow::SetSplitterPosition(int position)
{
    if (mController)
        mController->GetOutlets().contentSplitView->SetSplitPosition(position);
}

SVNavBottomPaneController* SCCustomNavWindow::GetBottomPane()
{
    SCNavigatorContent* content = mController ? mController->GetContent() : nullptr;
    return content ? content->GetBottomPane() : nullptr;
}

void SCCustomNavWindow::DidShow()
{
    RefreshButtons();
}

void SCCustomNavWindow::OrderFront()
{
    // Raising doesn't activate the window, and a hidden navigator stays hidden.
    if (mController && mController->isVisible())
        mController->raise();
}

void SCCustomNavWindow::ShowPanel(const std::string& panelType)
{
    SVCustomNavWindow::ShowPanel(panelType);
    const bool tagSettings = panelType == sv::navigator::v2::SVNavigator::kTagsType ||
                             panelType == sv::navigator::v2::SVNavigator::kScenesType;
    SCNavigatorContent* content = mController ? mController->GetContent() : nullptr;
    // ToggleTagSettings flips the state, so it is called only while the button is unchecked;
    // otherwise asking for the tab again would close settings already open.
    if (tagSettings && content && !mController->GetOutlets().tagButton->isChecked())
        content->ToggleTagSettings();
    RefreshButtons();
}

void SCCustomNavWindow::DidReplacePanel()
{
    SVCustomNavWindow::DidReplacePanel();
    RefreshButtons();
}

void SCCustomNavWindow::DidRefresh()
{
    RefreshButtons();
}

void SCCustomNavWindow::SaveLayout() const
{
    SVPreferences preferences;
    // Without a window there is no position to read, and the stored one is left alone rather than
    // overwritten with -1.
    if (mController)
        preferences.SetIntAsData(kSplitterKey, GetSplitterPosition());
    preferences.SetString(kOpenTabKey, GetOpenTab());
}

std::string SCCustomNavWindow::GetShownPanelName() const
{
    const sv::navigator::v2::SVNavigatorPanel* panel = GetTabbedNavigator().GetSelectedPanel();
    return panel ? sv::navigator::PanelNameForType(panel->type) : std::string();
}

void SCCustomNavWindow::RefreshButtons()
{
    if (!mController)
        return;
    const SCNavigatorWindowController::Outlets& outlets = mController->GetOutlets();
    const std::string name = GetShownPanelName();
    // With no panel selected the last known tab is kept, so SaveLayout still has a name to store.
    if (!name.empty())
        SetOpenTab(name);
    sv::navigator::ConfigureAuxButton(*outlets.auxiliaryActionButton, name);
    sv::navigator::ConfigureAuxButtonState(*outlets.auxiliaryActionButton, name);
    sv::navigator::ConfigureContextButtonState(*outlets.contextMenuButton);
}

void SCCustomNavWindow::RunAuxiliaryAction()
{
    // The action depends on the selected tab: "Tags" switches the tag mode, "Scenes" and
    // "Characters" export their content, and other names just refresh the buttons.
    const std::string name = GetShownPanelName();
    if (name == "Tags") {
        ToggleTagMode();
    } else if (name == "Scenes" || name == "Characters") {
        if (SCNavigatorContent* content = mController ? mController->GetContent() : nullptr)
            content->ExportToCSV();
    }
    RefreshButtons();
}
