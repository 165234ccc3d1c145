/*
 * Checks the spelling manager of a galley text against real text built from script rows: how it
 * cuts words, how findings on a stripped sentence are carried back to text offsets, and how
 * tracked deletions, exempt paragraphs and invalidation change the outcome. The engine behind it
 * is one process-wide singleton, so a test that checks spelling installs either Hunspell or a
 * scripted engine before it asks for results. Managers are then built over the script's shared
 * text, and their results are compared as plain offset ranges. The fixture drops the engine after
 * each test.
 */
#include "model/spelling/SVGalleyTextSpellMgr.h"

#include "model/ScriptBuilder.h"
#include "model/TrackedChangeBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/spelling/ScriptedSpellEngine.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/spelling/SVHunspellSpellCheckEngine.h"
#include "model/spelling/SVIgnoreUncapInParentheticals.h"
#include "model/spelling/SVSpellingInvalidateRangeMessage.h"
#include "model/spelling/data/SVSpellCheckDocData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using spelltest::Finding;

using Range = SVGenericRange<int>;
using sv::textinterface::range::DOCUMENT;


class SVGalleyTextSpellMgrTest : public GalleyEngineFixture {
protected:
    // The singleton outlives the fixture, so without this reset an engine installed by one test
    // would answer in the next.
    ~SVGalleyTextSpellMgrTest() override { SVAbstractSingleton<SVSpellCheckEngineImp>::Reset(); }

    // The real engine over Debian's en_US, as the program installs it.
    void UseHunspell() {
        SVHunspellSpellCheckEngine::Settings settings;
        settings.dictionaryFolders = {"/usr/share/hunspell"};
        SVAbstractSingleton<SVSpellCheckEngineImp>::GetInstance(std::make_unique<SVHunspellSpellCheckEngine>(settings));
    }
    // The reference is taken before the pointer is moved into the singleton. Moving a unique_ptr
    // leaves the engine at its address, so a test can go on setting its answers until the fixture
    // resets the singleton.
    ScriptedSpellEngine& UseScripted() {
        auto engine = std::make_unique<ScriptedSpellEngine>();
        ScriptedSpellEngine& scripted = *engine;
        SVAbstractSingleton<SVSpellCheckEngineImp>::GetInstance(std::move(engine));
        return scripted;
    }
    SVGalleyTextSpellMgr Manager(ScriptBuilder& script, SVIgnoreUncapPolicy* policy = nullptr) {
        return SVGalleyTextSpellMgr(script.Script().GetSharedText(), policy);
    }
};

} // namespace

TEST_F(SVGalleyTextSpellMgrTest, WordsRunBetweenSeparatorsUpToTheLongestWord) {
    // 300 letters with no separator come back as two words, 255 long and then 45.
    const std::string letters(300, 'x');
    ScriptBuilder script({{"A", "don't well-known 3rd e.g. and/or \u201Cquoted\u201D \u2026end"}, {"A", letters}});
    SVGalleyTextSpellMgr mgr = Manager(script);
    std::vector<std::string> words;
    int at = 0;
    // Each word's end is the next starting offset. The limit of 20 words stops the loop if an
    // offset fails to move on.
    for (SVSpellWord word = mgr.GetWordAt(at); !word.endOfText && words.size() < 20; word = mgr.GetWordAt(at)) {
        words.push_back(word.text);
        at = word.end;
    }
    ASSERT_EQ(words.size(), 10u);
    // The slash, the curly quotes and the ellipsis part words, while the apostrophe, the hyphen
    // and the full stops of "e.g." stay inside. The paragraph's return is not a separator here,
    // hence "end\r".
    EXPECT_EQ(std::vector<std::string>(words.begin(), words.begin() + 9),
              (std::vector<std::string>{"don't", "well-known", "3rd", "e.g.", "and", "or", "quoted", "end\r",
                                        std::string(255, 'x')}));
    EXPECT_EQ(words[9], std::string(45, 'x'));
    // A word at the very end of the text, with no separator after it.
    const SVSpellWord last = mgr.GetWordAt(script.ParagraphStart(1) + 255);
    EXPECT_EQ(last.end, script.Text().GetTextSize());

    // Asking at the text's size is what raises endOfText, the flag that ends the loop above. The
    // last real word does not carry it.
    const SVSpellWord past = mgr.GetWordAt(script.Text().GetTextSize());
    EXPECT_TRUE(past.endOfText);
    EXPECT_EQ(past.start, script.Text().GetTextSize());

    // With no text behind the manager the word is empty but endOfText stays false, so a loop that
    // watches that flag alone would not stop.
    SVGalleyTextSpellMgr gone(std::weak_ptr<SVGalleyText>(), nullptr);
    const SVSpellWord none = gone.GetWordAt(0);
    EXPECT_TRUE(none.text.empty() && none.start == 0 && none.end == 0 && !none.endOfText);
    EXPECT_EQ(gone.ResolveRange(DOCUMENT).start, 0x7FFFFFFF);
    EXPECT_TRUE(gone.CheckRange(DOCUMENT, kSpellContextBackground).empty());
}

TEST_F(SVGalleyTextSpellMgrTest, FindingsLandOnTheirCharactersWhateverTheAccentsAndDashesBefore) {
    UseHunspell();
    // A decomposed accent makes the stripped sentence shorter, an em dash longer in bytes.
    ScriptBuilder script({{"A", "Cafe\u0301 \u2014 teh cat. Well\u2026 I dno't know."}, {"A", "Teh end"}});
    // The first paragraph puts the accent at 4 and the dash at 6, so "teh" covers 8 to 11 and
    // "dno't" 25 to 30. The second paragraph's finding shows that offsets are counted from the
    // start of the text, not of the paragraph.
    SVGalleyTextSpellMgr mgr = Manager(script);
    const std::vector<SVSpellResult> results = mgr.CheckRange(DOCUMENT, kSpellContextBackground);
    const int second = script.ParagraphStart(1);
    EXPECT_EQ(results, (std::vector<SVSpellResult>{Finding(0, 8, 11), Finding(0, 25, 30), Finding(0, second, second + 3)}));
    // Reading the characters back ties the expected numbers to the words themselves.
    const std::u16string text = script.Text().GetText16(SVRangeSpec(0, script.Text().GetTextSize()), 0, 0, 0, 0);
    EXPECT_EQ(text.substr(8, 3), u"teh");
    EXPECT_EQ(text.substr(25, 5), u"dno't");

    // Every offset of a sentence of nothing but marks and accents moves the walk on.
    script.SetRows(std::vector<ScriptRow>{{"A", "e\u0301e\u0301e\u0301 \u2014\u2014 e\u0301"}});
    SVGalleyTextSpellMgr marks = Manager(script);
    // The row is 12 units long, and offsets 1, 3, 5 and 11 fall on an accent, between a letter and
    // its end. The returned offset must be greater than the one given, or a caller that feeds it
    // back would loop on the spot.
    for (int offset = 0; offset < script.Text().GetTextSize(); ++offset) {
        std::vector<SVSpellResult> found;
        EXPECT_GT(marks.CheckGrammarAtWordOffset(offset, script.Text().GetTextSize(), kSpellContextBackground, found), offset);
    }
}

TEST_F(SVGalleyTextSpellMgrTest, TrackedDeletionsSplitAWordWhileTrackingIsOn) {
    ScriptedSpellEngine& engine = UseScripted();
    engine.kinds = {{"wrdsx", kSpellMisspelled}};
    // "wr" + deleted "XY" + "dsx": the sentence text reads "wrdsx".
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "ok wrXYdsx ok"}});
    TrackedChangeBuilder changes;
    changes.Attach(script.Text());
    // Deleted characters stay in the text: "wr" is at 3 to 5, "XY" at 5 to 7 and "dsx" at 7 to 10.
    // Only the sentence given to the engine leaves them out.
    TrackedChangeBuilder::Delete(script.Text(), 5, 7, TrackedChangeBuilder::kAnn);
    SVGalleyTextSpellMgr mgr = Manager(script);

    // The sentence range is in text offsets and so includes the deleted "XY". The word range {3,
    // 8} counts in the stripped sentence, where "wrdsx" is five letters long, and is mapped back
    // to the two pieces around the deletion.
    const Range sentence{0, script.Text().GetTextSize(), false};
    EXPECT_EQ(mgr.GetRangesForWord("ok wrdsx ok", sentence, {3, 8, false}),
              (std::vector<Range>{{3, 5, false}, {7, 10, false}}));
    // One misspelling yields two findings. The first piece has the fourth argument set and the
    // last piece the fifth, which tells them from two separate words.
    EXPECT_EQ(mgr.CheckRange(DOCUMENT, kSpellContextBackground),
              (std::vector<SVSpellResult>{Finding(0, 3, 5, true, false), Finding(0, 7, 10, false, true)}));
    // A word outside the sentence maps to nothing.
    EXPECT_TRUE(mgr.GetRangesForWord("ok", {3, 5, false}, {0, 2, false}).empty());

    // Adjacent runs without a deletion give one joined range.
    TrackedChangeBuilder::Clear(script.Text());
    // The insertion puts a run boundary at 5, in the middle of the word at 3 to 10, with nothing
    // left out of the sentence.
    TrackedChangeBuilder::Insert(script.Text(), 3, 5, TrackedChangeBuilder::kMe);
    EXPECT_EQ(mgr.GetRangesForWord("ok wrXYdsx ok", sentence, {3, 10, false}), (std::vector<Range>{{3, 10, false}}));

    // Tracking off or suspended: no mapping, whatever the runs hold.
    TrackedChangeBuilder::Delete(script.Text(), 5, 7, TrackedChangeBuilder::kAnn);
    // The word is in the sentence, yet the answer is empty, so an empty result does not mean that
    // the word was not found.
    for (const std::uint8_t state : {SVChangeTracker::kTrackingOff, SVChangeTracker::kTrackingSuspended}) {
        changes.SetState(state);
        EXPECT_TRUE(mgr.GetRangesForWord("ok wrXYdsx ok", sentence, {3, 10, false}).empty());
    }
}

TEST_F(SVGalleyTextSpellMgrTest, ParentheticalsExcuseUncapitalisedWordsOnly) {
    ScriptedSpellEngine& engine = UseScripted();
    // The scripted engine objects to "beat" wherever it stands, so whatever is missing from the
    // results was removed by the policy.
    engine.kinds = {{"beat", kSpellCapitalization}};
    ScriptBuilder script({{"C", "JOHN"}, {"P", "(beat)"}, {"D", "beat it"}, {"A", "beat"}});
    SVGalleyTextSpellMgr mgr = Manager(script, new SVIgnoreUncapInParentheticals(&script.Text()));
    // A second policy over the same text, so that IsExempt can be asked directly beside the one
    // given to the manager.
    SVIgnoreUncapInParentheticals policy(&script.Text());
    // Two past the start is the "e" of "(beat)": an offset inside the word counts, not just its
    // first letter.
    EXPECT_TRUE(policy.IsExempt(script.ParagraphStart(1) + 2));
    EXPECT_FALSE(policy.IsExempt(script.ParagraphStart(2)));
    EXPECT_FALSE(policy.IsExempt(script.ParagraphStart(3)));
    const int dialogue = script.ParagraphStart(2);
    const int action = script.ParagraphStart(3);
    // Three paragraphs hold the word and two findings remain, for the dialogue and the action.
    EXPECT_EQ(mgr.CheckRange(DOCUMENT, kSpellContextBackground),
              (std::vector<SVSpellResult>{Finding(2, dialogue, dialogue + 4), Finding(2, action, action + 4)}));
}

TEST_F(SVGalleyTextSpellMgrTest, InvalidatingTellsTheTextsCheckersTheResolvedRange) {
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "Some words here."}});
    SVGalleyTextSpellMgr mgr = Manager(script);
    struct Listener : SVObserver {
        void Notify(const SVNotification& notification) override {
            if (const auto* message = dynamic_cast<const SVSpellingInvalidateRangeMessage*>(notification.GetMessage()))
                ranges.push_back(message->GetRange());
        }
        std::vector<Range> ranges;
    } listener;
    // The listener registers for messages sent by this text, so the manager has to post with the
    // text as sender.
    SVNotificationCenter::GetInstance().AddObserver(&listener, SVSpellingInvalidateRangeMessage::kName, &script.Text());
    mgr.InvalidateRange(SVRangeSpec(5, 10), true);
    mgr.InvalidateRange(DOCUMENT, false);
    // The listener lives on the stack, so it must leave the centre before the test ends. Both
    // messages have arrived by now, with no timer run in between.
    SVNotificationCenter::GetInstance().RemoveObserver(&listener, SVSpellingInvalidateRangeMessage::kName);
    // DOCUMENT reaches the listener as real offsets, 0 to the text's size, so observers need not
    // resolve it.
    EXPECT_EQ(listener.ranges, (std::vector<Range>{{5, 10, false}, {0, script.Text().GetTextSize(), false}}));
}
