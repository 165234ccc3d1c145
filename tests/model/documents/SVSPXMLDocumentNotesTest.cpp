/*
 * Reads script files of older versions and checks where their notes end up and which table
 * settings they yield. The older form writes a note inside the paragraph it belongs to, without a
 * range, so the reader has to find an anchor for it once the text stands. Each test builds the XML
 * as a string, loads it through the document factory and looks at the note managers or the script.
 * Several then save the document, and one loads that save again, to show that the result holds in
 * the current form.
 */
#include "model/documents/SVSPXMLDocument.h"

#include "model/documents/DocumentsTestSupport.h"
#include "model/documents/SVSPDocument.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/SVScriptNoteRun.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class SVSPXMLDocumentNotesTest : public GalleyEngineFixture {};

// A script document of its own, loaded the way a file is opened.
struct NotesDocument {
    NotesDocument() : platform(std::make_unique<SVSPDocument>()) {}
    SVSPDocument& Document() { return static_cast<SVSPDocument&>(*platform.GetDocument()); }
    // A fatal assertion in a helper ends just the helper, not the calling test. After a failed
    // parse the test goes on with the document as it was, so later failures may follow from this
    // one.
    void Load(const std::string& text) {
        std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(text);
        ASSERT_NE(xml, nullptr) << text;
        Document().LoadXMLDocument(*xml, "test");
    }
    // "title@start,end" of every note in ID order.
    std::string Notes() {
        SVSPText& text = *Document().GetScriptText();
        std::string out;
        for (const auto& [id, note] : text.GetScriptNoteMgr()->GetNoteMap()) {
            const auto run = text.GetScriptNoteRunsMgr()->GetRun(id);
            // A note without a run shows as "-" in place of its range, so a note that was read but
            // not anchored is told apart from one that is missing.
            out += note->GetName() + "@" +
                   (run ? std::to_string(run->GetRange().start) + "," + std::to_string(run->GetRange().end) : "-") +
                   " ";
        }
        return out;
    }
    SVFakePlatformDocument platform;
};

std::string NotesFile(const std::string& version, const std::string& inside) {
    // The note stands in the middle of the second paragraph, between "Second" and " line.", so its
    // place in the file differs from the paragraph's start. The extra markup goes after the
    // content.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"" +
           version + "\"><Content><Paragraph Type=\"Action\"><Text>First line.</Text></Paragraph>" +
           "<Paragraph Type=\"Action\"><Text>Second</Text>" +
           "<ScriptNote Name=\"Here\" Color=\"#FFFF00000000\" Type=\"Plot\" DateTime=\"20200101T101010\" "
           "WriterName=\"Ann\" WriterID=\"ann-id\"><Paragraph><Text>Body</Text></Paragraph></ScriptNote>"
           "<Text> line.</Text></Paragraph></Content>" +
           inside + "</Scrivora>";
}

TEST_F(SVSPXMLDocumentNotesTest, OlderNotesAreAnchoredWhereTheyStoodOnceTheFileIsRead) {
    struct Case {
        const char* version;
        std::string inside;
        std::string notes;
    };
    // The second paragraph starts at 12.
    const std::vector<Case> cases = {
        {"2", "", "Here@12,12 "},
        {"1", "", "@12,12 "},
        {"5",
         "<UnanchoredScriptNotes><ScriptNote Name=\"Loose\"><Paragraph><Text>x</Text></Paragraph></ScriptNote>"
         "</UnanchoredScriptNotes>",
         "Here@12,12 Loose@0,0 "},
        {"1", "<UnanchoredScriptNotes><ScriptNote Name=\"Dropped\"/></UnanchoredScriptNotes>", "@12,12 "},
    };
    // "First line." has 11 characters and its break one more, so the second paragraph starts at
    // 12. The note goes there and not to 18, where it stood after "Second". Version 1 yields no
    // name and drops the unanchored note, while version 5 puts such a note at 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("version ") + c.version + c.inside);
        NotesDocument document;
        document.Load(NotesFile(c.version, c.inside));
        // The note's own paragraph, "Body", must not leak into the script text, and the two runs
        // around the note must join without a gap.
        EXPECT_EQ(document.Document().GetScriptText()->GetText(SVRangeSpec(0, 100), 0, 0, 0, 0),
                  "First line.\rSecond line.");
        EXPECT_EQ(document.Notes(), c.notes);
    }
    NotesDocument document;
    document.Load(NotesFile("2", ""));
    // Taking the first entry is enough, because this file yields a single note.
    const auto note = document.Document().GetScriptText()->GetScriptNoteMgr()->GetNoteMap().begin()->second;
    EXPECT_EQ(note->GetType(), "Plot");
    EXPECT_EQ(note->GetWriter().GetID(), "ann-id");
    EXPECT_EQ(document.Document().GetScriptText()->GetScriptNoteMgr()->GetNoteText(note->GetID()), "Body");
    // Saved again, the note is a current one at its place.
    const std::string saved = SVSPXMLDocument(document.Document()).SaveToString();
    EXPECT_NE(saved.find("Name=\"Here\" Range=\"12,12\""), std::string::npos) << saved;
}

// An older note written among the paragraphs of a dual dialogue or an omitted scene, at any depth.
std::string ObjectNote(const std::string& name) {
    return "<ScriptNote Name=\"" + name + "\" Type=\"Plot\" DateTime=\"20200101T101010\">"
           "<Paragraph><Text>About " + name + "</Text></Paragraph></ScriptNote>";
}

std::string DualDialogueWith(const std::string& note) {
    // The given markup lands after the words of the last speech, in the right-hand half, so the
    // note sits as far from the start of the object as it can.
    return "<DualDialogue><Paragraph Type=\"Character\"><Text>MAVIS</Text></Paragraph>"
           "<Paragraph Type=\"Dialogue\"><Text>Late.</Text></Paragraph>"
           "<Paragraph Type=\"Character\"><Text>ALBERT</Text></Paragraph>"
           "<Paragraph Type=\"Dialogue\"><Text>Always.</Text>" + note + "</Paragraph></DualDialogue>";
}

TEST_F(SVSPXMLDocumentNotesTest, OlderNotesInsideObjectsAreAnchoredAtTheParagraphHoldingTheObject) {
    // The three notes in objects lie at different depths: one in a dual dialogue, one in an
    // omitted scene, and one in a dual dialogue inside that scene. The fourth, in ordinary text
    // after them, shows that the offsets past the objects are still right.
    const std::string file =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"5\">"
        "<Content><Paragraph Type=\"Action\"><Text>First line.</Text></Paragraph>"
        "<Paragraph Type=\"General\">" + DualDialogueWith(ObjectNote("InDual")) + "</Paragraph>"
        "<Paragraph Type=\"Scene Heading\"><Text>OMITTED</Text><OmittedScene>"
        "<Paragraph Type=\"Scene Heading\"><Text>EXT. PLATFORM - NIGHT</Text></Paragraph>"
        "<Paragraph Type=\"Action\"><Text>Nobody.</Text>" + ObjectNote("InScene") + "</Paragraph>"
        "<Paragraph Type=\"General\">" + DualDialogueWith(ObjectNote("Deeper")) + "</Paragraph>"
        "</OmittedScene></Paragraph>"
        "<Paragraph Type=\"Action\"><Text>Last.</Text>" + ObjectNote("After") + "</Paragraph></Content></Scrivora>";
    NotesDocument document;
    document.Load(file);
    // The paragraphs start at 0, 12 (the dual dialogue's), 15 (the omitted scene's) and 25: an
    // object takes two characters.
    const std::string anchored = "InDual@12,12 InScene@15,15 Deeper@15,15 After@25,25 ";
    // From 12 the object's two characters and a break lead to 15; from there "OMITTED", the
    // scene's two characters and a break lead to 25. Deeper takes 15, the paragraph of the
    // outermost object, since positions inside an object are not positions in the script text.
    EXPECT_EQ(document.Notes(), anchored);
    SVSPText& text = *document.Document().GetScriptText();
    EXPECT_EQ(text.GetScriptNoteMgr()->GetNoteText(text.GetScriptNoteMgr()->GetNoteMap().begin()->second->GetID()),
              "About InDual");

    // Written as a current file and read again, every note stays where it was.
    const std::string saved = SVSPXMLDocument(document.Document()).SaveToString();
    EXPECT_EQ(saved.find("Range=\"-2,-2\""), std::string::npos) << saved;
    NotesDocument again;
    again.Load(saved);
    EXPECT_EQ(again.Notes(), anchored);
    // The second save must equal the first to the byte, so whatever the first one wrote,
    // identifiers and times included, has to be read back and not made anew.
    EXPECT_EQ(SVSPXMLDocument(again.Document()).SaveToString(), saved);
}

TEST_F(SVSPXMLDocumentNotesTest, AVersionFiveTagsElementWithoutColumnsGetsTheDefaults) {
    NotesDocument document;
    document.Load("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"5\">"
         "<Content><Paragraph Type=\"Action\"><Text>A.</Text></Paragraph></Content>"
         "<TagsNavigatorPreferences SortColumn=\"Script\" IsSortAscending=\"No\"/></Scrivora>");
    SVScript& script = *document.Document().GetScript();
    // The file asks for the Script column in descending order, yet the defaults win: without
    // columns the element's other attributes are not taken either.
    EXPECT_EQ(script.GetTagsTableSortColumn(), "Order");
    EXPECT_TRUE(script.IsTagsTableSortAscending());
    int tags = 0;
    int scenes = 0;
    script.VisitTableSettings([&](const SVTableSettings& record) {
        // Adds the comparison as 0 or 1, so the sums count records by key, and a table recorded
        // twice would show as 2.
        tags += record.mTableKey == "NavDynTags";
        scenes += record.mTableKey == "NavDynScenes";
    });
    EXPECT_EQ(tags, 1);
    EXPECT_EQ(scenes, 1) << "no scenes element below version 6: the scenes defaults";
}

TEST_F(SVSPXMLDocumentNotesTest, AVersionSixTagsElementIsNotReadAndIsWrittenBackAsItCame) {
    const std::string tags = "<TagsNavigatorPreferences SortColumn=\"Script\" IsSortAscending=\"No\">"
                             "<Column Width=\"4\">Page</Column></TagsNavigatorPreferences>";
    NotesDocument document;
    document.Load("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Scrivora DocumentType=\"Script\" Template=\"No\" "
                  "Version=\"6\"><Content><Paragraph Type=\"Action\"><Text>A.</Text></Paragraph></Content>" +
                  tags + "</Scrivora>");
    const SVScript& script = *document.Document().GetScript();
    // A new script supplies the expected values, so the test follows the defaults if they change.
    const SVScript fresh;
    EXPECT_EQ(script.GetTagsTableSortColumn(), fresh.GetTagsTableSortColumn());
    EXPECT_EQ(script.IsTagsTableSortAscending(), fresh.IsTagsTableSortAscending());
    EXPECT_EQ(script.GetTagsTableColumns(), fresh.GetTagsTableColumns());
    int records = 0;
    script.VisitTableSettings([&](const SVTableSettings& record) { records += record.mTableKey == "NavDynTags"; });
    // Unlike the version 5 file above, this one leaves no record for the tags table at all.
    EXPECT_EQ(records, 0);
    const std::string saved = SVSPXMLDocument(document.Document()).SaveToString();
    // The values the script did not take up are still in the save, so the element is carried along
    // separately from the settings the script works with.
    EXPECT_NE(saved.find("<TagsNavigatorPreferences SortColumn=\"Script\" IsSortAscending=\"No\">"), std::string::npos)
        << saved;
}

} // namespace
