/*
 * Drives the automatic spelling checker by hand and reads back the marks it leaves, one character
 * per text position, with a tilde for a marked one. A test builds a script, calls Start to make
 * the manager and the checker over its text, and then fires the checker's timer, so no real time
 * passes. The cases cover dual dialogue columns, a delegate that forbids checking and a destroyed
 * script. The last one uses a provider, whose single checker moves from text to text.
 */
#include "model/spelling/SVSPAutoSpellChecker.h"

#include "model/DualDialogueBuilder.h"
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/spelling/SpellTestSupport.h"
#include "model/scripttext/display/DisplayTestSupport.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVScopedTypingState.h"

#include "core/kernel/SVVisitorStatus.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/spelling/SVAutoSpellCheckerProvider.h"
#include "model/spelling/SVHunspellSpellCheckEngine.h"
#include "model/spelling/SVIgnoreUncapInParentheticals.h"
#include "model/spelling/SVSPTextSpellMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Range = SVGenericRange<int>;
namespace range = sv::textinterface::range;

// Refuses automatic checking and is otherwise its base class, so setting it on the text and taking
// it off again switches the checker's work off and on.
class CollaborationDelegate : public SVSPTextCommandDelegate {
public:
    using SVSPTextCommandDelegate::SVSPTextCommandDelegate;
    bool AllowsAutoSpellCheck() const override { return false; }
};

using spelltest::Marks;

class SVSPAutoSpellCheckerTest : public GalleyEngineFixture {
protected:
    SVSPAutoSpellCheckerTest() {
        spelltest::UseHunspell();
    }
    // The checker goes first, while its text, manager and engine still exist; only then is the
    // engine dropped.
    ~SVSPAutoSpellCheckerTest() override {
        checker.reset();
        SVAbstractSingleton<SVSpellCheckEngineImp>::Reset();
    }
    void Build(const std::vector<ScriptRow>& rows) {
        built = displaytest::PagedScript(rows);
        // Far larger than the few lines of these scripts, so that all of their text lies in view.
        Text().SetVisibleRect({0, 0, 2000, 20000});
    }
    // Needs Build first, since it reads the script. The manager is shared with the checker and
    // kept in the fixture, so a test can invalidate ranges through it.
    void Start() {
        const std::weak_ptr<SVSPText> text = std::static_pointer_cast<SVSPText>(built->Script().GetSharedText());
        manager = std::make_shared<SVSPTextSpellMgr>(text, new SVIgnoreUncapInParentheticals(&Text()));
        checker = std::make_unique<SVSPAutoSpellChecker>(&Text(), manager);
        // The caret after the text: no word waits for it.
        const int end = Text().GetTextSize();
        Text().SetSelection(SVRangeSpec(end, end), false);
    }
    SVSPText& Text() const { return built->Text(); }
    void Tick() {
        // Fails when the checker has no timer. An ASSERT in a helper leaves only the helper, so
        // the test itself goes on after a failure.
        ASSERT_TRUE(spelltest::FireTimerOf(*timers, checker.get()));
    }
    // The marks of a column's whole text.
    std::string ColumnMarks(int at, SVEmbeddedDualDialoguePartition which) const {
        std::string marks;
        const std::unique_ptr<SVEmbeddedDualDialogue> dd = SVEmbeddedDualDialogue::At(Text(), at);
        // The marks are copied out during the visit, and the visit goes on through the other
        // columns. An empty string means that the column asked for was not met.
        dd->VisitColumns([&](SVSPScrapText& scrap, SVGalleyText*, SVEmbeddedDualDialoguePartition partition) {
            if (partition == which)
                marks = Marks(*scrap.GetSharedText(), 0, scrap.GetSharedText()->GetTextSize());
            return kVisitorContinue;
        });
        return marks;
    }

    // Declared first, so the manual factory is in place before a checker is made and is destroyed
    // after it.
    ScopedManualPeriodicActionFactory timers;
    SVScopedTypingState typing;
    std::unique_ptr<ScriptBuilder> built;
    std::shared_ptr<SVSPTextSpellMgr> manager;
    std::unique_ptr<SVSPAutoSpellChecker> checker;
};

} // namespace

TEST_F(SVSPAutoSpellCheckerTest, TheRightColumnOfADualDialogueIsMarkedAndTheDisplayInvalidated) {
    Build({{"A", "They talk."}, {"G", ""}, {"A", "Silence."}});
    // Fills the empty second row before Start, so the dual dialogue is there from the first tick
    // and the caret is placed after the final text.
    const int at = dualtest::Embed(*built, 1, {{"C", "JOHN"}, {"D", "Hi."}}, {{"C", "MARY"}, {"D", "Yo teh."}});
    Start();
    // Counts from here on, so what it sees comes from the tick.
    spelltest::NameCounter display(SVSPAutoSpellChecker::kInvalidateDisplay);
    Tick();
    EXPECT_GT(display.count, 0);
    const std::string right = ColumnMarks(at, SVEmbeddedDualDialoguePartition(1));
    // Three tildes in a row are the three letters of "teh"; the left column, which has no mistake,
    // must stay bare.
    EXPECT_NE(right.find("~~~"), std::string::npos) << right;
    EXPECT_EQ(ColumnMarks(at, SVEmbeddedDualDialoguePartition(0)).find('~'), std::string::npos);
}

TEST_F(SVSPAutoSpellCheckerTest, ACollaborationSessionHoldsTheWorkUntilItEnds) {
    Build({{"A", "Teh end."}});
    CollaborationDelegate collaboration(Text());
    // Set before Start, so that even the first tick meets the refusal.
    Text().SetCommandDelegate(&collaboration);
    Start();
    Tick();
    EXPECT_EQ(Marks(Text(), 0, 8), "........");
    // Nothing is invalidated between the two ticks, so the second one marks "Teh" from work that
    // was held back and not lost. This also takes the delegate off the text before the local
    // object ends.
    Text().SetCommandDelegate(nullptr);
    Tick();
    EXPECT_EQ(Marks(Text(), 0, 8), "~~~.....");
}

TEST_F(SVSPAutoSpellCheckerTest, NothingIsMarkedAfterTheScriptIsDestroyed) {
    Build({{"A", "Teh end."}});
    Start();
    // Only the notice is posted; the script itself still exists, so its marks can be read
    // afterwards.
    SVNotificationCenter::GetInstance().PostNotification(SVSPAutoSpellChecker::kScriptDestroyed,
                                                         &built->Script());
    // Offers the whole text as new work, which the checker must no longer take up when the timer
    // fires.
    manager->InvalidateRange(range::DOCUMENT, true);
    Tick();
    EXPECT_EQ(Marks(Text(), 0, 8), "........");
}

// The provider's one checker follows the text last asked for, with the script's words, and
// lets go of a text that has gone.
TEST_F(SVSPAutoSpellCheckerTest, TheProvidersCheckerMovesToTheTextAskedFor) {
    Build({{"A", "x"}});
    SVAutoSpellCheckerProvider provider;
    // Before Init there is no checker to give, and the answer is null.
    EXPECT_EQ(provider.GetChecker({}), nullptr);
    provider.Init(Text());
    ScriptBuilder note(std::vector<ScriptRow>{{"A", "Teh note."}});
    // This script does not go through Build, so its page and visible rectangles are set here.
    note.Text().SetPageRect({0, 0, 2000, 2000});
    note.Text().SetVisibleRect({0, 0, 2000, 2000});
    const std::shared_ptr<SVAutoSpellChecker> shared = provider.GetChecker(note.Script().GetSharedText());
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetText(), &note.Text());
    {
        // The checker is moved to a text that is destroyed at the end of this block, which the
        // provider must not keep alive or go on pointing to.
        ScriptBuilder gone(std::vector<ScriptRow>{{"A", "y"}});
        provider.GetChecker(gone.Script().GetSharedText());
    }
    // After Init an empty pointer still returns the same checker, now without a text, so callers
    // have to allow for GetText being null.
    EXPECT_EQ(provider.GetChecker(std::weak_ptr<SVGalleyText>()), shared);
    EXPECT_EQ(shared->GetText(), nullptr);
}
