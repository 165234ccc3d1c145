/*
 * Presents a Plotwall controller as a panel of a script window and registers the maker that builds
 * such panels. Scroll and focus calls go through to the controller's view, while the pane is made
 * in the constructor and handed out as a plain pointer. The maker can only be registered once the
 * panel-view registry exists; without it the install does nothing.
 */
#include "ui/boards/SCPlotwallModel.h"

#include "model/boards/SVDisplayBoard.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVView.h"
#include "ui/boards/SCPlotwallPane.h"
#include "ui/boards/SCPlotwallView.h"
#include "ui/boards/SCPlotwallViewController.h"
#include "ui/windows/split/SCPanelViews.h"

#include <QApplication>
#include <QWidget>

// The base is initialised before the members, so it must read the view from the parameter:
// mController is not yet built, and the parameter is null after the move.
SCPlotwallModel::SCPlotwallModel(std::unique_ptr<SCPlotwallViewController> controller)
    : SCView(controller->GetView()), mController(std::move(controller))
{
    mPane = std::make_shared<SCPlotwallPane>(*this);
    // The board is held weakly; if it has gone, the pane is left without a script.
    if (const std::shared_ptr<SVDisplayBoard> board = mController->GetBoard().lock())
        mPane->SetScript(dynamic_cast<SVScript*>(board->GetScript()));
}

SCPlotwallModel::~SCPlotwallModel()
{
    // The pane refers to this model, so it is let go while the controller still exists.
    mPane.reset();
    mController.reset();
}

int SCPlotwallModel::GetPanelType() const { return SVView::kPlotwallPanel; }

SVDisplayPane* SCPlotwallModel::GetPane() const { return mPane.get(); }

QObject* SCPlotwallModel::GetPanelController() const { return mController.get(); }

SVGenericPoint<int> SCPlotwallModel::GetScrollOrigin() const
{
    const SCPlotwallView* view = mController->GetPlotwallView();
    return view ? view->scrollOrigin() : SVGenericPoint<int>{0, 0};
}

void SCPlotwallModel::SetScrollOrigin(const SVGenericPoint<int>& origin)
{
    if (SCPlotwallView* view = mController->GetPlotwallView())
        view->setScrollOrigin(origin);
}

bool SCPlotwallModel::IsFocused() const
{
    const QWidget* view = mController->GetView();
    const QWidget* focus = QApplication::focusWidget();
    // isAncestorOf is false for the widget itself, hence the separate comparison.
    return view && focus && (focus == view || view->isAncestorOf(focus));
}

void SCPlotwallModel::ResignFocus()
{
    // Without this check the focus of another panel would be cleared.
    if (IsFocused())
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
}

bool SCPlotwallModel::TakeFocus()
{
    SCPlotwallView* view = mController->GetPlotwallView();
    if (!view || !view->isVisible())
        return false;
    view->setFocus(Qt::OtherFocusReason);
    // In an inactive window setFocus takes effect only on activation, so the real state is
    // reported.
    return view->hasFocus();
}

namespace sv::ui {

void InstallPlotwallPanel()
{
    const SCPanelViews::Holder& views = SCPanelViews::GetInstance();
    if (!views)
        return;
    views->SetMaker(SVView::kPlotwallPanel, [](const SCPanelContext& context, int) -> std::unique_ptr<SCView> {
        SVScript* script = context.text ? dynamic_cast<SVScript*>(context.text->GetScript()) : nullptr;
        // Tested before the controller is made, so a script without this board gets no panel.
        if (!script || !script->GetBoard(SCPlotwallViewController::kPlotwallBoardKind, 0))
            return nullptr;
        return std::make_unique<SCPlotwallModel>(std::make_unique<SCPlotwallViewController>(script));
    });
}

} // namespace sv::ui
