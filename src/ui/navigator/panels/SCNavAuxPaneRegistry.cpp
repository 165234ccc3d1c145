/*
 * Maps auxiliary pane kinds to the functions that build them, and chooses the kind that belongs to
 * a tab type. The registry is one shared object, so a loader registered anywhere serves later Make
 * calls, and Scoped swaps one in for a while.
 */
#include "ui/navigator/panels/SCNavAuxPaneRegistry.h"

#include "model/navigator/SVNavigatorV2.h"
#include "ui/navigator/SCNavPanelController.h"

using sv::navigator::v2::SVNavigator;

SCNavAuxPaneRegistry& SCNavAuxPaneRegistry::Get()
{
    static SCNavAuxPaneRegistry registry;
    return registry;
}

void SCNavAuxPaneRegistry::Register(int kind, Loader loader)
{
    if (loader)
        mLoaders[kind] = std::move(loader);
    else
        mLoaders.erase(kind);
}

std::shared_ptr<SCNavPanelController> SCNavAuxPaneRegistry::Make(int kind) const
{
    const auto found = mLoaders.find(kind);
    return found == mLoaders.end() ? nullptr : found->second();
}

int SCNavAuxPaneRegistry::PaneForPanel(const std::string& panelType, int storedKind)
{
    if (panelType == SVNavigator::kCharactersType)
        return kInclusivityChart;
    if (panelType == SVNavigator::kTagsType)
        return kTagSettings;
    if (panelType == SVNavigator::kScriptNotesType)
        return kScriptNotes;
    // Only a scenes tab looks at its stored kind; a stored 0 or 4 gives it the tag settings.
    if (panelType == SVNavigator::kScenesType)
        return storedKind == kCastList ? kCastList : kTagSettings;
    return kNone;
}

// Scopes on the same kind must end in reverse order, as each puts back what it found. mBefore
// stays empty when the kind had no loader, and Register then erases the kind.
SCNavAuxPaneRegistry::Scoped::Scoped(int kind, Loader loader) : mKind(kind)
{
    SCNavAuxPaneRegistry& registry = Get();
    if (const auto found = registry.mLoaders.find(kind); found != registry.mLoaders.end())
        mBefore = found->second;
    registry.Register(kind, std::move(loader));
}

SCNavAuxPaneRegistry::Scoped::~Scoped()
{
    Get().Register(mKind, std::move(mBefore));
}
