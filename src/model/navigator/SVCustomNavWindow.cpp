/*
 * Shows and selects tabs in the tabbed navigator, and connects the tag model to whichever
 * navigator window is live. Requests by tab name or panel type meet in ShowPanel, which selects an
 * existing tab or has AddPanel store a new one. InstallMaker prepares the access from outside: it
 * hands the palette its creator and registers a link whose calls look the window up through Get.
 */
#include "model/navigator/SVCustomNavWindow.h"

#include "model/navigator/SVNavigatorDelegate.h"
#include "model/navigator/SVNavigatorV2.h"
#include "model/script/SVScript.h"
#include "model/script/SVTableSettings.h"
#include "model/tables/SVDynamic.h"

#include <map>
#include <utility>

namespace {

// The tag model's view of the window: every call goes to the live window of the moment.
class SVCustomNavWindowLink : public SVCustomNavWindowInterface {
public:
    void ShowNavigatorTab(const std::string& tabIdentifier, bool show, bool activate) override
    {
        if (SVCustomNavWindow* window = SVCustomNavWindow::Get())
            window->ShowNavigatorTab(tabIdentifier, show, activate);
    }
    void RedrawScriptText(SVTagScript& script) override
    {
        if (SVCustomNavWindow* window = SVCustomNavWindow::Get())
            window->RedrawScriptText(script);
    }
};

} // namespace

SVCustomNavWindow::SVCustomNavWindow(sv::navigator::v2::SVNavigator& navigator) : mNavigator(navigator) {}

void SVCustomNavWindow::ShowPanel(const std::string& panelType)
{
    Show();
    // Without an active script the window is still shown, but no tab is selected or added.
    if (!sv::navigator::v2::SVNavigator::GetActiveScript())
        return;
    const sv::navigator::v2::SVNavigatorPanel* found = nullptr;
    for (const sv::navigator::v2::SVNavigatorPanel& panel : mNavigator.GetPanels())
        if (panel.type == panelType) {
            found = &panel;
            break;
        }
    if (!found) {
        AddPanel(panelType, sv::navigator::v2::SVNavigator::TitleForPanelType(panelType), 0);
        return;
    }
    // The id is copied because found points into the navigator's panel list; after UpdatePanels
    // the panel is looked up again by this id before the delegate gets it.
    const SVUUID chosen = found->id;
    mNavigator.UpdatePanels(
        [&chosen](const SVUUID& id, const SVTableSettings&, SVTableSettings& copy) {
            // Assigning the comparison, rather than only setting true, also clears the mark on the
            // other tabs, so that one tab stays selected.
            copy.mSelected = id == chosen;
            return true;
        },
        false);
    if (const sv::navigator::v2::SVNavigatorPanel* selected = mNavigator.FindPanel(chosen))
        if (const std::shared_ptr<sv::navigator::v2::SVNavigatorDelegate>& delegate = mNavigator.GetDelegate())
            delegate->ChangePanel(*selected);
}

SVDynamic* SVCustomNavWindow::GetCurrentDynamic()
{
    const std::shared_ptr<sv::navigator::v2::SVNavigatorDelegate>& delegate = mNavigator.GetDelegate();
    return delegate ? delegate->GetCurrentDynamic() : nullptr;
}

std::shared_ptr<SVDynamicTable> SVCustomNavWindow::GetCurrentTable()
{
    SVDynamic* dynamic = GetCurrentDynamic();
    return dynamic ? dynamic->GetTable() : nullptr;
}

void SVCustomNavWindow::SelectTab(const std::string& tab)
{
    SetOpenTab(tab);
    ShowPanel(PanelTypeForTab(tab));
}

SVNavigatorBase* SVCustomNavWindow::GetNavigator()
{
    return &mNavigator;
}

void SVCustomNavWindow::AddPanel(const std::string& panelType, const std::string& title, std::uint8_t auxView)
{
    sv::navigator::v2::SVNavigatorPanel panel;
    panel.id = SVUUID::Generate();
    panel.type = panelType;
    panel.title = title;
    panel.selected = true;
    panel.auxView = auxView;
    // The id is taken before the move, since panel must not be relied on after it.
    const SVUUID added = panel.id;
    mNavigator.AddPanel(std::move(panel));
    // The new tab is the selected one; the window builds its tabs again.
    mNavigator.UpdatePanels(
        [&added](const SVUUID& id, const SVTableSettings&, SVTableSettings& copy) {
            copy.mSelected = id == added;
            return true;
        },
        true);
}

void SVCustomNavWindow::ShowNavigatorTab(const std::string& tabIdentifier, bool show, bool activate)
{
    if (!show && !IsVisible())
        return;
    ShowPanel(tabIdentifier);
    if (activate)
        OrderFront();
}

void SVCustomNavWindow::RedrawScriptText(SVTagScript& script)
{
    // A script that is no SVScript is ignored. The base name is spelled out because this override
    // hides the base method, and an unqualified call would not reach it.
    if (auto* scriptModel = dynamic_cast<SVScript*>(&script))
        SVNavigatorWindow::RedrawScriptText(*scriptModel);
}

std::string SVCustomNavWindow::PanelTypeForTab(const std::string& tab)
{
    static const std::map<std::string, std::string> types = {
        {"Scenes", sv::navigator::v2::SVNavigator::kScenesType},
        {"ScriptNotes", sv::navigator::v2::SVNavigator::kScriptNotesType},
        {"Characters", sv::navigator::v2::SVNavigator::kCharactersType},
        {"Tags", sv::navigator::v2::SVNavigator::kTagsType},
    };
    const auto found = types.find(tab);
    return found == types.end() ? tab : found->second;
}

void SVCustomNavWindow::InstallMaker(Maker maker)
{
    // An empty maker undoes both registrations, so that the tag model's link does not outlast the
    // palette's creator.
    if (!maker) {
        SVNavigatorPalette::SetCreator(nullptr);
        SVCustomNavWindowInterface::Reset();
        return;
    }
    // The wrapper turns the maker's window pointer into the palette pointer that the creator has
    // to return.
    SVNavigatorPalette::SetCreator([maker = std::move(maker)]() -> std::unique_ptr<SVNavigatorPalette> {
        return maker();
    });
    SVCustomNavWindowInterface::GetInstance(std::make_unique<SVCustomNavWindowLink>());
}

SVCustomNavWindow* SVCustomNavWindow::Get()
{
    // The cast gives null when there is no palette or when the palette is another kind of window,
    // so callers test the result.
    return dynamic_cast<SVCustomNavWindow*>(SVNavigatorPalette::GetInstance().get());
}
