/*
 * Holds the panel logic that needs no widget and builds on the platform form's virtual getters;
 * the command factory lives as long as the split view.
 */
#include "model/windows/SVSplitView.h"

#include "model/textpanes/SVView.h"
#include "model/windows/SVSplitViewCommandFactory.h"

#include <stdexcept>

namespace {

constexpr short kDividerThickness = 7;

} // namespace

SVSplitView::SVSplitView() : mCommandFactory(std::make_unique<SVSplitViewCommandFactory>()) {}

SVSplitView::~SVSplitView() = default;

// Asks the second view itself, not GetActivePanel, so a missing second panel gives 1.
int SVSplitView::GetActivePanelIndex() const
{
    const SVView* second = GetSecondPanel();
    return second && second->IsFocused() ? 2 : 1;
}

short SVSplitView::GetFirstPanelExtent() const
{
    // A divider at 207 leaves 200 for the first panel.
    return static_cast<short>(GetDividerPosition() - kDividerThickness);
}

void SVSplitView::SetDividerPosition(short)
{
    throw std::logic_error("not implemented");
}

SVView* SVSplitView::GetInactivePanel() const
{
    return GetActivePanel() == GetFirstPanel() ? GetSecondPanel() : GetFirstPanel();
}

void SVSplitView::SetCommandsLocked(bool locked)
{
    mCommandFactory->SetCommandsLocked(locked);
}
