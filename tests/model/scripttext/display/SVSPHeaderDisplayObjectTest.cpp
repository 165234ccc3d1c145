/*
 * Checks what a header field displays on a given page of a script or a rich text. The fixture
 * builds one paginated script with a known scene heading, a two-entry revision list and one
 * revision mark; the tests change the header or revision managers and then read the fields. Reads
 * go from the text to CreateHeaderDisplay and on to GetText with a zero-based page index, apart
 * from one check that builds the display itself to ask by character offset.
 */
#include "model/scripttext/display/SVSPHeaderDisplayObject.h"

#include "core/services/documents/SVDocument.h"
#include "core/strings/SVDateTime.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/TrackedChangeBuilder.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/pages/SVPaper.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/runs/SVParDataInfo.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "support/fakes/SVFakePlatformDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A new display object is made for each read and dies with the return statement, so a test can
// change a manager between two reads without an old display answering.
std::string FieldText(const SVMultiPageText& text, int kind, int page) {
    return text.CreateHeaderDisplay(kind)->GetText(page);
}

// Three pages: a page before the first scene heading, then scene "12" labelled "Flashback" with a
// revised line on the last page.
class SVSPHeaderDisplayObjectTest : public GalleyEngineFixture {
protected:
    SVSPHeaderDisplayObjectTest() {
        std::vector<ScriptRow> rows(60, ScriptRow{"G", "x"});
        rows.push_back({"SH", "INT. HOUSE - DAY"});
        rows.insert(rows.end(), 60, ScriptRow{"G", "y"});
        built.SetRows(rows);
        Text().SetPageView();
        SVSPParagraphDataMgr& data = *Text().GetScriptParagraphDataMgr();
        // Rows count from zero: the 60 filler rows take 0 to 59, so the heading is row 60 and the
        // last row is 120.
        heading = built.ParagraphStart(60);
        SVParDataInfo::SetParagraphData(data, SVParDataInfo::kNumber, "12", heading);
        SVParDataInfo::SetParagraphData(data, SVParDataInfo::kLabel, "Flashback", heading);
        SVRevisionMgr& revisions = Text().GetRevisionMgr();
        // Clearing first fixes the positions: Blue is entry 0 with ID 1, Pink is entry 1 with ID
        // 2. The active revision below is chosen by position, 0 for Blue, while the mark made with
        // 2 shows up as Pink.
        revisions.GetRevisions().clear();
        for (const auto& [id, name] : std::vector<std::pair<int, std::string>>{{1, "Blue"}, {2, "Pink"}}) {
            SVRevisionObject set;
            set.SetID(id);
            set.SetName(name);
            revisions.GetRevisions().push_back(set);
        }
        revisions.SetActiveRevisionIndex(0);
        const int late = built.ParagraphStart(120);
        TrackedChangeBuilder::Revise(Text(), late, late + 1, 2);
    }

    SVSPText& Text() const { return built.Text(); }

    ScriptBuilder built;
    int heading = 0;
};

TEST_F(SVSPHeaderDisplayObjectTest, EachKindAnswersForThePage) {
    ASSERT_EQ(Text().CountPages(0), 3);
    // With 9 as the starting page, index 0 shows 9 + 0 + 1 = 10 and index 2 shows 12.
    Text().GetHeaderMgr().SetStartingPage(9);
    struct Case {
        int kind;
        int page;
        std::string text;
    };
    // Page 0 lies before the heading and has no revised text, so its scene, label and collated
    // revision are empty, yet the active revision still answers Blue there. A kind without a
    // field, such as 99, gives an empty string.
    for (const Case& c : std::vector<Case>{{SVEmbeddedHeaderObject::kPageNumber, 0, "10"},
                                           {SVEmbeddedHeaderObject::kPageNumber, 2, "12"},
                                           {SVEmbeddedHeaderObject::kSceneNumber, 0, ""},
                                           {SVEmbeddedHeaderObject::kSceneNumber, 2, "12"},
                                           {SVEmbeddedHeaderObject::kLabel, 0, ""},
                                           {SVEmbeddedHeaderObject::kLabel, 2, "Flashback"},
                                           {SVEmbeddedHeaderObject::kActiveRevision, 0, "Blue"},
                                           {SVEmbeddedHeaderObject::kCollatedRevisions, 0, ""},
                                           {SVEmbeddedHeaderObject::kCollatedRevisions, 2, "Pink"},
                                           {SVEmbeddedHeaderObject::kDate, 1, sv::TodayShortDate()},
                                           {SVEmbeddedHeaderObject::kWatermarkImage, 1, ""},
                                           {99, 1, ""}})
        EXPECT_EQ(FieldText(Text(), c.kind, c.page), c.text) << "kind " << c.kind << " page " << c.page;
    auto field = std::make_unique<SVSPHeaderDisplayObject>(SVEmbeddedHeaderObject::kSceneNumber, Text());
    // The character just before the heading belongs to no scene; three characters into the heading
    // the answer is already 12.
    EXPECT_EQ(field->GetSceneText(heading - 1), "");
    EXPECT_EQ(field->GetSceneText(heading + 3), "12");
}

// A page whose highest revision names a set no longer in the list shows nothing, and drawing
// does not throw.
TEST_F(SVSPHeaderDisplayObjectTest, ACollatedRevisionPastTheListIsEmpty) {
    // Drops Pink while the last page still carries its mark, leaving Blue as the sole entry.
    Text().GetRevisionMgr().GetRevisions().pop_back();
    EXPECT_EQ(FieldText(Text(), SVEmbeddedHeaderObject::kCollatedRevisions, 2), "");
    // The active index is still 0, which now lies past the end of an empty list.
    Text().GetRevisionMgr().GetRevisions().clear();
    EXPECT_EQ(FieldText(Text(), SVEmbeddedHeaderObject::kActiveRevision, 0), "");
}

// The file-name field shows the title of the document whose text owns the header; a rich text
// answers no script-only kind.
TEST_F(SVSPHeaderDisplayObjectTest, TheFileNameIsTheOwningDocumentsTitle) {
    SVFakePlatformDocument first(std::make_unique<SVSPDocument>());
    SVFakePlatformDocument second(std::make_unique<SVRTDocument>());
    first.SetName("Draft.svx");
    second.SetName("Notes.rtf");
    auto& script = static_cast<SVSPDocument&>(*first.GetDocument());
    auto& notes = static_cast<SVRTDocument&>(*second.GetDocument());
    EXPECT_EQ(FieldText(*script.GetScriptText(), SVEmbeddedHeaderObject::kFileName, 0), "Draft");
    EXPECT_EQ(FieldText(notes.GetRichText(), SVEmbeddedHeaderObject::kFileName, 0), "Notes");
    EXPECT_EQ(FieldText(Text(), SVEmbeddedHeaderObject::kFileName, 0), "") << "no open document holds it";
    for (const int kind : {3, 4, 5, 6})
        EXPECT_EQ(FieldText(notes.GetRichText(), kind, 0), "") << kind;
    // A rich text does answer the page number; its first page shows 1.
    EXPECT_EQ(FieldText(notes.GetRichText(), SVEmbeddedHeaderObject::kPageNumber, 0), "1");
}

} // namespace
