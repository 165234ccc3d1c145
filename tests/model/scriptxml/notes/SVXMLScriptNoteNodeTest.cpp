/*
 * Saves script notes to XML, loads them again and compares their text, places, replies and table
 * settings. A test fills a script through the notes manager, writes it with the version 6 node and
 * loads the tree into a second script with the same rows, as ranges are plain offsets into that
 * text. Notes and their places live in two managers, which the dump joins into one string to
 * compare. Other tests feed handwritten snippets in version 5 or 6 form to the readers to pin down
 * their fallbacks.
 */
#include "model/scriptxml/notes/SVXMLScriptNoteNode.h"

#include "core/services/documents/SVWriter.h"
#include "core/strings/SVDateTime.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/DualDialogueBuilder.h"
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVNoteMarker.h"
#include "model/notes/SVSPScrapNoteScrapItem.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/SVScriptNoteRun.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
#include "model/scriptxml/ScriptXMLNodesTestSupport.h"
#include "support/scoped/SVScopedTimeZone.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using scriptxmltest::ReadSnippet;
using scriptxmltest::RoundTrip;
using Time = SVScriptNote::Time;

class SVXMLScriptNoteNodeTest : public GalleyEngineFixture {
protected:
    static SVScriptNoteMgr& Notes(ScriptBuilder& script) { return *script.Text().GetScriptNoteMgr(); }
    static SVScriptNoteRunsMgr& Runs(ScriptBuilder& script) { return *script.Text().GetScriptNoteRunsMgr(); }
    // A note registered as a file's reader would, with a body of the text.
    static int AddNote(ScriptBuilder& script, int id, const SVGenericRange<int>& range, const std::string& body,
                       const SVUUID& parent = SVUUID::Nil()) {
        SVScriptNoteMgr& notes = Notes(script);
        auto note = notes.NewScriptNote(id);
        note->GetBody()->InsertString(body, SVRangeSpec(0, 0));
        // The quarter second makes the fraction of the time part of the check. The changed time is
        // three minutes later, so two attributes swapped on saving would show.
        const Time created = boost::posix_time::time_from_string("2024-03-05 14:07:09.250000");
        return notes.RegisterScriptNote(note, range, SVUUID::Generate(), "Title " + std::to_string(id),
                                        SVColor(65535, 0, 0), "Plot", SVWriter("Ann", SVColor::NoColor(), "ann-id"),
                                        created, created + boost::posix_time::minutes(3), true, parent);
    }
    // The notes of a script as "id:title@start,end" in ID order, replies as "^title".
    static std::string Dump(ScriptBuilder& script) {
        std::string out;
        for (const auto& [id, note] : Notes(script).GetNoteMap()) {
            const SVScriptNoteRunsMgr::RunPtr run = Runs(script).GetRun(id);
            // A note without a run prints as "Title@-", so a lost anchor shows in the dump.
            out += note->GetName() + "@" +
                   (run ? std::to_string(run->GetRange().start) + "," + std::to_string(run->GetRange().end) : "-");
            if (run && run->IsInDualDialogue())
                out += "dd";
            // Replies are found by the UUID of their parent, not by its number. They are not
            // entries of the note map, so a reply that lost its parent shows up as an entry of its
            // own.
            for (const auto& reply : Notes(script).GetReplies(note->GetRefID()))
                out += " ^" + reply->GetName();
            out += "; ";
        }
        return out;
    }
    static void Read(SVXML& xml, ScriptBuilder& script, bool version6 = true) {
        if (version6)
            sv::xml::v6::SVXMLScriptNoteNode(xml, script.Text()).Read();
        else
            sv::xml::v5::SVXMLScriptNoteNode(xml, script.Text()).Read();
        // The reader has to bring the tree's cursor back to the root, so that the next node to be
        // read starts from there.
        EXPECT_EQ(xml.GetCurrentNode(), xml.GetRootNode());
    }
    // Each call gives the same rows, so offsets taken from one script fit another made the same
    // way. The scene heading is 16 characters long, which puts offset 17 past it.
    static std::vector<ScriptRow> Rows() {
        return {{"SH", "INT. HOUSE - DAY"}, {"A", "Rain on the glass."}, {"G", ""}, {"A", "Silence."}};
    }
};

TEST_F(SVXMLScriptNoteNodeTest, NotesRepliesAndTimesComeBackInUTC) {
    // In March, Auckland is 13 hours ahead of UTC. If a time were turned into local time on the
    // way out, 14:07 would be saved as 03:07 of the next day. The object lives to the end of the
    // test, so it covers both writing and reading.
    const SVScopedTimeZone zone("Pacific/Auckland");
    ScriptBuilder script(Rows());
    // The escapes are UTF-8 curly quotes and an apostrophe. A hex escape swallows every hex digit
    // that follows it, which does no harm before "p", a comma or "t"; a word starting with a to f
    // would need the literal split.
    const int note = AddNote(script, 7, {17, 21, false}, "It \xE2\x80\x9Cpours\xE2\x80\x9D, doesn\xE2\x80\x99t it?");
    const SVUUID ref = Notes(script).GetScriptNote(note)->GetRefID();
    AddNote(script, 8, {0, 0, false}, "First reply", ref);
    AddNote(script, 9, {0, 0, false}, "Second reply", ref);
    // Added last and with the highest number, but placed first in the text, so the order in the
    // saved file shows whether places or numbers decide.
    AddNote(script, 12, {0, 3, false}, "Early");
    std::string saved;
    auto xml = RoundTrip([&](SVXML& tree) { sv::xml::v6::SVXMLScriptNoteNode(tree, script.Text()).Write(); }, &saved);
    // The note first, then its replies with the same range; only the replies name a parent.
    const std::size_t seven = saved.find("Id=\"7\"");
    ASSERT_NE(seven, std::string::npos) << saved;
    EXPECT_LT(saved.find("Id=\"12\""), seven) << "run order";
    EXPECT_LT(seven, saved.find("Id=\"8\""));
    // Compares the first ParentNoteId of the whole text with the first one found from 200
    // characters before note 8. They differ if one stands earlier, among the notes written before.
    EXPECT_EQ(saved.find("ParentNoteId"), saved.find("ParentNoteId", saved.find("Id=\"8\"") - 200))
        << "only replies name a parent";
    EXPECT_NE(saved.find("Range=\"17,21\" Color=\"#FFFF00000000\" Type=\"Plot\" DateTime=\"20240305T140709.250000\" "
                         "DateModified=\"20240305T141009.250000\" WriterID=\"ann-id\" WriterName=\"Ann\""),
              std::string::npos)
        << saved;

    ScriptBuilder read(Rows());
    Read(*xml, read);
    EXPECT_EQ(Dump(read), "Title 7@17,21 ^Title 8 ^Title 9; Title 12@0,3; ");
    const auto back = Notes(read).GetScriptNote(7);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetCreated(), boost::posix_time::time_from_string("2024-03-05 14:07:09.250000"));
    EXPECT_EQ(back->GetWriter().GetID(), "ann-id");
    EXPECT_EQ(Notes(read).GetNoteText(7), "It \"pours\", doesn't it?") << "quotes come back straight";
    // The counter is static and shared with the other tests in the process, so only a lower bound
    // can be checked. Were it not moved past 12, a new note could take a number already read.
    EXPECT_GT(SVScriptNoteMgr::GetIDCounter(), 12) << "a note made later gets a higher number";
}

TEST_F(SVXMLScriptNoteNodeTest, HostileAndOddNotes) {
    const std::string uuid = SVUUID::Generate().ToString();
    ScriptBuilder script(Rows());
    // Measured rather than written down, so that size + 1 is the first end outside the text
    // whatever the rows hold.
    const int size = script.Text().GetTextSize();
    auto xml = ReadSnippet(
        "6", "<ScriptNotes>"
             "<ScriptNote Id=\"4\" Name=\"A\" Range=\"1,2\"/>"
             "<ScriptNote Id=\"4\" Name=\"B\" Range=\"3,4\"/>"
             "<ScriptNote Id=\"5\" Name=\"Orphan\" ParentNoteId=\"" + uuid + "\" Range=\"6,6\"/>"
             "<ScriptNote Id=\"6\" Name=\"Far\" Range=\"3," + std::to_string(size + 1) + "\"/>"
             "<ScriptNote Id=\"7\" Name=\"Back\" Range=\"-1,2\"/>"
             "<ScriptNote Id=\"8\" Name=\"Loose\" Range=\"-2,-2\"/>"
             "<ScriptNote Id=\"9\" Name=\"NoColumn\" Range=\"5,5\" Subrange=\"1,2\" DateTime=\"not-a-date-time\"/>"
             "</ScriptNotes>");
    // Cut down to whole seconds and in UTC, so a note stamped within the same second still
    // compares as not earlier.
    const Time before = boost::posix_time::second_clock::universal_time();
    Read(*xml, script);
    const std::string dump = Dump(script);
    // A repeated id gets a fresh one; an orphan reply is a note of its own; ranges outside the text
    // are dropped, the unanchored mark stays; a subrange no dual dialogue takes stays in the text.
    EXPECT_NE(dump.find("A@1,2"), std::string::npos) << dump;
    EXPECT_NE(dump.find("B@3,4"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Orphan@6,6"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("Far"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("Back"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Loose@-2,-2"), std::string::npos) << dump;
    // The semicolon matters: it would not follow directly if the dump had added "dd" for a dual
    // dialogue.
    EXPECT_NE(dump.find("NoColumn@5,5;"), std::string::npos) << dump;
    // Seven notes in the snippet, less Far and Back, leave five.
    EXPECT_EQ(Notes(script).GetNoteCount(), 5);
    for (const auto& [id, note] : Notes(script).GetNoteMap()) {
        if (note->GetName() == "NoColumn") {
            EXPECT_GE(note->GetCreated(), before) << "an unreadable time is the time of loading";
        }
    }
}

TEST_F(SVXMLScriptNoteNodeTest, ANoteInADualDialogueKeepsItsColumnPlaceAndItsReplies) {
    ScriptBuilder script(Rows());
    const int at = dualtest::Embed(script, 2, {{"C", "JOHN"}, {"D", "Hi."}}, {{"C", "MARY"}, {"D", "Yo there."}});
    // A subrange counts through both columns as if the right one followed the left, so the left
    // column's length is the base for offsets in the right. If it were 8, the subrange 10,13 would
    // be offset 2 in the right column with length 3.
    const int left = SVEmbeddedDualDialogue::At(script.Text(), at)->GetLeftText()->GetTextSize();
    const std::string id = SVUUID::Generate().ToString();
    // DateModified holds text that is no time on purpose: it must come back word for word when the
    // notes are saved. The reply repeats the range and subrange of its note.
    auto xml = ReadSnippet(
        "6", "<ScriptNotes>"
             "<ScriptNote Id=\"21\" RefId=\"" + id + "\" Name=\"Right\" Range=\"" + std::to_string(at) + "," +
                 std::to_string(at) + "\" Subrange=\"" + std::to_string(left + 2) + "," + std::to_string(left + 5) +
                 "\" DateTime=\"20240101T000000\" DateModified=\"kept as written\"/>"
             "<ScriptNote Id=\"22\" ParentNoteId=\"" + id + "\" Name=\"Answer\" Range=\"" + std::to_string(at) + "," +
                 std::to_string(at) + "\" Subrange=\"" + std::to_string(left + 2) + "," + std::to_string(left + 5) +
                 "\"/>"
             "<ScriptNote Id=\"23\" Name=\"Edge\" Range=\"" + std::to_string(at) + "," + std::to_string(at) +
                 "\" Subrange=\"" + std::to_string(left) + "," + std::to_string(left) + "\"/>"
             "</ScriptNotes>");
    Read(*xml, script);
    const auto dual = SVEmbeddedDualDialogue::At(script.Text(), at);
    ASSERT_TRUE(dual);
    std::vector<std::string> placed;
    dual->VisitColumns([&](SVSPScrapText& scrap, SVGalleyText*, SVEmbeddedDualDialoguePartition partition) {
        for (const auto& entry : scrap.GetScriptNotes()) {
            const auto* item = dynamic_cast<const SVSPScrapNoteScrapItem*>(entry.get());
            placed.push_back(std::to_string(partition) + ":" + item->GetNote().GetName() + "@" +
                             std::to_string(item->GetStartOffset()) + "+" + std::to_string(item->GetLength()));
        }
        return kVisitorContinue;
    });
    // Edge lies exactly where the left column ends and goes to the left, not to the start of the
    // right. The reply places no item of its own, so three notes give two entries.
    EXPECT_EQ(placed, (std::vector<std::string>{std::to_string(kDualDialogueLeft) + ":Edge@" + std::to_string(left) + "+0",
                                                std::to_string(kDualDialogueRight) + ":Right@2+3"}));
    EXPECT_NE(Dump(script).find("Right@" + std::to_string(at) + "," + std::to_string(at) + "dd ^Answer"),
              std::string::npos)
        << Dump(script);

    // Written back: the column notes with the texts as they were read, each reply after its note.
    std::string saved;
    RoundTrip([&](SVXML& tree) { sv::xml::v6::SVXMLScriptNoteNode(tree, script.Text()).Write(); }, &saved);
    const std::size_t right = saved.find("Name=\"Right\"");
    ASSERT_NE(right, std::string::npos) << saved;
    EXPECT_NE(saved.find("DateModified=\"kept as written\"", right), std::string::npos);
    const std::size_t answer = saved.find("Name=\"Answer\"");
    ASSERT_NE(answer, std::string::npos) << "the reply of a column note is written";
    EXPECT_GT(answer, right);
    // The search starts at the reply, and Edge has another subrange, so a match can only be the
    // reply's own, equal to that of its note.
    EXPECT_NE(saved.find("Subrange=\"" + std::to_string(left + 2) + "," + std::to_string(left + 5) + "\"", answer),
              std::string::npos);
}

TEST_F(SVXMLScriptNoteNodeTest, TableSettingsAndDefinitions) {
    ScriptBuilder script(Rows());
    // The snippet's version and the last argument have to agree, as each version has its own
    // reader. The tree is a temporary that lives until the end of the full expression, long enough
    // for the reading.
    Read(*ReadSnippet("5", "<ScriptNotes><TableColumnSettings TableIdentifier=\"NavDynScriptNotes\" SortColumn=\"Page\">"
                           "<Column Width=\"44\">Page</Column></TableColumnSettings></ScriptNotes>"),
         script, false);
    EXPECT_EQ(script.Script().GetTableColumns("NavDynScriptNotes"), (SCTableColumnList{{"Page", 44, ""}}))
        << "version 5 fills the per-key columns";
    ScriptBuilder defaults(Rows());
    Read(*ReadSnippet("5", "<ScriptNotes/>"), defaults, false);
    std::vector<SVTableSettings> records;
    defaults.Script().VisitTableSettings([&](const SVTableSettings& record) { records.push_back(record); });
    ASSERT_EQ(records.size(), 1u) << "a version-5 file without column settings gets the defaults";
    EXPECT_EQ(records[0].mColumns.size(), 6u);
    EXPECT_EQ(records[0].mColumns[3].mName, "Note");

    struct Case {
        const char* what;
        std::string fragment;
        std::vector<int> ids;
        // An index into the definitions, not an ID: Active="5" with the IDs 3 and 5 gives 1.
        int active;
    };
    const std::vector<Case> cases = {
        {"none: one default", "", {1}, 0},
        {"the active one by id", "<ScriptNoteDefinitions Active=\"5\"><ScriptNoteDefinition ID=\"3\"/>"
                                 "<ScriptNoteDefinition ID=\"5\"/></ScriptNoteDefinitions>", {3, 5}, 1},
        {"an unknown active id: the first", "<ScriptNoteDefinitions Active=\"9\"><ScriptNoteDefinition ID=\"3\"/>"
                                            "<ScriptNoteDefinition ID=\"5\"/></ScriptNoteDefinitions>", {3, 5}, 0},
        {"a repeated id replaces in place, no id is dropped",
         "<ScriptNoteDefinitions><ScriptNoteDefinition ID=\"3\" Name=\"a\"/><ScriptNoteDefinition Name=\"x\"/>"
         "<ScriptNoteDefinition ID=\"4\"/><ScriptNoteDefinition ID=\"3\" Name=\"b\" Marker=\"*z\"/>"
         "</ScriptNoteDefinitions>", {3, 4}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptBuilder fresh(Rows());
        SVXMLScriptNoteDefinitionsNode(*ReadSnippet("6", c.fragment), Notes(fresh)).Read();
        std::vector<int> ids;
        for (const SVNoteMarker& definition : Notes(fresh).GetNoteDefinitions())
            ids.push_back(definition.GetID());
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(Notes(fresh).GetCurrentDefinitionIndex(), c.active);
    }
    // Takes the case by its position, so a case put in before it in the table would change what is
    // checked here.
    ScriptBuilder replaced(Rows());
    SVXMLScriptNoteDefinitionsNode(*ReadSnippet("6", cases[3].fragment), Notes(replaced)).Read();
    // The later definition with ID 3 took over the first slot, so its name is found at index 0 and
    // not at the end.
    EXPECT_EQ(Notes(replaced).GetNoteDefinitions()[0].GetName(), "b");
    // Only the first character of "*z" is kept as the marker.
    EXPECT_EQ(Notes(replaced).GetNoteDefinitions()[0].GetMarker(), '*');
}

} // namespace
