/*
 * Picks one of at most two candidate panes through a finder kept in a function-local static, lets
 * the caller's request work on that pane's navigator, then activates the pane. Each call asks the
 * finder afresh, so no pane pointer is kept between calls.
 */
#include "model/arcway/SVArcwayPaneNavigation.h"

#include "core/services/display/SVDisplayPane.h"
#include "model/textpanes/SVPaneNavigator.h"

#include <utility>

namespace {

constexpr int kHighestNavigableMode = 2;

SVArcwayPaneNavigation::Finder& InstalledFinder()
{
    static SVArcwayPaneNavigation::Finder finder;
    return finder;
}

} // namespace

SVArcwayPaneNavigation::Finder SVArcwayPaneNavigation::SetFinder(Finder finder)
{
    return std::exchange(InstalledFinder(), std::move(finder));
}

SVDisplayPane* SVArcwayPaneNavigation::ChoosePane()
{
    const Finder& finder = InstalledFinder();
    if (!finder)
        return nullptr;
    const Panes panes = finder();
    if (!panes.found || !panes.first)
        return nullptr;
    if (panes.first->GetDisplayMode() <= kHighestNavigableMode)
        return panes.first;
    if (panes.second && panes.second->GetDisplayMode() <= kHighestNavigableMode)
        return panes.second;
    return nullptr;
}

void SVArcwayPaneNavigation::Navigate(const Request& request)
{
    SVDisplayPane* pane = ChoosePane();
    if (!pane)
        return;
    // A pane without a navigator, or an empty request, skips only the request; the pane is
    // activated all the same.
    if (std::unique_ptr<SVPaneNavigator> navigator = SVPaneNavigator::Create(pane); navigator && request)
        request(*navigator);
    pane->Activate();
}
