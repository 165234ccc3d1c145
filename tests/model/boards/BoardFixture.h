#pragma once

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"
#include "model/ScriptBuilder.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVSubscriberList.h"
#include "model/boards/SVListItem.h"
#include "model/script/SVScript.h"
#include "support/boards/RecordingBoardCmdDelegate.h"
#include "support/boards/RecordingBoardDelegate.h"
#include "support/boards/TestBoard.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A real script (with an undo owner and its manager) holding a test board as its Plotwall, loaded,
// with a recording view on the board and a log of the selection messages any board sends.
class BoardFixture : public ::testing::Test {
protected:
    struct UndoOwner : SVUndoable {
        SVUndoMgr* GetUndoMgr() const override { return &manager; }
        mutable SVUndoMgr manager;
    };
    // The selection messages, as (before, after) in the names of the view.
    class SelectionMessages : public SVObserver {
    public:
        explicit SelectionMessages(const RecordingBoardDelegate& names) : mNames(names)
        {
            SVNotificationCenter::GetInstance().AddObserver(this, "Board Item Selection Changed", nullptr);
        }
        ~SelectionMessages() override { SVNotificationCenter::GetInstance().RemoveObserver(this, ""); }
        void Notify(const SVNotification& notification) override
        {
            const auto* message = dynamic_cast<const SVBeatSelectionChangedMessage*>(notification.GetMessage());
            if (message)
                sent.emplace_back(Names(message->GetPreviousSelection()), Names(message->GetCurrentSelection()));
        }
        std::string Names(const std::deque<SVUUID>& ids) const
        {
            std::string text;
            for (const SVUUID& id : ids)
                text += (text.empty() ? "" : " ") + mNames.Name(id);
            return "[" + text + "]";
        }
        std::vector<std::pair<std::string, std::string>> sent;

    private:
        const RecordingBoardDelegate& mNames;
    };

    void SetUp() override
    {
        builder = std::make_unique<ScriptBuilder>(std::vector<ScriptRow>{{"SH", "INT. HOUSE - DAY"}, {"A", "A room."}},
                                                  &owner);
        board = plotwall.Of(Script());
        ASSERT_TRUE(board);
        Load();
        view = std::make_shared<RecordingBoardDelegate>();
        board->AddDelegate(view);
        messages = std::make_unique<SelectionMessages>(*view);
    }
    void TearDown() override
    {
        messages.reset();
        builder.reset();
    }

    SVScript& Script() const { return builder->Script(); }
    void Load() { SVNotificationCenter::GetInstance().PostNotification("document has finished opening", &Script()); }
    // A beat of the board at the rectangle, known to the view's log by the name.
    SVUUID Beat(const std::string& name, const SVGenericRect<int>& rect)
    {
        const SVUUID id = board->AddBeat(rect);
        EXPECT_FALSE(id.is_nil());
        view->Name(id, name);
        return id;
    }
    std::shared_ptr<SVListItem> ListItem(const SVUUID& id) const { return board->FindListItem(id); }
    SVItem& Item(const SVUUID& id) const { return *board->FindItem(id); }
    // The names of the ids in order.
    std::string Names(const std::deque<SVUUID>& ids) const { return messages->Names(ids); }
    std::string Order() const
    {
        std::deque<SVUUID> ids;
        for (const SVUUID& id : board->GetItemIDs())
            ids.push_back(id);
        return Names(ids);
    }
    // The three stores of an item's selection: the item's bit, the selection list, "IsSelected".
    std::string SelectionStores(const SVUUID& id) const
    {
        const SVUUID selectionList = Script().GetListUUID(SVListKind::Selection);
        SVListStatus status = SVListStatus::NotFound;
        const bool listed = static_cast<bool>(Script().FindListItemInList(selectionList, id, status));
        return std::string(Item(id).IsSelected() ? "bit" : "-") + (listed ? " list" : " -") +
               (ListItem(id)->FindAttribute(sv::attributes::IsSelected)->GetValue() ? " attribute" : " -");
    }

    UndoOwner owner;
    TestBoardKind plotwall{1, SVListKind::Plotwall};
    std::unique_ptr<ScriptBuilder> builder;
    std::shared_ptr<TestBoard> board;
    std::shared_ptr<RecordingBoardDelegate> view;
    std::unique_ptr<SelectionMessages> messages;
};
