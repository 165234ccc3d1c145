/*
 * Joins the outline pane model to its Qt grid: it owns the controller, finds the widgets of a
 * row's fields, and prints the outline. The grid and its rows are reached through the controller,
 * so lookups allow for either being absent. Changing which fields are shown restarts the grid, as
 * the height of a row depends on them.
 */
#include "ui/panes/SCOutlinePane.h"

#include "core/graphics/SVGraphics.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/print/SVPrintContext.h"
#include "core/services/print/SVPrintFactory.h"
#include "core/services/print/SVPrintSpec.h"
#include "model/pagination/printing/SVPrintingScope.h"
#include "model/panes/SVSceneFieldKind.h"
#include "model/panes/printing/SVScenePrinter.h"
#include "model/script/SVScript.h"
#include "ui/panes/SCCollectionView.h"
#include "ui/panes/SCOutlineCellView.h"
#include "ui/panes/SCOutlinePaneViewController.h"
#include "ui/panes/SCOutlineTextFields.h"

#include <set>

SCOutlinePane::SCOutlinePane(SCCollectionView& collectionView, SVScript* script, SVDocument* document)
    : SCScenePaneOf<SVOutlinePane>(script), mDocument(document)
{
    // The controller comes first because the column count below is set through it.
    SetController(std::make_unique<SCOutlinePaneViewController>(collectionView, script, *this, *this));
    CompleteSetUp(script);
    // An outline is one column wide, whatever the grid had.
    GetController()->SetCardsAcross(1);
    // Scrolls last, since the number of columns decides where a scene's row lies.
    ScrollToItem(GetCurrentSceneIndex());
}

SCOutlinePane::~SCOutlinePane()
{
    // Done here rather than left to a base class, because the controller refers to this object and
    // its overrides are gone once this destructor has finished.
    EndFieldEditAndController();
}

const QWidget* SCOutlinePane::FieldWidget(int index, int kind) const
{
    const auto* controller = dynamic_cast<const SCOutlinePaneViewController*>(GetController());
    // Null when the controller is of another type or has no row for the index.
    const SCOutlineCellView* row = controller ? controller->RowAtIndex(index) : nullptr;
    if (!row)
        return nullptr;
    // Any kind other than the title answers with the heading field.
    return kind == sv::scenefield::kTitle ? static_cast<const QWidget*>(row->GetTitleText())
                                          : static_cast<const QWidget*>(row->GetHeadingField());
}

SVGenericPoint<int> SCOutlinePane::GetEndPoint() const
{
    const SCCollectionView* grid = GetCollectionView();
    if (!grid)
        return {0, 5};
    const int count = GetSceneCount();
    // Without scenes the point stays 5 below the grid's top.
    QPoint point(0, 5);
    if (count > 0) {
        const SVGenericRect<int> last = CellRect(count - 1);
        // A last row at y 300, 400 wide and 60 high, gives (200, 365); scrolled down by 100 that
        // is y 265 in the viewport, which is then mapped to the window.
        point = QPoint(last.x + last.width / 2, last.y + last.height + 5);
    }
    const QPoint scrolled = point - QPoint(0, static_cast<int>(grid->VisibleRect().y()));
    const QPoint inWindow = grid->viewport()->mapTo(grid->window(), scrolled);
    return {inWindow.x(), inWindow.y()};
}

void SCOutlinePane::EditSceneTitle(int index, const SVGenericPoint<int>& /*point*/)
{
    BeginFieldEdit(sv::scenefield::kTitle, index);
}

void SCOutlinePane::OnFieldVisibilityChanged()
{
    // The base class takes in the change first, so the grid restarts after it.
    SVOutlinePane::OnFieldVisibilityChanged();
    if (SCCollectionView* grid = GetCollectionView())
        grid->Restart();
}

void SCOutlinePane::Print()
{
    SVScript* script = GetSceneScript();
    if (!script)
        return;
    // The document's own print settings win; the factory supplies new ones only when there are
    // none.
    std::shared_ptr<SVPrintSpecImp> spec = mDocument ? mDocument->GetPrintSpec() : nullptr;
    if (!spec)
        if (const SVPrintFactory::Holder& factory = SVPrintFactory::GetInstance())
            spec = factory->CreatePrintSpec();
    const SVPrintContext context = SVPrintSpec(spec).CreatePrintContext();
    const std::string name = mDocument ? mDocument->GetName() : std::string();
    const std::list<int> selected = GetSelectedSceneIndexes();
    // The set puts the selected indexes in ascending order without duplicates.
    SVOutlinePrinter printer(spec, mDocument, context, name, script, std::set<int>(selected.begin(), selected.end()),
                             SVOutlinePrinter::Lines{IsTitleShown(), IsActionShown(), IsSummaryShown()}, GetCellHeight());
    // Lives until the function returns, so it spans the whole Print call.
    const SVPrintingScope printing;
    static_cast<SVPrintMgr&>(printer).Print();
}
