/*
 * Turns a table's header-menu entries into platform menu items by one pass over the list, in entry
 * order. A sub-menu entry asks the table's delegate for its columns, maps them to fresh entries
 * and runs them through BuildItems again. Those inner entries are just separators and column
 * toggles, so the recursion stops one level down. The toggle ids come from a counter in the
 * object, which the nested call shares.
 */
#include "model/tables/SVTableContextMenu.h"

#include "model/tables/SVDynamicTable.h"
#include "model/tables/SVDynamicTableDelegate.h"

SVContextMenuItem::List SVTableContextMenu::BuildItems(const std::vector<SVTableMenuEntry>& entries)
{
    SVContextMenuItem::List items;
    if (!mTable)
        return items;
    for (const SVTableMenuEntry& entry : entries) {
        switch (entry.kind) {
        case SVTableMenuEntry::kCommand:
            // The two flags are enabled and checked, in that order.
            items.push_back(std::make_shared<SVContextMenuItem>(entry.title, entry.id, true, false, kCommandName,
                                                                std::string()));
            break;
        case SVTableMenuEntry::kSubMenu: {
            std::vector<SVTableMenuEntry> inner;
            if (SVDynamicTableDelegate* delegate = mTable->GetDelegate())
                for (const SVTableTypes::Column& column : delegate->GetColumnsOfGroup(entry.id, *mTable))
                    inner.push_back(SVDynamicTableDelegate::IsSeparator(column)
                                        ? SVTableMenuEntry{std::string(), SVTableMenuEntry::kSeparator, 0}
                                        : SVTableMenuEntry{column.mName, SVTableMenuEntry::kColumn, 0});
            // Without a delegate the inner list stays empty, and the sub-menu is then shown
            // disabled instead of left out.
            SVContextMenuItem::List children = BuildItems(inner);
            const bool enabled = !children.empty();
            items.push_back(std::make_shared<SVContextMenuItem>(entry.title, entry.id, enabled, false, std::string(),
                                                                std::string(), std::move(children)));
            break;
        }
        case SVTableMenuEntry::kSeparator:
            items.push_back(std::make_shared<SVContextMenuItem>());
            break;
        default:
            // The counter drops after use: the first toggle gets 2147483647, the next 2147483646.
            // It is not reset between calls, so a second BuildItems on the same object goes on
            // downwards.
            items.push_back(std::make_shared<SVContextMenuItem>(entry.title, mNextColumnCommand--, true,
                                                                mTable->IsColumnShown(entry.title), std::string(),
                                                                std::string()));
            break;
        }
    }
    return items;
}
