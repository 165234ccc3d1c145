/*
 * Checks which format typed characters get and what a change of element does to the cast lists
 * kept in scene headings' paragraph runs. The typing tests set up a state, type at the end of the
 * document through a helper that returns the range typed, and read the format of that range back.
 * The cast tests store lists in the headings' runs, apply an element through the script and read
 * the runs again. The tests share a fixture that starts the galley engine, and each builds its own
 * script.
 */
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/undo/TrackingTestTracker.h"

#include "galley/records/gal_engine.h"

#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cast/SVCastList.h"
#include "model/elements/SVElement.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using FormatSteps = GalleyEngineFixture;

// Types the text at the end of the document; answers the range it took.
SVGenericRange<int> TypeAtEnd(SVSPText& text, const std::string& typed)
{
    // Read before typing, so it is the start of the new range. The end adds the number of bytes
    // typed, which fits the text's offsets only while the tests type plain ASCII: "abc" at 5 gives
    // 5 to 8.
    const int end = text.GetTextSize();
    text.SetSelection(SVRangeSpec(end, end), false);
    text.TypeText(typed);
    return {end, end + static_cast<int>(typed.size())};
}

// The element must have a paragraph spec, as it is dereferenced without a test.
int StyleIDOf(const SVElement* element) { return element->GetParagraphSpec()->GetStyleSheetID().GetStyleID(); }

// The names of a cast list with their display texts ("BOB=text").
std::vector<std::string> CastOf(const SVSPParagraphRun* run)
{
    // Stays empty for a null run, so a scene without a run and a scene with an empty cast list
    // compare alike.
    std::vector<std::string> names;
    if (run) {
        for (const SVCastMember& member : run->GetCastListRef())
            names.push_back(member.GetName() + "=" + member.GetDisplayText().GetText());
    }
    return names;
}

} // namespace

// The paragraph's element and the sheet on its characters are made to disagree. New text must
// follow the element, while the five characters already there stay as they are.
TEST_F(FormatSteps, TypedTextTakesTheElementOfItsParagraphWhenItsFormatCarriesAnother)
{
    ScriptBuilder built(std::vector<ScriptRow>{{"D", "Hello"}});
    SVSPText& text = built.Text();
    SVElement* dialogue = built.Element("D");
    SVElement* action = built.Element("A");
    // The paragraph is Dialogue, but its characters still carry Action's sheet.
    text.SetStyleSheetID(SVStyleSheetID(StyleIDOf(action), 0, true), SVRangeSpec(0, 5));
    // Makes sure the two really disagree before anything is typed. Otherwise the checks below
    // would pass without testing the choice.
    ASSERT_EQ(text.GetStyleSheetID(SVRangeSpec(0, 5)).GetStyleID(), StyleIDOf(action));
    // Changed on the element alone, after the paragraph was built, and no style is defined from it
    // here. The bold and underline thus mark what came from the element's own font spec.
    dialogue->GetFontSpec().SetStyle(SVFontSpec::kBold | SVFontSpec::kUnderline);

    const SVGenericRange<int> typed = TypeAtEnd(text, "x");
    EXPECT_EQ(text.GetStyleSheetID(SVRangeSpec(typed.start, typed.end)).GetStyleID(), StyleIDOf(dialogue));
    // Only the low 28 bits of the style are compared, and the bits above them are left out.
    EXPECT_EQ(text.GetFontSpec(SVRangeSpec(typed.start, typed.end)).GetStyle() & 0xFFFFFFF,
              SVFontSpec::kBold | SVFontSpec::kUnderline);
    // What was there keeps its format.
    EXPECT_EQ(text.GetStyleSheetID(SVRangeSpec(0, 5)).GetStyleID(), StyleIDOf(action));
    EXPECT_EQ(text.GetFontSpec(SVRangeSpec(0, 5)).GetStyle() & SVFontSpec::kBold, 0u);

    // Typing on continues the element's format.
    const SVGenericRange<int> more = TypeAtEnd(text, "y");
    EXPECT_EQ(text.GetStyleSheetID(SVRangeSpec(more.start, more.end)).GetStyleID(), StyleIDOf(dialogue));
    EXPECT_EQ(built.Dump(), "D|Helloxy");
}

// Dialogue is given several styles at once and its sheet is defined anew from them. The first
// paragraph shows how text of that sheet looks, and a character typed into the second, whose text
// carries Action's sheet, must look the same to the engine.
TEST_F(FormatSteps, TypedTextOfAnElementLooksLikeTextOfTheElementsSheet)
{
    ScriptBuilder built(std::vector<ScriptRow>{{"D", "Sheet"}, {"D", "Typed"}});
    SVSPText& text = built.Text();
    SVElement* dialogue = built.Element("D");
    dialogue->GetFontSpec().SetStyle(SVFontSpec::kBold | SVFontSpec::kSuperScript | SVFontSpec::kSmallCaps);
    // Has to follow the change of the font spec, since the sheet is defined from what the spec
    // holds at this moment.
    text.DefineStyle(dialogue->GetFontSpec(), *dialogue->GetParagraphSpec(), true);
    const int second = built.ParagraphStart(1);
    text.SetStyleSheetID(SVStyleSheetID(StyleIDOf(built.Element("A")), 0, true), SVRangeSpec(second, second + 5));

    const SVGenericRange<int> typed = TypeAtEnd(text, "x");
    const auto slots = [&](int at) {
        const gal_select_pair pair{at, at + 1};
        style_info style{};
        style_info mask{};
        // Asks the engine itself about the single character at the offset. Comparing its raw slots
        // also catches differences that the text's own font spec might not show.
        gal_get_style_info(text.GetGalleyRef(), &pair, 0, &style, &mask);
        // Copies the first 28 slots into a vector, so the values outlive the local structure and
        // two characters compare in one step.
        return std::vector<std::int16_t>(style.styles, style.styles + 28);
    };
    // Offset 0 is the "S" of "Sheet", which was never touched after the paragraph was built, apart
    // from the new definition of its sheet.
    EXPECT_EQ(slots(typed.start), slots(0));
    EXPECT_EQ(text.GetStyleSheetID(SVRangeSpec(typed.start, typed.end)).GetStyleID(), StyleIDOf(dialogue));
}

TEST_F(FormatSteps, TypedTextCarriesTheActiveRevisionOnlyInRevisionMode)
{
    ScriptBuilder built(std::vector<ScriptRow>{{"A", "Plain"}});
    SVSPText& text = built.Text();
    SVRevisionMgr& revisions = text.GetRevisionMgr();
    revisions.EnsureDefaultRevision();
    revisions.AddDefaultRevision();
    // The added revision sits at index 1 but gets ID 7, so the test can tell whether typed text
    // carries the revision's ID or its index.
    revisions.GetRevisions()[1].SetID(7);
    revisions.SetActiveRevisionIndex(1);
    const int activeID = 7;

    struct RevisionCase {
        bool mode;
        int slot;  // the revision the typed text carries
        int level; // the text's revision level over it
    };
    // On, off and on again, in one document. The text of the second round is typed directly behind
    // revised text and must not inherit its revision, and the third shows that the mode can be
    // resumed.
    for (const RevisionCase& c : std::vector<RevisionCase>{{true, activeID, 1}, {false, 0, -1}, {true, activeID, 1}}) {
        revisions.SetRevisionMode(c.mode);
        const SVGenericRange<int> typed = TypeAtEnd(text, "abc");
        EXPECT_EQ(text.GetFontSpec(SVRangeSpec(typed.start, typed.end)).GetCustomStyle(), c.slot) << c.mode;
        EXPECT_EQ(text.GetRevisionLevelInRange(typed), c.level) << c.mode;
    }
    // The five characters of "Plain" were there before revision mode and stay without a revision.
    EXPECT_EQ(text.GetFontSpec(SVRangeSpec(0, 5)).GetCustomStyle(), 0);
}

TEST_F(FormatSteps, TypedTextCarriesTheTypingWriterOnlyWhileChangesAreTracked)
{
    ScriptBuilder built(std::vector<ScriptRow>{{"A", "Plain"}});
    SVSPText& text = built.Text();
    trackingtest::TestTracker tracker; // tracking, the current writer is 2
    // The text is given the tracker's address, and the tracker is declared after the script, so it
    // is destroyed first. That is why the test detaches it at the end.
    text.SetChangeTracker(&tracker);

    struct WriterCase {
        std::uint8_t state;
        int writer;
    };
    // Same pattern as for revisions: the untracked text follows directly on text of writer 2 and
    // must carry 0, not the number of its neighbour.
    for (const WriterCase& c : std::vector<WriterCase>{{SVChangeTracker::kTrackingOn, 2},
                                                       {SVChangeTracker::kTrackingOff, 0},
                                                       {SVChangeTracker::kTrackingOn, 2}}) {
        tracker.SetState(c.state);
        const SVGenericRange<int> typed = TypeAtEnd(text, "abc");
        const SVFontSpec spec = text.GetFontSpec(SVRangeSpec(typed.start, typed.end));
        EXPECT_EQ(spec.GetTrackedAdditionNumber(), c.writer) << int(c.state);
        // Typing marks an addition only, whatever the state of the tracker.
        EXPECT_EQ(spec.GetTrackedDeletionNumber(), 0) << int(c.state);
    }
    text.SetChangeTracker(nullptr);
}

// Paragraphs 0 and 2 are the headings. When a heading turns into something else, its scene joins
// the one before, so the earlier scene must take over its cast. The rows vary which paragraph
// changes, where the caret is, and whether the earlier scene has a run.
TEST_F(FormatSteps, AScenesHeadingThatBecomesAnotherElementGivesItsCastListToTheSceneBefore)
{
    struct HeadingCase {
        const char* name;
        int caretParagraph;   // where the caret is
        int changedParagraph; // the paragraph that takes the element
        const char* element;
        bool firstHasRun;
        std::vector<std::string> first;  // the first scene's cast list after
        std::vector<std::string> second; // the second scene's cast list after
    };
    // The names are added in lower case and read back in capitals. An empty display text leaves
    // nothing behind the "=".
    const std::vector<std::string> firstBefore = {"ANN=", "BOB=in one"};
    const std::vector<std::string> secondBefore = {"BOB=in two", "CARL=carl"};
    // BOB is in both scenes, so his texts are joined, the earlier first, with two returns between:
    // "in one" and "in two" give "in one\r\rin two". ANN stays and CARL is added. With no scene
    // before, the first heading's list is dropped and the second scene keeps its own.
    const std::vector<HeadingCase> cases = {
        {"the second heading becomes action", 2, 2, "A", true, {"ANN=", "BOB=in one\r\rin two", "CARL=carl"}, {}},
        {"the second heading stays a heading", 2, 2, "SH", true, firstBefore, secondBefore},
        {"an action paragraph changes elsewhere", 1, 1, "C", true, firstBefore, secondBefore},
        {"the scene before has no run yet", 2, 2, "A", false, {"BOB=in two", "CARL=carl"}, {}},
        {"the first heading has no scene before", 0, 0, "A", true, {}, secondBefore},
        // The paragraph that changes decides, not the caret's: a heading changed while the caret
        // is in another heading leaves the caret's scene alone.
        {"the second heading changes with the caret in the first", 0, 2, "A", true,
         {"ANN=", "BOB=in one\r\rin two", "CARL=carl"}, {}},
        {"the second heading changes with the caret in action", 3, 2, "G", true,
         {"ANN=", "BOB=in one\r\rin two", "CARL=carl"}, {}},
    };
    for (const HeadingCase& c : cases) {
        ScriptBuilder built({{"SH", "INT. ONE - DAY"}, {"A", "Action."}, {"SH", "INT. TWO - DAY"}, {"A", "More."}});
        SVSPText& text = built.Text();
        SVSPParagraphDataMgr& runs = *text.GetScriptParagraphDataMgr();
        const int one = built.ParagraphStart(0);
        const int two = built.ParagraphStart(2);
        SVSPParagraphRun data;
        SVCastList cast;
        cast.AddName("ann", SVAttributedString(), true, 0);
        cast.AddName("bob", SVAttributedString("in one"), true, 0);
        data.SetCastList(cast);
        // Left out in one row, so the merge must create the first scene's run to have somewhere to
        // put the cast.
        if (c.firstHasRun)
            runs.SetRunData(data, one);
        // The same list and run are refilled for the second scene, so this must come after the
        // first scene's data has been stored.
        cast.Clear();
        cast.AddName("bob", SVAttributedString("in two"), true, 0);
        cast.AddName("carl", SVAttributedString("carl"), false, 0);
        data.SetCastList(cast);
        runs.SetRunData(data, two);

        // Two characters into the paragraph, so the caret stands inside it and not on a paragraph
        // boundary.
        const int caret = built.ParagraphStart(c.caretParagraph) + 2;
        text.SetSelection(SVRangeSpec(caret, caret), false);
        const int changed = built.ParagraphStart(c.changedParagraph);
        // The run's own cast list goes with the heading (applying an element clears it); the merge
        // is read from the scene before.
        built.Script().ApplyElement(built.Element(c.element), SVRangeSpec(changed, changed), false, true, true, false);
        EXPECT_EQ(CastOf(runs.FindRun(SVPositionSpec(one))), c.first) << c.name;
        // When the second heading itself is the paragraph changed, the result is judged by the
        // first scene's list alone.
        if (c.changedParagraph != 2) {
            EXPECT_EQ(CastOf(runs.FindRun(SVPositionSpec(two))), c.second) << c.name;
        }
    }
}

// The caret of a linked view is put into a scene heading while the root text's caret is not in
// one. Changing an unrelated paragraph must leave both scenes' data alone, whichever view's
// selection is consulted.
TEST_F(FormatSteps, ASecondViewLeavesTheScenesToTheSelectionOfItsRootText)
{
    ScriptBuilder built(std::vector<ScriptRow>{{"SH", "INT. ONE - DAY"}, {"A", "Action."}, {"SH", "INT. TWO - DAY"}, {"A", "More."}});
    SVSPText& text = built.Text();
    SVSPParagraphDataMgr& runs = *text.GetScriptParagraphDataMgr();
    const int two = built.ParagraphStart(2);
    SVSPParagraphRun data;
    SVCastList cast;
    cast.AddName("bob", SVAttributedString(), true, 0);
    data.SetCastList(cast);
    runs.SetRunData(data, two);
    text.CreateLinkedText();
    text.SyncLinkedText();
    auto* view = dynamic_cast<SVSPText*>(text.GetLinkedText().get());
    ASSERT_NE(view, nullptr);
    // Confirms that the view hangs under this text, which makes this text the root the test is
    // about.
    ASSERT_EQ(view->GetLinkedUnder(), &text);

    // The second view's caret is in the second heading, the root text's in an action paragraph:
    // a change of the last paragraph takes nothing from the second scene.
    const int action = built.ParagraphStart(1) + 2;
    text.SetSelection(SVRangeSpec(action, action), false);
    view->SetSelection(SVRangeSpec(two + 2, two + 2), false);
    const int last = built.ParagraphStart(3);
    built.Script().ApplyElement(built.Element("C"), SVRangeSpec(last, last), false, true, true, false);
    EXPECT_EQ(CastOf(runs.FindRun(SVPositionSpec(two))), std::vector<std::string>{"BOB="});
    // The first scene never had a run. Finding none now shows that nothing was merged into it.
    EXPECT_EQ(runs.FindRun(SVPositionSpec(built.ParagraphStart(0))), nullptr);
    // Undoes the link before the script is destroyed at the end of the test.
    text.UnlinkText();
}
