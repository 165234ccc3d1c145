/*
 * Keeps a board's scroll origin, zoom, item factory and ordered selection, with virtual hooks for
 * boards that restrict them.
 */
#include "model/plotwall/SVDisplayBoard.h"

#include "model/plotwall/SVDisplayItemFactory.h"

#include <algorithm>
#include <utility>

SVDisplayBoard::SVDisplayBoard(const SVUUID& subscriberID) : mSubscriberID(subscriberID) {}

SVDisplayBoard::~SVDisplayBoard() = default;

void SVDisplayBoard::SetItemFactory(std::unique_ptr<SVDisplayItemFactory> factory)
{
    // Destroys the previous factory, so pointers taken from GetItemFactory earlier must not be
    // used afterwards.
    mItemFactory = std::move(factory);
}

void SVDisplayBoard::SetScrollOrigin(const SVGenericPoint<int>& origin, bool force)
{
    // When forced, AcceptsScrollOrigin is not even called.
    if (force || AcceptsScrollOrigin(origin))
        mScrollOrigin = origin;
}

bool SVDisplayBoard::AcceptsScrollOrigin(const SVGenericPoint<int>&) const
{
    return true;
}

void SVDisplayBoard::SetZoomLevel(double level)
{
    mZoomLevel = level;
}

bool SVDisplayBoard::IsItemSelected(const SVUUID& id) const
{
    return std::find(mSelection.begin(), mSelection.end(), id) != mSelection.end();
}

void SVDisplayBoard::ClearItemSelection()
{
    mSelection.clear();
}

void SVDisplayBoard::SelectItem(const SVUUID& id)
{
    // Selecting an id again leaves it at its first place in the order.
    if (!IsItemSelected(id))
        mSelection.push_back(id);
}
