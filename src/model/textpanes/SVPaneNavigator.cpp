#include "model/textpanes/SVPaneNavigator.h"

#include <utility>

namespace {

SVPaneNavigator::Maker& InstalledMaker()
{
    static SVPaneNavigator::Maker maker;
    return maker;
}

} // namespace

std::unique_ptr<SVPaneNavigator> SVPaneNavigator::Create(SVTextDisplay& pane)
{
    const Maker& maker = InstalledMaker();
    return maker ? maker(pane) : nullptr;
}

SVPaneNavigator::Maker SVPaneNavigator::SetMaker(Maker maker)
{
    return std::exchange(InstalledMaker(), std::move(maker));
}
