/*
 * Builds small scripts in memory, saves their paragraphs to XML text, reads that text into a fresh
 * script and checks that nothing was lost or changed on the way. SaveContent and LoadContent are
 * the two directions; both run the paragraph node first and the collection of alternates after it.
 * The dump helpers turn a script's marks, revisions, columns and embedded objects into short
 * strings, so a test can compare the state before the save with the state after the load. Most
 * round trips end with a second save compared with the first, which also catches what the dumps
 * don't show. Other tests feed hand-written XML to the reader to pin down what missing, wrong or
 * older values become.
 */
#include "model/DualDialogueBuilder.h"
#include "model/ScriptBuilder.h"
#include "model/TrackedChangeBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/xml/paragraphs/XMLParagraphsTestSupport.h"

#include "core/kernel/SVException.h"
#include "core/kernel/SVScopeGuard.h"
#include "core/kernel/SVUUID.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"
#include "core/services/documents/SVWriter.h"
#include "core/text/colors/SVNamedColor.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cast/SVCastList.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/boards/SVSubordinateTo.h"
#include "model/runs/SVAltManager.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVDeletionRun.h"
#include "model/spelling/data/SVSpellCheckDocData.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"
#include "core/kernel/SVVisitorStatus.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptUtils.h"
#include "model/scriptxml/paragraphs/SVSPXMLText.h"
#include "model/scriptxml/paragraphs/SVXMLAltCollectionNode.h"
#include "model/scripttext/SVSPText.h"
#include "model/xml/SVXML.h"

#include "support/scoped/SVScopedPreferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using xmlparagraphstest::NewTree;
using xmlparagraphstest::ParseTree;
using xmlparagraphstest::WithoutUUIDs;

// A script on a US Letter page, so that right indents measure as the elements give them.
class PaperScript : public ScriptBuilder {
public:
    PaperScript() { PutOnPaper(); }
    // The page is set before the rows go in, so the rows are laid down with elements that have
    // already been applied to this paper size.
    explicit PaperScript(const std::vector<ScriptRow>& rows)
    {
        PutOnPaper();
        SetRows(rows);
    }
    // Edits record undo steps in the owner's manager.
    explicit PaperScript(SVUndoable* undoOwner) : ScriptBuilder({}, undoOwner) { PutOnPaper(); }

private:
    // The size comes first and the elements second: applying them is what brings the text in line
    // with the new page, so with the calls swapped the text would still stand as applied for the
    // earlier size.
    void PutOnPaper()
    {
        Text().SetPaperSize(8.5, 11);
        Text().ApplyElements(Script().GetElementList());
    }
};

// The script text's paragraphs as "Content" of a version-6 root, with the markups the save made.
std::string SaveContent(ScriptBuilder& script)
{
    auto xml = NewTree("Scrivora");
    // The version on the root decides how the reader treats type names it doesn't know, so a saved
    // document is read back by the rules for version 6. Tests of older rules write their own root
    // through Wrap.
    xml->SetAttribute("Version", std::int32_t{6});
    // The table is emptied first so that afterwards it holds just the markups of this save. Tests
    // count its entries, and entries put there by hand before a load would otherwise be counted
    // too.
    script.Script().GetTrackChangeMarkups().Clear();
    SVSPXMLText(*xml, script.Text(), script.Script()).Write("Content", {});
    // Paragraphs carry just the ids of their alternates. The texts live in this separate
    // collection beside the content, so leaving this call out would give a document whose
    // alternates read back empty.
    SVXMLAltCollectionNode(*xml, script.Text().GetAltManager()).Write();
    return xml->WriteToString();
}

// Reads "Content" (and "AltCollection") of the document into the empty script, between the
// notices a document's open posts to its script.
void LoadContent(ScriptBuilder& script, const std::string& document)
{
    // An ASSERT macro leaves the function it stands in, which is why this helper returns void. On
    // a parse failure the calling test is marked as failed but goes on with a script into which
    // nothing was read.
    auto xml = ParseTree(document);
    ASSERT_TRUE(xml) << document;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification("document is being opened", &script.Script());
    // The closing notice hangs on a guard, so it goes out when the function is left, after both
    // reads below and also when one of them throws. A script is therefore not left between the two
    // notices.
    const SVScopeGuard opened([&] { centre.PostNotification("document has finished opening", &script.Script()); });
    SVSPXMLText(*xml, script.Text(), script.Script()).ReadChild("Content");
    // The paragraphs are read first and may name alternates whose texts arrive only here. The
    // tracker goes along so that tracked marks inside an alternate can be tied to its writers;
    // tests with marks attach it before they load.
    SVXMLAltCollectionNode(*xml, script.Text().GetAltManager()).Read(script.Text().GetChangeTracker());
}

// The result has a content node but no collection of alternates, so a test that needs one writes
// the whole root itself. The paragraphs go in as they are, without escaping, and must already be
// valid XML.
std::string Wrap(const std::string& paragraphs, int version = 6)
{
    return "<Scrivora Version=\"" + std::to_string(version) + "\"><Content>" + paragraphs + "</Content></Scrivora>";
}

// Answers null both when the paragraph has no run and when its run is of another class. Tests rely
// on the null to show that a paragraph without data of its own was given no run, so check the
// pointer before using it where a run is expected.
SVSPParagraphRun* RunAt(ScriptBuilder& script, int paragraph)
{
    return dynamic_cast<SVSPParagraphRun*>(script.Text().GetScriptParagraphDataMgr()->FindParagraphRun(
        SVPositionSpec(script.ParagraphStart(paragraph))));
}

// The words as a rich text formats them.
SVAttributedString RichString(const std::string& words)
{
    // A passing text serves to turn plain words into an attributed string, which is the form in
    // which scene titles, summaries and beats are handed over.
    SVGalleyText text;
    text.InsertString(words, SVRangeSpec(0, 0));
    return text.GetAttributedString(SVRangeSpec(0, text.GetTextSize()), 0);
}

std::string ElementNameAt(ScriptBuilder& script, int paragraph)
{
    // A missing element gives "?" and not a crash, so the comparison in the test fails with a
    // readable value.
    const SVElement* element = script.Text().GetElementPtrAt(SVRangeSpec(script.ParagraphStart(paragraph)));
    return element ? element->GetName() : std::string("?");
}

// Lends its undo manager to the scripts built on it. The scripts are given its address, so it has
// to be declared before them and thereby outlive them.
class SummaryUndoOwner : public SVUndoable {
public:
    // The accessor is const but hands out a pointer that can be changed, hence the mutable member.
    SVUndoMgr* GetUndoMgr() const override { return &manager; }
    mutable SVUndoMgr manager;
};

class SPXMLText : public GalleyEngineFixture {};

// Three writers: Ann, the current writer and Bea.
class SPXMLTracked : public SPXMLText {
protected:
    SPXMLTracked()
    {
        // The writer is added once per test, which makes her number three, after Ann as 1 and the
        // current writer as 2. Adding another writer before her would shift kBea.
        changes.GetWriterManager().AddWriter(SVWriter("Bea", SVColor(), "bea-id"));
        // Tracking is off so that building and loading text adds no marks of its own. The marks
        // the tests see are those set through the builder or read from the XML.
        changes.SetState(SVChangeTracker::kTrackingOff);
    }
    static constexpr std::int16_t kBea = 3;
    // Being a member of the fixture, it outlives the scripts that the tests create locally and
    // attach to it.
    TrackedChangeBuilder changes;
};

// Paragraphs that bring an identity an earlier one has: the first keeps it, each later one gets
// one of its own, and the others keep theirs.
TEST_F(SPXMLText, ARepeatedParagraphIdentityStaysWithTheFirstParagraph)
{
    const std::string x = "5978ae4f-70bf-4e23-8756-cc1b5ec42472";
    const std::string y = "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d";
    const auto paragraph = [](const std::string& id, const std::string& text) {
        return "<Paragraph Type=\"Action\" id=\"" + id + "\"><Text>" + text + "</Text></Paragraph>";
    };
    PaperScript script;
    // The repeated identity stands at positions 0, 1 and 3 with a different one between them, so
    // the check for repeats has to look at the whole list read so far and not just at the
    // paragraph before.
    LoadContent(script, Wrap(paragraph(x, "One.") + paragraph(x, "Two.") + paragraph(y, "Three.") + paragraph(x, "Four.")));
    ASSERT_EQ(script.Dump(), "A|One. / A|Two. / A|Three. / A|Four.");
    std::vector<SVUUID> ids;
    for (int i = 0; i < 4; ++i)
        ids.push_back(script.Text().GetParagraphDesc(SVRangeSpec(script.ParagraphStart(i))).GetIdentifier());
    EXPECT_EQ(ids[0].ToString(), x);
    EXPECT_EQ(ids[2].ToString(), y);
    // Four distinct values also prove that the two replacement identities differ from each other
    // and from the one in third place, which comparing them with the first alone would not.
    EXPECT_EQ(std::set<SVUUID>(ids.begin(), ids.end()).size(), 4u);
    // One nil identity would still count as distinct in the set above, so the two replaced ones
    // are checked for it separately.
    EXPECT_FALSE(ids[1].is_nil());
    EXPECT_FALSE(ids[3].is_nil());
    // Written again, the file names each paragraph once.
    const std::string written = SaveContent(script);
    // The first and the last occurrence are at the same place when the identity is written a
    // single time.
    EXPECT_EQ(written.find("id=\"" + x + "\""), written.rfind("id=\"" + x + "\"")) << written;
}

TEST_F(SPXMLText, UnknownTypesFallBackByDocumentVersion)
{
    struct Case {
        int version;
        std::string attributes;
        std::string element;
    };
    // The first four rows pair the same type with versions 5 and 6: "Outline Body" becomes Summary
    // in 5 but Action in 6, and "Outline 4" becomes Note in 5 but Action in 6. The lower-case
    // "dialogue" of version 4 shows that names are matched by exact case, and the last two rows
    // that known names pass unchanged.
    const std::vector<Case> cases = {
        {5, "Type=\"Outline Body\"", "Summary"},
        {6, "Type=\"Outline Body\"", "Action"},
        {5, "Type=\"Outline 4\"", "Note"},
        {6, "Type=\"Outline 4\"", "Action"},
        {6, "Type=\"Dialog\"", "Action"},
        {4, "Type=\"dialogue\"", "Action"},
        {6, "", "Action"},
        {6, "Type=\"Dialogue\"", "Dialogue"},
        {5, "Type=\"Summary\"", "Summary"},
    };
    for (const Case& c : cases) {
        PaperScript script;
        LoadContent(script, Wrap("<Paragraph " + c.attributes + "><Text>Words.</Text></Paragraph>", c.version));
        EXPECT_EQ(ElementNameAt(script, 0), c.element) << c.version << " " << c.attributes;
        // The dump shows the abbreviation of the same element, for example "SU|Words." for
        // Summary, so the words are checked to have survived the fallback as well.
        EXPECT_EQ(script.Dump(), ScriptBuilder::Abbreviation(c.element) + "|Words.");
    }
    // Without "Type" nor "OutlineLevel", the paragraph reads outline level 1.
    PaperScript script;
    LoadContent(script, Wrap("<Paragraph><Text>x</Text></Paragraph>"));
    EXPECT_EQ(script.Text().GetParagraphDesc(SVRangeSpec(0)).GetOutlineLevel(), 1);
}

// A paragraph gets a run when it brings a number, a bookmark, a label or a colour. The four
// paragraphs cover no data, all of the data, a colour that counts as none and a colour alone.
TEST_F(SPXMLText, ParagraphDataGoesOnTheRunOnlyWhenPresent)
{
    PaperScript script;
    LoadContent(script, Wrap("<Paragraph Type=\"Action\"><Text>Plain.</Text></Paragraph>"
                             "<Paragraph Type=\"Scene Heading\" Number=\"12A\" Bookmark=\"b\" Label=\"L\" "
                             "Color=\"blue\"><Text>INT. HOUSE</Text></Paragraph>"
                             "<Paragraph Type=\"Action\" Color=\"#RRRRGGGGBBBB\"><Text>None.</Text></Paragraph>"
                             "<Paragraph Type=\"Action\" Color=\"#FFFF00000000\"><Text>Red.</Text></Paragraph>"));
    EXPECT_EQ(script.Dump(), "A|Plain. / SH|INT. HOUSE / A|None. / A|Red.");
    EXPECT_EQ(RunAt(script, 0), nullptr);
    // The literal text "#RRRRGGGGBBBB" counts as no colour, so there is nothing to keep and no run
    // is made. That differs from the word "blue" in the heading, which does leave a colour on its
    // run.
    EXPECT_EQ(RunAt(script, 2), nullptr);
    SVSPParagraphRun* heading = RunAt(script, 1);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetNumber(), "12A");
    EXPECT_EQ(heading->GetBookmark(), "b");
    EXPECT_EQ(heading->GetLabel(), "L");
    // Not colour text: black.
    EXPECT_EQ(heading->GetColor(), SVColor(0, 0, 0));
    ASSERT_NE(RunAt(script, 3), nullptr);
    // Four hexadecimal digits stand for each channel: FFFF is 65535 for red, and the two groups of
    // 0000 leave green and blue at 0.
    EXPECT_EQ(RunAt(script, 3)->GetColor(), SVColor(65535, 0, 0));
}

// What matches the element's own format is left out of the XML and just the differences are
// written. The words "One " need no attribute, the styled "two" at 4 to 7 needs a style but no
// font name, and the paragraph gets an alignment once it departs from its element.
TEST_F(SPXMLText, ElementFontRunsCarryNoAttributesAndBoldOnlyStyle)
{
    PaperScript script{{{"A", "One two"}}};
    SVFontDesc bold = SVFontDesc::OnlyStyles(1);
    script.Text().SetFontDesc(bold, SVRangeSpec(4, 7), false);
    const std::string saved = SaveContent(script);
    EXPECT_NE(saved.find("<Text>One </Text>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Text Style=\""), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Font="), std::string::npos) << saved;
    // An Action paragraph in the Action format writes "Type" and "id" only.
    EXPECT_EQ(saved.find("Alignment="), std::string::npos) << saved;
    // The same paragraph now differs from its element in alignment, so the attribute that was
    // missing from the first save has to turn up in this one.
    script.Text().SetParagraphDesc(SVParagraphDesc::OnlyAlignment(1), SVRangeSpec(0));
    EXPECT_NE(SaveContent(script).find("Alignment="), std::string::npos);
}

// A script read as one empty paragraph types in its element's format: the text typed into it
// is the text that reading the paragraph with that text gives, and is written without attributes.
TEST_F(SPXMLText, TextTypedIntoAnEmptyParagraphReadFromAFileTakesItsElementsFormat)
{
    for (const char* type : {"Scene Heading", "Action", "Character"}) {
        SCOPED_TRACE(type);
        PaperScript typed;
        LoadContent(typed, Wrap(std::string("<Paragraph Type=\"") + type + "\"><Text></Text></Paragraph>"));
        // The single empty paragraph must not leave a break behind: with size 0 there is no
        // character whose format the typed text could copy, so it has to come from the element.
        ASSERT_EQ(typed.Text().GetTextSize(), 0);
        typed.Text().SetSelection(SVRangeSpec(0, 0), false);
        typed.Text().TypeText("Rain", false);
        PaperScript read;
        LoadContent(read, Wrap(std::string("<Paragraph Type=\"") + type + "\"><Text>Rain</Text></Paragraph>"));
        // The expected format is taken from a second script that reads the finished text, not from
        // constants, so the test keeps holding when an element's font is changed.
        const SVFontDesc expected = read.Text().GetFontDesc(SVRangeSpec(0, 4));
        const SVFontDesc got = typed.Text().GetFontDesc(SVRangeSpec(0, 4));
        // Without this check two blank font names would compare equal and the test would pass on
        // nothing.
        EXPECT_FALSE(expected.GetName().empty());
        EXPECT_EQ(got.GetName(), expected.GetName());
        EXPECT_EQ(got.GetSize(), expected.GetSize());
        EXPECT_EQ(got.GetStyle(), expected.GetStyle());
        EXPECT_EQ(typed.Text().GetStyleSheetID(SVRangeSpec(0, 4)).GetStyleID(),
                  read.Text().GetStyleSheetID(SVRangeSpec(0, 4)).GetStyleID());
        const std::string saved = SaveContent(typed);
        // A bare text node shows that the typed words match their element exactly; the slightest
        // difference in font, size or style would be written as an attribute.
        EXPECT_NE(saved.find("<Text>Rain</Text>"), std::string::npos) << saved;
    }
}

// The runs without attributes of each paragraph share one font made from their element's font as
// it is when the paragraph is read: a change of the element between two paragraphs of one list
// reaches the next paragraph's runs, which then share the new font as the first paragraph's did.
TEST_F(SPXMLText, RunsWithoutAttributesTakeTheirElementsFontAsTheirParagraphFindsIt)
{
    PaperScript script;
    auto xml = NewTree("Scrivora");
    SVSPXMLText list(*xml, script.Text(), script.Script());
    SVElement* action = script.Script().GetElementList().GetActionElement();
    ASSERT_NE(action, nullptr);
    // The sizes cover a first value, a change, a repeat without change and a change back. The same
    // element object is used throughout, so a font remembered by the element's address alone would
    // still answer 12 in the second round.
    for (const std::int32_t size : {12, 14, 14, 12}) {
        SCOPED_TRACE(size);
        SVFontSpec spec = action->GetFontSpec();
        spec.SetSize(size);
        action->SetFontSpec(spec);
        // Naming the element again is what begins a paragraph for the reader: the plain font is
        // taken afresh from here on, even though the element passed is the same one as before.
        list.SetReadElement(action);
        const SVFontDesc* first = list.GetPlainRunFont();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetSize(), size);
        // This compares addresses, not values: within one paragraph the second request has to
        // answer the very same font object.
        EXPECT_EQ(list.GetPlainRunFont(), first);
    }
}

// Nodes that are no elements (white space, comments, processing instructions, character data
// sections) read as if they were not there: before a paragraph's first run, between runs, inside
// a run and in an empty paragraph, under a scene heading's properties too.
TEST_F(SPXMLText, NodesThatAreNoElementsReadAsIfTheyWereNotThere)
{
    // The rows are chosen so that one save contains every pattern replaced below: a heading with
    // scene properties, an action cut into several runs by the styled "two", and an empty
    // paragraph.
    PaperScript script{{{"SH", "INT. HOUSE - DAY"}, {"A", "One two three"}, {"A", ""}, {"C", "ANN"}, {"D", "Yes."}}};
    const int action = script.ParagraphStart(1);
    script.Text().SetFontDesc(SVFontDesc::OnlyStyles(1), SVRangeSpec(action + 4, action + 7), false);
    const std::string first = SaveContent(script);
    // A save without scene properties would make two of the cases below meaningless, so this is
    // settled before they run.
    ASSERT_NE(first.find("<SceneProperties"), std::string::npos) << first;

    struct Case {
        const char* what;
        std::string from;
        std::string to;
    };
    // Each case swaps a piece of the saved text for one with extra nodes and therefore leans on
    // the writer's exact line breaks and indentation. The last case puts in the end tag of a
    // paragraph, so it needs the empty paragraph to be the sole element that closes itself
    // straight after an attribute.
    for (const Case& c : std::vector<Case>{
             {"before the first run", "\">\n      <Text", "\"> <!-- c --><?pi x?>\n      <Text"},
             {"before the scene properties", "\">\n      <Scene", "\"><!-- c -->\n      <Scene"},
             {"inside the scene properties", "<SceneArcBeats />", "<!-- c --><SceneArcBeats> </SceneArcBeats>"},
             {"between runs", "</Text>\n      <Text", "</Text> <!-- c -->\n      <Text"},
             {"inside a run", "</Text>", "<!-- c --><?pi x?></Text>"},
             {"a run as a character data section", "<Text>One ", "<Text><![CDATA[One ]]>"},
             {"in an empty paragraph", "\" />", "\"> <!-- c --> </Paragraph>"}}) {
        std::string odd = first;
        const std::size_t at = odd.find(c.from);
        // When the writer's layout changes and a pattern is no longer found, the test stops here
        // instead of comparing an unaltered document with itself.
        ASSERT_NE(at, std::string::npos) << c.what;
        // All occurrences are replaced, and the search resumes behind the text just put in. Some
        // replacements contain their own pattern, such as the one for the end of a run, so
        // resuming at the same place would never finish.
        for (std::size_t found = at; found != std::string::npos; found = odd.find(c.from, found + c.to.size()))
            odd.replace(found, c.from.size(), c.to);
        PaperScript loaded;
        LoadContent(loaded, odd);
        EXPECT_EQ(loaded.Dump(), script.Dump()) << c.what;
        // The extra nodes must not leave a trace in what is written either: the second save has to
        // equal the original one once identifiers are set aside on both sides.
        EXPECT_EQ(WithoutUUIDs(SaveContent(loaded)), WithoutUUIDs(first)) << c.what << "\n" << odd;
    }
}

TEST_F(SPXMLText, EveryElementSurvivesWriteReadWrite)
{
    std::vector<ScriptRow> rows;
    for (const char* abbreviation : {"G", "SH", "A", "C", "P", "D", "T", "S", "CL", "NA", "SQ", "EA", "SU", "O1",
                                     "O2", "O3", "N"})
        rows.push_back({abbreviation, std::string("Text of ") + abbreviation});
    // An empty paragraph stands between two filled ones, so the trip also covers a paragraph that
    // has an element but no text.
    rows.push_back({"A", ""});
    rows.push_back({"D", "Last."});
    // The calls below address rows by number from 0: 12 is the Summary "SU" and 2 the Action "A".
    // A type added in front of them in the list shifts both numbers.
    PaperScript script{rows};
    // A Summary takes the left indent of the paragraph before it, as applying the element gives it.
    SVScriptUtils::AutoAdjustLeftIndent(script.Script(), SVPositionSpec(script.ParagraphStart(12)));
    script.Text().SetFontDesc(SVFontDesc::OnlyStyles(1), SVRangeSpec(script.ParagraphStart(2), script.ParagraphStart(2) + 4), false);
    const std::string first = SaveContent(script);

    PaperScript loaded;
    LoadContent(loaded, first);
    EXPECT_EQ(loaded.Dump(), script.Dump());
    EXPECT_EQ(WithoutUUIDs(SaveContent(loaded)), WithoutUUIDs(first));
}

TEST_F(SPXMLTracked, MarksOfThreeWritersOnRunsAndBreaksRoundTrip)
{
    PaperScript script{{{"A", "Walks home."}, {"C", "JOHN"}, {"D", "We go now."}}};
    changes.Attach(script.Text());
    // The offsets follow from the rows: "Walks home." fills 0 to 11, its break is the character at
    // 11, "JOHN" fills 12 to 16, and the break before the dialogue is at 16.
    TrackedChangeBuilder::Insert(script.Text(), 0, 5, TrackedChangeBuilder::kAnn);
    TrackedChangeBuilder::Delete(script.Text(), 6, 11, TrackedChangeBuilder::kMe);
    // The break before "JOHN" added by Bea, and the break before the dialogue deleted by Ann.
    TrackedChangeBuilder::Insert(script.Text(), 11, 12, kBea);
    TrackedChangeBuilder::Insert(script.Text(), 12, 16, kBea);
    TrackedChangeBuilder::Delete(script.Text(), 16, 17, TrackedChangeBuilder::kAnn);
    const std::string marks = TrackedChangeBuilder::Dump(script.Text());
    const std::string first = SaveContent(script);
    // Five marks give five entries. Bea's break at 11 and her "JOHN" right behind it are not
    // merged, although writer and kind agree, because the break is written on the paragraph and
    // the word on its run.
    EXPECT_EQ(script.Script().GetTrackChangeMarkups().Size(), 5u);
    // The first paragraph has no break before it.
    EXPECT_EQ(first.find("Paragraph Type=\"Action\" AdditionMarkupID"), std::string::npos);

    PaperScript loaded;
    changes.Attach(loaded.Text());
    // SaveContent doesn't write the table of markups into the XML, which holds just the ids. It is
    // copied over by hand before the load, since an id the table lacks leaves no mark.
    for (const auto& [id, markup] : script.Script().GetTrackChangeMarkups().GetMap())
        loaded.Script().GetTrackChangeMarkups().SetMarkup(id, markup.type, markup.writerID);
    LoadContent(loaded, first);
    EXPECT_EQ(TrackedChangeBuilder::Dump(loaded.Text()), marks);
    // Every save makes its markups afresh, in the order of the text: the same ones again.
    const std::string second = SaveContent(loaded);
    // This comparison includes the identifiers, so paragraph and markup ids have to come out the
    // same as in the first save.
    EXPECT_EQ(second, first);
    EXPECT_EQ(loaded.Script().GetTrackChangeMarkups().Size(), 5u);
}

TEST_F(SPXMLTracked, EachMarkIsCheckedOnItsOwnAndUnresolvedMarksAreDropped)
{
    PaperScript script{{{"A", "Walks home."}}};
    changes.Attach(script.Text());
    // A deletion number past the writer list must not drop the valid addition.
    TrackedChangeBuilder::Insert(script.Text(), 0, 5, TrackedChangeBuilder::kAnn);
    // Writer 9 lies past the three writers of the fixture. The mark covers the same five
    // characters as Ann's valid insertion, so both have to be judged separately on one run.
    TrackedChangeBuilder::Delete(script.Text(), 0, 5, 9);
    const std::string saved = SaveContent(script);
    EXPECT_NE(saved.find("AdditionMarkupID"), std::string::npos);
    EXPECT_EQ(saved.find("DeletionMarkupID"), std::string::npos);
    // The unresolved deletion may not leave an entry in the table either.
    ASSERT_EQ(script.Script().GetTrackChangeMarkups().Size(), 1u);

    // Markup ids the table lacks, that are no UUID, or whose writer is unknown leave no mark; a
    // run's entry kind decides over the attribute's name.
    PaperScript loaded;
    changes.Attach(loaded.Text());
    const SVUUID known = SVUUID::Repeated('1');
    const SVUUID stranger = SVUUID::Repeated('2');
    // The table says "TextDeleted" for this id while the XML below uses it in an addition
    // attribute, which is how the test shows that the table's kind wins.
    loaded.Script().GetTrackChangeMarkups().SetMarkup(known, "TextDeleted", "bea-id");
    loaded.Script().GetTrackChangeMarkups().SetMarkup(stranger, "TextAdded", "nobody");
    LoadContent(loaded, Wrap("<Paragraph Type=\"Action\"><Text AdditionMarkupID=\"" + known.ToString() +
                             "\" DeletionMarkupTimestamp=\"77\">ab</Text><Text AdditionMarkupID=\"" +
                             stranger.ToString() + "\">cd</Text><Text AdditionMarkupID=\"zz\" "
                             "AdditionMarkupTimestamp=\"x\">ef</Text><Text DeletionMarkupID=\"" +
                             SVUUID::Repeated('3').ToString() + "\">gh</Text></Paragraph>"));
    // Traced run by run: "ab" becomes a deletion by writer 3, Bea, because of its table entry;
    // "cd" has an entry whose writer nobody knows; "ef" has an id that is no UUID; "gh" has a
    // well-formed id without an entry. The last three keep their words and lose just the mark.
    EXPECT_EQ(TrackedChangeBuilder::Dump(loaded.Text()), "{-3:ab}cdefgh");
    // The time comes from the deletion attribute of the run and has to land on the deletion that
    // the addition id turned into.
    EXPECT_EQ(loaded.Text().GetFontDesc(SVRangeSpec(0, 2)).GetTrackedDeletionTimestamp(), 77);
}

// The revision of each character, "{n:" … "}" around a stretch of revision n, "/" for a break.
std::string RevisionDump(ScriptBuilder& script)
{
    // Walks the text one character at a time and writes a brace when the revision number changes.
    // Breaks are looked at like other characters, so a revision that sits on a break alone still
    // shows, as in "NIGHT{1:/}The end.".
    std::string dump;
    std::int32_t open = 0;
    const SVSPText& text = script.Text();
    for (int at = 0; at < text.GetTextSize(); ++at) {
        const std::int32_t revision = text.GetFontDesc(SVRangeSpec(at, at + 1)).GetCustomStyle();
        // The stretch that ends is closed before the next one is opened, so revisions 1 and 2 side
        // by side give "{1:ab}{2:cd}". Number 0 means no revision and gets no braces.
        if (revision != open) {
            if (open != 0)
                dump += '}';
            if (revision != 0)
                dump += "{" + std::to_string(revision) + ":";
            open = revision;
        }
        const char16_t character = text.GetCharacterAt(at);
        // The cast keeps a single byte, which is enough for the plain ASCII words these tests use.
        dump += character == u'\r' ? '/' : static_cast<char>(character);
    }
    // A stretch that reaches the end of the text meets no further change, so its brace is closed
    // here.
    if (open != 0)
        dump += '}';
    return dump;
}

TEST_F(SPXMLText, ARevisionOnAParagraphBreakSurvivesASave)
{
    struct Case {
        const char* what;
        int start;
        int end;
        const char* revisions;
    };
    // "NIGHT" / "The end." / "Out.": the break before "The end." is at 5, the one before "Out." at 14.
    const std::vector<Case> cases{
        {"across a break", 2, 8, "NI{1:GHT/Th}e end./Out."},
        {"the break alone", 5, 6, "NIGHT{1:/}The end./Out."},
        {"from a break on", 14, 19, "NIGHT/The end.{1:/Out.}"},
        {"up to a break", 9, 15, "NIGHT/The{1: end./}Out."},
    };
    for (const Case& c : cases) {
        PaperScript script{{{"SH", "NIGHT"}, {"A", "The end."}, {"A", "Out."}}};
        script.Text().SetFontDesc(SVFontDesc::OnlyCustomStyle(1), SVRangeSpec(c.start, c.end), false);
        // Checked before the save, so that a failure after the load can be put down to writing or
        // reading and not to the way the revision was set.
        ASSERT_EQ(RevisionDump(script), c.revisions) << c.what;
        const std::string first = SaveContent(script);

        PaperScript loaded;
        LoadContent(loaded, first);
        EXPECT_EQ(RevisionDump(loaded), c.revisions) << c.what << "\n" << first;
        EXPECT_EQ(WithoutUUIDs(SaveContent(loaded)), WithoutUUIDs(first)) << c.what;
    }
}

TEST_F(SPXMLText, ScenePropertiesRoundTrip)
{
    PaperScript script{{{"SH", "INT. HOUSE - DAY"}, {"A", "Rain."}, {"C", "JOHN"}, {"D", "Wet."}, {"SH", "EXT. ROAD"}}};
    // The scene is a light handle on the heading at offset 0: it is const, yet its setters store
    // their values in the script, where the save finds them.
    const SVScene scene(&script.Text(), 0);
    scene.SetTitle("Arrival");
    scene.SetAttributedTitle(RichString("Arrival"));
    scene.SetColor(SVNamedColor(SVColor(0, 0, 65535), ""));
    scene.SetSummary(RichString("They arrive."));
    SVCastList cast;
    // The name goes in as "john" and is written and read back as "JOHN", as the checks below
    // expect.
    cast.AddName("john", RichString("Gets wet."), false, 0);
    scene.SetCastList(cast);
    // The arguments are the type, the order 2 and the number 1.25. The XML names them the other
    // way round and writes the number with three decimals, as "1.250".
    scene.SetSubordinateTo(SVSubordinateTo(SVSubordinateTo::kStructurePoint, 2, 1.25));
    const std::string first = SaveContent(script);
    EXPECT_NE(first.find("<CharacterArcBeat Name=\"JOHN\">"), std::string::npos) << first;
    // The scene heading's properties come first in its paragraph.
    EXPECT_NE(first.find("id=\""), std::string::npos);
    // The properties have to stand before the heading's text in the saved paragraph, hence the
    // comparison of the two positions.
    EXPECT_LT(first.find("<SceneProperties"), first.find("<Text>INT. HOUSE"));
    EXPECT_NE(first.find("<SubordinateTo Type=\"StructurePoint\" Number=\"1.250\" Order=\"2\""), std::string::npos)
        << first;

    PaperScript loaded;
    LoadContent(loaded, first);
    EXPECT_EQ(loaded.Dump(), script.Dump());
    const SVScene back(&loaded.Text(), 0);
    EXPECT_EQ(back.GetTitle(), "Arrival");
    EXPECT_EQ(back.GetColor().GetColor(), SVColor(0, 0, 65535));
    EXPECT_EQ(back.GetSummaryText(), "They arrive.");
    // The cast list sits on the heading's paragraph run, so it is read from there and not through
    // the scene.
    ASSERT_EQ(RunAt(loaded, 0)->GetCastListRef().Size(), 1);
    EXPECT_EQ(RunAt(loaded, 0)->GetCastListRef().At(0).GetName(), "JOHN");
    EXPECT_EQ(back.GetSubordinateTo(), SVSubordinateTo(SVSubordinateTo::kStructurePoint, 2, 1.25));
    // The second heading has properties of its own, and the action none.
    const SVScene second(&loaded.Text(), loaded.ParagraphStart(4));
    EXPECT_EQ(second.GetTitle(), "");
    EXPECT_EQ(RunAt(loaded, 1), nullptr);
    // The beat's, summary's and title's paragraphs keep the identifiers made for them.
    EXPECT_EQ(SaveContent(script), first);
    EXPECT_EQ(SaveContent(loaded), first);
}

TEST_F(SPXMLText, ScenePropertiesReadTheDocumentedFallbacks)
{
    PaperScript script;
    // One heading gathers the unusual values and a second one has an empty properties element, so
    // defaults reached through bad input and through missing input are both covered.
    LoadContent(script, Wrap("<Paragraph Type=\"Scene Heading\"><SceneProperties Color=\"nope\">"
                             "<SceneArcBeats><CharacterArcBeat Name=\"Ann\">Plain beat</CharacterArcBeat>"
                             "<CharacterArcBeat Name=\"ANN\">Again</CharacterArcBeat>"
                             "<CharacterArcBeat Name=\"\">Skipped</CharacterArcBeat></SceneArcBeats>"
                             "<SubordinateTo Type=\"Other\" Number=\"2.34567\" Order=\"x\"/>"
                             "</SceneProperties><Text>INT. A</Text></Paragraph>"
                             "<Paragraph Type=\"Scene Heading\"><SceneProperties/><Text>INT. B</Text></Paragraph>"));
    EXPECT_EQ(script.Dump(), "SH|INT. A / SH|INT. B");
    const SVScene first(&script.Text(), 0);
    // An unreadable scene colour becomes no colour, unlike an unreadable colour on a paragraph,
    // which reads as black.
    EXPECT_EQ(first.GetColor().GetColor(), SVColor::NoColor());
    const SVCastList& cast = RunAt(script, 0)->GetCastListRef();
    // Of three beats one is left: "Ann" is stored in capitals, "ANN" is then the same name and is
    // dropped in favour of the first, and the empty name is skipped.
    ASSERT_EQ(cast.Size(), 1);
    EXPECT_EQ(cast.At(0).GetName(), "ANN");
    EXPECT_EQ(cast.At(0).GetDisplayText().GetText(), "Plain beat");
    EXPECT_EQ(first.GetSubordinateTo().GetType(), SVSubordinateTo::kNone);
    // The number is rounded to three decimals, so 2.34567 becomes 2.346. It is read even though
    // the type beside it is unknown and falls back to none.
    EXPECT_DOUBLE_EQ(first.GetSubordinateTo().GetNumber(), 2.346);
    // An order that is no number reads as -1, which keeps it apart from a real order of 0.
    EXPECT_EQ(first.GetSubordinateTo().GetOrder(), -1);
    const SVScene second(&script.Text(), script.ParagraphStart(1));
    EXPECT_EQ(second.GetTitle(), "");
    EXPECT_EQ(second.GetSubordinateTo().GetType(), SVSubordinateTo::kNone);
}

TEST_F(SPXMLText, AlternatesKeepTheShownIndex)
{
    PaperScript script{{{"C", "JOHN"}, {"D", "Hello."}}};
    SVAltManager& alternates = script.Text().GetAltManager();
    // The ids have a gap on purpose: with 3 and 5 in positions 0 and 1, a mix-up of id and
    // position can't go unnoticed.
    for (const std::int32_t id : {3, 5}) {
        auto text = std::make_shared<SVGalleyText>();
        text->InsertString("Alt " + std::to_string(id), SVRangeSpec(0, 0));
        alternates.SetAltText(id, text);
    }
    // A plain dialogue line has no run yet, so one is created for it before ids can be added.
    SVSPParagraphRun* run = SVScriptUtils::GetOrCreateParagraphRun(*script.Text().GetScriptParagraphDataMgr(),
                                                    SVPositionSpec(script.ParagraphStart(1))).first;
    run->AddAltId(3);
    run->AddAltId(5);
    // This is a position in the list of ids, so 1 shows alternate 5. It is set after the ids are
    // added, when the position it names exists.
    run->SetCurrentAltIndex(1);
    const std::string first = SaveContent(script);
    EXPECT_NE(first.find("<Alts Current=\"1\">"), std::string::npos) << first;

    PaperScript loaded;
    LoadContent(loaded, first);
    SVSPParagraphRun* back = RunAt(loaded, 1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetAltIds(), (std::vector<std::int32_t>{3, 5}));
    EXPECT_EQ(back->GetCurrentAltIndex(), 1);
    ASSERT_NE(loaded.Text().GetAltManager().GetAltText(5), nullptr);
    // The text found under id 5 is "Alt 5", which is five characters long.
    EXPECT_EQ(loaded.Text().GetAltManager().GetAltText(5)->GetTextSize(), 5);
    EXPECT_EQ(WithoutUUIDs(SaveContent(loaded)), WithoutUUIDs(first));
}

TEST_F(SPXMLText, AltsReadTheDocumentedFallbacks)
{
    PaperScript script;
    LoadContent(script, Wrap("<Paragraph Type=\"Dialogue\"><Text>Hi.</Text><Alts><AltId>4</AltId><AltId>4</AltId>"
                             "<AltId>x</AltId><AltId>7</AltId><AltId>99999</AltId></Alts></Paragraph>")
                            .replace(0, 0, ""));
    SVSPParagraphRun* run = RunAt(script, 0);
    ASSERT_NE(run, nullptr);
    // From 4, 4, "x", 7 and 99999 just 4 and 7 are kept: the repeat, the entry that is no number
    // and the last, far larger id are all dropped, and the order of the file stays.
    EXPECT_EQ(run->GetAltIds(), (std::vector<std::int32_t>{4, 7}));
    // Without "Current": the last of the ids.
    EXPECT_EQ(run->GetCurrentAltIndex(), 1);
    // Ids without a text in "AltCollection" get an empty one; an "Alt" given twice keeps the later.
    ASSERT_NE(script.Text().GetAltManager().GetAltText(7), nullptr);
    EXPECT_EQ(script.Text().GetAltManager().GetAltText(7)->GetTextSize(), 0);

    PaperScript twice;
    LoadContent(twice, "<Scrivora Version=\"6\"><AltCollection><Alt Id=\"2\"><Paragraph><Text>old</Text></Paragraph>"
                       "</Alt><Alt Id=\"2\"><Paragraph><Text>newer</Text></Paragraph></Alt><Alt Id=\"-4\"/>"
                       "</AltCollection></Scrivora>");
    ASSERT_NE(twice.Text().GetAltManager().GetAltText(2), nullptr);
    // The length tells the two versions apart: "newer" has five characters and "old" has three.
    EXPECT_EQ(twice.Text().GetAltManager().GetAltText(2)->GetTextSize(), 5);
    // The entry with id -4 is not taken into the collection, so 2 is the sole id.
    EXPECT_EQ(twice.Text().GetAltManager().GetAltIds(), (std::vector<std::int32_t>{2}));
}

TEST_F(SPXMLText, UserDataAndLinksAreWrittenBackUnchanged)
{
    // The second link has an unknown type and an id that is no UUID, and the user data has an
    // attribute, a child and an escaped ampersand. None of it may be interpreted away between
    // reading and writing.
    const std::string fixture =
        Wrap("<Paragraph Type=\"Outline 1\"><Links><Link Type=\"ListItem\" Id=\"" + SVUUID::Repeated('a').ToString() +
             "\"/><Link Type=\"Other\" Id=\"x-1\"/></Links><Text>Act one</Text>"
             "<UserParagraphData Kind=\"k\" n=\"2\"><Item Offset=\"3\">kept &amp; more</Item></UserParagraphData>"
             "</Paragraph><Paragraph Type=\"Action\"><Text>Plain.</Text></Paragraph>");
    PaperScript script;
    LoadContent(script, fixture);
    EXPECT_EQ(script.Dump(), "O1|Act one / A|Plain.");
    SVSPParagraphRun* run = RunAt(script, 0);
    ASSERT_NE(run, nullptr);
    // Both links are stored in file order, including the one whose id isn't a UUID.
    ASSERT_EQ(run->GetStoredLinks().size(), 2u);
    EXPECT_EQ(run->GetStoredLinks()[1], (SVSPStoredLink{"Other", "x-1"}));
    const std::string first = SaveContent(script);
    EXPECT_NE(first.find("<Link Type=\"Other\" Id=\"x-1\""), std::string::npos) << first;
    // The ampersand has to be escaped again in the output, neither left bare nor escaped twice.
    EXPECT_NE(first.find("<Item Offset=\"3\">kept &amp; more</Item>"), std::string::npos) << first;
    EXPECT_LT(first.find("<Links>"), first.find("<Text>Act one"));

    PaperScript again;
    LoadContent(again, first);
    EXPECT_EQ(WithoutUUIDs(SaveContent(again)), WithoutUUIDs(first));
}

TEST_F(SPXMLText, MalformedParagraphsReadWithoutCrashing)
{
    // Each entry is well-formed XML, since LoadContent stops at a parse failure, but has contents
    // the reader can't take at face value: numbers too large for 32 bits, "nan", ids that are no
    // UUID, and nodes nested or placed where they don't belong.
    const std::vector<std::string> cases = {
        "<Paragraph Type=\"Action\" LeftIndent=\"1e30\" Spacing=\"nan\" OutlineLevel=\"-99999999999\" id=\"zz\">"
        "<Text Size=\"-5\" Style=\"x\">a</Text></Paragraph>",
        "<Paragraph AdditionMarkupID=\"\" DeletionMarkupID=\"bad\" AdditionMarkupTimestamp=\"abc\"/>",
        "<Paragraph Type=\"Scene Heading\"><SceneProperties><SceneProperties/></SceneProperties></Paragraph>",
        "<Paragraph><Alts Current=\"-7\"/><Alts Current=\"99999999999\"><AltId/></Alts></Paragraph>",
        "<Paragraph><Links><Link/></Links><Link Id=\"\"/></Paragraph>",
        "<Text>Outside a paragraph</Text><Paragraph><Paragraph><Text>Nested</Text></Paragraph></Paragraph>",
        "<Alts><AltId>1</AltId></Alts><SceneProperties Title=\"t\"/>",
        // Embedded objects without paragraphs, outside a paragraph, or that cannot be folded.
        "<DualDialogue/><OmittedScene/><Paragraph><OmittedScene><Text>x</Text></OmittedScene></Paragraph>",
        "<Paragraph><DualDialogue><Paragraph Type=\"Action\"><Text>Not a speech.</Text></Paragraph></DualDialogue></Paragraph>",
        "<Paragraph><DualDialogue><Paragraph Type=\"Character\"/><Paragraph Type=\"Character\"/></DualDialogue>"
        "<OmittedScene><Paragraph><DualDialogue/></Paragraph></OmittedScene></Paragraph>",
    };
    for (const std::string& paragraphs : cases) {
        PaperScript script;
        // The test asks just that nothing is thrown and doesn't fix which text results. The save
        // after it runs over whatever the odd input left in the script.
        EXPECT_NO_THROW(LoadContent(script, Wrap(paragraphs))) << paragraphs;
        EXPECT_NO_THROW(SaveContent(script)) << paragraphs;
    }
}

TEST_F(SPXMLText, OlderSummariesRegisterOneConversion)
{
    const std::string paragraphs =
        "<Paragraph Type=\"Scene Heading\"><SceneProperties><Summary><Paragraph><Text>First.</Text></Paragraph>"
        "</Summary></SceneProperties><Text>INT. A</Text></Paragraph><Paragraph Type=\"Scene Heading\">"
        "<SceneProperties><Summary><Paragraph><Text>Second.</Text></Paragraph></Summary></SceneProperties>"
        "<Text>INT. B</Text></Paragraph>";
    const SVScopedPreferences preferences;
    SummaryUndoOwner owner;
    // The script runs its post-load steps once the document has opened.
    PaperScript older(&owner);
    // In a version 5 document the summaries sit in the scene properties but belong in the text as
    // Summary paragraphs. They move there when the post-load actions run, so the order is load
    // first and actions second.
    LoadContent(older, Wrap(paragraphs, 5));
    older.Script().RunPostLoadActions();
    // Each summary appears once, right after its own heading, although two headings carried one.
    EXPECT_EQ(older.Dump(), "SH|INT. A / SU|First. / SH|INT. B / SU|Second.");

    PaperScript current(&owner);
    LoadContent(current, Wrap(paragraphs, 6));
    current.Script().RunPostLoadActions();
    // The same paragraphs under version 6 are left alone: the actions run here too, but the
    // summary stays a property of the scene, as the next check shows.
    EXPECT_EQ(current.Dump(), "SH|INT. A / SH|INT. B");
    EXPECT_EQ(SVScene(&current.Text(), 0).GetSummaryText(), "First.");
}

// ---- dual dialogues and omitted scenes ----

// Paragraph starts: 0 A "Intro" / 6 C "JOHN" / 11 D "Hi." / 15 C "MARY" / 20 D "Yo." / 24 A "Out".
const std::vector<ScriptRow> kTwoSpeakers{{"A", "Intro"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Yo."}, {"A", "Out"}};

// The columns of the dual dialogue at the offset as "C|JOHN / D|Hi. + C|MARY / D|Yo.", each
// with its deletion points as "@offset:revision".
std::string ColumnsAt(const ScriptBuilder& script, const SVSPText& text, int offset)
{
    // The lookup takes a text that can be changed, while this helper just reads, hence the cast.
    // It answers null when there is no dual dialogue at the offset.
    const std::unique_ptr<SVEmbeddedDualDialogue> object =
        SVEmbeddedDualDialogue::At(const_cast<SVSPText&>(text), offset);
    if (!object)
        return "<none>";
    std::string out;
    object->VisitColumns([&](SVSPScrapText& scrap, SVGalleyText* column, SVEmbeddedDualDialoguePartition side) {
        // The separator goes in front of the side that isn't the left one, so the output depends
        // on the left column being visited first.
        out += side == kDualDialogueLeft ? "" : " + ";
        out += column ? dualtest::DumpColumn(script, *column) : "-";
        // Positions count from the start of the column they belong to, not from the owner's text.
        // "@2:2" is a point two characters into the column, of revision 2.
        for (const SVDeletionRun& point : scrap.GetDeletions().GetRuns())
            out += " @" + std::to_string(point.GetPosition()) + ":" + std::to_string(point.GetRevisionID());
        // The visitor has to answer this value to be shown the second column.
        return kVisitorContinue;
    });
    return out;
}

// The kinds of the embedded objects of a text, in text order, as "3 4".
std::string EmbedKinds(const SVGalleyText& text)
{
    // Just the objects standing directly in the given text are listed. In these tests 3 is a dual
    // dialogue and 4 an omitted scene, and an omitted scene that holds a dual dialogue gives "4"
    // for the outer text.
    std::string kinds;
    text.VisitEmbeddedRefs(0, SVGenericRange<int>(0, text.GetTextSize()), [&](SVEmbeddedRef& object, int) {
        kinds += (kinds.empty() ? "" : " ") + std::to_string(object.GetKind());
    });
    return kinds;
}

TEST_F(SPXMLText, ADualDialogueComesBackAsOneObjectWithBothColumns)
{
    PaperScript script{kTwoSpeakers};
    // Offset 6 is the start of JOHN's cue. The fold takes the four paragraphs of both speakers
    // into one object and answers where it stands, which is again 6.
    ASSERT_EQ(script.Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6);
    const std::string columns = ColumnsAt(script, script.Text(), 6);
    ASSERT_EQ(columns, "C|JOHN / D|Hi. + C|MARY / D|Yo.");
    const std::string first = SaveContent(script);
    // Spell-check lists always come first; deleted text only when a column has some.
    EXPECT_EQ(first.find("<DeletedText"), std::string::npos) << first;
    const std::size_t element = first.find("<DualDialogue>");
    ASSERT_NE(element, std::string::npos) << first;
    // Both searches begin at the dual dialogue's own element, so lists and paragraphs that come
    // earlier in the document can't satisfy them.
    EXPECT_LT(first.find("<SpellCheckIgnoreLists", element), first.find("<Paragraph", element));

    PaperScript loaded;
    LoadContent(loaded, first);
    EXPECT_EQ(loaded.Dump(), script.Dump());
    EXPECT_EQ(EmbedKinds(loaded.Text()), "3");
    EXPECT_EQ(ColumnsAt(loaded, loaded.Text(), 6), columns);
    // The object's paragraph keeps the format it was read with.
    EXPECT_EQ(loaded.Text().GetParagraphDesc(SVRangeSpec(6)), script.Text().GetParagraphDesc(SVRangeSpec(6)));
    EXPECT_EQ(WithoutUUIDs(SaveContent(loaded)), WithoutUUIDs(first));
}

// An empty paragraph ending a column is written with its element and reads back in that column,
// wherever the object stands.
TEST_F(SPXMLText, AColumnEndingInAnEmptyParagraphKeepsItThroughASave)
{
    struct Case {
        const char* what;
        std::vector<ScriptRow> rows;
        const char* columns;
    };
    // The empty dialogue is tried as the end of the left column, of the right, and of both. The
    // last row has nothing after the object, so the final paragraph can't lean on a following one.
    const std::vector<Case> cases{
        {"left empty", {{"A", "Intro"}, {"C", "JOHN"}, {"D", ""}, {"C", "MARY"}, {"D", "Yo."}, {"A", "Out"}},
         "C|JOHN / D| + C|MARY / D|Yo."},
        {"right empty", {{"A", "Intro"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", ""}, {"A", "Out"}},
         "C|JOHN / D|Hi. + C|MARY / D|"},
        {"both empty", {{"A", "Intro"}, {"C", "JOHN"}, {"D", ""}, {"C", "MARY"}, {"D", ""}, {"A", "Out"}},
         "C|JOHN / D| + C|MARY / D|"},
        {"at the end", {{"A", "Intro"}, {"C", "JOHN"}, {"D", ""}, {"C", "MARY"}, {"D", "Yo."}},
         "C|JOHN / D| + C|MARY / D|Yo."},
    };
    for (const Case& c : cases) {
        PaperScript script{c.rows};
        ASSERT_EQ(script.Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6) << c.what;
        ASSERT_EQ(ColumnsAt(script, script.Text(), 6), c.columns) << c.what;
        const std::string first = SaveContent(script);

        PaperScript loaded;
        LoadContent(loaded, first);
        EXPECT_EQ(loaded.Dump(), script.Dump()) << c.what;
        EXPECT_EQ(ColumnsAt(loaded, loaded.Text(), 6), c.columns) << c.what << "\n" << first;
        // Identifiers are compared as well, so the empty paragraph has to come back as itself and
        // not as a new one put in its place.
        EXPECT_EQ(SaveContent(loaded), first) << c.what;
    }
}

TEST_F(SPXMLText, AnOmittedSceneHoldingADualDialogueComesBackWhole)
{
    PaperScript script{{{"SH", "INT. HALL - DAY"}, {"A", "Wait."}, {"SH", "EXT. YARD - DAY"}, {"C", "JOHN"},
                        {"D", "Hi."}, {"C", "MARY"}, {"D", "Yo."}, {"SH", "INT. CAR"}, {"A", "Quiet."}}};
    // The cue's start is taken before the fold, while JOHN's cue is still paragraph 3 of the
    // script.
    const int cue = script.ParagraphStart(3);
    ASSERT_EQ(script.Text().InsertDualDialogue(SVPositionSpec(cue), true, 0, false), cue);
    // Scenes are addressed by number in the next call, so the list is rebuilt first from the text
    // as the fold left it. Number 1, counted from 0, is "EXT. YARD - DAY".
    script.Script().ForceBuildSceneList();
    script.Script().GetScene(1).Omit();
    // The dual dialogue has moved into the omitted scene with its paragraphs, so the owner's text
    // shows one object and not two.
    ASSERT_EQ(EmbedKinds(script.Text()), "4");
    const std::string first = SaveContent(script);
    const std::size_t omitted = first.find("<OmittedScene>");
    ASSERT_NE(omitted, std::string::npos) << first;
    EXPECT_GT(first.find("<DualDialogue>"), omitted);

    PaperScript loaded;
    LoadContent(loaded, first);
    EXPECT_EQ(loaded.Dump(), script.Dump());
    ASSERT_EQ(EmbedKinds(loaded.Text()), "4");
    int at = 0;
    // The offset is passed by reference: it goes in as the place to start from and comes out as
    // the place of the object, which the next line then opens.
    loaded.Text().FindEmbeddedRef(at, kEmbeddedOmittedScene);
    const std::unique_ptr<SVEmbeddedOmittedScene> scene = SVEmbeddedOmittedScene::At(loaded.Text(), at);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(EmbedKinds(scene->GetText()), "3");
    EXPECT_EQ(WithoutUUIDs(SaveContent(loaded)), WithoutUUIDs(first));
}

// An omitted scene whose last paragraph is empty keeps it, with its element, through a save: the
// break that ends it is written as that paragraph and read back on it.
TEST_F(SPXMLText, AnOmittedSceneEndingInAnEmptyParagraphKeepsItThroughASave)
{
    struct Case {
        std::vector<ScriptRow> rows;
        const char* scene;
    };
    // The third row is the counterpart: a scene that ends in a filled paragraph must not gain an
    // empty one. The second has the empty paragraph straight after the heading.
    const std::vector<Case> cases{
        {{{"SH", "INT. HALL"}, {"A", "Wait."}, {"SH", "EXT. YARD"}, {"A", "Rain."}, {"A", ""}, {"SH", "INT. CAR"}},
         "SH|EXT. YARD / A|Rain. / A|"},
        {{{"SH", "INT. HALL"}, {"A", "Wait."}, {"SH", "EXT. YARD"}, {"A", ""}, {"SH", "INT. CAR"}}, "SH|EXT. YARD / A|"},
        {{{"SH", "INT. HALL"}, {"A", "Wait."}, {"SH", "EXT. YARD"}, {"A", "Rain."}, {"SH", "INT. CAR"}},
         "SH|EXT. YARD / A|Rain."},
    };
    // Finds the first omitted scene and dumps its text. Without one it answers a marker that
    // matches none of the expected dumps, so the test fails with a clear message.
    const auto sceneOf = [](const PaperScript& script) {
        int at = 0;
        script.Text().FindEmbeddedRef(at, kEmbeddedOmittedScene);
        const std::unique_ptr<SVEmbeddedOmittedScene> scene =
            SVEmbeddedOmittedScene::At(const_cast<SVSPText&>(script.Text()), at);
        return scene ? dualtest::DumpColumn(script, scene->GetText()) : std::string("<none>");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        PaperScript script{c.rows};
        script.Script().ForceBuildSceneList();
        script.Script().GetScene(1).Omit();
        ASSERT_EQ(sceneOf(script), c.scene);
        const std::string first = SaveContent(script);

        PaperScript loaded;
        LoadContent(loaded, first);
        EXPECT_EQ(loaded.Dump(), script.Dump());
        EXPECT_EQ(sceneOf(loaded), c.scene);
        EXPECT_EQ(SaveContent(loaded), first);
    }
}

// Styled words at the start of an omitted scene's heading, inside its action and at the start of
// a column of its dual dialogue come back on their characters: the first characters of the
// scene's read text take their paragraph's style sheet, so the writer's paste of that text keeps
// their format.
TEST_F(SPXMLText, StyledWordsInAnOmittedSceneComeBackOnTheirCharacters)
{
    PaperScript script{{{"SH", "INT. HALL - DAY"}, {"A", "Wait."}, {"SH", "EXT. YARD - DAY"}, {"A", "A cold wind."},
                        {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Yo."}, {"SH", "INT. CAR"}}};
    SVSPText& text = script.Text();
    // The styles are set before the fold and the omission, while the paragraphs are still in the
    // owner's text: "EXT" in the heading, "cold" at 2 to 6 of the action, and "MA" at the start of
    // the right column.
    const int heading = script.ParagraphStart(2);
    text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kUnderline), SVRangeSpec(heading, heading + 3), false);
    text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(script.ParagraphStart(3) + 2, script.ParagraphStart(3) + 6), false);
    text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kItalic), SVRangeSpec(script.ParagraphStart(6), script.ParagraphStart(6) + 2), false);
    const int cue = script.ParagraphStart(4);
    ASSERT_EQ(text.InsertDualDialogue(SVPositionSpec(cue), true, 0, false), cue);
    script.Script().ForceBuildSceneList();
    script.Script().GetScene(1).Omit();
    ASSERT_EQ(EmbedKinds(text), "4");
    const std::string first = SaveContent(script);
    // The underline is added to the capitals the heading already has, so the run names both
    // styles, and it ends after the three styled letters.
    ASSERT_NE(first.find("<Text Style=\"Underline+AllCaps\">EXT</Text>"), std::string::npos) << first;

    PaperScript loaded;
    LoadContent(loaded, first);
    EXPECT_EQ(WithoutUUIDs(SaveContent(loaded)), WithoutUUIDs(first));
}

TEST_F(SPXMLText, AnEmptyOmittedSceneIsOneEmptyHeading)
{
    PaperScript script;
    LoadContent(script, Wrap("<Paragraph Type=\"Scene Heading\"><Text>OMITTED</Text><OmittedScene>"
                             "<Paragraph Type=\"Scene Heading\"/></OmittedScene></Paragraph>"));
    int at = 0;
    script.Text().FindEmbeddedRef(at, kEmbeddedOmittedScene);
    const std::unique_ptr<SVEmbeddedOmittedScene> scene = SVEmbeddedOmittedScene::At(script.Text(), at);
    ASSERT_NE(scene, nullptr);
    // A scene of one empty heading is held as a single break, not as an empty text.
    EXPECT_EQ(scene->GetText().GetText(SVRangeSpec(0, scene->GetText().GetTextSize()), 0, 0, 0, 0), "\r");
    const std::string written = SaveContent(script);
    // The break has to be written as one heading paragraph that follows the scene's opening tag
    // directly.
    EXPECT_NE(written.find("<OmittedScene>\n        <Paragraph Type=\"Scene Heading\" id="), std::string::npos) << written;
}

TEST_F(SPXMLText, ObjectsNestedPastTheCapAreSkipped)
{
    // Six omitted scenes, each inside the one before.
    std::string nested = "<Paragraph Type=\"Scene Heading\"><Text>LAST</Text></Paragraph>";
    // The nesting is built from the inside out: level 6 wraps the last heading first, and level 1
    // ends up outermost.
    for (int level = 6; level >= 1; --level)
        nested = "<Paragraph Type=\"Scene Heading\"><Text>LEVEL " + std::to_string(level) + "</Text><OmittedScene>" +
                 nested + "</OmittedScene></Paragraph>";
    PaperScript script;
    ASSERT_NO_THROW(LoadContent(script, Wrap(nested)));
    // Levels 1 to 4 hold a text each; the fifth object is not made.
    int depth = 0;
    // Holds the text of the level just entered. The scene object is gone at the end of each turn,
    // and without this share the plain pointer beside it would be left dangling.
    std::shared_ptr<SVGalleyText> text;
    const SVGalleyText* at = &script.Text();
    // Goes down one object per turn and ends at the first text without an omitted scene, so the
    // depth counts the objects that were really made.
    for (;;) {
        int offset = 0;
        at->FindEmbeddedRef(offset, kEmbeddedOmittedScene);
        const std::unique_ptr<SVEmbeddedOmittedScene> scene = SVEmbeddedOmittedScene::At(*at, offset);
        if (!scene)
            break;
        ++depth;
        text = scene->GetTextPtr();
        at = text.get();
    }
    EXPECT_EQ(depth, SVSPXMLText::kMaxEmbedDepth);
    // The walk ends in the text of the fourth object. Its heading "LEVEL 5" has kept its words
    // although the scene it should hold was skipped.
    EXPECT_NE(at->GetText(SVRangeSpec(0, at->GetTextSize()), 0, 0, 0, 0).find("LEVEL 5"), std::string::npos);
    EXPECT_NO_THROW(SaveContent(script));
}

// The ignored spelling ranges of each column, as "left 0-4 + right -".
std::string IgnoredAt(SVSPText& text, int offset)
{
    // Like the columns' deletion points, these ranges count from the start of their own column:
    // "JOHN" at 6 to 10 of the script shows as "left 0-4".
    const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(text, offset);
    if (!object)
        return "<none>";
    std::string out;
    object->VisitColumns([&](SVSPScrapText& scrap, SVGalleyText*, SVEmbeddedDualDialoguePartition side) {
        out += side == kDualDialogueLeft ? "left" : " + right";
        if (scrap.GetIgnoredRanges().empty())
            out += " -";
        for (const SVGenericRange<int>& range : scrap.GetIgnoredRanges())
            out += " " + std::to_string(range.start) + "-" + std::to_string(range.end);
        return kVisitorContinue;
    });
    return out;
}

TEST_F(SPXMLText, AColumnsTrackedDeletionsAndIgnoredRangesComeBackWithTheObject)
{
    PaperScript script{kTwoSpeakers};
    // A deletion point in MARY's cue and an ignored "JOHN" go into the columns with the fold.
    script.Script().GetDeletionMgr()->AddDeletion(2, 17);
    script.Text().GetSpellCheckDocData().AddIgnoredRange(SVGenericRange<int>(6, 10, false));
    ASSERT_EQ(script.Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6);
    const std::string columns = ColumnsAt(script, script.Text(), 6);
    ASSERT_EQ(columns, "C|JOHN / D|Hi. + C|MARY / D|Yo. @2:2");
    ASSERT_EQ(IgnoredAt(script.Text(), 6), "left 0-4 + right -");
    // The fold moves the range into the column and doesn't copy it, so the owner has none left.
    EXPECT_TRUE(script.Text().GetSpellCheckDocData().GetIgnoredRanges().empty());

    const std::string first = SaveContent(script);
    // Offsets count from the first column's start: "JOHN\rHi.\r" comes before MARY's cue.
    const std::size_t element = first.find("<DualDialogue>");
    ASSERT_NE(element, std::string::npos) << first;
    const std::size_t deleted = first.find("<DeletedText>", element);
    const std::size_t lists = first.find("<SpellCheckIgnoreLists>", element);
    ASSERT_NE(deleted, std::string::npos) << first;
    EXPECT_LT(deleted, lists);
    EXPECT_LT(lists, first.find("<Paragraph", element));
    // In the XML one count runs through both columns. "JOHN" and its break take 5, "Hi." and its
    // break 4, so MARY's cue starts at 9 and the point 2 further on is 11.
    EXPECT_NE(first.find("<DeletedTextLocation RevisionID=\"2\" Offset=\"11\" />", deleted), std::string::npos) << first;
    EXPECT_NE(first.find("<Range Start=\"0\" End=\"4\" />", lists), std::string::npos) << first;

    PaperScript loaded;
    LoadContent(loaded, first);
    EXPECT_EQ(ColumnsAt(loaded, loaded.Text(), 6), columns);
    EXPECT_EQ(IgnoredAt(loaded.Text(), 6), "left 0-4 + right -");
    EXPECT_EQ(WithoutUUIDs(SaveContent(loaded)), WithoutUUIDs(first));
    // Expanding gives the owner its points and ranges back at the paragraphs' places.
    ASSERT_EQ(loaded.Text().ExpandDualDialogueAt(SVPositionSpec(6), false, false), 6);
    EXPECT_EQ(loaded.Dump(), "A|Intro / C|JOHN / D|Hi. / C|MARY / D|Yo. / A|Out");
    const std::vector<SVGenericRange<int>> back(loaded.Text().GetSpellCheckDocData().GetIgnoredRanges().begin(),
                                                loaded.Text().GetSpellCheckDocData().GetIgnoredRanges().end());
    // The column's range 0 to 4 is shifted by the object's offset 6 and is 6 to 10 again, as it
    // was set before the fold.
    EXPECT_EQ(back, (std::vector<SVGenericRange<int>>{SVGenericRange<int>(6, 10, false)}));
}


// The "Text Changed" notices the owner text posts while the document is read.
class TextChangeCount : public SVObserver {
public:
    // Registers its own address with the centre and counts until it is destroyed, so it has to be
    // created before the read it observes.
    explicit TextChangeCount(const SVSPText& text) : mText(&text)
    {
        SVNotificationCenter::GetInstance().AddObserver(this, "Text Changed");
    }
    // The centre knows the observer by its address. A copy would not be registered and would still
    // deregister itself at its end, so copying is ruled out.
    TextChangeCount(const TextChangeCount&) = delete;
    TextChangeCount& operator=(const TextChangeCount&) = delete;
    ~TextChangeCount() override { SVNotificationCenter::GetInstance().RemoveObserver(this, ""); }
    // The comparison adds 1 or 0: a notice counts when the observed text itself sent it, and those
    // of other texts, such as a column's, do not.
    void Notify(const SVNotification& notification) override { count += notification.GetSender() == mText; }
    int count = 0;

private:
    const SVSPText* mText;
};

std::string Speech(const std::string& type, const std::string& words)
{
    // Type and words are put in without escaping, so they must not contain characters that are
    // special in XML.
    return "<Paragraph Type=\"" + type + "\"><Text>" + words + "</Text></Paragraph>";
}

const std::string kTwoSpeeches =
    Speech("Character", "JOHN") + Speech("Dialogue", "Hi.") + Speech("Character", "MARY") + Speech("Dialogue", "Yo.");

// The object goes at the end of the paragraph being read, which keeps the format and identity the
// file gives it whatever the fold leaves; "Text Changed" is posted for the owner only when the
// fold gave more than the object and its break, and an element without paragraphs gives nothing.
TEST_F(SPXMLText, ADualDialogueReadPostsATextChangeOnlyWhenTheFoldLeavesMoreThanTheObject)
{
    const std::string id = SVUUID::Repeated('d').ToString();
    // The format is set well apart from what a General paragraph would have by itself, and the
    // identity is fixed, so a reset by the fold would show in the comparisons at the end.
    const std::string holder = "<Paragraph Type=\"General\" SpaceBefore=\"3\" LeftIndent=\"0.75\" Alignment=\"Center\" id=\"" +
                               id + "\">";
    // The counter lives just for this one load, so its number belongs to a single document. The
    // intro and its break take six characters, which puts the paragraph under test at offset 6 in
    // each script.
    const auto read = [&](PaperScript& script, const std::string& inside) {
        const TextChangeCount changes(script.Text());
        LoadContent(script, Wrap(Speech("Action", "Intro") + holder + inside + "</Paragraph>" + Speech("Action", "Out")));
        return changes.count;
    };
    PaperScript plain;
    // Reading posts notices of its own, so the other counts are measured against this document
    // with an empty paragraph and not against a fixed number.
    const int plainChanges = read(plain, "");
    PaperScript folded;
    const int foldedChanges = read(folded, "<DualDialogue>" + kTwoSpeeches + "</DualDialogue>");
    PaperScript more;
    const int moreChanges =
        read(more, "<DualDialogue>" + kTwoSpeeches + Speech("Character", "BOB") + Speech("Dialogue", "Eh.") + "</DualDialogue>");
    PaperScript empty;
    // Neither element here holds a paragraph: the dual dialogue brings just a deletion point and
    // the omitted scene nothing. No object may come of them, and the text before them stays.
    const int emptyChanges = read(empty, "<Text>x</Text><DualDialogue><DeletedText><DeletedTextLocation RevisionID=\"2\" "
                                         "Offset=\"1\"/></DeletedText></DualDialogue><OmittedScene/>");

    EXPECT_EQ(folded.Dump(), "A|Intro / G|[] / A|Out");
    EXPECT_EQ(ColumnsAt(folded, folded.Text(), 6), "C|JOHN / D|Hi. + C|MARY / D|Yo.");
    EXPECT_EQ(foldedChanges, plainChanges);
    // The fold takes two speakers. BOB is the third, so his two paragraphs stay in the owner's
    // text behind the object, shown as "[]".
    EXPECT_EQ(more.Dump(), "A|Intro / G|[] / C|BOB / D|Eh. / A|Out");
    EXPECT_EQ(ColumnsAt(more, more.Text(), 6), "C|JOHN / D|Hi. + C|MARY / D|Yo.");
    // The leftover paragraphs cost exactly one more notice than the plain document, although there
    // are two of them.
    EXPECT_EQ(moreChanges, plainChanges + 1);
    EXPECT_EQ(empty.Dump(), "A|Intro / G|x / A|Out");
    EXPECT_EQ(EmbedKinds(empty.Text()), "");
    EXPECT_EQ(emptyChanges, plainChanges);

    // The paragraph read without any object gives the reference for the format, and its identity
    // is checked against the file first, so the two comparisons below cover the identity too.
    const SVParagraphDesc format = plain.Text().GetParagraphDesc(SVRangeSpec(6));
    ASSERT_TRUE(format.IsIdentifierValid());
    EXPECT_EQ(format.GetIdentifier().ToString(), id);
    EXPECT_EQ(folded.Text().GetParagraphDesc(SVRangeSpec(6)), format);
    EXPECT_EQ(more.Text().GetParagraphDesc(SVRangeSpec(6)), format);
}

// What the fold leaves of a dual dialogue's paragraphs is pasted into the owner as a column is,
// in the owner's identity: the paragraphs keep the alternates they name in the document's
// collection, and no new alternate is made for them.
TEST_F(SPXMLText, WhatTheFoldOfADualDialogueLeavesKeepsItsAlternates)
{
    PaperScript script;
    LoadContent(script, "<Scrivora Version=\"6\"><Content>" + Speech("Action", "Intro") +
                            "<Paragraph Type=\"General\"><DualDialogue>" + kTwoSpeeches + Speech("Character", "BOB") +
                            "<Paragraph Type=\"Dialogue\"><Text>Eh.</Text><Alts Current=\"0\"><AltId>4</AltId></Alts>"
                            "</Paragraph></DualDialogue></Paragraph>" +
                            Speech("Action", "Out") +
                            "</Content><AltCollection><Alt Id=\"4\"><Paragraph><Text>Other line.</Text></Paragraph></Alt>"
                            "</AltCollection></Scrivora>");
    // BOB's cue and line are left over from the fold. His line is paragraph 3, counted from 0, and
    // it is the one that names alternate 4.
    EXPECT_EQ(script.Dump(), "A|Intro / G|[] / C|BOB / D|Eh. / A|Out");
    EXPECT_EQ(ColumnsAt(script, script.Text(), 6), "C|JOHN / D|Hi. + C|MARY / D|Yo.");
    SVSPParagraphRun* run = RunAt(script, 3);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetAltIds(), (std::vector<std::int32_t>{4}));
    const SVAltManager& alternates = script.Text().GetAltManager();
    // Still a single id in the collection: a paste that treated the paragraphs as coming from
    // another script would have added a second.
    EXPECT_EQ(alternates.GetAltIds(), (std::vector<std::int32_t>{4}));
    ASSERT_NE(alternates.GetAltText(4), nullptr);
    // The text comes from the collection, which is read after the paragraphs: "Other line." has 11
    // characters, whereas a missing entry would have left it empty.
    EXPECT_EQ(alternates.GetAltText(4)->GetTextSize(), 11);
}

// A "Type" that names no element gives Dialogue inside a dual dialogue and Action inside an
// omitted scene.
TEST_F(SPXMLText, ATypeNamingNoElementIsDialogueInADualDialogueAndActionInAnOmittedScene)
{
    PaperScript script;
    // The same unknown type is used in both surroundings, so the difference in the result can come
    // just from the object the paragraph is in.
    LoadContent(script, Wrap("<Paragraph Type=\"General\"><DualDialogue>" + Speech("Character", "JOHN") +
                             Speech("No Such", "Hi.") + Speech("Character", "MARY") + Speech("No Such", "Yo.") +
                             "</DualDialogue></Paragraph><Paragraph Type=\"Scene Heading\"><Text>OMITTED</Text><OmittedScene>" +
                             Speech("Scene Heading", "INT. HALL") + Speech("No Such", "Wait.") +
                             "</OmittedScene></Paragraph>"));
    EXPECT_EQ(EmbedKinds(script.Text()), "3 4");
    // Had the unknown type become Action here, the paragraphs would not be a cue with its speech;
    // as Dialogue they fold into two complete columns.
    EXPECT_EQ(ColumnsAt(script, script.Text(), 0), "C|JOHN / D|Hi. + C|MARY / D|Yo.");
    int at = 0;
    script.Text().FindEmbeddedRef(at, kEmbeddedOmittedScene);
    const std::unique_ptr<SVEmbeddedOmittedScene> scene = SVEmbeddedOmittedScene::At(script.Text(), at);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(dualtest::DumpColumn(script, scene->GetText()), "SH|INT. HALL / A|Wait.");
}

} // namespace
