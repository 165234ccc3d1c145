/*
 * Ties one panel of a script window to a scene pane. The view takes its widget from the
 * controller's grid, and CreatePane then builds an outline or card pane over that grid and gives
 * its display pane to the controller. Until CreatePane succeeds there is no pane, and the queries
 * answer null, false or the outline kind. InstallScenePanels registers a maker for both kinds,
 * which runs those steps in that order for a script window.
 */
#include "ui/panes/SCSceneView.h"

#include "model/panes/SVScenePane.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVView.h"
#include "platform/documents/SCDocument.h"
#include "ui/panes/SCCollectionView.h"
#include "ui/panes/SCOutlinePane.h"
#include "ui/panes/SCSceneViewController.h"
#include "ui/panes/cards/SCIndexCardPane.h"
#include "ui/windows/split/SCPanelViews.h"

// The base is initialised before mController, so the grid is read from the parameter before the
// move empties it.
SCSceneView::SCSceneView(std::unique_ptr<SCSceneViewController> controller, SVDocument* document)
    : SCView(controller->GetCollectionView()), mController(std::move(controller)), mDocument(document)
{
}

SCSceneView::~SCSceneView()
{
    // The pane was built over the grid by reference, so it goes before the controller and the base
    // part of the view.
    mPane.reset();
}

bool SCSceneView::CreatePane(int kind, SVScript* script)
{
    SCCollectionView* grid = mController->GetCollectionView();
    if (!grid)
        return false;
    if (kind == SVView::kOutlinePanel)
        mPane = std::make_unique<SCOutlinePane>(*grid, script, mDocument);
    else if (kind == SVView::kCardsPanel)
        mPane = std::make_unique<SCIndexCardPane>(*grid, script, mDocument);
    else
        return false;
    mController->SetDisplayPane(mPane->GetScenePane());
    return true;
}

int SCSceneView::GetPanelType() const
{
    const SVScenePane* pane = GetDisplayScenePane();
    return pane ? pane->GetScenePaneKind() : SVView::kOutlinePanel;
}

SVScenePane* SCSceneView::GetDisplayScenePane() const
{
    return mPane ? mPane->GetScenePane() : nullptr;
}

SVDisplayPane* SCSceneView::GetPane() const
{
    return GetDisplayScenePane();
}

bool SCSceneView::IsFocused() const
{
    return mPane && mPane->HasFocusInGrid();
}

bool SCSceneView::TakeFocus()
{
    return mPane && mPane->Activate();
}

namespace sv::ui {

void InstallScenePanels()
{
    const SCPanelViews::Holder& views = SCPanelViews::GetInstance();
    if (!views)
        return;
    // The kind is captured by value because the maker is called after this loop has ended.
    for (const int kind : {SVView::kOutlinePanel, SVView::kCardsPanel})
        views->SetMaker(kind, [kind](const SCPanelContext& context, int displayMode) -> std::unique_ptr<SCView> {
            SVScript* script = context.text ? dynamic_cast<SVScript*>(context.text->GetScript()) : nullptr;
            if (!script)
                return nullptr;
            SVDocument* document = context.document ? context.document->GetDocument() : nullptr;
            auto view = std::make_unique<SCSceneView>(std::make_unique<SCSceneViewController>(script), document);
            // A failed pane discards the half-made view together with its controller.
            if (!view->CreatePane(kind, script))
                return nullptr;
            view->SetPaneViewMode(displayMode);
            return view;
        });
}

} // namespace sv::ui
