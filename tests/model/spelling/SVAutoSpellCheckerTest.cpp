/*
 * Runs the as-you-type spelling checker against a real Hunspell engine and compares the marks it
 * leaves in the text. Its timer comes from a manual factory, so nothing is checked until a test
 * calls Tick, and each tick does a share of the pending work. Marks returns one character per text
 * position, a tilde where the text is marked and a dot elsewhere. The usual sequence is Build,
 * place the caret, tick, compare; the caret matters because the word it stands in can be held
 * back.
 */
#include "model/spelling/SVAutoSpellChecker.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/spelling/SpellTestSupport.h"
#include "model/scripttext/display/DisplayTestSupport.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVScopedTypingState.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/strings/SVSpellCheckEngine.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/undo/SVSPTextUndoMgrDelegate.h"
#include "model/spelling/SVGalleyTextSpellMgr.h"
#include "model/spelling/SVHunspellSpellCheckEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Range = SVGenericRange<int>;
namespace range = sv::textinterface::range;

// A checker over a script text with the real en_US engine, ticked by hand.
class SVAutoSpellCheckerTest : public GalleyEngineFixture {
protected:
    // Runs after the members are constructed but before Build, so the engine is in place when the
    // first checker is made.
    SVAutoSpellCheckerTest() {
        spelltest::UseHunspell();
    }
    ~SVAutoSpellCheckerTest() override {
        // The checker goes before the engine singleton that it checks with.
        checker.reset();
        SVAbstractSingleton<SVSpellCheckEngineImp>::Reset();
    }

    void Build(const std::vector<ScriptRow>& rows) {
        built = displaytest::PagedScript(rows);
        // Large enough to show these short scripts whole. The checker works on visible text, so a
        // test about hidden text has to shrink this after Build.
        Text().SetVisibleRect({0, 0, 2000, 20000});
        manager = MakeManager();
        checker = std::make_unique<SVAutoSpellChecker>(&Text(), manager);
    }
    // Each call gives a separate manager over the same shared text, which is how a test gets
    // managers that the fixture's checker does not hold.
    std::shared_ptr<SVGalleyTextSpellMgr> MakeManager() const {
        return std::make_shared<SVGalleyTextSpellMgr>(built->Script().GetSharedText(), nullptr);
    }
    SVSPText& Text() const { return built->Text(); }
    void Caret(int at) const { Text().SetSelection(SVRangeSpec(at, at), false); }
    // One tick of the checker's own timer.
    void Tick() {
        // Fires only the timer that belongs to this checker. A failed assertion leaves Tick alone;
        // the calling test goes on.
        ASSERT_TRUE(spelltest::FireTimerOf(*timers, checker.get()));
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Tick();
    }
    // The marks of the paragraph without its end mark.
    std::string Marks(int paragraph) const {
        const Range par = Text().GetRange(SVParagraphRangeSpec(1, SVRangeSpec(built->ParagraphStart(paragraph))));
        return spelltest::Marks(Text(), par.start, par.end);
    }

    // Declared before the checker, so the manual factory is installed when the checker asks for
    // its timer and is still there when the checker is destroyed.
    ScopedManualPeriodicActionFactory timers;
    SVScopedTypingState typing;
    std::unique_ptr<ScriptBuilder> built;
    std::shared_ptr<SVGalleyTextSpellMgr> manager;
    std::unique_ptr<SVAutoSpellChecker> checker;
};

} // namespace

TEST_F(SVAutoSpellCheckerTest, TicksTwiceASecondAndMarksTheFindingsOfTheVisibleText) {
    Build({{"A", "Teh cat sat on teh mat."}});
    ManualPeriodicActionInvoker* invoker = timers->FindInvoker(checker.get());
    ASSERT_NE(invoker, nullptr);
    EXPECT_EQ(invoker->GetInterval(), 500);
    // At the end of the text the caret is in neither misspelt word, so none is held back.
    Caret(Text().GetTextSize());
    EXPECT_TRUE(checker->HasPendingWork());
    spelltest::NameCounter modified(SVSPTextUndoMgrDelegate::kDocModified);
    Tick();
    // "Teh" covers 0 to 3 and "teh" 15 to 18, which leaves 12 dots between them and 5 after.
    EXPECT_EQ(Marks(0), "~~~............~~~.....");
    EXPECT_FALSE(checker->HasPendingWork());
    // A steady text is not written again: no changed range, no undo step, nothing to do.
    Tick();
    // Marks are formatting only: the document is not modified.
    EXPECT_EQ(modified.count, 0);
    EXPECT_EQ(Marks(0), "~~~............~~~.....");
}

// The caret's word waits while the caret stays in it, unless deferring is off; a word fixed by
// an edit loses its mark.
TEST_F(SVAutoSpellCheckerTest, TheCaretWordWaitsUntilTheCaretLeavesIt) {
    struct Case {
        bool defer;
        const char* whileInside;
    };
    // With deferring on, the first tick marks only the second "thsi", at 13 to 17, because the
    // caret at 2 is inside the first. Both cases end with the same marks.
    for (const Case& c : {Case{true, ".............~~~~."}, Case{false, "~~~~.........~~~~."}}) {
        SCOPED_TRACE(c.defer);
        // Builds a new script for each case, so no marks carry over from the one before.
        Build({{"A", "Thsi is fine thsi."}});
        checker->SetDeferCaretWord(c.defer);
        Caret(2);
        Tick();
        EXPECT_EQ(Marks(0), c.whileInside);
        // Position 8 is the start of "fine", a correct word, so the first word is released and
        // nothing else is held back.
        Caret(8);
        Tick();
        EXPECT_EQ(Marks(0), "~~~~.........~~~~.");
    }
}

TEST_F(SVAutoSpellCheckerTest, AnEditRechecksItsParagraph) {
    Build({{"A", "Thsi is fine."}});
    Caret(Text().GetTextSize());
    Tick();
    ASSERT_EQ(Marks(0), "~~~~.........");
    // The replacement has the same length, so the marks still line up; only the new spelling can
    // make the old mark go.
    Text().DeleteText(SVRangeSpec(0, 4), 0);
    Text().InsertString("This", SVRangeSpec(0, 0));
    // Moves the caret out of the new word. Otherwise a missing mark could just mean that the word
    // was being held back.
    Caret(Text().GetTextSize());
    Tick();
    EXPECT_EQ(Marks(0), ".............");
}

TEST_F(SVAutoSpellCheckerTest, IgnoringOneOccurrenceLeavesTheOtherMarked) {
    Build({{"A", "Teh one, teh two."}});
    Caret(Text().GetTextSize());
    Tick();
    ASSERT_EQ(Marks(0), "~~~......~~~.....");
    // The range is that of the first "Teh" alone. The same letters at 9 to 12 have to keep their
    // mark, which sets this apart from learning the word.
    checker->IgnoreOccurrence({0, 3, false});
    Tick();
    EXPECT_EQ(Marks(0), ".........~~~.....");
    // Learning comes last, because it removes the mark that the check above relies on.
    checker->LearnAt({9, 12, false});
    Tick();
    EXPECT_EQ(Marks(0), ".................");
}

TEST_F(SVAutoSpellCheckerTest, TurningTheOptionOffClearsTheMarksAndOnRestoresThem) {
    Build({{"A", "Teh end."}});
    Caret(Text().GetTextSize());
    Tick();
    ASSERT_EQ(Marks(0), "~~~.....");
    SVSpellCheckEngine().SetCheckAsYouType(false);
    // Switching the option does not change the marks by itself; the checker takes it up on its own
    // ticks.
    Ticks(2);
    EXPECT_EQ(Marks(0), "........");
    SVSpellCheckEngine().SetCheckAsYouType(true);
    Ticks(2);
    EXPECT_EQ(Marks(0), "~~~.....");
}

TEST_F(SVAutoSpellCheckerTest, TextOffScreenIsMarkedOnceScrolledIntoView) {
    std::vector<ScriptRow> rows(60, {"A", "All fine here."});
    rows.push_back({"A", "Teh end."});
    Build(rows);
    // Shrunk before the first tick, since Build makes everything visible and the last paragraph
    // would be marked at once.
    Text().SetVisibleRect({0, 0, 2000, 100});
    Caret(0);
    // Several ticks, so that the missing marks show that hidden text is left alone and not merely
    // that its turn has not come.
    Ticks(4);
    EXPECT_EQ(Marks(60), "........");
    Text().SetVisibleRect({0, 0, 2000, 20000});
    Ticks(4);
    EXPECT_EQ(Marks(60), "~~~.....");
}

// "Invalidate Range" from a manager another checker holds is not this checker's work; from its
// own manager, or one no checker holds, it is.
TEST_F(SVAutoSpellCheckerTest, InvalidationsOfAnotherCheckersManagerAreDropped) {
    Build({{"A", "All fine here."}});
    Caret(0);
    // Uses up the work of the first check, so that a region found later can only come from the
    // invalidations below.
    Ticks(2);
    ASSERT_FALSE(checker->HasPendingWork());
    const std::shared_ptr<SVGalleyTextSpellMgr> foreign = MakeManager();
    const std::shared_ptr<SVGalleyTextSpellMgr> free = MakeManager();
    // Holding the foreign manager is what makes its posts another checker's business. This object
    // has to live until after the first invalidation.
    const SVAutoSpellChecker other(&Text(), foreign);
    foreign->InvalidateRange(SVRangeSpec(4, 8), true);
    EXPECT_TRUE(checker->GetPriorityRegion().empty());
    free->InvalidateRange(SVRangeSpec(4, 8), true);
    EXPECT_FALSE(checker->GetPriorityRegion().empty());
}

// The checker leaves its manager's own centre: an update of the cache after the checker has
// gone reaches nobody.
TEST_F(SVAutoSpellCheckerTest, TheManagersCentreForgetsAGoneChecker) {
    Build({{"A", "Teh end."}});
    checker.reset();
    // The fixture still holds the manager, so it outlives the checker and posts with that observer
    // gone.
    manager->UpdateSpellingCache();
    // A checker may start without a text; it then has no work until SetText gives it one.
    checker = std::make_unique<SVAutoSpellChecker>(nullptr, manager);
    EXPECT_FALSE(checker->HasPendingWork());
    checker->SetText(&Text());
    Caret(Text().GetTextSize());
    Tick();
    EXPECT_EQ(Marks(0), "~~~.....");
}
