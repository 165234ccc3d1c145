#pragma once

#include "core/graphics/SVGraphics.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"
#include "model/ScriptBuilder.h"
#include "model/boards/SVListItem.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/plotwall/SVBeatItem.h"
#include "model/plotwall/SVPeerLinkItem.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptBoardKinds.h"
#include "support/boards/RecordingBoardDelegate.h"
#include "support/recording/SVRecordingGraphicsImp.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Enters the real Plotwall as board kind 1 for the life of the object (the entry before comes back).
class PlotwallKind {
public:
    PlotwallKind()
    {
        if (const SVScriptBoardKind* entry = SVScriptBoardKinds::Find(1))
            mPrevious = *entry;
        SVBeatDisplayBoard::RegisterBoardKind();
    }
    ~PlotwallKind()
    {
        if (mPrevious)
            SVScriptBoardKinds::Register(1, std::move(*mPrevious));
        else
            SVScriptBoardKinds::Unregister(1);
    }
    PlotwallKind(const PlotwallKind&) = delete;
    PlotwallKind& operator=(const PlotwallKind&) = delete;

private:
    std::optional<SVScriptBoardKind> mPrevious;
};

// A loaded script (with an undo owner) whose Plotwall is the real board, a recording view on it,
// and label measuring by the recording graphics' fixed advance (7 units per UTF-16 unit).
class PlotwallFixture : public ::testing::Test {
protected:
    struct UndoOwner : SVUndoable {
        SVUndoMgr* GetUndoMgr() const override { return &manager; }
        mutable SVUndoMgr manager;
    };

    void SetUp() override { Build({{"SH", "INT. HOUSE - DAY"}, {"A", "A room."}}); }
    void TearDown() override
    {
        SVBeatItem::SetMeasureGraphics(nullptr);
        builder.reset();
    }

    void Build(const std::vector<ScriptRow>& rows)
    {
        measureImp = std::make_shared<SVRecordingGraphicsImp>();
        measureImp->SetUnitWidth(7);
        measure = std::make_unique<SVGraphics>(measureImp);
        SVBeatItem::SetMeasureGraphics(measure.get());
        builder = std::make_unique<ScriptBuilder>(rows, &owner);
        board = std::dynamic_pointer_cast<SVBeatDisplayBoard>(Script().GetBoard(1, 0));
        ASSERT_TRUE(board);
        SVNotificationCenter::GetInstance().PostNotification("document has finished opening", &Script());
        view = std::make_shared<RecordingBoardDelegate>();
        board->AddDelegate(view);
    }

    SVScript& Script() const { return builder->Script(); }

    // A beat of the board at the rectangle with the title and colour.
    SVUUID AddBeat(const SVGenericRect<int>& rect, const std::string& title = {},
                   const SVColor& colour = SVColor::NoColor())
    {
        const SVUUID id = board->CreateItemInRect(rect, SVItemType::Beat, SVUUID::Generate());
        EXPECT_FALSE(id.is_nil());
        if (const std::shared_ptr<SVListItem> item = board->FindListItem(id)) {
            item->FindAttribute(sv::attributes::Title)->SetValue(title);
            item->FindAttribute(sv::attributes::Color)->SetValue(colour);
        }
        return id;
    }
    // Links the two beats, with arrowheads at the ends asked for.
    std::shared_ptr<SVPeerLinkItem> Link(const SVUUID& a, const SVUUID& b, const std::string& frontCap = "None",
                                         const std::string& endCap = "None")
    {
        std::shared_ptr<SVPeerLinkItem> link = board->ConnectBeats(a, b);
        EXPECT_TRUE(link);
        if (link) {
            link->SetFrontCap(frontCap);
            link->SetEndCap(endCap);
        }
        return link;
    }
    void SelectOnly(const std::vector<SVUUID>& ids)
    {
        board->UnSelectAll();
        for (const SVUUID& id : ids)
            board->SelectItem(id);
    }
    // The number of items of the board of the card type.
    int CountOf(SVItemType type) const
    {
        int count = 0;
        for (const auto& [kind, entry] : board->GetItemMap())
            count += kind == type ? 1 : 0;
        return count;
    }

    PlotwallKind kind;
    UndoOwner owner;
    std::shared_ptr<SVRecordingGraphicsImp> measureImp;
    std::unique_ptr<SVGraphics> measure;
    std::unique_ptr<ScriptBuilder> builder;
    std::shared_ptr<SVBeatDisplayBoard> board;
    std::shared_ptr<RecordingBoardDelegate> view;
};
