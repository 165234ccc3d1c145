/*
 * Runs the synonym command on a selected word and checks the resulting text, format, undo steps
 * and tracked changes. The fixture makes the word at positions 2 to 6 bold and selects it, then
 * clears the undo stacks so that only the command's own steps count. Replacement words are given
 * directly or taken from an installed thesaurus.
 */
#include "model/spelling/commands/SVInsertSynonymCommand.h"

#include "model/ScriptBuilder.h"
#include "model/TrackedChangeBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/strings/SVSpellCheckEngine.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/scripttext/SVSPText.h"
#include "model/spelling/SVHunspellSpellCheckEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SVInsertSynonymCommandTest : public GalleyEngineFixture {
protected:
    SVInsertSynonymCommandTest() : script(std::vector<ScriptRow>{{"A", "A bold move."}}) {
        Text().SetOwnerUndoMgr(&undo);
        Text().SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(2, 6), false, false);
        Text().SetSelection(SVRangeSpec(2, 6), false);
        undo.ClearUndoStacks();
    }
    // Drops the shared engine that the thesaurus test installs, so it does not carry over into the
    // next test.
    ~SVInsertSynonymCommandTest() override { SVAbstractSingleton<SVSpellCheckEngineImp>::Reset(); }
    SVSPText& Text() const { return script.Text(); }
    // 'B' per bold unit of [from, to), '.' per other one.
    std::string Bold(int from, int to) const {
        std::string out;
        // Asks for one position at a time, so a change of style within the range shows up in its
        // exact place.
        for (int at = from; at < to; ++at)
            out += (Text().GetFontDesc(SVRangeSpec(at, at + 1)).GetStyle() & SVFontSpec::kBold) ? 'B' : '.';
        return out;
    }

    SVUndoMgr undo;
    ScriptBuilder script;
};

} // namespace

// The synonym takes the selection's format over its own length, whatever its bytes: the
// characters after it keep theirs.
TEST_F(SVInsertSynonymCommandTest, TheSynonymTakesTheFormatOfTheWordItReplaces) {
    struct Case {
        const char* synonym;
        const char* text;
        const char* bold;
    };
    // In UTF-8, café has four characters but five bytes. A length counted in bytes would make the
    // space after it bold too, giving five B instead of four.
    for (const Case& c : {Case{"daring", "A|A daring move.", "..BBBBBB......"},
                          Case{"café", "A|A café move.", "..BBBB......"},
                          Case{"naïve", "A|A naïve move.", "..BBBBB......"}}) {
        SCOPED_TRACE(c.synonym);
        ASSERT_TRUE(SVInsertSynonymCommand(&Text(), c.synonym).Execute());
        EXPECT_EQ(script.Dump(), c.text);
        EXPECT_EQ(Bold(0, Text().GetTextSize()), c.bold);
        ASSERT_TRUE(undo.CanUndo());
        // A single undo must bring back both the word and its format, with nothing left to undo
        // afterwards.
        undo.Undo();
        EXPECT_FALSE(undo.CanUndo());
        EXPECT_EQ(script.Dump(), "A|A bold move.");
        EXPECT_EQ(Bold(0, Text().GetTextSize()), "..BBBB......");
        // The next round again needs the original word selected, wherever the undo left the
        // selection.
        Text().SetSelection(SVRangeSpec(2, 6), false);
    }
}

// The thesaurus of the real engine offers the synonyms the writer picks from.
TEST_F(SVInsertSynonymCommandTest, ASynonymFromTheThesaurusReplacesTheSelection) {
    SVHunspellSpellCheckEngine::Settings settings;
    settings.dictionaryFolders = {"/usr/share/hunspell"};
    settings.thesaurusFolders = {"/usr/share/mythes"};
    // Installed before the SVSpellCheckEngine below is used, so that its synonyms come from this
    // engine and the system's thesaurus folder.
    SVAbstractSingleton<SVSpellCheckEngineImp>::GetInstance(std::make_unique<SVHunspellSpellCheckEngine>(settings));
    SVSpellCheckEngine engine;
    ASSERT_TRUE(engine.HasThesaurus()) << "mythes-en-us is missing: scripts/bootstrap installs it";
    const SVThesaurusResult meanings = engine.GetSynonyms(Text().GetText(SVRangeSpec(2, 6), 0, 0, 0, 0));
    ASSERT_FALSE(meanings.empty());
    // The first word is read through begin() next, which an empty group does not allow.
    ASSERT_FALSE(meanings.front().words[0].empty());
    const std::string synonym = *meanings.front().words[0].begin();
    ASSERT_TRUE(SVInsertSynonymCommand(&Text(), synonym).Execute());
    EXPECT_EQ(script.Dump(), "A|A " + synonym + " move.");
}

TEST_F(SVInsertSynonymCommandTest, ASecuredTextKeepsItsWord) {
    // The word is still selected, so the read-only flag is the only reason for the command to
    // refuse.
    Text().SetReadOnly(true);
    EXPECT_FALSE(SVInsertSynonymCommand(&Text(), "daring").Execute());
    EXPECT_EQ(script.Dump(), "A|A bold move.");
    EXPECT_FALSE(undo.CanUndo());
}

// While changes are tracked the old word stays as a deletion and the synonym follows it as the
// current writer's addition, not as the addition of whoever wrote the old word.
TEST_F(SVInsertSynonymCommandTest, WhileTrackingTheOldWordStaysAsADeletionBeforeTheSynonym) {
    TrackedChangeBuilder changes;
    changes.Attach(Text());
    // Marks the old word as an addition by the first writer, so that the command meets text which
    // already carries a tracked change.
    TrackedChangeBuilder::Insert(Text(), 2, 6, TrackedChangeBuilder::kAnn);
    ASSERT_EQ(TrackedChangeBuilder::Dump(Text()), "A {+1:bold} move.");
    ASSERT_TRUE(SVInsertSynonymCommand(&Text(), "daring").Execute());
    // The old word reads as added by writer 1 and deleted by writer 2, and the synonym as added by
    // 2. Had it inherited the change mark with the format, it would show as +1.
    EXPECT_EQ(TrackedChangeBuilder::Dump(Text()), "A {+1-2:bold}{+2:daring} move.");
    // Detaches the tracker while the local builder still exists, since the text outlives it in the
    // fixture.
    Text().SetChangeTracker(nullptr);
}
