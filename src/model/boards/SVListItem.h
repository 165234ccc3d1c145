#pragma once

#include "core/kernel/SVKeyedItem.h"
#include "core/kernel/SVUUID.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/notify/SVObserver.h"
#include "model/boards/SVAttributedItem.h"
#include "model/boards/base/SVItemType.h"
#include "model/boards/SVListItemType.h"
#include "model/boards/SVListItemValues.h"
#include "model/boards/SVSubordinateTo.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SVColor;
class SVDisplayBoard;
class SVItem;

// The stored record behind everything on a board: a typed set of attribute values whose keys the
// type fixes at construction, an id, the link to a page goal or structure point, and the board
// item each board shows it with. A change of any of its values (through SetValue) becomes one
// "Did update ListItem" message per board that shows the item. The item observes its values only
// once that can tell a board anything: at the first change while a board shows it (or when a board
// starts to show it during a post, which may be of one of its values), so that making and reading
// items registers nothing.
//
// A proxy (type 3) mirrors its "Principal": every key but "Principal" resolves in the principal
// (followed along a chain of principals), so the proxy reads and writes the principal's holders
// and the principal's boards are told. A principal that would lead back to the item is refused.
//
// Main thread only.
class SVListItem : public SVAttributedItem<SVListItem>, public SVObserver, public SVKeyedItem {
public:
    // Principal chains are followed at most this deep.
    static constexpr int kMaxPrincipalDepth = 16;
    // Page goals, goal lengths and other page values larger than this read as unset.
    static constexpr double kMaxPages = 10000.0;

    SVListItem(SVListItemType type, const SVUUID& id);
    // An item whose "Content" (for the types that have one) holds the given scrap from the start,
    // its default text never made: an item read from a file. A null scrap gives the default.
    SVListItem(SVListItemType type, const SVUUID& id, std::shared_ptr<SVSPScrapText> content);
    explicit SVListItem(SVListItemType type = SVListItemType::None);
    ~SVListItem() override;

    SVListItemType GetType() const { return mType; }
    const SVUUID& GetID() const override { return mID; }
    void SetID(const SVUUID& id) { mID = id; }
    // Text that is no UUID gives a new random id.
    void SetID(const std::string& text);
    // Nanoseconds since 1970 (microsecond resolution), taken at construction.
    std::int64_t GetCreationTime() const { return mCreationTime; }

    bool HasAttribute(const SVKeyBase& key) const;
    // The holder of the key (in the principal for a proxy), or null.
    template <class V>
    SVAttributeValue<V>* FindAttribute(const SVAttributeKey<V>& key) const {
        return ResolveOwner(key).FindOwnAttribute(key);
    }
    // A shared reference to the holder, or empty.
    std::shared_ptr<SVValueBase> GetAttribute(const SVKeyBase& key) const;
    // The value of "Principal" when the item has that key, else empty.
    std::shared_ptr<SVListItem> GetPrincipal() const;
    // Stores the principal of a proxy; refused (false, nothing stored) when the item has no
    // "Principal" or the principal's chain leads back to this item.
    bool SetPrincipal(const std::shared_ptr<SVListItem>& principal);

    void SetColor(const SVColor& color);

    const SVSubordinateTo& GetSubordinateTo() const { return mSubordinateTo; }
    void SetSubordinateTo(const SVSubordinateTo& link) { mSubordinateTo = link; }
    void SetSubordinate(std::int32_t type, std::int32_t order, double number);
    double GetSubordinateNumber() const { return mSubordinateTo.GetNumber(); }

    // Sets the page goal, in eighths of a page, rounded to the nearest eighth (halves up) and,
    // when given, the goal length likewise; answers the rounded goal. A negative goal clears it
    // (-1.0); a goal or length that is not finite or lies beyond kMaxPages pages reads as -1 (unset).
    double SetPageGoal(double pageGoal, const double* goalLength = nullptr);
    void ClearPageGoal();

    // The board item for the board: the one stored, or a new one of the kind from the board's
    // factory. Without a board, a factory or an item made: std::domain_error "DEPRECATED".
    std::shared_ptr<SVItem> GetOrCreateLinkedItem(const SVUUID& boardID, SVItemType kind, SVDisplayBoard* board);
    std::shared_ptr<SVItem> FindLinkedItem(const SVUUID& boardID) const;
    void RemoveLinkedItem(const SVUUID& boardID);
    std::size_t GetLinkedItemCount() const { return mLinkedItems.size(); }
    // The ids of the boards the item keeps a board item for, in id order.
    std::vector<SVUUID> GetLinkedIds() const;

    // A value of the item changed: one "Did update ListItem" per board that shows it.
    void Notify(const SVNotification& notification) override;

private:
    // The item whose map holds the key: this one for "Principal", else the end of the principal
    // chain (at most kMaxPrincipalDepth steps).
    const SVListItem& ResolveOwner(const SVKeyBase& key) const;
    template <class V>
    void Set(const SVAttributeKey<V>& key, const V& value) {
        if (SVAttributeValue<V>* holder = FindAttribute(key))
            holder->SetValue(value);
    }
    // A default of a holder nobody knows yet: stored without a notice.
    template <class V>
    void Init(const SVAttributeKey<V>& key, const V& value) {
        if (SVAttributeValue<V>* holder = FindOwnAttribute(key))
            holder->value = value;
    }
    class ValueDelegate;

    void AddTypeAttributes(std::shared_ptr<SVSPScrapText> content);
    // "Content", holding the scrap when there is one, else its default.
    void AddContent(std::shared_ptr<SVSPScrapText> content);
    // Registers the item for the changes of each of its values, once.
    void ObserveValues();
    // One of the item's values is about to post its change.
    void ValueChanging();

    SVListItemType mType;
    SVUUID mID;
    SVSubordinateTo mSubordinateTo;
    std::map<SVUUID, std::shared_ptr<SVItem>> mLinkedItems;
    std::int64_t mCreationTime;
    // The delegate of the item's own values, and whether the item observes them yet.
    std::shared_ptr<ValueDelegate> mValueDelegate;
    bool mObserving = false;
};
