/*
 * Fills a category table and a definition table from the tag display's current lists and keeps the
 * two choices in step. ReloadTable asks NumberOfRows and CellFor for what to show; a changed
 * selection enters at TableSelectionDidChange, which stores the chosen rows in the pane settings,
 * rebuilds the lists and moves the tables through the owner. Row 0 of the category table is "All",
 * so a row there stands for the category at row - 1: row 3 shows category 2.
 */
#include "ui/tags/SCTaggingViewController.h"

#include "model/tags/SVTagCategory.h"
#include "model/tags/SVTagDefinition.h"
#include "model/tags/display/SVTagsPaneInterface.h"
#include "model/tags/display/SVTagDisplayMgr.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>

int SCTaggingViewController::SelectedRow(const QTableWidget* table)
{
    const QList<QTableWidgetItem*> selected = table ? table->selectedItems() : QList<QTableWidgetItem*>();
    return selected.isEmpty() ? -1 : selected.first()->row();
}

int SCTaggingViewController::NumberOfRows(const QTableWidget* table) const
{
    const SVTagDisplayMgr* manager = mOwner.GetTagDispMgr();
    if (!manager)
        return 0;
    if (table == mOwner.GetCatTable())
        return manager->GetCategoryCount() + 1;
    // A table that is not the category table gets the count of definitions; CellFor is stricter
    // and gives a table it does not know blank cells.
    return manager->GetTagCount(SVTagDisplayMgr::kTagsWithCategory);
}

std::optional<SCTaggingViewController::Cell> SCTaggingViewController::CellFor(const QTableWidget* table, int row) const
{
    const SVTagDisplayMgr* manager = mOwner.GetTagDispMgr();
    if (!manager)
        return std::nullopt;
    if (table == mOwner.GetCatTable()) {
        if (row == 0)
            return Cell{{QStringLiteral("All"), QColor()}, false, QString()};
        const SVTagCategory* category = manager->GetCategoryAt(row - 1);
        if (!category)
            return Cell{};
        return Cell{MakeTagStyledString(category->GetName(), category), false, QString()};
    }
    if (table == mOwner.GetExistingDefsTable()) {
        const SVTagDefinition* definition = manager->GetTagAt(row, SVTagDisplayMgr::kTagsWithCategory);
        if (!definition)
            return std::nullopt;
        Cell cell{MakeTagStyledString(definition->GetText(), manager->GetTagCategory(definition)), false, QString()};
        if (!definition->GetLinks().empty()) {
            cell.linked = true;
            cell.toolTip = QString::fromStdString(definition->GetLinksText(*manager->GetTagManager()));
        }
        return cell;
    }
    return Cell{};
}

void SCTaggingViewController::ReloadTable(QTableWidget* table) const
{
    if (!table)
        return;
    // Clearing the rows can drop the selection; with the table's signals live that would be
    // announced while the rows are half filled.
    const QSignalBlocker hold(table);
    table->clearContents();
    const int rows = NumberOfRows(table);
    table->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        auto* item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // A row with nothing to show still gets its item, so the table has a selectable item in
        // each row.
        if (const std::optional<Cell> cell = CellFor(table, row); cell && !cell->text.text.isEmpty()) {
            cell->text.ApplyTo(*item);
            item->setToolTip(cell->toolTip);
            if (cell->linked)
                item->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileLinkIcon));
        }
        table->setItem(row, 0, item);
    }
}

void SCTaggingViewController::TableSelectionDidChange(QTableWidget* table)
{
    SVTagDisplayMgr* manager = mOwner.GetTagDispMgr();
    if (!manager)
        return;
    SVNavTagCtlrSettings settings = manager->GetPaneSettings();
    QTableWidget* categories = mOwner.GetCatTable();
    QTableWidget* definitions = mOwner.GetExistingDefsTable();
    if (table == categories) {
        // The chosen definition belongs to the list of the former category, so it is dropped
        // before that list is replaced.
        mOwner.SelectRow(-1, definitions);
        const int row = SelectedRow(categories);
        if (SVTagsPaneInterface* pane = manager->GetNavTagsController())
            pane->ApplySettings({row < 0 ? 0 : row, settings.sceneTagRow, settings.scriptTagRow});
        // No selected category row counts as "All".
        settings.categoryRow = row < 0 ? 0 : row;
        manager->SetPaneSettings(settings);
        manager->RebuildTagLists();
        // Comes after the rebuild, because the rows are read from the manager's lists as they then
        // are.
        ReloadTable(definitions);
        mOwner.UpdateControls();
        return;
    }
    if (table != definitions)
        return;
    const int row = SelectedRow(definitions);
    const SVTagDefinition* definition = manager->GetTagAt(row, SVTagDisplayMgr::kTagsWithCategory);
    if (!definition)
        return;
    // Copied before the lists change: row 7 under "All" may be row 1 in its category, so only the
    // identifier finds the definition again.
    const SVUUID id = definition->GetIdentifier();
    mOwner.GetTagLabelField()->setText(QString::fromStdString(definition->GetText()));
    mOwner.GetOkBtn()->setEnabled(SelectedRow(categories) > 0);
    settings.scriptTagRow = row;
    manager->SetPaneSettings(settings);
    // With a category chosen the list is already narrow. The same test ends a further call that
    // the selections below may cause, once the category row is above 0.
    if (SelectedRow(categories) > 0)
        return;
    // Under "All": the category table moves to the definition's category, and the definition
    // stays chosen in the narrowed list.
    for (int i = 0; i < manager->GetCategoryCount(); ++i) {
        if (manager->GetCategoryIdAt(i) != definition->GetCategory())
            continue;
        mOwner.SelectRow(i + 1, categories);
        manager->RebuildTagLists();
        break;
    }
    for (int i = 0; i < manager->GetTagCount(SVTagDisplayMgr::kTagsWithCategory); ++i) {
        const SVTagDefinition* listed = manager->GetTagAt(i, SVTagDisplayMgr::kTagsWithCategory);
        if (listed && listed->GetIdentifier() == id) {
            mOwner.SelectRow(i, definitions);
            break;
        }
    }
}
