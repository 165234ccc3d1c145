#include "model/processors/SVAutoCastListProcessor.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVScopedTypingState.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cast/SVCastList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace range = sv::textinterface::range;

constexpr char kSortOrderChanged[] = "castlist sort order changed";

// A loaded, active script whose text records its undo steps, with the processors' timers in
// the test's hands.
class AutoCastLists : public GalleyEngineFixture {
protected:
    void Open(const std::vector<ScriptRow>& rows)
    {
        built.SetRows(rows);
        built.Text().SetOwnerUndoMgr(&undo);
        SVNotificationCenter::GetInstance().PostNotification("document has finished opening", &Script());
        built.Text().SetActive(true);
        undo.ClearUndoStacks();
    }
    SVScript& Script() const { return built.Script(); }
    SVSPText& Text() const { return built.Text(); }
    SVAutoCastListProcessor& Processor() const
    {
        auto* processor = dynamic_cast<SVAutoCastListProcessor*>(Script().GetAutoCastListProcessor());
        EXPECT_NE(processor, nullptr);
        return *processor;
    }
    // One tick of the cast-list processor, the scene list brought up to date first as the
    // script's idle work does.
    void Tick()
    {
        Script().BuildSceneList();
        timers->FireAction(&Processor());
    }
    void SortOrderChanged() { SVNotificationCenter::GetInstance().PostNotification(kSortOrderChanged, &Script()); }

    ScopedManualPeriodicActionFactory timers;
    SVScopedTypingState typing; // a key typed by an earlier test would hold the timers back
    SVUndoMgr undo;
    ScriptBuilder built;
};

} // namespace

TEST_F(AutoCastLists, CastListParagraphsTakeTheirScenesCastInTheSortOrder)
{
    struct Case {
        int option;
        const char* expected;
    };
    for (const Case& c : {Case{SVCastList::kAlphabetical, "(JOHN, MARY, ZED)"}, Case{SVCastList::kSpeakingFirst, "(ZED, MARY, JOHN)"}}) {
        Open({{"SH", "INT. A"}, {"CL", ""}, {"C", "ZED"}, {"D", "Hi."}, {"C", "MARY (O.S.)"}, {"D", "Yo."}, {"C", "JOHN"},
              {"SH", "INT. B"}, {"CL", ""}, {"C", "ANN"}, {"SH", "INT. C"}, {"CL", ""}, {"A", "Nobody."}});
        Script().SetCastListSortOption(c.option);
        ManualPeriodicActionInvoker* invoker = timers->FindInvoker(&Processor());
        ASSERT_NE(invoker, nullptr);
        EXPECT_EQ(invoker->GetInterval(), 500);
        SortOrderChanged();
        EXPECT_TRUE(Processor().HasPendingWork());
        Tick();
        EXPECT_EQ(built.Dump(),
                  std::string("SH|INT. A / CL|") + c.expected +
                      " / C|ZED / D|Hi. / C|MARY (O.S.) / D|Yo. / C|JOHN / SH|INT. B / CL|(ANN) / C|ANN / SH|INT. C / CL| / "
                                    "A|Nobody.")
            << c.option;
        // Each rewrite is its own step.
        EXPECT_EQ(undo.GetUndoCount(), 2u);
        EXPECT_FALSE(Processor().HasPendingWork());
    }
}

TEST_F(AutoCastLists, AListDifferingOnlyInCaseIsNotRewritten)
{
    Open({{"SH", "INT. A"}, {"CL", "(john)"}, {"C", "JOHN"}, {"D", "Hi."}});
    SortOrderChanged();
    Tick();
    EXPECT_EQ(built.Dump(), "SH|INT. A / CL|(john) / C|JOHN / D|Hi.");
    EXPECT_EQ(undo.GetUndoCount(), 0u);
}

// Undoing a rewrite gives the old text back and leaves it: nothing marks the scene dirty while
// undoing, so the next tick keeps the redo step, and redo puts the rewrite back.
TEST_F(AutoCastLists, UndoingARewriteKeepsRedo)
{
    Open({{"SH", "INT. A"}, {"CL", "(X)"}, {"C", "JOHN"}, {"D", "Hi."}});
    SortOrderChanged();
    Tick();
    ASSERT_EQ(built.Dump(), "SH|INT. A / CL|(JOHN) / C|JOHN / D|Hi.");
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    undo.Undo();
    EXPECT_EQ(built.Dump(), "SH|INT. A / CL|(X) / C|JOHN / D|Hi.");
    EXPECT_FALSE(Processor().HasPendingWork());
    Tick();
    Tick();
    EXPECT_EQ(built.Dump(), "SH|INT. A / CL|(X) / C|JOHN / D|Hi.");
    ASSERT_TRUE(undo.CanRedo());
    undo.Redo();
    EXPECT_EQ(built.Dump(), "SH|INT. A / CL|(JOHN) / C|JOHN / D|Hi.");
}

TEST_F(AutoCastLists, TheCaretStaysOnItsCharacterWhenAListBeforeItGrows)
{
    struct Case {
        const char* action;
        const char* expected;
    };
    for (const Case& c : {Case{"Wa|its.", "SH|INT. A / CL|(JOHN) / A|Wa|its. / C|JOHN"},
                          Case{"Waits.", "SH|IN|T. A / CL|(JOHN) / A|Waits. / C|JOHN"}}) {
        const bool after = std::string(c.action).find('|') != std::string::npos;
        Open({{"SH", after ? "INT. A" : "IN|T. A"}, {"CL", "(J)"}, {"A", c.action}, {"C", "JOHN"}});
        SortOrderChanged();
        Tick();
        EXPECT_EQ(built.Dump(true), c.expected);
    }
}

// The rewrite waits while the text is inactive or the scene list is stale; a typed edit in a
// scene with a Cast List paragraph queues it.
TEST_F(AutoCastLists, RewritesWaitForAnActiveTextAndACurrentSceneList)
{
    Open({{"SH", "INT. A"}, {"CL", ""}, {"C", "JOHN|"}, {"D", "Hi."}});
    Text().TypeText("NY");
    EXPECT_TRUE(Processor().HasPendingWork());
    Text().SetActive(false);
    Script().BuildSceneList();
    timers->FireAction(&Processor());
    EXPECT_EQ(built.Dump(), "SH|INT. A / CL| / C|JOHNNY / D|Hi.");
    Text().SetActive(true);
    Text().TypeText("X");
    ASSERT_TRUE(Script().IsSceneListStale());
    timers->FireAction(&Processor());
    EXPECT_EQ(built.Dump(), "SH|INT. A / CL| / C|JOHNNYX / D|Hi.");
    Tick();
    EXPECT_EQ(built.Dump(), "SH|INT. A / CL|(JOHNNYX) / C|JOHNNYX / D|Hi.");
}

TEST_F(AutoCastLists, ADocumentWithoutCastListParagraphsNeverHasWork)
{
    Open({{"SH", "INT. A"}, {"C", "JOHN|"}, {"D", "Hi."}, {"SH", "INT. B"}});
    Text().TypeText("NY");
    SortOrderChanged();
    EXPECT_FALSE(Processor().HasPendingWork());
    EXPECT_EQ(Processor().FindCastListParagraph(Text().GetRange(range::DOCUMENT)), -1);
}
