/*
 * Tests a script through its public calls and through posted notifications: its boards and lists,
 * its idle work, applying elements to paragraphs, the colour palette, and the page labels of its
 * text. The fixture puts hand-fired timers, a settable typing state and test board kinds in place
 * before a test makes its script, so a test decides when periodic work runs. Test boards,
 * processors and listeners append to string logs, which are compared to check what happened and in
 * which order. Board kinds, processor makers, the cast-list builder and the notification centre
 * are shared by the whole process, so what a test enters there is taken out again when it ends.
 */
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/scoped/SVScopedTypingState.h"

#include "core/services/loop/SVTypingState.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVTextProcessor.h"
#include "core/services/notify/messages/SVApplicationMessages.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVDisplayItemFactory.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/SVSubscriberList.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptBoardKinds.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/undo/SVSPTextUndoMgrDelegate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Board items of one kind, for a board whose list items show on it.
class ScriptBoardItemFactory : public SVDisplayItemFactory {
public:
    std::shared_ptr<SVItem> MakeItem(SVItemType kind) override { return std::make_shared<SVItem>(kind); }
    void FinishItem(SVItem&, SVDisplayBoard&) override {}
    // The list item's type is ignored: whatever is shown on the board becomes a Beat item.
    SVItemType GetItemType(SVListItemType) const override { return SVItemType::Beat; }
};

// A board that records when the script lets go of it.
class ScriptTestBoard : public SVDisplayBoard {
public:
    // The id may be nil, or differ from the one later passed to AddBoard; the board's final id is
    // settled there. The log is not owned and must outlive the board, because the destructor still
    // writes to it.
    ScriptTestBoard(const SVUUID& id, std::vector<std::string>* log, std::string name)
        : mLog(log), mName(std::move(name))
    {
        SetID(id);
    }
    // Not part of the base class: the script reaches it through the detach hook that
    // ScriptTestBoardKinds enters.
    void Detach() { mLog->push_back("detach " + mName); }
    // The entry appears when the last shared pointer goes, which can be after the script has let
    // go of its own.
    ~ScriptTestBoard() override { mLog->push_back("release " + mName); }
    void MouseDoubleClick(const SVMouseEvent&, const std::shared_ptr<SVListItem>&) override {}
    bool IsEmpty() const override { return GetItemMap().empty(); }
    bool IsItemListed(const SVUUID& id) const override { return HasItem(id); }

protected:
    // The board keeps no origin left of or above its items.
    bool AcceptsScrollOrigin(const SVGenericPoint<int>& origin) const override { return origin.x >= 0 && origin.y >= 0; }

private:
    std::vector<std::string>* mLog;
    std::string mName;
};

// Enters test boards for kinds 0 and 1 for one test, and takes them out again.
class ScriptTestBoardKinds {
public:
    // Must run before a script is made, because the script's constructor makes one board for each
    // kind entered by then.
    ScriptTestBoardKinds()
    {
        Enter(0, SVListKind::Arcway, "arcway");
        Enter(1, SVListKind::Plotwall, "plotwall");
    }
    ~ScriptTestBoardKinds()
    {
        SVScriptBoardKinds::Unregister(0);
        SVScriptBoardKinds::Unregister(1);
    }
    // Not copyable: the registered hooks hold this object's address, and a copy's destructor would
    // unregister the same kinds a second time.
    ScriptTestBoardKinds(const ScriptTestBoardKinds&) = delete;
    ScriptTestBoardKinds& operator=(const ScriptTestBoardKinds&) = delete;

    std::vector<std::string> log;
    std::vector<std::string> attached;

private:
    // Gives the kind its three hooks: make builds a board that writes to this log, attach notes
    // whether the board's list can already be found, and detach tells the board. The name is
    // captured by value because the hooks outlive this call; capturing this means that the object
    // must outlive the scripts using its kinds.
    void Enter(std::uint8_t kind, SVListKind listKind, const std::string& name)
    {
        SVScriptBoardKind entry;
        entry.listKind = listKind;
        entry.make = [this, name](SVScript&, const SVUUID& id) {
            return std::make_shared<ScriptTestBoard>(id, &log, name);
        };
        entry.attach = [this, name](SVDisplayBoard& board, SVScript& script) {
            // The board's list exists by the time it takes up the script.
            attached.push_back(name + (script.GetList(board.GetSubscriberID()) ? " with list" : " without list"));
        };
        // The static cast relies on boards of kinds 0 and 1 being ScriptTestBoard objects; a test
        // that adds another board class under these kinds would break it.
        entry.detach = [](SVDisplayBoard& board) { static_cast<ScriptTestBoard&>(board).Detach(); };
        SVScriptBoardKinds::Register(kind, std::move(entry));
    }
};

// A processor that records the passes it is given, named after its kind.
class ScriptTestProcessor : public SVTextProcessor {
public:
    ScriptTestProcessor(SVTextInterface* text, std::vector<std::string>& log, std::string name)
        : SVTextProcessor(text, false), mLog(log), mName(std::move(name)) {}
    // Leaves the text and the second argument alone and records just the range, in the form
    // "continueds 0..25".
    void ProcessRange(const SVGenericRange<int>& range, std::vector<SVGenericRange<int>>*) override
    {
        mLog.push_back(mName + " " + std::to_string(range.start) + ".." + std::to_string(range.end));
    }

private:
    // A reference to the caller's vector, which must outlive the processor and so the script that
    // owns it.
    std::vector<std::string>& mLog;
    std::string mName;
};

// Enters makers of test processors for one test, and takes them out again.
class ScriptTestProcessors {
public:
    // Reads the present makers in the initialisers, before the body replaces them, so that the
    // destructor can put the same ones back. A script asks for its processors while it is being
    // constructed, so this object has to exist before the script does.
    explicit ScriptTestProcessors(std::vector<std::string>& log)
        : mKeptContinueds(SVScript::GetProcessorMaker(SVScript::ProcessorKind::AutoContinueds)),
          mKeptCastList(SVScript::GetProcessorMaker(SVScript::ProcessorKind::AutoCastList))
    {
        // This maker also notes the script it was called for, which lets a test check that one
        // script gets one processor. The log is captured by reference and has to live as long as
        // the makers are entered.
        SVScript::SetProcessorMaker(SVScript::ProcessorKind::AutoContinueds, [&log](SVScript& script) {
            made.push_back(&script);
            return std::make_unique<ScriptTestProcessor>(script.GetText(), log, "continueds");
        });
        SVScript::SetProcessorMaker(SVScript::ProcessorKind::AutoCastList, [&log](SVScript& script) {
            return std::make_unique<ScriptTestProcessor>(script.GetText(), log, "cast lists");
        });
    }
    ~ScriptTestProcessors()
    {
        SVScript::SetProcessorMaker(SVScript::ProcessorKind::AutoContinueds, mKeptContinueds);
        SVScript::SetProcessorMaker(SVScript::ProcessorKind::AutoCastList, mKeptCastList);
    }
    ScriptTestProcessors(const ScriptTestProcessors&) = delete;
    ScriptTestProcessors& operator=(const ScriptTestProcessors&) = delete;

    // Static because the maker that fills it captures no object. Its contents outlast one
    // instance, so a test clears it before building its script.
    static inline std::vector<SVScript*> made;

private:
    SVScript::ProcessorMaker mKeptContinueds;
    SVScript::ProcessorMaker mKeptCastList;
};

// Holds the surroundings a script needs before it is made. The suites named below are aliases of
// this one class, so they differ in name and not in set-up.
class ScriptFixture : public GalleyEngineFixture {
protected:
    ScriptFixture()
    {
        listener.SetTag("seen", &log);
    }
    ~ScriptFixture() override
    {
        // The centre is a process-wide singleton that outlives the fixture, so both observers are
        // taken off it before they are destroyed as members.
        SVNotificationCenter::GetInstance().RemoveObserver(&listener, "");
        SVNotificationCenter::GetInstance().RemoveObserver(&errorListener, "");
    }

    // Recording starts with this call. A test that cares about notices from a script's
    // construction listens before making it; one that does not clears the log afterwards.
    void Listen(const std::string& name) { SVNotificationCenter::GetInstance().AddObserver(&listener, name); }
    // Records every error report as "title: text" from here on.
    void ListenToErrors()
    {
        // A notification whose message is of another type makes the cast give null and is passed
        // over, so no blank entry reaches the error list.
        errorListener.SetReaction([this](const SVNotification& notification) {
            if (const auto* message = dynamic_cast<const SVLogErrorMessage*>(notification.GetMessage()))
                errors.push_back(message->GetTitle() + ": " + message->GetText());
        });
        SVNotificationCenter::GetInstance().AddObserver(&errorListener, "Log Error");
    }
    std::vector<std::string> Seen() const { return Describe(log); }

    // These scopes belong to the fixture, while scripts are locals of the test body. A script is
    // therefore destroyed first and still finds its timers, typing state and board kinds in place.
    SVScopedTypingState typing;
    ScopedManualPeriodicActionFactory timers;
    ScriptTestBoardKinds kinds;
    SVRecordingObserver listener;
    SVRecordingObserver::Log log;
    SVRecordingObserver errorListener;
    std::vector<std::string> errors;
};

using ScriptBoards = ScriptFixture;
using ScriptIdle = ScriptFixture;
using ScriptApplyElement = ScriptFixture;
using ScriptColors = ScriptFixture;

} // namespace

// ---- boards and lists ----

TEST_F(ScriptBoards, ANewScriptHasOneBoardOfEachEnteredKindInItsOwnList)
{
    SVScript script;
    ASSERT_EQ(script.GetBoards().size(), 2u);
    const std::shared_ptr<SVDisplayBoard> arcway = script.GetBoard(0, 0);
    const std::shared_ptr<SVDisplayBoard> plotwall = script.GetBoard(1, 0);
    ASSERT_TRUE(arcway && plotwall);
    EXPECT_EQ(script.GetListType(arcway->GetSubscriberID()), SVListKind::Arcway);
    EXPECT_EQ(script.GetListType(plotwall->GetSubscriberID()), SVListKind::Plotwall);
    EXPECT_EQ(script.GetListType(script.GetDefaultListID()), SVListKind::Selection);
    EXPECT_EQ(script.FindBoard(plotwall->GetSubscriberID()), plotwall);
    EXPECT_EQ(script.FindBoard(SVUUID::Generate()), nullptr);
    // A kind without boards gives null, whereas an index past the boards of a known kind throws,
    // as GetBoard(1, 1) does below.
    EXPECT_EQ(script.GetBoard(2, 0), nullptr);
    EXPECT_EQ(script.GetBoardBySubscriberID(1, plotwall->GetSubscriberID()), plotwall);

    // Turns a thrown runtime_error into its text and no throw into an empty string, so a call that
    // fails to throw shows up as an ordinary mismatch.
    const auto message = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    EXPECT_EQ(message([&] { script.GetBoard(1, 1); }), "Board for specified index does not exist!");
    // The id does belong to a board, but to one of kind 1; the search stays within the kind asked
    // for and throws.
    EXPECT_EQ(message([&] { script.GetBoardBySubscriberID(0, plotwall->GetSubscriberID()); }),
              "Board with specified Subscriber ID does not exist!");

    // The same board twice stays one entry; a second board of a kind goes after the first.
    EXPECT_EQ(script.AddBoard(1, plotwall), plotwall);
    const SVUUID second = SVUUID::Generate();
    auto another = std::make_shared<ScriptTestBoard>(second, &kinds.log, "second");
    script.AddBoard(1, another);
    EXPECT_EQ(script.GetBoard(1, 1), another);
    ASSERT_NE(script.GetList(second), nullptr);
    std::vector<SVUUID> seen;
    script.ForEachBoard(1, [&](const std::shared_ptr<SVDisplayBoard>& board) {
        seen.push_back(board->GetSubscriberID());
        // Returning false lets the walk go on, which is why both boards are seen.
        return false;
    });
    EXPECT_EQ(seen, (std::vector<SVUUID>{plotwall->GetSubscriberID(), second}));
    EXPECT_TRUE(script.RemoveBoard(1, second));
    EXPECT_FALSE(script.RemoveBoard(0, second));
    EXPECT_EQ(script.GetBoards().size(), 2u);
}

// A script without document makes its lists when first asked: whichever question comes first,
// it then holds one list, the selection list that is its default, as a new script's default
// list is one, and no board.
TEST_F(ScriptBoards, AScriptWithoutDocumentHasItsDefaultSelectionListWhateverAsksFirst)
{
    const SVScript full;
    EXPECT_EQ(full.GetListType(full.GetDefaultListID()), SVListKind::Selection);
    // Each entry is the first call made on a fresh script and has to set off the making of the
    // lists by itself. The last one removes the list it creates, so that the count of one below
    // still holds for it.
    const std::vector<std::pair<const char*, std::function<void(SVScript&)>>> firsts = {
        {"default list", [](SVScript& script) { script.GetDefaultListID(); }},
        {"lists", [](SVScript& script) { script.GetLists(); }},
        {"list of kind", [](SVScript& script) { script.GetListUUID(SVListKind::Selection); }},
        {"list manager", [](SVScript& script) { script.GetListMgr(); }},
        {"new list", [](SVScript& script) { script.RemoveList(script.CreateList(SVListKind::Arcway)); }},
    };
    for (const auto& [name, first] : firsts) {
        SCOPED_TRACE(name);
        // A new script for each case: after one question the lists exist, and the next question
        // would no longer be the first.
        SVScript script(SVScript::WithoutDocument{});
        first(script);
        EXPECT_TRUE(script.GetBoards().empty());
        ASSERT_EQ(script.GetLists().size(), 1u);
        const SVUUID id = script.GetDefaultListID();
        EXPECT_NE(id, SVUUID::Nil());
        EXPECT_EQ(script.GetListType(id), SVListKind::Selection);
        EXPECT_EQ(script.GetListUUID(SVListKind::Selection), id);
        EXPECT_NE(script.GetList(id), nullptr);
        // Asked again, the same id comes back; a second default list is not made.
        EXPECT_EQ(script.GetDefaultListID(), id);
    }
}

TEST_F(ScriptBoards, ABoardKeepsTheScrollOriginItsOwnCheckAccepts)
{
    SVScript script;
    const SVUUID plotwall = script.GetBoard(1, 0)->GetSubscriberID();
    const SVUUID unknown = SVUUID::Generate();
    EXPECT_EQ(script.GetBoardScrollOrigin(plotwall), SVGenericPoint<int>(0, 0));
    script.SetBoardScrollOrigin(plotwall, {40, 120});
    EXPECT_EQ(script.GetBoardScrollOrigin(plotwall), SVGenericPoint<int>(40, 120));
    // Handed unforced: the board refuses what its check does not accept.
    script.SetBoardScrollOrigin(plotwall, {-5, 10});
    EXPECT_EQ(script.GetBoardScrollOrigin(plotwall), SVGenericPoint<int>(40, 120));
    EXPECT_EQ(script.GetBoardScrollOrigin(script.GetBoard(0, 0)->GetSubscriberID()), SVGenericPoint<int>(0, 0));
    // No board has this id, so setting its origin has no effect and reading it gives (0, 0).
    script.SetBoardScrollOrigin(unknown, {7, 7});
    EXPECT_EQ(script.GetBoardScrollOrigin(unknown), SVGenericPoint<int>(0, 0));
    // The second argument forces the origin past the board's own check, so the value refused a
    // moment ago now stands.
    script.GetBoard(1, 0)->SetScrollOrigin({-5, 10}, true);
    EXPECT_EQ(script.GetBoardScrollOrigin(plotwall), SVGenericPoint<int>(-5, 10));
}

TEST_F(ScriptBoards, AnItemInTheListsOfBothBoardsIsFoundThroughTheArcwayFirst)
{
    SVScript script;
    const SVUUID arcwayList = script.GetBoard(0, 0)->GetSubscriberID();
    const SVUUID plotwallList = script.GetBoard(1, 0)->GetSubscriberID();
    const SVUUID id = SVUUID::Generate();
    // A new item goes into the pool of its type and into no board's list. GetListItem therefore
    // finds it at once, while FindListItem, which goes through the boards, gives null until a list
    // takes the item.
    const std::shared_ptr<SVListItem> item = script.CreateListItemWithID(SVListItemType(1), id);
    ASSERT_NE(item, nullptr);
    SVListItemType type{};
    EXPECT_EQ(script.GetListItem(id, type), item);
    EXPECT_EQ(script.FindListItem(id), nullptr);
    ASSERT_EQ(script.GetListMgr().AddListItem(plotwallList, item), SVListStatus::Added);
    EXPECT_EQ(script.FindListItem(id), item);
    // FindListItem covers the lists of both boards, but GetListItemInList looks in the named one
    // alone, and so far only the plotwall's list holds the item.
    EXPECT_EQ(script.GetListItemInList(id, arcwayList), nullptr);
    ASSERT_EQ(script.GetListMgr().AddListItem(arcwayList, item), SVListStatus::Added);
    EXPECT_EQ(script.GetListItemInList(id, arcwayList), item);
    EXPECT_EQ(script.FindListItem(id), item);
}

TEST_F(ScriptBoards, ABoardIsKnownByTheIdOfItsListWhetherGivenFreshOrItsOwn)
{
    SVScript script;
    // The script's constructor already attached one board of each kind, in kind order and with its
    // list in place.
    EXPECT_EQ(kinds.attached, (std::vector<std::string>{"arcway with list", "plotwall with list"}));
    // Here own is the id that the board is constructed with and given is the id handed to
    // AddBoard. A nil own or an empty given means that there is none.
    struct Case {
        const char* name;
        std::uint8_t kind;
        SVUUID own;
        std::optional<SVUUID> given;
        SVListKind listKind;
    };
    const SVUUID given = SVUUID::Generate();
    const SVUUID own = SVUUID::Generate();
    // The cases follow the order of precedence: an id given to AddBoard wins over the board's own,
    // the board's own is kept when none is given, and a fresh one is made when there is neither.
    const std::vector<Case> cases = {
        {"an id given replaces the board's own", 1, SVUUID::Generate(), given, SVListKind::Plotwall},
        {"a board without id gets a fresh list", 0, SVUUID::Nil(), std::nullopt, SVListKind::Arcway},
        {"a board keeps its own id", 1, own, std::nullopt, SVListKind::Plotwall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the entries of the boards made with the script or in the case before, so that
        // exactly one attachment is expected.
        kinds.attached.clear();
        auto board = std::make_shared<ScriptTestBoard>(c.own, &kinds.log, c.name);
        script.AddBoard(c.kind, board, c.given);
        const SVUUID id = board->GetSubscriberID();
        EXPECT_FALSE(id.is_nil());
        if (c.given) {
            EXPECT_EQ(id, *c.given);
        } else if (!c.own.is_nil()) {
            EXPECT_EQ(id, c.own);
        }
        EXPECT_EQ(kinds.attached, (std::vector<std::string>{c.kind == 0 ? "arcway with list" : "plotwall with list"}));
        EXPECT_EQ(script.GetListType(id), c.listKind);
        EXPECT_EQ(script.FindBoard(id), board);

        // An item in the board's list is found through the board, until the board is removed.
        const std::shared_ptr<SVListItem> item = script.CreateListItemWithID(SVListItemType::Beat, SVUUID::Generate());
        ASSERT_EQ(script.GetListMgr().AddListItem(id, item), SVListStatus::Added);
        EXPECT_EQ(script.FindListItem(item->GetID()), item);
        EXPECT_TRUE(script.RemoveBoard(id));
        EXPECT_EQ(script.FindBoard(id), nullptr);
        EXPECT_EQ(script.FindListItem(item->GetID()), nullptr);
    }
    // No list is filed under the nil id, although one of the boards came in with it.
    EXPECT_EQ(script.GetList(SVUUID::Nil()), nullptr);
}

TEST_F(ScriptBoards, TypePoolsAndTheBoardItemsOfAListAreReachedThroughTheScript)
{
    SVScript script;
    const std::vector<SVListItemType> types = script.GetListTypes();
    ASSERT_EQ(types.size(), static_cast<std::size_t>(kListItemTypeCount));
    EXPECT_TRUE(std::is_sorted(types.begin(), types.end()));
    EXPECT_EQ(types.front(), SVListItemType::None);
    // The count is one past the last type, so it names no pool and gives null.
    EXPECT_EQ(script.GetListByType(SVListItemType(kListItemTypeCount)), nullptr);

    const std::shared_ptr<SVListItem> item = script.CreateListItemWithID(SVListItemType::Beat, SVUUID::Generate());
    const std::shared_ptr<SVSubscriberList> pool = script.GetListByType(SVListItemType::Beat);
    ASSERT_NE(pool, nullptr);
    SVListStatus status = SVListStatus::Created;
    EXPECT_EQ(pool->FindItem(item->GetID(), status), item);
    // Asking twice gives the same pool object, not a new one for each call.
    EXPECT_EQ(script.GetListByType(SVListItemType::Beat), pool);

    const std::shared_ptr<SVDisplayBoard> plotwall = script.GetBoard(1, 0);
    const SVUUID list = plotwall->GetSubscriberID();
    const SVUUID other = script.GetBoard(0, 0)->GetSubscriberID();
    plotwall->SetItemFactory(std::make_unique<ScriptBoardItemFactory>());
    EXPECT_EQ(script.GetBoardItem(item->GetID(), list), nullptr); // not in the list yet
    ASSERT_EQ(script.GetListMgr().AddListItem(list, item), SVListStatus::Added);
    EXPECT_EQ(script.GetBoardItem(item->GetID(), list), nullptr); // no board item yet
    const std::shared_ptr<SVItem> shown = item->GetOrCreateLinkedItem(list, SVItemType::Beat, plotwall.get());
    EXPECT_EQ(script.GetBoardItem(item->GetID(), list), shown);
    // A board item is tied to one list: the same list item has none under the arcway's list, which
    // does not hold it.
    EXPECT_EQ(script.GetBoardItem(item->GetID(), other), nullptr);
    EXPECT_EQ(script.GetBoardItem(SVUUID::Generate(), list), nullptr);
}

TEST_F(ScriptBoards, ListsMadeWhileBuiltAndLaterReplaceAnItemAddedAgain)
{
    SVScript script;
    // One list comes from the script's constructor and the other from a later call. They are made
    // in different ways but must treat an item added again alike, so the loop puts both through
    // the same steps.
    const SVUUID built = script.GetBoard(1, 0)->GetSubscriberID();
    const SVUUID later = script.CreateList(SVListKind::Plotwall);
    for (const SVUUID& id : {built, later}) {
        const std::shared_ptr<SVSubscriberList> list = script.GetList(id);
        ASSERT_NE(list, nullptr);
        const std::shared_ptr<SVListItem> item = script.CreateListItemWithID(SVListItemType(1), SVUUID::Generate());
        const std::shared_ptr<SVListItem> next = script.CreateListItemWithID(SVListItemType(1), SVUUID::Generate());
        ASSERT_EQ(script.GetListMgr().AddListItem(id, item), SVListStatus::Added);
        ASSERT_EQ(script.GetListMgr().AddListItem(id, next), SVListStatus::Added);
        // A different object with the first item's id. Adding it reports AlreadyThere, yet it
        // takes the first one's place and moves to the end: the list goes from item, next to next,
        // twin, and the count stays 2.
        const auto twin = std::make_shared<SVListItem>(SVListItemType(1), item->GetID());
        EXPECT_EQ(script.GetListMgr().AddListItem(id, twin), SVListStatus::AlreadyThere);
        EXPECT_EQ(list->FindItem(item->GetID()), twin);
        EXPECT_EQ(list->GetIDs().back(), item->GetID());
        EXPECT_EQ(list->GetCount(), 2u);
    }
}

TEST_F(ScriptBoards, ListIdentitiesAreCreatedReplacedAndRemovedWithOneOwnerEntryEach)
{
    SVScript script;
    // Counts the owner entries that name this list by walking all subscriptions. A count above
    // one, or one left under an old id, would show that a change of identity did not clean up
    // after itself.
    const auto owners = [&](const SVUUID& id) {
        int count = 0;
        for (const auto& [owner, entry] : script.GetListMgr().GetSubscriptions())
            count += entry.second == id ? 1 : 0;
        return count;
    };
    const SVUUID id = script.CreateList(SVListKind::Plotwall);
    const std::shared_ptr<SVListItem> item = script.CreateListItemWithID(SVListItemType(1), SVUUID::Generate());
    ASSERT_EQ(script.GetListMgr().AddListItem(id, item), SVListStatus::Added);
    // Kept so that later checks can tell the same list under another id from a new list under the
    // same id.
    const std::shared_ptr<SVSubscriberList> list = script.GetList(id);

    // Replacing a list under the same ID keeps its items.
    EXPECT_EQ(script.ReplaceListID(SVListKind::Plotwall, id, id), id);
    EXPECT_EQ(script.GetList(id), list);
    EXPECT_EQ(owners(id), 1);

    // With a new id the list object itself is carried over, items included. The old id then finds
    // nothing, and its owner entry has moved along with the list.
    const SVUUID renamed = SVUUID::Generate();
    EXPECT_EQ(script.ReplaceListID(SVListKind::Plotwall, id, renamed), renamed);
    EXPECT_EQ(script.GetList(renamed), list);
    EXPECT_EQ(script.GetList(id), nullptr);
    EXPECT_EQ(owners(renamed), 1);
    EXPECT_EQ(owners(id), 0);

    // Registering an ID again gives it a new, empty list, still with one owner entry.
    EXPECT_EQ(script.CreateListWithID(SVListKind::Plotwall, renamed), renamed);
    EXPECT_NE(script.GetList(renamed), list);
    EXPECT_EQ(owners(renamed), 1);

    EXPECT_TRUE(script.RemoveList(renamed));
    EXPECT_FALSE(script.RemoveList(renamed));
    EXPECT_EQ(script.GetList(renamed), nullptr);
    // A type the script does not take gives null instead of an item, so callers have to check the
    // result.
    EXPECT_EQ(script.CreateListItemWithID(SVListItemType(8), SVUUID::Generate()), nullptr);
}

TEST_F(ScriptBoards, TheTargetLengthAndTheDocumentRefreshAnnounceTheirChanges)
{
    Listen("Target Script Length Changed");
    Listen("document refreshed");
    SVScript script;
    EXPECT_EQ(script.GetTargetScriptLength(), 120);
    // Zero is refused and the length in force is returned. Setting 120 again is accepted but
    // changes nothing, and neither call is announced.
    EXPECT_EQ(script.SetTargetScriptLength(0), 120);
    EXPECT_EQ(script.SetTargetScriptLength(120), 120);
    EXPECT_TRUE(Seen().empty());
    EXPECT_EQ(script.SetTargetScriptLength(90), 90);
    script.BeginDocumentRefresh();
    // The flag holds between Begin and End, and the pair together yields a single announcement.
    EXPECT_TRUE(script.IsDocumentRefreshing());
    script.EndDocumentRefresh();
    EXPECT_FALSE(script.IsDocumentRefreshing());
    EXPECT_EQ(Seen(), (std::vector<std::string>{"seen:Target Script Length Changed", "seen:document refreshed"}));
}

TEST_F(ScriptBoards, DestructionAnnouncesFirstThenDetachesEveryBoardBeforeReleaseInSilence)
{
    Listen("Script Destroyed");
    Listen("Did update ListItem");
    std::shared_ptr<SVDisplayBoard> kept;
    {
        SVScript script;
        // A second owner of the board: the script detaches it like the other one, but it is
        // released only when this pointer is reset below.
        kept = script.GetBoard(1, 0);
        // A marker that separates what is logged during destruction from anything before it.
        kinds.log.push_back("made");
    }
    // The list item listener stays silent: taking the script apart must not send item updates to
    // observers.
    EXPECT_EQ(Seen(), (std::vector<std::string>{"seen:Script Destroyed"}));
    // Both boards are detached before the first one is released, so neither is gone while the
    // other is still being let go.
    EXPECT_EQ(kinds.log, (std::vector<std::string>{"made", "detach arcway", "detach plotwall", "release arcway"}));
    kept.reset();
    EXPECT_EQ(kinds.log.back(), "release plotwall");
}

// ---- notifications and idle work ----

TEST_F(ScriptIdle, TheInvokerRunsTwiceASecondAndWaitsWhileTheWriterTypes)
{
    ScriptBuilder built;
    SVScript& script = built.Script();
    // The fixture's timer factory keeps the invokers it makes, and this one is looked up by the
    // script it serves. It runs only when the test fires it.
    ManualPeriodicActionInvoker* invoker = timers->FindInvoker(&script);
    ASSERT_NE(invoker, nullptr);
    EXPECT_TRUE(invoker->IsRepeating());
    EXPECT_EQ(invoker->GetInterval(), 500);

    // A new script refreshes every scene at its first tick.
    EXPECT_TRUE(script.IsActionPending());
    // In a pending range, -1 stands for every scene and -2 for nothing left to do; values from 0
    // up are text offsets.
    EXPECT_EQ(script.GetPendingRange().start, -1);
    // A key event noted just now counts as typing, so the tick is refused and the pending range is
    // still there for the next one.
    typing->NoteEvent(SVTypingState::kKeyEvent);
    EXPECT_FALSE(timers->FireInvoker(*invoker));
    EXPECT_EQ(script.GetPendingRange().start, -1);
    // Noted with 0 as its second argument, the key event no longer holds the tick back, and the
    // pending refresh is carried out.
    typing->NoteEvent(SVTypingState::kKeyEvent, 0);
    EXPECT_TRUE(timers->FireInvoker(*invoker));
    EXPECT_EQ(script.GetPendingRange().start, -2);
    EXPECT_EQ(script.GetPendingRange().end, -2);
}

TEST_F(ScriptIdle, AChangeOfItsOwnTextIsRecordedOnceAndAnnouncedWithItsRangeAtIdle)
{
    Listen("Text Updated Range");
    Listen("General Refresh Navigator");
    ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"A", "John en|ters."}});
    SVScript& script = built.Script();
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // The changes of building the text, taken to idle.
    centre.RemoveIdleNotification("build scene list at idle", &script);
    // Posting the notification directly runs its handler now. The queued copy was removed just
    // before, so it cannot arrive a second time, and the test goes on from a script with its
    // building work done.
    centre.PostNotification("build scene list at idle", &script);
    timers->FireAll();
    log.clear();

    // A second script whose text posts the same notification. The sender tells them apart, so the
    // first script takes up no range from it.
    ScriptBuilder other(std::vector<ScriptRow>{{"A", "Elsewhere."}});
    centre.PostNotification("Text Changed", other.Script().GetText());
    EXPECT_FALSE(script.IsSceneListStale() && script.GetPendingRange().start >= 0);

    centre.PostNotification("Text Changed", script.GetText());
    // Moves the caret between the two changes, from 24 back to 3, so the recorded range has its
    // ends in reverse order.
    built.Text().SetSelection(SVRangeSpec(3), false);
    centre.PostNotification("Text Changed", script.GetText());
    EXPECT_TRUE(script.IsSceneListStale());
    // The bar in the sample row marks the caret. The heading has 16 characters, the paragraph
    // break adds one and "John en" seven, which makes 24.
    EXPECT_EQ(script.GetPendingRange().start, 24);
    // Two changes queued a single idle notification: the first removal finds it, and the second
    // finds none.
    EXPECT_TRUE(centre.RemoveIdleNotification("build scene list at idle", &script));
    EXPECT_FALSE(centre.RemoveIdleNotification("build scene list at idle", &script));

    centre.PostNotification("build scene list at idle", &script);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().name, "Text Updated Range");
    // The changes were at 24 and then at 3, and the notice carries the lower offset as text.
    EXPECT_EQ(log.front().info, "3");
    // The caret moved back: the range is taken in text order.
    EXPECT_EQ(script.GetPendingRange().end, 3);
    EXPECT_TRUE(script.IsActionPending());
    // The announcement at idle only leaves the range pending; the timer does the work and resets
    // it to -2.
    timers->FireAll();
    EXPECT_EQ(script.GetPendingRange().start, -2);
    EXPECT_EQ(Describe(log).back(), "seen:General Refresh Navigator");
    EXPECT_FALSE(script.IsActionPending());
}

TEST_F(ScriptIdle, AScriptAdoptsTheTextItIsGivenAndHearsItsChanges)
{
    // Exists to give the text a first script, so that the adoption below has something to take the
    // text away from.
    SVScript maker;
    const std::shared_ptr<SVSPText> text = std::make_shared<SVSPText>(&maker, 0);
    const std::size_t colours = maker.GetText()->GetNamedColors().size();
    {
        SVScript script(text, nullptr);
        EXPECT_EQ(script.GetText(), text.get());
        EXPECT_EQ(script.GetSharedText(), text);
        EXPECT_EQ(text->GetScript(), &script);
        EXPECT_EQ(&text->GetElementList(), &script.GetElementList());
        // An adopted text keeps the colours it has; entering the palette again would make the
        // count larger than that of a new script's text.
        EXPECT_EQ(text->GetNamedColors().size(), colours);
        EXPECT_EQ(script.GetUndoOwner(), nullptr);

        // Both flags are cleared first, so that what is stale afterwards comes from the one
        // notification posted here.
        script.SetSceneListStale(false);
        maker.SetSceneListStale(false);
        SVNotificationCenter::GetInstance().PostNotification("Text Changed", text.get());
        EXPECT_TRUE(script.IsSceneListStale());
        // The text was made for this script, but after the adoption its changes no longer reach
        // it.
        EXPECT_FALSE(maker.IsSceneListStale());
        // The change queued an idle notification with this script as its sender, so it is taken
        // out before the script goes at the end of the block.
        SVNotificationCenter::GetInstance().RemoveIdleNotification("build scene list at idle", &script);
    }
    // A text kept after its script is gone no longer names it.
    EXPECT_EQ(text->GetScript(), nullptr);

    // The null text: the script makes its own.
    SVScript own(nullptr, nullptr);
    ASSERT_NE(own.GetText(), nullptr);
    EXPECT_EQ(own.GetText()->GetScript(), &own);
}

TEST_F(ScriptIdle, OpeningTheDocumentLoadsTheScriptOnceAndRunsThePostLoadActionsInNameOrder)
{
    Listen("Script is loaded");
    Listen("did rebuild scene list");
    SVScript script;
    std::vector<std::string> ran;
    EXPECT_TRUE(script.AddPostLoadAction("b", [&](SVScript&) { ran.push_back("b"); }));
    EXPECT_TRUE(script.AddPostLoadAction("a", [&](SVScript&) { ran.push_back("a"); }));
    // A name already taken and an empty action are both refused with false. The action entered
    // first stays, so "a again" does not run.
    EXPECT_FALSE(script.AddPostLoadAction("a", [&](SVScript&) { ran.push_back("a again"); }));
    EXPECT_FALSE(script.AddPostLoadAction("c", {}));

    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification("document is being opened", &script);
    EXPECT_TRUE(script.IsLoading());
    EXPECT_FALSE(script.IsScriptLoaded());
    // The script accepts this notice from its text as well as from itself, so these two lines
    // count as two openings.
    centre.PostNotification("document has finished opening", script.GetText());
    centre.PostNotification("document has finished opening", &script);
    EXPECT_FALSE(script.IsLoading());
    EXPECT_TRUE(script.IsScriptLoaded());
    // "a" runs first although it was entered second, and the second opening runs neither of them
    // again.
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    // The first opening rebuilds the stale scene list, which announces itself, before the opening's
    // own announcement; the second finds the list current.
    EXPECT_EQ(Seen(), (std::vector<std::string>{"seen:Script is loaded", "seen:did rebuild scene list",
                                                "seen:did rebuild scene list", "seen:did rebuild scene list"}));
}

TEST_F(ScriptIdle, TheEnteredProcessorsAreMadeSwitchedOnAndTheContinuedsOnePassesOverTheWholeScriptOnOpening)
{
    {
        // Without makers (the engine start-up enters the real ones).
        const SVScript::ProcessorMaker continueds = SVScript::GetProcessorMaker(SVScript::ProcessorKind::AutoContinueds);
        const SVScript::ProcessorMaker castLists = SVScript::GetProcessorMaker(SVScript::ProcessorKind::AutoCastList);
        SVScript::SetProcessorMaker(SVScript::ProcessorKind::AutoContinueds, {});
        SVScript::SetProcessorMaker(SVScript::ProcessorKind::AutoCastList, {});
        // The makers are consulted while the script is constructed. Putting them back on the next
        // lines therefore does not give this script any processors.
        SVScript without;
        SVScript::SetProcessorMaker(SVScript::ProcessorKind::AutoContinueds, continueds);
        SVScript::SetProcessorMaker(SVScript::ProcessorKind::AutoCastList, castLists);
        EXPECT_EQ(without.GetAutoContinuedsProcessor(), nullptr);
        EXPECT_EQ(without.GetAutoCastListProcessor(), nullptr);
        EXPECT_EQ(without.GetText()->GetAutoContinuedsProcessor(), nullptr);
    }
    std::vector<std::string> passes;
    ScriptTestProcessors processors(passes);
    // The list is static and may hold scripts from an earlier use, which would upset the
    // comparison below.
    ScriptTestProcessors::made.clear();
    ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"C", "JOHN"}, {"D", "Hello."}});
    SVScript& script = built.Script();
    ASSERT_EQ(ScriptTestProcessors::made, std::vector<SVScript*>{&script});
    SVTextProcessor* continueds = script.GetAutoContinuedsProcessor();
    ASSERT_NE(continueds, nullptr);
    ASSERT_NE(script.GetAutoCastListProcessor(), nullptr);
    EXPECT_EQ(built.Text().GetAutoContinuedsProcessor(), continueds);
    EXPECT_TRUE(continueds->IsEnabled());
    EXPECT_TRUE(script.GetAutoCastListProcessor()->IsEnabled());
    EXPECT_EQ(continueds->GetTextInterface(), static_cast<SVTextInterface*>(script.GetText()));
    // Making and enabling the processors does not pass over any text yet; the first pass waits for
    // the opening.
    EXPECT_TRUE(passes.empty());

    // The expected pass runs from 0 to the size of the text, read from the text itself so that it
    // follows the sample rows.
    const std::string whole = "continueds 0.." + std::to_string(built.Text().GetTextSize());
    SVNotificationCenter::GetInstance().PostNotification("document has finished opening", &script);
    EXPECT_EQ(passes, std::vector<std::string>{whole});
    // Every opening passes again; the cast-list processor works only from its timer.
    SVNotificationCenter::GetInstance().PostNotification("document has finished opening", script.GetText());
    EXPECT_EQ(passes, (std::vector<std::string>{whole, whole}));
}

// The document as undo owner: the opening puts the text's undo-manager delegate on the
// document's manager once, and the script takes it off again when it goes.
TEST_F(ScriptIdle, OpeningTheDocumentPushesTheTextsUndoDelegateOnceUntilTheScriptGoes)
{
    struct Document : SVUndoable {
        SVUndoMgr* GetUndoMgr() const override { return &manager; }
        mutable SVUndoMgr manager;
    } document;
    // The delegate on top before any script exists. The manager has to be back to this one once
    // the script is destroyed.
    SVUndoMgrDelegate* bottom = document.manager.GetTopDelegate();
    {
        SVScript script(&document);
        EXPECT_EQ(script.GetText()->GetUndoMgrDelegate(), nullptr);
        SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
        centre.PostNotification("document has finished opening", &script);
        // The script's text holds the delegate from the first opening on. The second opening finds
        // it and keeps the same object.
        SVUndoMgrDelegate* delegate = script.GetText()->GetUndoMgrDelegate();
        ASSERT_NE(dynamic_cast<SVSPTextUndoMgrDelegate*>(delegate), nullptr);
        EXPECT_EQ(document.manager.GetTopDelegate(), delegate);
        centre.PostNotification("document has finished opening", &script);
        EXPECT_EQ(script.GetText()->GetUndoMgrDelegate(), delegate);
        // One pop brings the bottom delegate back to the top, so the second opening cannot have
        // pushed another.
        document.manager.PopDelegate();
        EXPECT_EQ(document.manager.GetTopDelegate(), bottom); // pushed once only
        // Restores what the pop took away, so that the script finds its own delegate on top when
        // it goes.
        document.manager.PushDelegate(delegate);
    }
    EXPECT_EQ(document.manager.GetTopDelegate(), bottom);

    // A script without undo owner (a temporary one) gets none.
    SVScript temporary;
    SVNotificationCenter::GetInstance().PostNotification("document has finished opening", &temporary);
    EXPECT_EQ(temporary.GetText()->GetUndoMgrDelegate(), nullptr);
}

TEST_F(ScriptIdle, AFailingActionIsLoggedAndTheRestOfItsPassStillRuns)
{
    ListenToErrors();
    Listen("did rebuild scene list");
    SVScript script;
    std::vector<std::string> ran;
    script.AddPostLoadAction("1", [&](SVScript&) { ran.push_back("1"); });
    script.AddPostLoadAction("2", [&](SVScript&) { throw std::runtime_error("no summaries"); });
    // An int is no std::exception and carries no text, so it is reported as an unknown exception.
    // Both kinds have to be caught for the fourth action to run.
    script.AddPostLoadAction("3", [&](SVScript&) { throw 3; });
    script.AddPostLoadAction("4", [&](SVScript&) { ran.push_back("4"); });
    // The actions run inside this call, so an exception that got out of one of them would reach
    // whoever posted the notification.
    EXPECT_NO_THROW(SVNotificationCenter::GetInstance().PostNotification("document has finished opening", &script));
    EXPECT_EQ(ran, (std::vector<std::string>{"1", "4"}));
    // The stale scene list's rebuild announces itself, then the opening does.
    EXPECT_EQ(Seen(), (std::vector<std::string>{"seen:did rebuild scene list", "seen:did rebuild scene list"}));
    EXPECT_EQ(errors, (std::vector<std::string>{"Post-load action \"2\" failed: no summaries",
                                                "Post-load action \"3\" failed: unknown exception"}));

    errors.clear();
    ran.clear();
    script.PostDeferredAction([&] { throw std::runtime_error("gone"); });
    script.PostDeferredAction([&] { ran.push_back("after"); });
    // The tick is called directly. The opening above has already marked the script as loaded,
    // which deferred actions wait for.
    script.DoPeriodicAction();
    EXPECT_EQ(ran, (std::vector<std::string>{"after"}));
    EXPECT_EQ(errors, (std::vector<std::string>{"Deferred action failed: gone"}));
}

TEST_F(ScriptIdle, DeferredActionsRunOnceLoadedEachLeavingTheQueueBeforeItRuns)
{
    SVScript script;
    std::vector<std::string> ran;
    EXPECT_FALSE(script.PostDeferredAction({}));
    // This action queues another one while it runs. The addition goes behind those already
    // waiting, so it comes after "after" and not straight after "first".
    EXPECT_TRUE(script.PostDeferredAction([&] {
        ran.push_back("first");
        script.PostDeferredAction([&] { ran.push_back("queued while running"); });
    }));
    EXPECT_TRUE(script.PostDeferredAction([&] {
        ran.push_back("throws");
        throw std::runtime_error("deferred");
    }));
    EXPECT_TRUE(script.PostDeferredAction([&] { ran.push_back("after"); }));
    ManualPeriodicActionInvoker* invoker = timers->FindInvoker(&script);
    ASSERT_NE(invoker, nullptr);
    // The script is not loaded yet: the tick leaves the queue as it is, and the script goes on
    // reporting pending work.
    timers->FireInvoker(*invoker);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(script.IsActionPending());

    script.SetScriptLoaded();
    timers->FireInvoker(*invoker); // the throw is kept inside the tick, and the pass goes on
    // One tick empties the queue, including the action added during the pass. Since an action
    // leaves the queue before it runs, a throw cannot leave it there to be run again.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "throws", "after", "queued while running"}));
    timers->FireInvoker(*invoker);
    EXPECT_EQ(ran.size(), 4u);
    EXPECT_FALSE(script.IsActionPending());
}

TEST_F(ScriptIdle, CastListRebuildsReachTheEnteredBuilderWithTheirRangeAndLeaveTheSceneListAlone)
{
    std::vector<std::string> built;
    // The builder is shared by all scripts and captures a local vector by reference, so the last
    // line of the test takes it out before that vector goes.
    SVScript::SetSceneCastListBuilder([&built](SVScript&, const SVGenericRange<int>& range) {
        built.push_back(std::to_string(range.start) + ".." + std::to_string(range.end));
    });
    SVScript script;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    struct Case {
        const char* info;
        std::vector<std::string> expected;
    };
    // The info has to read as an offset of zero or more. A number too large to hold, letters, a
    // negative number and an empty text build nothing, while a leading space is accepted. One
    // offset becomes a range without length: " 12" gives "12..12".
    const std::vector<Case> cases = {
        {"99999999999999999999", {}}, {"abc", {}}, {"-4", {}}, {"", {}}, {" 12", {"12..12"}}, {"0", {"0..0"}},
    };
    for (const Case& c : cases) {
        built.clear();
        // Cleared for each case, so that a rebuild which marked the scene list stale would show.
        script.SetSceneListStale(false);
        centre.PostNotificationWithInfo("Rebuild Scene Cast List in Const function", c.info, &script);
        EXPECT_FALSE(script.IsSceneListStale()) << c.info;
        EXPECT_EQ(built, c.expected) << c.info;
    }

    // The first tick takes every scene; a change order takes every scene again.
    built.clear();
    script.DoPeriodicAction();
    centre.PostNotification("castlist sort order changed", &script);
    EXPECT_EQ(built, (std::vector<std::string>{"-1..-1", "-1..-1"}));

    // A save by the script's document builds every scene's cast list before it is written; the
    // platform's save notice without sender only asks the navigator to refresh.
    built.clear();
    centre.PostNotification("document is being saved", nullptr);
    EXPECT_TRUE(built.empty());
    // The same notification, now with the script as its sender, builds the cast lists at once,
    // before the call returns.
    centre.PostNotification("document is being saved", &script);
    EXPECT_EQ(built, std::vector<std::string>{"-1..-1"});
    EXPECT_TRUE(script.IsUpdatePending());
    SVScript::SetSceneCastListBuilder({});
}

// ---- applying an element ----

TEST_F(ScriptApplyElement, ParenthesesFollowTheParentheticalAndTheCaretStaysWhereItWas)
{
    // The paragraph is a row index from 0 and names the one to change. In rows and results a bar
    // inside the text marks the caret: "C|JOHN / P|(|)" is a C paragraph followed by a P paragraph
    // with the caret between its parentheses.
    struct Case {
        const char* name;
        std::vector<ScriptRow> rows;
        int paragraph;
        const char* element;
        bool silent;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"empty paragraph gets () with the caret inside", {{"C", "JOHN"}, {"A", "|"}}, 1, "P", false,
         "C|JOHN / P|(|)"},
        {"one word is enclosed", {{"C", "JOHN"}, {"D", "qui|etly"}}, 1, "P", false, "C|JOHN / P|(qui|etly)"},
        {"an opening parenthesis is kept", {{"C", "JOHN"}, {"D", "(quietly|"}}, 1, "P", false,
         "C|JOHN / P|(quietly|)"},
        {"the same style adds nothing", {{"C", "JOHN"}, {"P", "quietly|"}}, 1, "P", false, "C|JOHN / P|quietly|"},
        {"dialogue removes both", {{"C", "JOHN"}, {"P", "(quietly)|"}}, 1, "D", false, "C|JOHN / D|quietly|"},
        {"silent keeps both", {{"C", "JOHN"}, {"P", "(quietly)|"}}, 1, "D", true, "C|JOHN / D|(quietly)|"},
        // The caret in another paragraph stays there: "()" goes into the paragraph changed.
        {"caret elsewhere stays", {{"C", "JO|HN"}, {"A", ""}}, 1, "P", false, "C|JO|HN / P|()"},
        {"caret after the paragraph shifts with the text", {{"A", ""}, {"C", "JO|HN"}}, 0, "P", false,
         "P|() / C|JO|HN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptBuilder built(c.rows);
        // The range names the paragraph by its start, not by the caret's place in the sample. That
        // way the result shows whether the caret kept its place in the text when parentheses were
        // put in or taken out around it.
        built.Script().ApplyElement(built.Element(c.element), SVRangeSpec(built.ParagraphStart(c.paragraph)),
                                    c.silent, true, false, false);
        EXPECT_EQ(built.Dump(true), c.expected);
    }
}

TEST_F(ScriptApplyElement, ARangeIsWalkedLastParagraphFirstWithOneNoticePerParagraph)
{
    Listen("Element Changed");
    ScriptBuilder built({{"A", "one"}, {"A", "two"}, {"A", "three"}, {"A", "four"}});
    log.clear(); // building gave the new text's last paragraph its General element first
    // With one break after each paragraph they start at 0, 4, 8 and 14, so the range is 5 to 14.
    // It begins inside "two", which is still changed as a whole, and ends where "four" begins,
    // which is left alone.
    const int start = built.ParagraphStart(1) + 1;
    const int end = built.ParagraphStart(3); // the caret at the start of the fourth: not included
    built.Script().ApplyElement(built.Element("T"), SVRangeSpec(start, end), false, true, false, false);
    EXPECT_EQ(built.Dump(), "A|one / T|two / T|three / A|four");
    EXPECT_EQ(Seen().size(), 2u);

    log.clear();
    // The third argument is the silent flag: "one" still becomes a transition, but no notice is
    // sent for any of the paragraphs.
    built.Script().ApplyElement(built.Element("T"), SVRangeSpec(0, end), true, true, false, true);
    EXPECT_EQ(built.Dump(), "T|one / T|two / T|three / A|four");
    EXPECT_TRUE(Seen().empty());
    // Without an element the call does nothing, even for the whole document.
    built.Script().ApplyElement(nullptr, sv::textinterface::range::DOCUMENT, false, true, false, false);
    EXPECT_EQ(built.Dump(), "T|one / T|two / T|three / A|four");

    EXPECT_EQ(built.Script().GetElementNameAt(SVRangeSpec(0)), "Transition");
    EXPECT_EQ(built.Script().GetElementTypeAt(SVRangeSpec(0)), SVElement::kTransition);
    // A row marked "?" has no element. The script then answers with "Invalid" and type 0, while
    // asking the text itself gives the default element, as the last check shows.
    built.SetRows({{"?", "no element"}, {"S", "CLOSE ON"}});
    EXPECT_EQ(built.Script().GetElementNameAt(SVRangeSpec(0)), "Invalid");
    EXPECT_EQ(built.Script().GetElementTypeAt(SVRangeSpec(0)), 0);
    // The effective type need not be the paragraph's own element: an S paragraph counts as a scene
    // heading here.
    EXPECT_EQ(built.Script().GetEffectiveElementTypeAt(SVRangeSpec(built.ParagraphStart(1))),
              SVElement::kSceneHeading);
    EXPECT_EQ(built.Text().GetElementAt(SVRangeSpec(0)).GetName(), SVElement::GetDefault().GetName());
}

TEST_F(ScriptApplyElement, SummariesTakeTheIndentOfTheParagraphBeforeThemUpToTheNextOutlineLevel)
{
    ScriptBuilder built({{"O1", "ACT ONE"}, {"A", "x"}, {"SU", "a summary"}, {"SU", "another"}, {"SH", "INT. X"},
                         {"SU", "after the scene"}});
    SVSPText& text = built.Text();
    // Reads the left indent at the start of the numbered paragraph. It looks the place up each
    // time, so it also works after the rows have been replaced.
    const auto indent = [&](int paragraph) {
        return text.GetParagraphDesc(SVRangeSpec(built.ParagraphStart(paragraph))).GetLeftIndent();
    };
    // Outline 1 paragraph: 63 points; applying Summary to "x" gives it that indent, and the
    // summaries after it take it too, up to the scene heading.
    built.Script().ApplyElement(built.Element("SU"), SVRangeSpec(built.ParagraphStart(1)), false, true, false, false);
    EXPECT_EQ(built.Dump(), "O1|ACT ONE / SU|x / SU|a summary / SU|another / SH|INT. X / SU|after the scene");
    EXPECT_EQ(indent(1), 63);
    EXPECT_EQ(indent(2), 63);
    EXPECT_EQ(indent(3), 63);
    // The scene heading ends the walk and keeps its own indent of 108.
    EXPECT_EQ(indent(4), 108);

    // A paragraph without element is passed over: it keeps its indent, the summary after it takes
    // the new one.
    built.SetRows({{"O1", "ACT ONE"}, {"A", "x"}, {"?", "loose"}, {"SU", "a summary"}, {"SH", "INT. X"}});
    const int loose = indent(2);
    // If the loose paragraph already stood at 63, the check that it keeps its indent would prove
    // nothing.
    ASSERT_NE(loose, 63);
    built.Script().ApplyElement(built.Element("SU"), SVRangeSpec(built.ParagraphStart(1)), false, true, false, false);
    EXPECT_EQ(indent(1), 63);
    EXPECT_EQ(indent(2), loose);
    EXPECT_EQ(indent(3), 63);

    // Summaries over many thousand characters, one of them ending the text after the heading:
    // every one up to the heading takes the indent, none after it.
    std::vector<ScriptRow> rows = {{"O1", "ACT ONE"}, {"A", "x"}};
    // Rows 0 and 1 are the act and "x", rows 2 to 61 the summaries, row 62 the heading and row 63
    // the summary after it. That is why the checks below use kLong + 2 and kLong + 3.
    constexpr int kLong = 60;
    // The lengths run from 150 to 156 and the letter changes from row to row, so neighbours
    // differ. Together the summaries hold 9,174 characters.
    for (int i = 0; i < kLong; ++i)
        rows.push_back({"SU", std::string(150 + i % 7, static_cast<char>('a' + i % 26))});
    rows.push_back({"SH", "INT. X"});
    rows.push_back({"SU", "after the scene"});
    built.SetRows(rows);
    // Read before the element is applied, because the summary after the heading must come out with
    // the same indent it had.
    const int beyond = indent(kLong + 3);
    built.Script().ApplyElement(built.Element("SU"), SVRangeSpec(built.ParagraphStart(1)), false, true, false, false);
    for (int i = 0; i < kLong; ++i)
        EXPECT_EQ(indent(2 + i), 63) << "summary " << i;
    EXPECT_EQ(indent(kLong + 2), 108);
    EXPECT_EQ(indent(kLong + 3), beyond);
}

// ---- colours ----

TEST_F(ScriptColors, TheTextOfANewScriptNamesTheColourMenuPaletteInMenuOrder)
{
    SVScript script;
    const std::vector<SVNamedColor>& named = script.GetText()->GetNamedColors();
    // A colour's position here is its palette index, so inserting a name or moving one shifts the
    // index of those after it.
    const std::vector<std::string> names = {"None",  "Pink",   "Red",    "Orange", "Yellow", "Olive", "Green",
                                            "Mint",  "Blue",   "Violet", "Purple", "Brown",  "Gray"};
    ASSERT_EQ(named.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(named[i].GetName(), names[i]) << i;
        EXPECT_EQ(named[i].GetColor(), SVColorMenuMgr::GetPaletteColor(static_cast<int>(i))) << i;
        // The name leads back to the colour.
        EXPECT_EQ(SVColor::FromName(names[i]), named[i].GetColor()) << i;
        EXPECT_EQ(SVColorMenuMgr::FindPaletteIndex(named[i].GetColor()), static_cast<int>(i));
    }
    EXPECT_EQ(SVColorMenuMgr::FindPaletteIndex(SVColor::Black()), -1);
    // The thirteen colours have the indexes 0 to 12. The index just past either end gives the
    // invalid colour, as a colour outside the palette gives index -1 above.
    EXPECT_EQ(SVColorMenuMgr::GetPaletteColor(13), SVColor::InvalidColor());
    EXPECT_EQ(SVColorMenuMgr::GetPaletteColor(-1), SVColor::InvalidColor());
}

// ---- the script text ----

TEST(SVSPTextObject, PlainPageLabelsAndTheDualDialogueStateOfANewText)
{
    ScriptBuilder built(std::vector<ScriptRow>{{"A", "one page"}});
    SVSPText& text = built.Text();
    text.SetPageView();
    struct LabelCase {
        const char* label;
        int index;
    };
    // With one page and no locks, a label is read as a page number. Numbers up to 1, including
    // zero and negative ones, give index 0. A number past the last page, one too large to hold,
    // and a label that is not purely a number give -1.
    for (const LabelCase& c : std::vector<LabelCase>{{"1", 0}, {"0", 0}, {"-3", 0}, {"2", -1}, {"12A", -1},
                                                     {"A", -1}, {"", -1}, {"99999999999999999999", -1}}) {
        EXPECT_EQ(text.GetPageIndex(c.label), c.index) << c.label;
    }

    EXPECT_FALSE(text.HasDDInEdit());
    // Closing is allowed when nothing is open, and it leaves the state unchanged.
    text.CloseDDsInEdit();
    EXPECT_FALSE(text.HasDDInEdit());
    EXPECT_TRUE(text.IsCloseDDsInEditAllowed());
    // The permission is kept as a stack: false lies on top until it is popped. The second pop
    // below has no push of its own to undo, and the answer is still true afterwards.
    text.PushCloseDDsInEditAllowed(false);
    EXPECT_FALSE(text.IsCloseDDsInEditAllowed());
    text.PopCloseDDsInEditAllowed();
    text.PopCloseDDsInEditAllowed();
    EXPECT_TRUE(text.IsCloseDDsInEditAllowed());

    const std::list<std::string> types = text.GetTypeList();
    // The first three places are checked in order, so the list must be at least that long before
    // the iterators are moved along it. What follows them is left open, except that the declined
    // type must not appear.
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ(*types.begin(), SVSPText::kItemBoxType);
    EXPECT_EQ(*std::next(types.begin()), SVSPText::kScrapTagsType);
    EXPECT_EQ(*std::next(types.begin(), 2), SVSPText::kTextType);
    EXPECT_EQ(std::count(types.begin(), types.end(), SVSPText::kDeclinedType), 0);

    EXPECT_FALSE(built.Script().HasLockedPages());
    EXPECT_FALSE(text.IsInsertedPage(0));

    // Cleared first, so that the flag seen below can only come from the notification.
    text.SetNeedsRedisplay(false);
    SVNotificationCenter::GetInstance().PostNotification("Script Changed", &built.Script());
    EXPECT_TRUE(text.GetNeedsRedisplay());
}

TEST(SVSPTextObject, LockedPagesAnswerTheirOwnLabels)
{
    std::vector<ScriptRow> rows;
    // Enough long rows to fill at least three pages. The assertion on the page count guards this,
    // so a change of layout stops the test there and not at the label checks.
    for (int i = 0; i < 40; ++i)
        rows.push_back({"A", "A line of action that fills the page: a line of action that fills the page, and more."});
    ScriptBuilder built(rows);
    SVSPText& text = built.Text();
    text.SetPageView();
    const int pages = text.CountPages(0);
    ASSERT_GE(pages, 3);
    text.GetLockedPageMgr().LockPages();
    ASSERT_TRUE(built.Script().HasLockedPages());
    // Labels count from 1 and indexes from 0, so label "2" is the page with index 1. That page was
    // there when the pages were locked, so it does not count as inserted.
    EXPECT_EQ(text.GetPageIndex("2"), 1);
    EXPECT_FALSE(text.IsInsertedPage(1));
    // Text without a revision has level -1, not 0, and an id that no revision has gives index -1
    // in the same way.
    EXPECT_EQ(text.GetRevisionLevelInRange(SVGenericRange<int>(0, 10)), -1);
    EXPECT_EQ(text.GetRevisionIndexOfID(12345), -1);
}
