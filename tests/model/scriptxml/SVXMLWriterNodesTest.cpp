/*
 * Saves a script's writers and track-change markups as XML, then reads them into fresh objects to
 * compare. The fixture gives one document three writers, and its helper runs both nodes over a
 * single tree and returns the text, which the tests search or parse again. Markups live in the
 * script, while the writer list and the tracking state live in the document, so a load needs one
 * of each. Where all three are read, the order is markups, writers, state.
 */
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/xml/paragraphs/XMLParagraphsTestSupport.h"

#include "core/kernel/SVUUID.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/documents/SVWriter.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/text/colors/SVColor.h"
#include "model/revisions/SVTrackChangeMarkups.h"
#include "model/scriptxml/markup/SVXMLWriterMarkupNode.h"
#include "model/scriptxml/markup/SVXMLWritersNode.h"
#include "model/script/SVScript.h"
#include "model/xml/SVXML.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using xmlparagraphstest::NewTree;
using xmlparagraphstest::ParseTree;

// A document with no pages and no text: the nodes need it for its writer manager and its
// change-tracker state, so the overrides do nothing or return null.
class WriterNodesDocument : public SVDocument {
public:
    WriterNodesDocument() : SVDocument(nullptr) {}
    void Read(SVIStream&) override {}
    void Write(SVOStream&) const override {}
    int CountPages() override { return 0; }
    SVTextInterface* GetTextInterface() override { return nullptr; }
    std::shared_ptr<SVTextInterface> GetSharedTextInterface() override { return nullptr; }
};

class WriterNodes : public GalleyEngineFixture {
protected:
    WriterNodes()
    {
        // AddMarkup takes a one-based position in this list: 1 is Ann, 2 is Bob, 3 is Cy.
        // Reordering the writers changes whom the markups in the tests belong to.
        document.GetWriterManager().SetWriters({SVWriter("Ann", SVColor(65535, 0, 0), "ann-id"),
                                                SVWriter("Bob", SVColor(0, 65535, 0), "bob-id"),
                                                SVWriter("Cy", SVColor(0, 0, 65535), "cy-id")});
    }
    // The root's children after writing both nodes, as text.
    std::string Written(SVScript* script)
    {
        auto xml = NewTree("Scrivora");
        SVXMLWritersNode(*xml, document, script).Write();
        SVXMLWriterMarkupNode(*xml, document, script).Write();
        return xml->WriteToString();
    }
    WriterNodesDocument document;
    ScriptBuilder script;
};

TEST_F(WriterNodes, WritersListOnlyThoseTheMarkupsNameInListOrder)
{
    EXPECT_NE(Written(&script.Script()).find("<Writers />"), std::string::npos) << Written(&script.Script());
    SVTrackChangeMarkups& markups = script.Script().GetTrackChangeMarkups();
    // Cy is used before Ann and then once more, so list order and one entry per writer can be told
    // apart from the order and number of markups. Bob gets none.
    markups.AddMarkup(SVTrackChangeMarkups::kTextAdded, 3, document);
    markups.AddMarkup(SVTrackChangeMarkups::kTextDeleted, 1, document);
    markups.AddMarkup(SVTrackChangeMarkups::kTextAdded, 3, document);
    const std::string text = Written(&script.Script());
    // Each colour channel is written as four hex digits, so 65535, 0, 0 becomes FFFF, 0000, 0000.
    EXPECT_NE(text.find("<Writer Name=\"Ann\" Color=\"#FFFF00000000\" Id=\"ann-id\" />"), std::string::npos) << text;
    EXPECT_EQ(text.find("bob-id"), std::string::npos);
    EXPECT_LT(text.find("ann-id"), text.find("cy-id"));
    EXPECT_EQ(text.find("Name=\"Cy\""), text.rfind("Name=\"Cy\""));
    // A document without script writes no writer.
    EXPECT_NE(Written(nullptr).find("<Writers />"), std::string::npos);
}

TEST_F(WriterNodes, MarkupsSurviveWhateverTheStateAndBadIdsGetFreshOnes)
{
    SVTrackChangeMarkups& markups = script.Script().GetTrackChangeMarkups();
    const std::string id = markups.AddMarkup(SVTrackChangeMarkups::kTextDeleted, 2, document);
    for (const std::uint8_t state : {SVChangeTracker::kTrackingOff, SVChangeTracker::kTrackingOn,
                                     SVChangeTracker::kTrackingSuspended}) {
        static_cast<SVChangeTracker&>(document).SetState(state);
        auto xml = ParseTree(Written(&script.Script()));
        ASSERT_TRUE(xml);
        // A new script and document for each state, so whatever is found below came from the XML.
        ScriptBuilder loaded;
        WriterNodesDocument other;
        SVXMLWriterMarkupNode node(*xml, other, &loaded.Script());
        node.ReadMarkups();
        const SVTrackChangeMarkup* entry = loaded.Script().GetTrackChangeMarkups().Find(SVUUID(id));
        ASSERT_NE(entry, nullptr) << int(state);
        EXPECT_EQ(entry->type, "TextDeleted");
        // The writers node has not been read into this document, so a markup's writer ID comes
        // back without its writer being loaded first.
        EXPECT_EQ(entry->writerID, "bob-id");
        node.ReadState();
        EXPECT_EQ(static_cast<SVChangeTracker&>(other).GetState(), state);
    }

    auto xml = ParseTree("<Scrivora><WriterMarkup State=\"Weird\"><Markup Id=\"not-a-uuid\" Type=\"TextAdded\" "
                         "WriterId=\"ann-id\"/><Markup/></WriterMarkup><Writers><Writer Name=\"Dee\" Color=\"bad\"/>"
                         "<Writer Name=\"Ann again\" Id=\"ann-id\"/><Writer Name=\"Eve\"/></Writers></Scrivora>");
    ASSERT_TRUE(xml);
    ScriptBuilder loaded;
    WriterNodesDocument other;
    // Starting from on makes the final check meaningful: ending at off shows that the unknown word
    // "Weird" was read as off rather than skipped.
    static_cast<SVChangeTracker&>(other).SetState(SVChangeTracker::kTrackingOn);
    SVXMLWriterMarkupNode(*xml, other, &loaded.Script()).ReadMarkups();
    // Both entries are kept, the one whose ID is no UUID and the one without any attributes.
    EXPECT_EQ(loaded.Script().GetTrackChangeMarkups().Size(), 2u);
    SVXMLWritersNode(*xml, other, &loaded.Script()).Read();
    SVXMLWriterMarkupNode(*xml, other, &loaded.Script()).ReadState();
    EXPECT_EQ(static_cast<SVChangeTracker&>(other).GetState(), SVChangeTracker::kTrackingOff);
    // Writers already listed by ID are not added again; an empty ID counts as one.
    std::vector<std::string> names;
    for (const SVWriter& writer : other.GetWriterManager().GetWriters())
        names.push_back(writer.GetName());
    // Dee has no ID and is listed under the empty one despite the unreadable colour; Eve's ID is
    // empty too, so she counts as a duplicate and is dropped.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Dee"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Ann again"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Eve"), 0);
}

} // namespace
