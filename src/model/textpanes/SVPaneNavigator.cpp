/*
 * Keeps one process-wide maker and builds navigators through it on request.
 */
#include "model/textpanes/SVPaneNavigator.h"

#include <utility>

namespace {

SVPaneNavigator::Maker& InstalledNavigatorMaker()
{
    // Built on first use, so a maker can be installed during static initialisation.
    static SVPaneNavigator::Maker maker;
    return maker;
}

} // namespace

std::unique_ptr<SVPaneNavigator> SVPaneNavigator::Create(SVSubject* pane)
{
    const Maker& maker = InstalledNavigatorMaker();
    return maker && pane ? maker(pane) : nullptr;
}

SVPaneNavigator::Maker SVPaneNavigator::SetMaker(Maker maker)
{
    return std::exchange(InstalledNavigatorMaker(), std::move(maker));
}
