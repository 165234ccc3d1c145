/*
 * Builds a small script and its Arcway board, and gives tests short ways to place beats and read
 * lanes, ranges and goals. The board is made by the script through the board-kind registry, so the
 * real kind has to be registered before a script asks for board 0. Build can be called again with
 * other rows and then replaces both the script and the board. Page goals are 0-based here, while
 * occupied ranges are 1-based, so a beat at goal 2.0 starts its range at 3.0.
 */
#pragma once

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"
#include "galley/GalleyTestFonts.h"
#include "model/ScriptBuilder.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptBoardKinds.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Enters the real Arcway as board kind 0 for the life of the object (the entry before comes back).
class ArcwayKind {
public:
    ArcwayKind()
    {
        // The entry is copied because registering kind 0 below replaces it, and the pointer from
        // Find could then no longer give the earlier content.
        if (const SVScriptBoardKind* entry = SVScriptBoardKinds::Find(0))
            mPrevious = *entry;
        SVArcwayDisplayBoard::RegisterBoardKind();
    }
    ~ArcwayKind()
    {
        // With no earlier entry the kind is unregistered, so tests that follow find the registry
        // as it was.
        if (mPrevious)
            SVScriptBoardKinds::Register(0, std::move(*mPrevious));
        else
            SVScriptBoardKinds::Unregister(0);
    }
    // A copy would restore the earlier entry a second time, possibly over a later registration.
    ArcwayKind(const ArcwayKind&) = delete;
    ArcwayKind& operator=(const ArcwayKind&) = delete;

private:
    std::optional<SVScriptBoardKind> mPrevious;
};

// A loaded, paginated script (scenes and outline paragraphs, laid out on Letter pages with the
// project's fonts) whose Arcway, made through the board-kind registry, is 300 high.
class ArcwayFixture : public ::testing::Test {
protected:
    struct UndoOwner : SVUndoable {
        SVUndoMgr* GetUndoMgr() const override { return &manager; }
        // Mutable because the const accessor hands out a non-const manager.
        mutable SVUndoMgr manager;
    };

    void SetUp() override
    {
        Build({{"O1", "ACT ONE"}, {"O2", "The setup."}, {"SH", "INT. HOUSE - DAY"}, {"A", "A room."},
               {"SH", "EXT. STREET - NIGHT"}, {"A", "Rain."}});
    }
    void TearDown() override { builder.reset(); }

    void Build(const std::vector<ScriptRow>& rows)
    {
        GalleyTestFonts::Load();
        builder = std::make_unique<ScriptBuilder>(std::vector<ScriptRow>{}, &owner);
        SVSPText& text = builder->Text();
        *Script().GetMoreContinued() = SVMoreContinued::DocumentDefaults();
        text.ResetMoreContinuedLineHeight();
        text.SetPageView();
        text.ApplyElements(Script().GetElementList());
        // The rows are set inside one update, after the elements and the page view are in place,
        // so they are laid out with those settings.
        text.BeginUpdate();
        builder->SetRows(rows);
        text.EndUpdate(0);
        // The cast gives null if the registry made another kind of board, and the assertion then
        // ends Build.
        board = std::dynamic_pointer_cast<SVArcwayDisplayBoard>(Script().GetBoard(0, 0));
        ASSERT_TRUE(board);
        SVNotificationCenter::GetInstance().PostNotification("document has finished opening", &Script());
        // The notification may already have initialized the board, in which case it isn't
        // initialized twice.
        if (!board->IsInitialized())
            board->InitFromScript();
        ASSERT_TRUE(board->IsInitialized());
        board->SetDisplayArea({0, 0, 0, 300});
        board->CalculatePages(-1);
    }

    SVScript& Script() const { return builder->Script(); }

    std::vector<SVUUID> LaneIds() const
    {
        std::vector<SVUUID> ids;
        for (const SVArcwayLaneInfo& lane : board->GetLanes())
            ids.push_back(lane.id);
        return ids;
    }
    // The lane's occupied ranges in 1-based pages, in order.
    std::vector<std::pair<double, double>> OccupiedRanges(std::size_t lane) const
    {
        std::vector<std::pair<double, double>> ranges;
        for (const auto& [key, entry] : board->GetLanes().at(lane).occupiedRanges)
            ranges.emplace_back(entry.range.start, entry.range.end);
        return ranges;
    }
    // A beat in the lane from the page goal (0-based) for the length in pages; pushes what it
    // overlaps when asked.
    SVUUID PlaceBeat(std::size_t lane, double start, double length, bool push = false)
    {
        const auto made = board->CreateNewItem(SVItemType::Beat, -1);
        // ASSERT_TRUE needs a function that returns void, so this one records the failure and
        // returns the nil id instead.
        EXPECT_TRUE(made.first);
        if (!made.first)
            return SVUUID::Nil();
        const SVUUID id = made.first->GetID();
        const int style = board->GetLanes().at(lane).styleID;
        // The board takes lengths and goals in eighths of a page: start 2.0 and length 1.0 become
        // goal 16 and length 8.
        const double eighths = 8.0 * length;
        board->UpdateBeatPageGoal(id, &eighths, &style, 8.0 * start);
        // This comes after the goal is set, since what the beat overlaps depends on its range.
        board->PushListItemToFront(id, push);
        return id;
    }
    double GoalOf(const SVUUID& id) const
    {
        const std::shared_ptr<SVListItem> item = board->FindListItem(id);
        const SVAttributeValue<double>* goal = item ? item->FindAttribute(sv::attributes::PageGoal) : nullptr;
        // A missing item and an item without a goal both give -2.0. Real goals start at 0, so
        // tests check for a value below zero.
        return goal ? goal->GetValue() : -2.0;
    }

    // The member order matters: the kind is registered before the script is built and restored
    // last, and the undo owner exists before the builder that receives its address.
    ArcwayKind kind;
    UndoOwner owner;
    std::unique_ptr<ScriptBuilder> builder;
    std::shared_ptr<SVArcwayDisplayBoard> board;
};
