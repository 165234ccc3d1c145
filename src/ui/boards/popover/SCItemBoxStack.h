#pragma once

#include "ui/boards/popover/SVItemBoxPopoverDatasource.h"

#include <map>
#include <memory>
#include <unordered_map>

class SVItem;

// Which items an item-box popover stacks and in which order, without a widget: the list items
// of the data source that carry a page key, each by its principal, ordered by the key ("Page" for
// outline, proxy and scene items, "PageGoal" for the others; none or -1 leaves an item out; a
// scene with a negative "SceneIndex" is left out) and, for equal keys, by id. Each stacked id
// maps to the item of the script's Plotwall list, made by the Plotwall's factory for a list item
// the Plotwall does not show (bound to it weakly and to the list item, never added to the
// board): such items live only as long as the stack. Main thread only.
class SCItemBoxStack {
public:
    using Order = std::multimap<double, SVUUID>;
    using Cache = std::unordered_map<SVUUID, std::shared_ptr<SVItem>, SVUUIDHash>;

    SCItemBoxStack();

    SVItemBoxPopoverDatasource& Datasource() { return mDatasource; }
    const SVItemBoxPopoverDatasource& Datasource() const { return mDatasource; }
    void SetDatasource(SVItemBoxPopoverDatasource datasource) { mDatasource = std::move(datasource); }
    // Neutral functions: an empty rectangle, no ids, nothing to run; the board stays.
    void ResetDataSource();

    // Puts the list item with the id into the order and the cache: the stacked item's width, 0
    // when it is not stacked.
    static double AddItemWithID(const SVUUID& id, SVDisplayBoard& board, Order& order, Cache& cache);
    // Builds the stack afresh from the data source, keeping in width the largest of its value and
    // the stacked widths: false when the board has gone or the stack did not change (the old one
    // stays), else whether the new stack holds anything. An unset function of the data source
    // throws std::bad_function_call.
    bool SortStack(double& width);

    const Order& GetOrder() const { return mOrder; }
    const Cache& GetCachedItems() const { return mCachedItems; }
    // Empties the stack, so that the next sort always sees a change.
    void Clear();

    // The data source's rectangle narrowed by 1 on the left and on the right, and as it is.
    SVGenericRect<double> GetPositioningRect() const;
    SVGenericRect<int> SourceRect() const;

private:
    Order mOrder;
    Cache mCachedItems;
    SVItemBoxPopoverDatasource mDatasource;
};
