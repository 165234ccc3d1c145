/*
 * Works out which items a popover stacks, in which order and how wide the widest is. SortStack
 * runs the source's ids through AddItemWithID into a new order and cache, and swaps both in
 * together only if the order differs from the current one. The order holds the ids, and the cache
 * keeps the items alive until the next swap or Clear.
 */
#include "ui/boards/popover/SCItemBoxStack.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "model/boards/SVBoardScript.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVDisplayItemFactory.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"

namespace {

namespace a = sv::attributes;

constexpr double kNoPage = -1.0;

} // namespace

SCItemBoxStack::SCItemBoxStack()
{
    mCachedItems.max_load_factor(1.0f);
}

void SCItemBoxStack::ResetDataSource()
{
    mDatasource.mGetRect = [] { return SVGenericRect<int>{0, 0, 0, 0}; };
    mDatasource.mGetListItemIDs = [] { return std::set<SVUUID>(); };
    mDatasource.mUpdateCursor = [] {};
}

double SCItemBoxStack::AddItemWithID(const SVUUID& id, SVDisplayBoard& board, Order& order, Cache& cache)
{
    SVBoardScript* script = board.GetScript();
    if (!script)
        return 0.0;
    std::shared_ptr<SVListItem> listItem = board.FindListItem(id);
    if (!listItem)
        return 0.0;
    const SVListItemType ownType = listItem->GetType();
    if (ownType == SVListItemType::Scene) {
        // A scene without the attribute passes; only a negative value leaves it out.
        const SVAttributeValue<int>* index = listItem->FindAttribute(a::SceneIndex);
        if (index && index->GetValue() < 0)
            return 0.0;
    }
    // From here on the id, item and key come from the principal, while ownType keeps the type of
    // the item asked for and so decides which attribute is read.
    if (std::shared_ptr<SVListItem> principal = listItem->GetPrincipal())
        listItem = std::move(principal);
    const SVUUID plotwall = script->GetListUUID(SVListKind::Plotwall);
    std::shared_ptr<SVItem> item = listItem->FindLinkedItem(plotwall);
    if (!item) {
        const std::shared_ptr<SVDisplayBoard> shower = script->FindBoard(plotwall);
        SVDisplayItemFactory* factory = shower ? shower->GetItemFactory() : nullptr;
        // Without a board or a factory there is no item, and the id is left out.
        item = factory ? factory->MakeItem(factory->GetItemType(listItem->GetType())) : nullptr;
        if (item) {
            item->SetListItem(listItem.get());
            item->SetBoard(shower.get());
        }
    }
    if (!item)
        return 0.0;
    const bool paged = ownType == SVListItemType::Outline || ownType == SVListItemType::Proxy ||
                       ownType == SVListItemType::Scene;
    const SVAttributeValue<double>* value = listItem->FindAttribute(paged ? a::Page : a::PageGoal);
    const double key = value ? value->GetValue() : kNoPage;
    if (key == kNoPage)
        return 0.0;
    // Entries of equal keys keep the order they came in (ascending ids).
    order.emplace_hint(order.upper_bound(key), key, listItem->GetID());
    cache[listItem->GetID()] = item;
    return static_cast<double>(item->GetRect().width);
}

bool SCItemBoxStack::SortStack(double& width)
{
    const std::shared_ptr<SVDisplayBoard> board = mDatasource.mBoard.lock();
    if (!board)
        return false;
    Order order;
    Cache cache;
    cache.max_load_factor(1.0f);
    const std::set<SVUUID> ids = mDatasource.mGetListItemIDs();
    for (const SVUUID& id : ids)
        width = std::max(width, AddItemWithID(id, *board, order, cache));
    // Only keys and ids are compared. The width has been raised by now, even when the old stack
    // stays.
    if (order == mOrder)
        return false;
    mOrder.swap(order);
    mCachedItems.swap(cache);
    // A stack that has just become empty has changed too, but gives false.
    return !mOrder.empty();
}

void SCItemBoxStack::Clear()
{
    mOrder.clear();
    mCachedItems.clear();
}

SVGenericRect<double> SCItemBoxStack::GetPositioningRect() const
{
    const SVGenericRect<int> rect = mDatasource.mGetRect();
    // A rectangle at x 10 with width 100 becomes x 11 with width 98, so it ends at 109 instead of
    // 110.
    return {rect.x + 1.0, static_cast<double>(rect.y), rect.width - 2.0, static_cast<double>(rect.height)};
}

SVGenericRect<int> SCItemBoxStack::SourceRect() const { return mDatasource.mGetRect(); }
