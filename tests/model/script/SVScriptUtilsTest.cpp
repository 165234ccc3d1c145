/*
 * Tests the SVScriptUtils helpers by building small scripts from rows of element code and text,
 * calling one helper, and comparing a text dump of the result, in which " / " parts the
 * paragraphs. Positions are taken from the builder again after a change, because an edit shifts
 * what follows it. The replacement test goes further: it runs a plain reference routine and the
 * helper on the same script, undoes each, and compares snapshots that also hold the paragraph and
 * character formats. The remaining tests cover unique names, scene and text moves, paragraph runs,
 * and embedded objects that must outlive a text replacement.
 */
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SceneTestSupport.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/strings/SVCase.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptUtils.h"
#include "model/scripttext/SVElementVisitors.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using scene_test::AddUserElements;

namespace {

class SVScriptUtilsTest : public GalleyEngineFixture {};

SVElementList ListOf(const std::vector<std::string>& names)
{
    SVElementList list;
    for (const std::string& name : names)
        list.Append(SVElement(name));
    return list;
}

// Owns the undo manager that the replacement test drives by hand. The manager is mutable because
// the const GetUndoMgr has to hand out a pointer through which it can be changed.
class ReplaceUndoOwner : public SVUndoable {
public:
    SVUndoMgr* GetUndoMgr() const override { return &manager; }
    mutable SVUndoMgr manager;
};

// A script whose element changes are undo steps, as in a document.
struct ReplaceScript {
    explicit ReplaceScript(const std::vector<ScriptRow>& rows) : built(rows, &owner)
    {
        built.Script().SetScriptLoaded();
        built.Text().SetOwnerUndoMgr(&owner.manager);
    }
    // Detaches the text from the manager before the members are destroyed, so the text does not
    // hold a pointer to it during teardown.
    ~ReplaceScript() { built.Text().SetOwnerUndoMgr(nullptr); }

    // The elements and text, and each paragraph's paragraph and character formats in their
    // stream form (style sheet, indents, spacing, outline level, identity, fonts).
    std::string Snapshot() const
    {
        const SVSPText& text = built.Text();
        SVMemObject bytes(0, 4096);
        {
            // The inner block ends the stream's life before the bytes are read below, so nothing
            // it might still hold back can be missing from the snapshot.
            SVOStream out(bytes);
            // The bound includes the text size itself, so that an empty last paragraph, which
            // starts there, is written too. A paragraph that does not reach past start ends the
            // loop; without that check start would stop advancing and the loop would not finish.
            for (int start = 0; start <= text.GetTextSize();) {
                const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 0);
                text.GetParagraphDesc(SVRangeSpec(paragraph.start)).Write(out);
                text.GetFontDesc(SVRangeSpec(paragraph.start, paragraph.end)).Write(out);
                if (paragraph.end <= start)
                    break;
                start = paragraph.end;
            }
        }
        // The bytes are binary and may contain zeros, so the string is built with an explicit size
        // rather than up to a terminator.
        return built.Dump(true) + "\n" +
               std::string(reinterpret_cast<const char*>(bytes.GetData()), static_cast<std::size_t>(bytes.GetSize()));
    }

    // Must stay declared before built: built is constructed with a pointer to owner, and members
    // are destroyed in reverse order, so owner outlives the script that refers to it.
    ReplaceUndoOwner owner;
    ScriptBuilder built;
};

// The element given to every paragraph of the old one, one call per paragraph, last first.
void ReplaceParagraphByParagraph(const std::string& oldName, const std::string& newName, SVScript& script)
{
    // Both names are expected to be in the script's element list; oldElement is dereferenced for
    // each visited paragraph.
    const SVElement* oldElement = script.GetElementList().FindElement(oldName);
    const SVElement* newElement = script.GetElementList().FindElement(newName);
    SVSPText& text = *script.GetText();
    std::vector<int> starts;
    // The starts are collected first and the elements applied afterwards, so the text is not
    // changed while it is being visited.
    text.VisitElements(SV::kForward, SVGenericRange<int>(0, text.GetTextSize()),
                       [&](const SVGenericRange<int>& paragraph, SVElement::ClassType, const SVElement& element) {
                           if (sv::EqualsIgnoreCase(element.GetName(), oldElement->GetName()))
                               starts.push_back(paragraph.start);
                           return kVisitorContinue;
                       });
    const SVTextUpdateGuard batch(&text, 0);
    // Going from the last paragraph to the first keeps the collected starts valid: applying an
    // element can put in or take out parentheses, which shifts the text behind that paragraph but
    // not the starts before it.
    for (auto start = starts.rbegin(); start != starts.rend(); ++start)
        script.ApplyElement(newElement, SVRangeSpec(*start), false, true, false, false);
}

} // namespace

TEST_F(SVScriptUtilsTest, StandardElementNamesAreTheSevenInAnyCase)
{
    for (const char* name : {"General", "ACTION", "scene heading", "Character", "Parenthetical", "dialogue", "Transition"})
        EXPECT_TRUE(SVScriptUtils::IsStandardElementName(name)) << name;
    // "Actions" checks that a standard name with more letters after it does not match, and the
    // empty string that no name is not a standard one.
    for (const char* name : {"Shot", "Cast List", "Outline 1", "Actions", ""})
        EXPECT_FALSE(SVScriptUtils::IsStandardElementName(name)) << name;
}

// Unique names are found by literal comparison: the smallest free number, never a taken name,
// and names with pattern characters or letters outside ASCII work like any other.
TEST_F(SVScriptUtilsTest, UniqueElementNamesTakeTheSmallestFreeNumber)
{
    struct Case {
        std::vector<std::string> names;
        std::string proposed;
        bool changed;
        std::string expected;
    };
    // A proposal is judged by its base. "Dialogue New 3" is itself free, but its base "Dialogue"
    // is taken, so it is numbered afresh and gets 2. Numbers count as used with or without "New"
    // and the space: "Action2" or "Action 2" blocks 2, so the answer is "Action New 3". Comparison
    // ignores case, while the result keeps the spelling proposed, as in "action New 3". A name
    // that already begins with "New" gets just a number. "Actionx" merely shares a beginning and
    // blocks nothing.
    const std::vector<Case> cases{
        {{"Action"}, "Action", true, "Action New"},
        {{"Action", "Action New"}, "Action", true, "Action New 2"},
        {{"Action", "Action New"}, "Action New", true, "Action New 2"},
        {{"Dialogue", "Dialogue New"}, "Dialogue New 3", true, "Dialogue New 2"},
        {{"Action", "Action2", "Action New"}, "Action", true, "Action New 3"},
        {{"Action", "Action 2", "ACTION NEW"}, "action", true, "action New 3"},
        {{"New Outline Element"}, "New Outline Element", true, "New Outline Element 2"},
        {{"Action"}, "Shot", false, "Shot"},
        {{"Action"}, "Dialogue New 3", false, "Dialogue New 3"},
        // Only " New" is taken: the base itself is not, but " New" must not come back.
        {{"Action New"}, "Action", true, "Action New 2"},
        {{"Sc.ne (1)*"}, "Sc.ne (1)*", true, "Sc.ne (1)* New"},
        {{"Scène", "SCÈNE New"}, "Scène", true, "Scène New 2"},
        {{"Actionx"}, "Action", false, "Action"},
    };
    for (const Case& test : cases) {
        const SVElementList list = ListOf(test.names);
        const auto [changed, name] = SVScriptUtils::MakeUniqueElementName(&list, test.proposed);
        EXPECT_EQ(changed, test.changed) << test.proposed;
        EXPECT_EQ(name, test.expected) << test.proposed;
        // Asks the list itself, so a wrong expectation in the table cannot let a taken name pass.
        if (changed) {
            EXPECT_EQ(list.FindElement(name), nullptr) << name << " is taken";
        }
    }
    // Without a list the result is an empty name, not the proposal handed back, so a caller cannot
    // use the name unchecked.
    EXPECT_EQ(SVScriptUtils::MakeUniqueElementName(nullptr, "Action"), (std::pair<bool, std::string>{false, ""}));
}

// The last replacement turns "Transition" into "TRANSITION". The new name still matches the old
// one when case is ignored, so a search repeated until no match is left would not end; the test
// therefore checks termination as well as the result.
TEST_F(SVScriptUtilsTest, ReplacingAnElementChangesEachOfItsParagraphsOnceAndStops)
{
    ScriptBuilder built;
    AddUserElements(built, {"Beat", "BEAT"});
    built.SetRows({{"SH", "INT. A"}, {"Beat", "one"}, {"A", "a"}, {"Beat", "two"}, {"BEAT", "three"}});
    SVScript& script = built.Script();
    // Replacing "Beat" also takes the paragraph of "BEAT", as the three T paragraphs in the
    // expected dump show: old names are matched without regard to case.
    SVScriptUtils::ReplaceElementInScript("Beat", "Transition", script);
    EXPECT_EQ(built.Dump(), "SH|INT. A / T|one / A|a / T|two / T|three");

    // Nothing for equal names or a name without element.
    const std::string before = built.Dump();
    SVScriptUtils::ReplaceElementInScript("Action", "Action", script);
    SVScriptUtils::ReplaceElementInScript("Action", "No Such", script);
    SVScriptUtils::ReplaceElementInScript("No Such", "Action", script);
    EXPECT_EQ(built.Dump(), before);

    // Names that differ only in case end (each paragraph is changed once).
    SVScriptUtils::ReplaceElementInScript("Transition", "TRANSITION", script);
    EXPECT_EQ(built.Dump(), before);
}

// Neighbouring paragraphs are given the new element together: the script, and its undo, end as
// with one call per paragraph, whatever indents the paragraphs hand on, with outline paragraphs,
// parentheses put in or taken out and an empty last paragraph.
TEST_F(SVScriptUtilsTest, ReplacingAnElementTogetherEndsAsParagraphByParagraph)
{
    // The Action paragraphs come as a run of three, a run of two, and single ones next to outline,
    // summary and general paragraphs, so that both joined and isolated replacements occur. Of the
    // two parentheticals one has its parentheses and one does not.
    const std::vector<ScriptRow> rows{{"SH", "INT. A"}, {"A", "one"},  {"A", "two"},     {"A", "three"},
                                      {"C", "JOHN"},    {"P", "beat"}, {"P", "(sighs)"}, {"D", "Hi."},
                                      {"A", "four"},    {"O1", "Act"}, {"A", "five"},    {"A", "six"},
                                      {"SU", "sum"},    {"A", "seven"}, {"G", "gen"},    {"A", ""}};
    // Old indents that differ, so that each paragraph inherits another one.
    const std::vector<std::pair<int, int>> indents{{0, 24}, {1, 36}, {2, 72}, {10, 18}, {13, 54}};
    const std::vector<std::pair<std::string, std::string>> replacements{
        {"Action", "General"}, {"General", "Action"},     {"Action", "Outline 2"},
        {"Action", "Summary"}, {"Action", "Parenthetical"}, {"Parenthetical", "Action"}};
    for (const auto& [oldName, newName] : replacements) {
        // One script, so that paragraph identities agree: the call per paragraph, its undo, then
        // the replacement and its undo.
        ReplaceScript script(rows);
        // Set before the starting snapshot, so these indents are part of the state that each undo
        // has to restore.
        for (const auto& [paragraph, indent] : indents)
            script.built.Text().SetParagraphDesc(SVParagraphDesc::OnlyLeftIndent(indent),
                                                 SVRangeSpec(script.built.ParagraphStart(paragraph)));
        const std::string start = script.Snapshot();
        std::string after[2];
        // Road 0 is the reference, one call per paragraph; road 1 is the helper under test. Both
        // start from the same state because the first is undone before the second begins.
        for (int road = 0; road < 2; ++road) {
            {
                // Gathers all changes of one road into a single undo step, so that one Undo()
                // below reverts them together. The scope has to close before the snapshot and the
                // undo.
                const SVUndoRecordingScope step(&script.built.Script(), 1);
                if (road == 0)
                    ReplaceParagraphByParagraph(oldName, newName, script.built.Script());
                else
                    SVScriptUtils::ReplaceElementInScript(oldName, newName, script.built.Script());
            }
            after[road] = script.Snapshot();
            script.owner.manager.Undo();
            // An assertion rather than an expectation: if the first undo left a trace, the second
            // road would start from another state and the comparison of the two would mean
            // nothing.
            ASSERT_EQ(script.Snapshot(), start) << oldName << " to " << newName << ": undo of road " << road;
        }
        // Equal snapshots would also result if neither road did anything, so a real change is
        // required as well.
        EXPECT_NE(after[1], start) << oldName << " to " << newName;
        EXPECT_EQ(after[1], after[0]) << oldName << " to " << newName;
    }
}

TEST_F(SVScriptUtilsTest, ElementTypesOfARangeAndTheSummaryIndent)
{
    ScriptBuilder built({{"SH", "INT. A"}, {"S", "ANGLE ON"}, {"A", "a"}, {"O1", "Act one"}, {"SU", "summary"}});
    SVScript& script = built.Script();
    // Spans the scene heading and the shot, and ends where the action paragraph starts.
    const SVGenericRange<int> first(0, built.ParagraphStart(2), false);
    EXPECT_TRUE(SVScriptUtils::DoesRangeContainElementInTypeList(script, first, {SVElement::kShot}));
    // A Shot paginates as a scene heading: the reported type counts too.
    EXPECT_TRUE(SVScriptUtils::DoesRangeContainElementInTypeList(
        script, SVGenericRange<int>(built.ParagraphStart(1), built.ParagraphStart(2) - 1, false), {SVElement::kSceneHeading}));
    EXPECT_FALSE(SVScriptUtils::DoesRangeContainElementInTypeList(script, first, {SVElement::kDialogue}));
    // The start lies far behind the end, so the range covers no text and the answer is false
    // although the script does contain a scene heading. MoveTextRange reports a refused move with
    // the same start value.
    EXPECT_FALSE(SVScriptUtils::DoesRangeContainElementInTypeList(script, SVGenericRange<int>(0x7fffffff, 0, false),
                                                                  {SVElement::kSceneHeading}));

    // The Summary takes the left indent of the outline paragraph before it.
    SVSPText& text = built.Text();
    const int summary = built.ParagraphStart(4);
    SVScriptUtils::AutoAdjustLeftIndent(script, SVPositionSpec(summary));
    // The expected indent is read from the outline element, which serves here because its
    // paragraph was given no indent of its own.
    const int outlineIndent = built.Element("O1")->GetParagraphSpec()->GetLeftIndent();
    EXPECT_EQ(text.GetParagraphDesc(SVRangeSpec(summary)).GetLeftIndent(), outlineIndent);
    // Any other paragraph takes its own element's back.
    const int action = built.ParagraphStart(2);
    SVScriptUtils::AutoAdjustLeftIndent(script, SVPositionSpec(action));
    EXPECT_EQ(text.GetParagraphDesc(SVRangeSpec(action)).GetLeftIndent(),
              built.Element("A")->GetParagraphSpec()->GetLeftIndent());
}

TEST_F(SVScriptUtilsTest, MovingScenesAccountsForTheRemovedTextAndRefusesItsOwnRange)
{
    ScriptBuilder built({{"SH", "INT. A"}, {"A", "a"}, {"SH", "INT. B"}, {"A", "b"}, {"SH", "INT. C"}, {"A", "c"}});
    SVScript& script = built.Script();
    // MoveScene names a scene by its index, so the scene list has to exist before the first call.
    script.BuildSceneList();
    const std::string start = built.Dump();

    // Into its own scene (its start, inside, its end): nothing moves.
    for (const int destination : {built.ParagraphStart(2), built.ParagraphStart(3) + 1, built.ParagraphStart(4)}) {
        SVScriptUtils::MoveScene(script, 1, destination);
        EXPECT_EQ(built.Dump(), start) << destination;
    }
    // An unknown index moves nothing.
    SVScriptUtils::MoveScene(script, 7, 0);
    EXPECT_EQ(built.Dump(), start);

    // Forward past the next scene: the destination moves back by the removed text.
    SVScriptUtils::MoveScene(script, 0, built.ParagraphStart(4));
    EXPECT_EQ(built.Dump(), "SH|INT. B / A|b / SH|INT. A / A|a / SH|INT. C / A|c");
    // The move changed the order, so the list is rebuilt; index 1 in the next call then means
    // "INT. A", the scene just moved.
    script.ForceBuildSceneList();
    // Back before the first scene.
    SVScriptUtils::MoveScene(script, 1, 0);
    EXPECT_EQ(built.Dump(), start);
}

TEST_F(SVScriptUtilsTest, MovingATextRangeForwardBackwardAndIntoItself)
{
    ScriptBuilder built({{"A", "one"}, {"A", "two"}, {"A", "three"}});
    SVSPText& text = built.Text();
    const SVRangeSpec first(0, built.ParagraphStart(1));
    // "one" and its paragraph end cover 0 to 4 and the destination is 8. After the removal the
    // text goes in at 4, and the returned range tells where it landed, not where it came from.
    const SVGenericRange<int> forward = SVScriptUtils::MoveTextRange(text, first, SVRangeSpec(built.ParagraphStart(2)));
    EXPECT_EQ(text.GetText(SVRangeSpec(forward.start, forward.end), 0, 0, 0, 0), "one\r");
    EXPECT_EQ(built.Dump(), "A|two / A|one / A|three");
    const SVGenericRange<int> backward =
        SVScriptUtils::MoveTextRange(text, SVRangeSpec(built.ParagraphStart(2), text.GetTextSize()), SVRangeSpec(0));
    EXPECT_EQ(backward.start, 0);
    // Compares the first seven characters of the dump, exactly "A|three", and leaves open how the
    // moved last paragraph joins the one after it.
    EXPECT_EQ(built.Dump().substr(0, 7), "A|three");
    const SVGenericRange<int> inside =
        SVScriptUtils::MoveTextRange(text, SVRangeSpec(0, 4), SVRangeSpec(2));
    // A destination inside the moved range is refused, and the start value 0x7fffffff tells the
    // caller so.
    EXPECT_EQ(inside.start, 0x7fffffff);
    // The destination must be a single position. 5 to 7 lies outside the source range, yet it
    // throws because it spans text.
    EXPECT_THROW(SVScriptUtils::MoveTextRange(text, SVRangeSpec(0, 4), SVRangeSpec(5, 7)), std::domain_error);
}

TEST_F(SVScriptUtilsTest, AParagraphRunIsMadeOverItsParagraphOnlyWhenMissing)
{
    ScriptBuilder built({{"SH", "INT. A"}, {"A", "action"}});
    SVSPParagraphDataMgr& runs = *built.Text().GetScriptParagraphDataMgr();
    const int action = built.ParagraphStart(1);
    // Asked for from two characters inside the paragraph, the run must still begin at the
    // paragraph's start and reach its end.
    const auto [made, created] = SVScriptUtils::GetOrCreateParagraphRun(runs, SVPositionSpec(action + 2));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(created);
    EXPECT_EQ(made->GetRange().start, action);
    EXPECT_EQ(made->GetRange().end, SVParagraphRangeSpec::ParagraphAt(&built.Text(), action, 0).end);
    // A different position in the same paragraph has to find the same run, which is compared by
    // pointer, rather than make a second one.
    const auto [again, createdAgain] = SVScriptUtils::GetOrCreateParagraphRun(runs, SVPositionSpec(action));
    EXPECT_EQ(again, made);
    EXPECT_FALSE(createdAgain);
}

// A heading whose text is replaced keeps its objects: they are collected with their stream form
// and put back, even of a kind no reader knows.
TEST_F(SVScriptUtilsTest, CollectedEmbeddedObjectsSurviveAHeadingReplacement)
{
    ScriptBuilder built({{"SH", "INT. A"}, {"A", "a"}});
    SVSPText& text = built.Text();
    text.InsertEmbeddedRef(SVEmbeddedRef(kEmbeddedOmittedScene, 0x1234, 0), SVPositionSpec(3), false);
    const SVGenericRange<int> heading = SVParagraphRangeSpec::ParagraphAt(&text, 0, 1);
    // Keeps its own copy of the stream form from before the replacement for the final comparison.
    // The check for an empty vector is needed because front() on one is undefined; a missing
    // object is then reported by the size assertion below.
    const std::vector<std::uint8_t> streamBefore = [&] {
        SVEmbedRefHolderVector held = SVScriptUtils::CollectEmbedRefs(text, heading);
        return held.empty() ? std::vector<std::uint8_t>{} : held.front().streamForm;
    }();
    SVEmbedRefHolderVector holders = SVScriptUtils::CollectEmbedRefs(text, heading);
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders[0].kind, kEmbeddedOmittedScene);
    EXPECT_EQ(holders[0].offset, 3);
    EXPECT_FALSE(holders[0].streamForm.empty());

    // The new heading is as long as the old one, six characters, so offset 3 still falls inside it
    // when the object is put back.
    text.SetSVText(u"EXT. B", SVRangeSpec(heading.start, heading.end), false, false);
    SVScriptUtils::ReinsertEmbedRefs(text, holders, heading.start);
    int offset = 0;
    // The offset is both input and output: the search starts at 0, and afterwards the variable
    // holds the position of the object found.
    const SVEmbeddedRef found = text.FindNextEmbeddedRef(offset, kEmbeddedOmittedScene);
    EXPECT_EQ(found.GetKind(), kEmbeddedOmittedScene);
    EXPECT_EQ(offset, 3);
    EXPECT_EQ(found.GetFirstValue(), 0x1234);
    const SVEmbedRefHolderVector after =
        SVScriptUtils::CollectEmbedRefs(text, SVParagraphRangeSpec::ParagraphAt(&text, 0, 1));
    // Exactly one object shows that reinserting neither lost nor doubled it, and the equal stream
    // form below that its content came back byte for byte.
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].streamForm, streamBefore);
}
