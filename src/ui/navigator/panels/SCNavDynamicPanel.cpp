/*
 * Ties a table to the view it draws in and to the SVDynamic that drives it, giving the tab panels
 * their common working part. The SVDynamic is made after the table and shares its ownership, and
 * it is let go before the view.
 */
#include "ui/navigator/panels/SCNavDynamicPanel.h"

#include "core/kernel/SVUUID.h"
#include "model/tables/SVDynamic.h"
#include "model/tables/SVTableFilterText.h"
#include "ui/tables/SCDynamicTable.h"
#include "ui/tables/SCDynamicTableView.h"

#include <QVBoxLayout>
#include <QWidget>

SCNavDynamicPanel::SCNavDynamicPanel(const SVUUID& tableId, const std::string& kind, SVDynamicTableDelegate* delegate)
    : mView(new QWidget), mTableView(new SCDynamicTableView(mView))
{
    AdoptTopLevel(mView);
    auto* layout = new QVBoxLayout(mView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mTableView);
    auto table = std::make_shared<SCDynamicTable>(tableId, kind, *mTableView, delegate);
    mDynamic = std::make_shared<SVDynamic>(tableId, table);
    table->ApplySort();
}

SCNavDynamicPanel::~SCNavDynamicPanel()
{
    // The table goes before the view it draws in (the base deletes the view).
    mDynamic.reset();
}

SCDynamicTable& SCNavDynamicPanel::GetTable() const
{
    // The cast holds because the constructor gives SVDynamic an SCDynamicTable.
    return static_cast<SCDynamicTable&>(*mDynamic->GetTable());
}

void SCNavDynamicPanel::SetFilterText(const std::string& text)
{
    const std::shared_ptr<SVDynamicTable> table = mDynamic->GetTable();
    // A false result means that the table did not rebuild itself, so it is updated here.
    if (!table->SetFilter({sv::tables::EscapeFilterText(text)}))
        table->Update();
}
