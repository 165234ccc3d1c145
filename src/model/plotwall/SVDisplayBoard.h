#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/kernel/SVUUID.h"

#include <deque>
#include <memory>

class SVDisplayItemFactory;

// The base of every board: its identity (the id of its list, and the key of its board items in
// the list items' board maps), the factory it makes board items with and the ids of its selected
// items. Boards are owned by shared pointers, so that board items can hold them weakly. (The
// board-model layer adds the board's items, order, display area, zoom range, commands and
// delegates.)
class SVDisplayBoard : public std::enable_shared_from_this<SVDisplayBoard> {
public:
    explicit SVDisplayBoard(const SVUUID& subscriberID);
    SVDisplayBoard(const SVDisplayBoard&) = delete;
    SVDisplayBoard& operator=(const SVDisplayBoard&) = delete;
    virtual ~SVDisplayBoard();

    const SVUUID& GetSubscriberID() const { return mSubscriberID; }
    // The script gives a board its list's id when it registers it.
    void SetSubscriberID(const SVUUID& id) { mSubscriberID = id; }

    // Null when the board has none.
    SVDisplayItemFactory* GetItemFactory() const { return mItemFactory.get(); }
    void SetItemFactory(std::unique_ptr<SVDisplayItemFactory> factory);

    // Where the board's view of its items starts ({0, 0} at first).
    SVGenericPoint<int> GetScrollOrigin() const { return mScrollOrigin; }
    // Stores the origin when forced, else only when the board's own check accepts it.
    void SetScrollOrigin(const SVGenericPoint<int>& origin, bool force);

    // The board's zoom in percent (100 at first).
    double GetZoomLevel() const { return mZoomLevel; }
    // Stores the level (a board with a zoom range keeps it to that range).
    virtual void SetZoomLevel(double level);

    // The ids of the selected items, in the order they were selected.
    const std::deque<SVUUID>& GetItemSelection() const { return mSelection; }
    bool IsItemSelected(const SVUUID& id) const;
    virtual void ClearItemSelection();
    // Adds the item of the id to the selection (once).
    virtual void SelectItem(const SVUUID& id);

protected:
    // The board's check of an origin it is handed without force; every origin by default.
    virtual bool AcceptsScrollOrigin(const SVGenericPoint<int>& origin) const;

private:
    SVUUID mSubscriberID;
    std::unique_ptr<SVDisplayItemFactory> mItemFactory;
    SVGenericPoint<int> mScrollOrigin;
    double mZoomLevel = 100.0;
    std::deque<SVUUID> mSelection;
};
