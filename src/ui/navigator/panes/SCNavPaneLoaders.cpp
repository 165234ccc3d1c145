#include "ui/navigator/panes/SCNavPaneLoaders.h"

#include "ui/navigator/panels/SCNavAuxPaneRegistry.h"
#include "ui/navigator/panes/SCNavCharactersController.h"
#include "ui/navigator/panes/SCNavScriptNoteController.h"

#include <memory>

void RegisterNavigatorPanes()
{
    SCNavAuxPaneRegistry& registry = SCNavAuxPaneRegistry::Get();
    registry.Register(SCNavAuxPaneRegistry::kInclusivityChart,
                      [] { return std::make_shared<SCNavCharactersController>(); });
    registry.Register(SCNavAuxPaneRegistry::kScriptNotes, [] { return std::make_shared<SCNavScriptNoteController>(); });
}
