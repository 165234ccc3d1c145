#include "model/spelling/SVSPTextSpellMgr.h"

#include "model/DualDialogueBuilder.h"
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/spelling/ScriptedSpellEngine.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cast/SVCharacter.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/spelling/SVHunspellSpellCheckEngine.h"
#include "model/spelling/data/SVSpellCheckDocData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using sv::textinterface::range::DOCUMENT;

class SVSPTextSpellMgrTest : public GalleyEngineFixture {
protected:
    ~SVSPTextSpellMgrTest() override { SVAbstractSingleton<SVSpellCheckEngineImp>::Reset(); }

    std::shared_ptr<SVSPTextSpellMgr> Manager(ScriptBuilder& script) {
        return std::make_shared<SVSPTextSpellMgr>(script.Script().GetSharedText(), nullptr);
    }

    // The interactive walk as the spell-check dialog makes it, sentence by sentence: a restart
    // marker sets the position.
    static std::vector<SVSpellResult> Walk(SVSPTextSpellMgr& mgr, int& position, int end) {
        for (int step = 0; step < 200 && position < end; ++step) {
            std::vector<SVSpellResult> results;
            const int next = mgr.CheckGrammarAtWordOffset(position, end, kSpellContextInteractive, results);
            if (!results.empty() && results.front().kind == kSpellRestart) {
                position = results.front().start;
                continue;
            }
            if (!results.empty())
                return results;
            position = next;
        }
        return {};
    }
};

} // namespace

TEST_F(SVSPTextSpellMgrTest, TheInteractiveWalkOpensADualDialogueWithAFindingAndClosesItAfter) {
    auto engine = std::make_unique<ScriptedSpellEngine>();
    engine->kinds = {{"Yoo", kSpellMisspelled}};
    SVAbstractSingleton<SVSpellCheckEngineImp>::GetInstance(std::move(engine));
    ScriptBuilder script({{"A", "They talk."}, {"G", ""}, {"A", "Silence."}});
    const int at = dualtest::Embed(script, 1, {{"C", "JOHN"}, {"D", "Hi."}}, {{"C", "MARY"}, {"D", "Yoo."}});
    std::shared_ptr<SVSPTextSpellMgr> mgr = Manager(script);
    SVSPText& text = script.Text();

    // The background check sees nothing inside the columns and opens nothing.
    EXPECT_TRUE(mgr->CheckRange(DOCUMENT, kSpellContextBackground).empty());
    EXPECT_FALSE(text.HasDDInEdit());

    // The walk reaches the object: one restart marker at its offset, the dual dialogue open.
    std::vector<SVSpellResult> results = mgr->CheckRange(SVRangeSpec(at, text.GetTextSize()), kSpellContextInteractive);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], (SVSpellResult{kSpellRestart, at, at, false, false, false}));
    ASSERT_TRUE(text.HasDDInEdit());

    // The next pass finds the misspelling inside the opened paragraphs.
    int position = at;
    results = Walk(*mgr, position, text.GetTextSize());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].kind, kSpellMisspelled);
    EXPECT_EQ(text.GetText16(SVRangeSpec(results[0].start, results[0].end), 0, 0, 0, 0), u"Yoo");

    // Passing the end of the opened dual dialogue with nothing found closes it.
    const SVSPText::DualDialogueInEdit open = text.GetDualDialogueInEdit();
    text.SetSelection(SVRangeSpec(open.range.start), false);
    std::vector<SVSpellResult> leaving;
    EXPECT_EQ(mgr->CheckGrammarAtWordOffset(open.range.end, text.GetTextSize(), kSpellContextInteractive, leaving), -1);
    EXPECT_EQ(leaving, (std::vector<SVSpellResult>{{kSpellRestart, open.range.start + 3, open.range.start + 3, false, false, false}}));
    EXPECT_FALSE(text.HasDDInEdit());
}

TEST_F(SVSPTextSpellMgrTest, CheckingADualDialogueKeepsTheCueNamesAndTheIgnoredWords) {
    SVHunspellSpellCheckEngine::Settings settings;
    settings.dictionaryFolders = {"/usr/share/hunspell"};
    SVAbstractSingleton<SVSpellCheckEngineImp>::GetInstance(std::make_unique<SVHunspellSpellCheckEngine>(settings));
    ScriptBuilder script({{"C", "ZORBLAX"}, {"D", "Hello Quenby."}, {"G", ""}, {"A", "Out."}});
    const int at = dualtest::Embed(script, 2, {{"C", "ZORBLAX"}, {"D", "Quenby waits."}}, {{"C", "MARY"}, {"D", "Yes."}});
    script.Text().GetCuewiseLists().Characters() = {SVCharacter("ZORBLAX")};
    std::shared_ptr<SVSPTextSpellMgr> mgr = Manager(script);
    mgr->UpdateSpellingCache();
    mgr->IgnoreAll("Quenby");
    EXPECT_TRUE(mgr->CheckRange(DOCUMENT, kSpellContextBackground).empty());

    // The walk looks into the columns (the ignored word is ignored there too) and opens nothing.
    std::vector<SVSpellResult> results = mgr->CheckRange(SVRangeSpec(at, at + 2), kSpellContextInteractive);
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(script.Text().HasDDInEdit());

    // The cue name and the ignored word are still clean afterwards.
    EXPECT_TRUE(mgr->CheckRange(DOCUMENT, kSpellContextBackground).empty());

    // A second document ignores its own words and is not given the first one's.
    ScriptBuilder other(std::vector<ScriptRow>{{"A", "ZORBLAX met Quenby and Trevik."}});
    std::shared_ptr<SVSPTextSpellMgr> second = Manager(other);
    second->IgnoreAll("Trevik");
    const std::vector<SVSpellResult> found = second->CheckRange(DOCUMENT, kSpellContextBackground);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(other.Text().GetText16(SVRangeSpec(found[0].start, found[0].end), 0, 0, 0, 0), u"ZORBLAX");
    EXPECT_EQ(other.Text().GetText16(SVRangeSpec(found[1].start, found[1].end), 0, 0, 0, 0), u"Quenby");
    EXPECT_TRUE(Manager(script)->CheckRange(DOCUMENT, kSpellContextBackground).empty());
}

TEST_F(SVSPTextSpellMgrTest, AManagerMadeOverAScriptGivesItsIgnoredWordsAndSpeakersAndFollowsItsLists) {
    SVHunspellSpellCheckEngine::Settings settings;
    settings.dictionaryFolders = {"/usr/share/hunspell"};
    SVAbstractSingleton<SVSpellCheckEngineImp>::GetInstance(std::make_unique<SVHunspellSpellCheckEngine>(settings));
    // Stored without lists: the speaker is only in its cue, the ignored word only in the data.
    ScriptBuilder script({{"C", "ZANDRIK"}, {"D", "Okavrey waits, Zandrik, zorblat."}, {"A", "ZORBLAT and Quorvath."}});
    script.Text().GetSpellCheckDocData().GetIgnoredWords().insert("zorblat");
    std::shared_ptr<SVSPTextSpellMgr> mgr = Manager(script);
    const auto found = [&] {
        std::vector<std::u16string> words;
        for (const SVSpellResult& result : mgr->CheckRange(DOCUMENT, kSpellContextBackground))
            words.push_back(script.Text().GetText16(SVRangeSpec(result.start, result.end), 0, 0, 0, 0));
        return words;
    };
    EXPECT_EQ(found(), (std::vector<std::u16string>{u"Okavrey", u"Quorvath"}));
    EXPECT_FALSE(mgr->FollowListWords());

    // The lists learn a character: its words are given, once.
    script.Text().GetCuewiseLists().Characters().push_back(SVCharacter("OKAVREY"));
    EXPECT_TRUE(mgr->FollowListWords());
    EXPECT_EQ(found(), (std::vector<std::u16string>{u"Quorvath"}));
    EXPECT_FALSE(mgr->FollowListWords());
    // A modifiable access that changes no name gives nothing new to check.
    (void)script.Text().GetCuewiseLists().Characters();
    EXPECT_FALSE(mgr->FollowListWords());
}
