/*
 * Makes the navigator's four bottom panes available by kind and gives the tag display a way to
 * reach the tags pane. Each registered entry is a factory that makes a new pane per call. The hook
 * keeps no pane pointer; it looks up the navigator's current bottom pane each time it is asked.
 */
#include "ui/navigator/panes/SCNavPaneLoaders.h"

#include "model/navigator/SVNavigator.h"
#include "model/navigator/SVNavigatorWindow.h"
#include "model/navigator/tags/SVNavTagsController.h"
#include "ui/navigator/panels/SCNavAuxPaneRegistry.h"
#include "ui/navigator/panes/SCNavCastListController.h"
#include "ui/navigator/panes/SCNavCharactersController.h"
#include "ui/navigator/panes/SCNavScriptNoteController.h"
#include "ui/navigator/panes/SCNavTagsController.h"

#include <memory>

namespace {

// The tag display reaches the navigator's tags pane while the navigator shows it.
class NavigatorTagsPaneHook : public SVTagsPaneHook {
public:
    bool IsTagsNavigatorShown() const override { return SVNavigator::GetInstance()->IsShown() && Pane(); }
    SVTagsPaneInterface* GetNavTagsController() const override { return Pane(); }

private:
    static SVNavTagsController* Pane()
    {
        // The window can be absent and its bottom pane can be of another kind; both give null, so
        // a caller of GetNavTagsController has to check the result.
        SVNavigatorWindow* window = SVNavigator::GetInstance()->GetWindow();
        return window ? dynamic_cast<SVNavTagsController*>(window->GetBottomPane()) : nullptr;
    }
};

} // namespace

void RegisterNavigatorPanes()
{
    SCNavAuxPaneRegistry& registry = SCNavAuxPaneRegistry::Get();
    registry.Register(SCNavAuxPaneRegistry::kTagSettings, [] { return std::make_shared<SCNavTagsController>(); });
    registry.Register(SCNavAuxPaneRegistry::kCastList, [] { return std::make_shared<SCNavCastListController>(); });
    registry.Register(SCNavAuxPaneRegistry::kInclusivityChart,
                      [] { return std::make_shared<SCNavCharactersController>(); });
    registry.Register(SCNavAuxPaneRegistry::kScriptNotes, [] { return std::make_shared<SCNavScriptNoteController>(); });
    SVTagsPaneHook::GetInstance(std::make_unique<NavigatorTagsPaneHook>());
}
