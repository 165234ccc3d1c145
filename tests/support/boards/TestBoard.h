#pragma once

#include "core/services/events/SVEvent.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVDisplayItemFactory.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptBoardKinds.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

// A board for tests: plain SVItems from its own factory (which refuses the kinds it is told to),
// list-item types shown as the kinds of a table (SVItemType::Item for any other), a list kind of
// the test's choosing, and the operations every concrete board answers. Its items are added with
// AddBeat (a beat list item of the board's list, shown in a rectangle at the front of its layer).
class TestBoard : public SVDisplayBoard {
public:
    class Factory : public SVDisplayItemFactory {
    public:
        std::shared_ptr<SVItem> MakeItem(SVItemType kind) override
        {
            if (refused.contains(kind))
                return nullptr;
            if (editableInPlace)
                return std::make_shared<EditableItem>(kind);
            return std::make_shared<SVItem>(kind);
        }
        SVItemType GetItemType(SVListItemType type) const override
        {
            const auto found = kinds.find(type);
            return found == kinds.end() ? SVItemType::Item : found->second;
        }

        std::map<SVListItemType, SVItemType> kinds;
        std::set<SVItemType> refused;
        // Items the lasso takes (CanEditInPlace), as on the Plotwall.
        bool editableInPlace = true;
    };

    // An item the lasso takes.
    class EditableItem : public SVItem {
    public:
        using SVItem::SVItem;
        bool CanEditInPlace() const override { return canEditInPlace; }
        bool canEditInPlace = true;
    };

    explicit TestBoard(const SVItemTypeRanks& ranks = SVItemTypeRanks(),
                       std::optional<SVListKind> kind = SVListKind::Plotwall)
        : SVDisplayBoard(ranks), mKind(kind)
    {
        auto factory = std::make_unique<Factory>();
        mFactory = factory.get();
        SetItemFactory(std::move(factory));
    }

    // A board known by the id, for a script's board registry.
    static std::shared_ptr<TestBoard> Make(const SVUUID& id, std::optional<SVListKind> kind = SVListKind::Plotwall)
    {
        auto board = std::make_shared<TestBoard>(SVItemTypeRanks(), kind);
        board->SetID(id);
        return board;
    }

    Factory& GetFactory() const { return *mFactory; }

    // The list kind chosen, else the script's record of the board's list.
    SVListKind GetListType() const override { return mKind ? *mKind : SVDisplayBoard::GetListType(); }
    void InitFromScript() override
    {
        ++initCount;
        SetInitialized(true);
    }
    void MouseDoubleClick(const SVMouseEvent&, const std::shared_ptr<SVListItem>&) override { ++doubleClicks; }
    bool IsEmpty() const override { return GetItemMap().empty(); }
    bool IsItemListed(const SVUUID& id) const override { return HasItem(id); }
    std::shared_ptr<SVItem> AddListItemToBoard(const std::shared_ptr<SVListItem>& item,
                                               const SVGenericRect<int>* rect = nullptr) override
    {
        return ShowListItem(item, rect, true);
    }
    SVUUID CreateItemAt(const SVGenericPoint<int>& point, SVListItemType type) override
    {
        const SVGenericRect<int> rect{point.x, point.y, 240, 100};
        return AddItem(type, rect);
    }

    // A new list item of the type in the board's list, shown at the rectangle; its id (nil when the
    // board shows no such item).
    SVUUID AddItem(SVListItemType type, const SVGenericRect<int>& rect)
    {
        auto* script = dynamic_cast<SVScript*>(GetScript());
        if (!script)
            return SVUUID::Nil();
        SVListStatus status = SVListStatus::NotCreated;
        std::shared_ptr<SVListItem> item = script->CreateListItem(type, status);
        if (!item || script->GetListMgr().AddListItem(GetID(), item) != SVListStatus::Added)
            return SVUUID::Nil();
        return AddListItemToBoard(item, &rect) ? item->GetID() : SVUUID::Nil();
    }
    SVUUID AddBeat(const SVGenericRect<int>& rect) { return AddItem(SVListItemType::Beat, rect); }

    int initCount = 0;
    int doubleClicks = 0;

private:
    std::optional<SVListKind> mKind;
    Factory* mFactory;
};

// Enters test boards as a kind of the script board registry for its life (the kind's entry before
// comes back after), so that every script made meanwhile holds one.
class TestBoardKind {
public:
    explicit TestBoardKind(std::uint8_t kind = 1, SVListKind listKind = SVListKind::Plotwall) : mKind(kind)
    {
        if (const SVScriptBoardKind* entry = SVScriptBoardKinds::Find(kind))
            mPrevious = *entry;
        SVScriptBoardKind entry;
        entry.listKind = listKind;
        entry.make = [listKind](SVScript&, const SVUUID& id) { return TestBoard::Make(id, listKind); };
        SVScriptBoardKinds::Register(kind, std::move(entry));
    }
    ~TestBoardKind()
    {
        if (mPrevious)
            SVScriptBoardKinds::Register(mKind, std::move(*mPrevious));
        else
            SVScriptBoardKinds::Unregister(mKind);
    }
    TestBoardKind(const TestBoardKind&) = delete;
    TestBoardKind& operator=(const TestBoardKind&) = delete;

    // The script's board of the kind.
    std::shared_ptr<TestBoard> Of(const SVScript& script) const
    {
        return std::dynamic_pointer_cast<TestBoard>(script.GetBoard(mKind, 0));
    }

private:
    std::uint8_t mKind;
    std::optional<SVScriptBoardKind> mPrevious;
};
