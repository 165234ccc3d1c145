#include "model/plotwall/SVDisplayBoard.h"

#include "model/plotwall/SVDisplayItemFactory.h"

#include <utility>

SVDisplayBoard::SVDisplayBoard(const SVUUID& subscriberID) : mSubscriberID(subscriberID) {}

SVDisplayBoard::~SVDisplayBoard() = default;

void SVDisplayBoard::SetItemFactory(std::unique_ptr<SVDisplayItemFactory> factory)
{
    mItemFactory = std::move(factory);
}

void SVDisplayBoard::SetScrollOrigin(const SVGenericPoint<int>& origin, bool force)
{
    if (force || AcceptsScrollOrigin(origin))
        mScrollOrigin = origin;
}

bool SVDisplayBoard::AcceptsScrollOrigin(const SVGenericPoint<int>&) const
{
    return true;
}
