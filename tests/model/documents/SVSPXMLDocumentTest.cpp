/*
 * Saves script documents to XML text, loads such text back and compares the result with the model
 * or with a second save. Documents are built from rows of element abbreviations and text, taken
 * from fixture files or written inline, then loaded through the XML document factory. Before
 * comparing, the helpers mask identities and save times, which may differ between equal files.
 * Some tests register extra node readers and notification observers, which are process-wide, so
 * the order in which those are set up and dropped matters. Positions are character offsets in
 * which a paragraph break counts as one.
 */
#include "model/documents/SVSPXMLDocument.h"

#include "core/kernel/SVException.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/TrackedChangeBuilder.h"
#include "core/services/documents/SVWriter.h"
#include "core/text/colors/SVNamedColor.h"
#include "model/runs/SVAltManager.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/SVScriptUtils.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/documents/DocumentsTestSupport.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/tags/SVTagManager.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "core/services/tables/SVDefaultTableColumns.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/xml/SVXML.h"
#include "model/xml/collections/SVXMLUserDataCollection.h"
#include "core/services/documents/SVUserDataCollection.h"
#include "support/scoped/SVScopedLocale.h"
#include "support/scoped/SVScopedTimeZone.h"
#include "model/xml/SVXMLFactory.h"
#include "model/xml/paragraphs/SVXMLNodeReader.h"
#include "model/xml/paragraphs/SVXMLText.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// SetUp runs before each test, so engine start-up and the shortcut preference are in place before
// the test body makes a document. The built-in elements depend on that preference, which is why it
// cannot be left to whichever test ran before.
class SVSPXMLDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GalleyEngineTestStartUp::Ensure();
        // The built-in elements' shortcuts follow the preference; these tests pin the default
        // (digits), whatever a test before them chose.
        if (const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance())
            prefs->SetFunctionKeyShortcuts(false);
    }

    // A member of the fixture so that one test can run it once for each shortcut setting. A
    // failing ASSERT inside it returns from this method only, so the caller still goes on to the
    // other setting and then resets the preference.
    void SaveLoadSaveOfAFullScript();
};

// Masks identities first and save times second, so id="22222222-3333-4444-8555-666666666601"
// becomes id="UUID". After masking, two files compare equal even if they link their parts by
// different identities, so a test that cares about the identities themselves must not use this.
std::string SPXMLWithoutIdentities(const std::string& text) {
    static const std::regex uuid("[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}");
    static const std::regex time("DateTime=\"[^\"]*\"");
    return std::regex_replace(std::regex_replace(text, uuid, "UUID"), time, "DateTime=\"T\"");
}

// Gives the whole text with its paragraphs joined by "\r" and none after the last, for example
// "INT. LIGHTHOUSE - NIGHT\rThe lamp turns.". With all the options at zero, this is the plain form
// the literal expectations are written in.
std::string SPParagraphs(const SVSPText& text) {
    return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
}

// A script document owned by a recording platform document, holding the rows.
struct SPXMLDocument {
    // The platform document takes ownership of the new script document, so both live as long as
    // this struct. With no rows the script that the document made for itself stays in place, which
    // is the state the loading tests start from.
    explicit SPXMLDocument(const std::vector<ScriptRow>& rows = {}) : platform(std::make_unique<SVSPDocument>()) {
        if (!rows.empty())
            Document().SetScript(ScriptBuilder(rows).ReleaseScript());
    }
    // The unchecked cast holds because the constructor hands the platform an SVSPDocument and
    // nothing here replaces it. The reference ends with this struct, so it must not be kept beyond
    // it.
    SVSPDocument& Document() const { return static_cast<SVSPDocument&>(*platform.GetDocument()); }
    // Builds a new XML document for each save. Whatever two saves have in common therefore comes
    // from the script document, not from an XML tree left over from the save before.
    std::string Save() const { return SVSPXMLDocument(Document()).SaveToString(); }
    // Loads the text the way a document is opened.
    void Load(const std::string& text) {
        // The factory has to choose the script kind of XML document from the text itself, which
        // the cast below checks. The ASSERTs return from Load only: after a failure the calling
        // test carries on with a document into which nothing was read. The XML document is
        // destroyed when Load returns.
        std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(text);
        ASSERT_NE(xml, nullptr);
        ASSERT_NE(dynamic_cast<SVSPXMLDocument*>(xml.get()), nullptr);
        Document().LoadXMLDocument(*xml, "test");
    }
    SVFakePlatformDocument platform;
};

// The names of the root's child elements, in order.
std::vector<std::string> SPRootChildNames(const std::string& text) {
    std::shared_ptr<SVXML> xml = SVXMLFactory::GetInstance()->CreateXML();
    EXPECT_TRUE(xml->ParseText(text));
    std::vector<std::string> names;
    xml->SetCurrentNode(xml->GetRootNode());
    // The do loop needs this test, since a root without children has no first node to look at; the
    // result is then an empty list.
    if (xml->MoveToFirstChild())
        do {
            // Line breaks and indentation between the elements can be nodes too, and they must not
            // show up among the names.
            if (xml->GetNodeType() == SVXML::kElementNode)
                names.push_back(xml->GetNodeName());
        } while (xml->MoveToNextSibling());
    return names;
}

// Every root child element of the name as written, from its "<" to its end, in file order.
std::vector<std::string> SPRootChildTexts(const std::string& text, const std::string& name) {
    std::vector<std::string> found;
    const std::string open = "<" + name;
    // Searches the plain text and not the tree, so the strings found are byte for byte what the
    // file holds, quoting and spacing included. An element of the same name deeper in the file is
    // found as well, so a caller that expects one result must use a name that occurs at one level
    // only.
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        // The character after the name tells a whole name from the start of a longer one: a search
        // for "Content" must not stop at an element called "ContentStyle". Reading at the very end
        // of the text is still defined and gives a null character, which matches none of the
        // three.
        const char next = text[at + open.size()];
        if (next != ' ' && next != '>' && next != '/')
            continue;
        const std::size_t firstEnd = text.find('>', at);
        std::size_t end = firstEnd + 1;
        // A tag ending in "/>" is the whole element. Otherwise the element runs to the end of its
        // closing tag, which is three characters longer than the name for "</" and ">": for
        // "Content" that is 7 + 3 = 10 characters.
        if (text[firstEnd - 1] != '/')
            end = text.find("</" + name + ">", at) + name.size() + 3;
        found.push_back(text.substr(at, end - at));
    }
    return found;
}

// Rebuilds the text with the root's children in the reverse order of their names.
std::string SPReversedRootChildren(const std::string& text) {
    std::shared_ptr<SVXML> source = SVXMLFactory::GetInstance()->CreateXML();
    EXPECT_TRUE(source->ParseText(text));
    std::shared_ptr<SVXML> target = SVXMLFactory::GetInstance()->CreateXML();
    target->NewDocument("Scrivora");
    source->SetCurrentNode(source->GetRootNode());
    // The root's own attributes have to come along with its children, because the version and the
    // document type decide how the text is loaded. They are set before any child is imported,
    // while the new root is the current node.
    for (const char* attribute : {"Version", "DocumentType", "Template"})
        target->SetAttribute(attribute, source->GetAttribute(attribute));
    std::vector<SVXMLNodeHandle> children;
    if (source->MoveToFirstChild())
        do {
            if (source->GetNodeType() == SVXML::kElementNode)
                children.push_back(source->GetCurrentNode());
        } while (source->MoveToNextSibling());
    // Siblings of one name keep their order among themselves (the element list is in file order).
    std::vector<std::string> names;
    // Pairs each child with its name so that whole groups can be reversed. From DocumentRef,
    // Content, ElementSettings A, ElementSettings B the result is ElementSettings A,
    // ElementSettings B, Content, DocumentRef; a plain reversal would also swap A and B and so
    // change the order of the elements.
    std::vector<std::pair<std::string, SVXMLNodeHandle>> named;
    for (SVXMLNodeHandle child : children) {
        source->SetCurrentNode(child);
        const std::string name = source->GetNodeName();
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
        named.emplace_back(name, child);
    }
    std::reverse(names.begin(), names.end());
    for (const std::string& name : names)
        for (const auto& [childName, child] : named)
            if (childName == name) {
                // ImportNode is given the source document and not a node, so the source must first
                // be moved to the child that is to be copied.
                source->SetCurrentNode(child);
                target->ImportNode(source.get());
            }
    return target->WriteToString();
}

// Other tests use fixed offsets into these rows. The first heading has 18 characters, so the
// action starts at 19 with "Steam" at 19 to 24, the cue "MARTA" is 32 to 37 and the dialogue
// starts at 46. A change in the length of an early row moves all of these. The two "SH" rows are
// the two scenes that are expected after a load.
const std::vector<ScriptRow> kSPXMLRows = {{"SH", "INT. KITCHEN - DAY"}, {"A", "Steam rises."},
                                           {"C", "MARTA"},               {"P", "quietly"},
                                           {"D", "It is ready."},        {"T", "CUT TO:"},
                                           {"SH", "EXT. GARDEN - NIGHT"}, {"G", "A general line."},
                                           {"S", "CLOSE ON THE DOOR"},   {"CL", "MARTA, TOMAS"},
                                           {"NA", "ACT TWO"},            {"SQ", "The chase"},
                                           {"EA", "END OF ACT"},         {"SU", "They leave."},
                                           {"O1", "Part one"},           {"O2", "Part two"},
                                           {"O3", "Part three"},         {"N", "A note."}};

TEST_F(SVSPXMLDocumentTest, SavingWritesTheRootChildrenInTheSaveOrder) {
    SPXMLDocument document(kSPXMLRows);
    const std::string text = document.Save();
    std::vector<std::string> names = SPRootChildNames(text);
    // One "ElementSettings" per element, side by side.
    EXPECT_EQ(std::count(names.begin(), names.end(), "ElementSettings"),
              document.Document().GetScript()->GetElementList().GetCount());
    // Only neighbours are merged. If the element settings were written in two separate places, the
    // name would remain twice and the comparison with the save order below would fail.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    // Every node written stands in the save order, in that order.
    std::vector<std::string> expected;
    // The expected list is the save order cut down to the nodes that were written. A node written
    // out of place fails the comparison, and so does one missing from the save order, since it
    // stands in the names but not in the expected list.
    for (const std::string& node : SVSPXMLDocument(document.Document()).GetSaveOrder())
        if (std::find(names.begin(), names.end(), node) != names.end())
            expected.push_back(node);
    EXPECT_EQ(names, expected);
    // The comparison above would also pass if a node were left out of the file altogether, so the
    // nodes a script must have are asked for by name.
    for (const char* node : {"DocumentRef", "Content", "PageLayout", "TextState", "ElementSettings"})
        EXPECT_NE(std::find(names.begin(), names.end(), node), names.end()) << node;
    EXPECT_EQ(names.at(0), "DocumentRef");
    EXPECT_EQ(names.at(1), "Content");
    EXPECT_NE(text.find("DocumentType=\"Script\""), std::string::npos);
    EXPECT_NE(text.find("Version=\"6\""), std::string::npos);
}

TEST_F(SVSPXMLDocumentTest, LoadingTakesTheNodesInAnyOrder) {
    SPXMLDocument source(kSPXMLRows);
    const std::string first = source.Save();

    SPXMLDocument loaded;
    loaded.Load(first);
    EXPECT_EQ(SPParagraphs(*loaded.Document().GetScriptText()), SPParagraphs(*source.Document().GetScriptText()));
    EXPECT_EQ(loaded.Document().GetScript()->GetSceneCount(), 2);
    const SVSPText& text = *loaded.Document().GetScriptText();
    for (std::size_t i = 0, at = 0; i < kSPXMLRows.size(); ++i) {
        EXPECT_EQ(ScriptBuilder::Abbreviation(text.GetElementFromStyleAt(SVPositionSpec(static_cast<int>(at))).GetName()),
                  kSPXMLRows[i].element);
        // One more than the row's length, for the paragraph break, so the checks fall on 0, 19,
        // 32, 38, 46 and so on, the first character of each paragraph.
        at += kSPXMLRows[i].text.size() + 1;
    }

    const std::string shuffled = SPReversedRootChildren(first);
    // Makes sure that the rebuilt text really has another order; with the same order the
    // comparison below would say nothing about loading.
    ASSERT_NE(SPRootChildNames(shuffled), SPRootChildNames(first));
    SPXMLDocument fromShuffled;
    fromShuffled.Load(shuffled);
    // Compares the saves of two loaded documents, not a save with the first file. Both have been
    // through one load, so the order of the nodes is the only difference between them.
    EXPECT_EQ(SPXMLWithoutIdentities(fromShuffled.Save()), SPXMLWithoutIdentities(loaded.Save()));
}

TEST_F(SVSPXMLDocumentTest, ForeignRootNodesOfACurrentFileAreWrittenBackUnchanged) {
    const std::string fixture = ReadDocumentBytes(DocumentFixturePath("script-v6-foreign.svx"));
    SPXMLDocument document;
    document.Load(fixture);
    EXPECT_EQ(SPParagraphs(*document.Document().GetScriptText()), "INT. LIGHTHOUSE - NIGHT\rThe lamp turns.");
    EXPECT_FALSE(document.Document().IsModified());
    const std::string saved = document.Save();
    SPXMLDocument again;
    again.Load(saved);
    const std::string savedAgain = again.Save();
    for (const char* name : {"SplitState", "FromANewerProgram"}) {
        SCOPED_TRACE(name);
        const std::vector<std::string> before = SPRootChildTexts(fixture, name);
        // Without this, a fixture that lacked the node would give two empty lists, which are
        // equal, and the checks below would pass without testing anything.
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(SPRootChildTexts(saved, name), before);
        EXPECT_EQ(SPRootChildTexts(savedAgain, name), before);
    }
    // After the nodes of the save order, in file order; kept through a second round.
    const std::vector<std::string> names = SPRootChildNames(saved);
    // Stepping back three places from the end of a shorter list would be undefined, so the size
    // has to be an ASSERT and not an EXPECT.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"SplitState", "FromANewerProgram", "FromANewerProgram"}));
    EXPECT_EQ(SPRootChildNames(savedAgain), names);
}

TEST_F(SVSPXMLDocumentTest, TheDocumentsOwnUserDataIsWrittenBackAsItWasRead) {
    // The collection the program installs at launch: the plain default keeps nothing.
    SVXMLUserDataCollection::Install();
    // The installed creator is shared by the whole process. The destructor clears it on each way
    // out of the test, including the early return of a failing ASSERT, so the tests that follow do
    // not inherit it.
    const struct Restore {
        ~Restore() { SVUserDataCollection::SetCreator({}); }
    } restore;
    const std::string fixture = ReadDocumentBytes(DocumentFixturePath("script-v6-userdata.svx"));
    SPXMLDocument document;
    document.Load(fixture);
    EXPECT_FALSE(document.Document().IsModified());
    const std::string saved = document.Save();
    SPXMLDocument again;
    again.Load(saved);
    const std::string savedAgain = again.Save();
    const std::vector<std::string> written = SPRootChildTexts(saved, "UserDocumentData");
    ASSERT_EQ(written.size(), 2u) << saved;
    EXPECT_NE(written[0].find("<Ledger Owner=\"a plug-in\" Offset=\"4\">"), std::string::npos) << written[0];
    // The ampersand is decoded when the file is read, so it has to be escaped again on saving.
    // Finding "&amp;" here shows that the text was neither written raw nor escaped twice.
    EXPECT_NE(written[0].find("<Entry Amount=\"12\">Rope &amp; tar</Entry>"), std::string::npos) << written[0];
    EXPECT_NE(written[0].find("<Entry Amount=\"3\""), std::string::npos) << written[0];
    EXPECT_NE(written[1].find("<Marker Colour=\"teal\""), std::string::npos) << written[1];
    // The first save is searched for its parts only, since its layout may differ from the
    // fixture's. From then on the two nodes must stay the same to the byte.
    EXPECT_EQ(SPRootChildTexts(savedAgain, "UserDocumentData"), written);
}

TEST_F(SVSPXMLDocumentTest, AnOlderFileLoadsModifiedAndSavesAsTheCurrentVersionWithoutItsOldNodes) {
    SPXMLDocument document;
    document.Load(ReadDocumentBytes(DocumentFixturePath("script-v5.svx")));
    EXPECT_TRUE(document.Document().IsModified());
    // This flag is static, so it acts on colours far beyond the document being loaded. It has to
    // be off again once a load has ended, or later colours would be treated as those of an old
    // file.
    EXPECT_FALSE(SVColor::ConvertingLegacyDocument);
    // Unlike a file of the current version, an older one has no root nodes set aside to be written
    // back. That is also what keeps its old nodes out of the save checked at the end.
    EXPECT_TRUE(document.Document().GetKeptRootNodes().empty());
    EXPECT_EQ(SPParagraphs(*document.Document().GetScriptText()), "EXT. HARBOUR - DAY\rGulls.");

    // "Outline 4" of an older file is the note element; "Outline 1" keeps its legacy level.
    const SVElementList& elements = document.Document().GetScript()->GetElementList();
    EXPECT_EQ(elements.FindElement(std::string("Outline 4")), nullptr);
    const SVElement* note = elements.FindElement(std::string("Note"));
    ASSERT_NE(note, nullptr);
    ASSERT_NE(elements.FindElement(std::string("Outline 1")), nullptr);
    EXPECT_EQ(elements.FindElement(std::string("Outline 1"))->GetOutlineLevel(), 7);

    const std::string saved = document.Save();
    EXPECT_NE(saved.find("Version=\"6\""), std::string::npos);
    const std::vector<std::string> names = SPRootChildNames(saved);
    for (const char* old : {"SceneNavigatorPreferences", "TagsNavigatorPreferences"})
        EXPECT_EQ(std::find(names.begin(), names.end(), old), names.end()) << old;
}

// Throws from inside "Content" when it meets its element.
class SPThrowingNodeReader : public SVXMLNodeReader {
public:
    using SVXMLNodeReader::SVXMLNodeReader;
    // Throws while the node is being read, before Apply is reached, so the load is cut short in
    // the middle of the content with its scopes still open.
    void ReadValue() override { throw SVException("broken paragraph", 0); }
    void ReadAttributes() override {}
    void Apply() override {}
};

// Counts the posts of each name it was registered for, from any sender. The notification centre is
// given a pointer to this object, so the destructor has to take it back. Reading a name from
// counts that was never posted gives 0, because the map adds the missing entry.
class SPCountingObserver : public SVObserver {
public:
    explicit SPCountingObserver(std::vector<std::string> names) : mNames(std::move(names)) {
        for (const std::string& name : mNames)
            SVNotificationCenter::GetInstance().AddObserver(this, name);
    }
    ~SPCountingObserver() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    void Notify(const SVNotification& notification) override { ++counts[notification.GetName()]; }
    std::map<std::string, int> counts;

private:
    std::vector<std::string> mNames;
};

TEST_F(SVSPXMLDocumentTest, AThrowInsideTheContentLeavesNoScopeOpenAndTheLegacyColoursOff) {
    SVXMLText::RegisterReader("SPThrowingTestNode", [](SVXMLText& owner, SVXML& xml) {
        return std::make_unique<SPThrowingNodeReader>(owner, xml);
    });
    // Version 5 takes the load down the path for older files, where the legacy colours come in.
    // The paragraph before the throwing node is ordinary, so the load is already under way when it
    // fails.
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"5\">\n"
                             "  <Content><Paragraph Type=\"Action\"><Text>Before.</Text></Paragraph>"
                             "<SPThrowingTestNode/></Content>\n"
                             "</Scrivora>\n";
    // Made before the document and the load, so the counts at the end also include anything that
    // those two delivered.
    SPCountingObserver observer({SVSPDocument::kDocModified, "SPXMLTestSignal"});
    SPXMLDocument document;
    std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(text);
    ASSERT_NE(xml, nullptr);
    // Called directly and not through Load, so that the expectation covers this one call and an
    // exception from creating the XML document is not mistaken for the one wanted.
    EXPECT_THROW(document.Document().LoadXMLDocument(*xml, "broken"), SVException);
    EXPECT_FALSE(SVColor::ConvertingLegacyDocument);
    // Posted after the failure to find out whether delivery works again. A blocking scope left
    // open would hold these posts back and leave the counts at 0; a change that slipped out during
    // the broken load would push the second one above 1.
    SVNotificationCenter::GetInstance().PostNotification("SPXMLTestSignal");
    SVNotificationCenter::GetInstance().PostNotification(SVSPDocument::kDocModified);
    EXPECT_EQ(observer.counts["SPXMLTestSignal"], 1);
    EXPECT_EQ(observer.counts[SVSPDocument::kDocModified], 1);
}

// Takes, when it is read, a copy of what an observer has counted so far.
class SPProbeNodeReader : public SVXMLNodeReader {
public:
    // Both references are kept for as long as the reader lives, so the observer and the map must
    // outlive the load that creates it.
    SPProbeNodeReader(SVXMLText& owner, SVXML& xml, const SPCountingObserver& observer, std::map<std::string, int>& seen)
        : SVXMLNodeReader(owner, xml), mObserver(observer), mSeen(seen) {}
    // The copy freezes the counts at the moment the node is met, while the content is still being
    // read. Counts looked at after the load would also hold what is delivered once the blocking
    // ends.
    void ReadValue() override { mSeen = mObserver.counts; }
    void ReadAttributes() override {}
    void Apply() override {}

private:
    const SPCountingObserver& mObserver;
    std::map<std::string, int>& mSeen;
};

TEST_F(SVSPXMLDocumentTest, WhileTheParagraphsAreReadOnlyProgressIsDelivered) {
    SPCountingObserver observer({SVSPDocument::kDocModified, SVSPDocument::kScriptChanged, "Selection Changed",
                                 "Document was Paginated", "Start Progress", "Increment Progress", "Stop Progress"});
    std::map<std::string, int> seen;
    // The registered function refers to two local variables of this test, which is why the
    // registration is cleared again right after the load: a later file with this node would
    // otherwise use variables that no longer exist.
    SVXMLText::RegisterReader("SPProbeTestNode", [&observer, &seen](SVXMLText& owner, SVXML& xml) {
        return std::make_unique<SPProbeNodeReader>(owner, xml, observer, seen);
    });
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"6\"><Content>";
    // Even numbers become scene headings and odd ones actions, so 60 paragraphs give the 30 scenes
    // checked at the end. The probe node comes after them all and sees what was delivered during
    // the whole run.
    for (int i = 0; i < 60; ++i)
        text += "<Paragraph Type=\"" + std::string(i % 2 ? "Action" : "Scene Heading") + "\"><Text>Line " +
                std::to_string(i) + "</Text></Paragraph>";
    text += "<SPProbeTestNode/></Content></Scrivora>";
    SPXMLDocument document;
    document.Load(text);
    SVXMLText::RegisterReader("SPProbeTestNode", nullptr);
    // Also shows that the probe was read at all. Had it been skipped, the map would be empty, and
    // the zeros expected below would prove nothing.
    EXPECT_GT(seen["Increment Progress"], 0);
    for (const char* blocked : {SVSPDocument::kDocModified, SVSPDocument::kScriptChanged, "Selection Changed",
                                "Document was Paginated"})
        EXPECT_EQ(seen[blocked], 0) << blocked;
    EXPECT_EQ(document.Document().GetScript()->GetSceneCount(), 30);
}

// Counts "Document was Paginated" from one text.
class SPPaginatedCounter : public SVObserver {
public:
    // Listens to one sender only, so the pagination of another text in the same process does not
    // disturb the count.
    explicit SPPaginatedCounter(SVSubject* sender) {
        SVNotificationCenter::GetInstance().AddObserver(this, "Document was Paginated", sender);
    }
    ~SPPaginatedCounter() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    void Notify(const SVNotification&) override { ++count; }
    int count = 0;
};

TEST_F(SVSPXMLDocumentTest, ASaveOverCurrentPagesDoesNotPaginateAgain) {
    SPXMLDocument document(kSPXMLRows);
    SVSPText& text = *document.Document().GetScriptText();
    text.SetPageView();
    // Counting the pages makes them current. It has to happen before the counter is created, since
    // the pagination it causes is not the one the test is about.
    ASSERT_GT(text.CountPages(1), 0);
    SPPaginatedCounter counter(&text);
    const std::string saved = document.Save();
    EXPECT_FALSE(saved.empty());
    EXPECT_EQ(counter.count, 0);
    // The counter hears a pagination when there is one.
    text.InsertText("More steam. ", SVRangeSpec(20, 20), false, false);
    text.CountPages(1);
    EXPECT_GE(counter.count, 1);
}

// A script read from its file is laid out as the script that was saved: its element styles
// count their indents from the edge of the paper the file names, so a long speech breaks into the
// same lines and every page starts where it did, on Letter and on A4.
TEST_F(SVSPXMLDocumentTest, AScriptReadFromItsFileStartsEveryPageWhereTheSavedOneDid) {
    std::vector<ScriptRow> rows;
    for (int scene = 0; scene < 10; ++scene) {
        rows.push_back({"SH", "INT. ROOM " + std::to_string(scene) + " - DAY"});
        rows.push_back({"A", "She waits by the window while the kettle comes to the boil and the rain goes on."});
        rows.push_back({"C", scene % 2 ? "MARY" : "JOHN"});
        std::string speech;
        // The speeches have four, five or six long sentences in turn, so the scenes differ in
        // height and the page breaks do not fall at the same place in each scene.
        for (int i = 0; i < 4 + scene % 3; ++i)
            speech += "There is nothing left to say about the garden or the letter. ";
        rows.push_back({"D", speech + "Nothing."});
    }
    for (const auto& [width, height] : {std::pair{8.5, 11.0}, std::pair{8.26, 11.69}}) {
        SCOPED_TRACE(width);
        SPXMLDocument saved(rows);
        SVSPText& text = *saved.Document().GetScriptText();
        // The size is in inches here, while SetPageSize in a later test takes points: 8.26 by
        // 11.69 corresponds to about 595 by 842. The paper comes before ApplyElements because the
        // element indents are counted from its edge.
        text.SetPaperSize(width, height);
        text.SetPageView();
        text.ApplyElements(saved.Document().GetScript()->GetElementList());
        std::vector<int> starts;
        for (int page = 0; page < text.CountPages(0); ++page)
            starts.push_back(text.GetRange(SVPageRangeSpec(page)).start);
        // The first page starts at the beginning whatever the layout does, so only the later
        // starts can show a difference; at least two of them are needed for the comparison to mean
        // much.
        ASSERT_GE(starts.size(), 3u);

        SPXMLDocument read;
        // The new document is not told the paper size. On the A4 round it can only match the saved
        // page starts if it takes the size from the file.
        read.Load(saved.Save());
        SVSPText& back = *read.Document().GetScriptText();
        back.SetPageView();
        std::vector<int> readStarts;
        for (int page = 0; page < back.CountPages(0); ++page)
            readStarts.push_back(back.GetRange(SVPageRangeSpec(page)).start);
        EXPECT_EQ(readStarts, starts);
    }
}

TEST_F(SVSPXMLDocumentTest, AReadScriptLeftUnlaidIsLaidOutOnItsFirstQuestionAsAtOnce) {
    std::vector<ScriptRow> rows;
    for (int scene = 0; scene < 8; ++scene) {
        rows.push_back({"SH", "EXT. GARDEN " + std::to_string(scene) + " - NIGHT"});
        rows.push_back({"A", "The gate swings open and shut in the wind, and nobody comes to close it for good."});
        rows.push_back({"C", "JOHN"});
        // Words of 40, 100 and 160 letters give the layout long stretches without a space to break
        // at, so the two ways of laying out are compared on more than ordinary line ends.
        rows.push_back({"D", std::string(40 + 60 * (scene % 3), 'w') + " and so on."});
    }
    const std::string file = SPXMLDocument(rows).Save();
    // Two reads of one file: one asked about its pages straight away, the other laid out whole
    // first, as the read itself used to.
    SPXMLDocument asked;
    asked.Load(file);
    SPXMLDocument whole;
    whole.Load(file);
    SVSPText& lazy = *asked.Document().GetScriptText();
    SVSPText& eager = *whole.Document().GetScriptText();
    // Lays out this copy in full before anything else is asked of it. True is expected because the
    // layout is still waiting after a load; the other copy must not be touched in this way.
    EXPECT_TRUE(eager.CompleteDeferredLayout());
    const auto pageStarts = [](SVSPText& text) {
        text.SetPageView();
        std::vector<int> starts;
        for (int page = 0; page < text.CountPages(0); ++page)
            starts.push_back(text.GetRange(SVPageRangeSpec(page)).start);
        return starts;
    };
    // The page question is the first thing asked of the unlaid copy, so it alone has to bring
    // about the layout. Height and line count are compared only after both copies have been
    // paginated.
    const std::vector<int> lazyStarts = pageStarts(lazy);
    EXPECT_GE(lazyStarts.size(), 2u);
    EXPECT_EQ(lazyStarts, pageStarts(eager));
    EXPECT_EQ(lazy.GetTextHeight(), eager.GetTextHeight());
    EXPECT_EQ(lazy.GetLineCount(), eager.GetLineCount());
}

// A paragraph's own right indent is where its lines end from the paper's left edge: a change of
// paper leaves it there while its element's indents follow the element, and its file gives it back
// on A4 as it was written, saved again to the same bytes.
TEST_F(SVSPXMLDocumentTest, AParagraphsOwnRightIndentStaysPutAcrossPapersAndItsFile) {
    const std::string heading = "INT. ROOM - DAY";
    const std::string first = "She waits by the window.";
    SPXMLDocument saved({{"SH", heading}, {"A", first}, {"A", "The kettle boils."}});
    SVSPText& text = *saved.Document().GetScriptText();
    text.SetPageView();
    // Offsets of the two action paragraphs, each one past the break before it. The heading has 15
    // characters and the first action 24, so this one starts at 16 and the next at 15 + 1 + 24 + 1
    // = 41.
    const int element = static_cast<int>(heading.size()) + 1;
    const int own = element + static_cast<int>(first.size()) + 1;
    const int elementRight = text.GetParagraphDesc(SVRangeSpec(element)).GetRightIndent();
    // The description carries the right indent and nothing else, so the paragraph's other settings
    // stay those of its element. 360 points are 5 inches, which is why the file is searched for
    // "5.00" below.
    text.SetParagraphDesc(SVParagraphDesc::OnlyRightIndent(360), SVRangeSpec(own));
    // A4, tabloid, Letter and A4 again, in points.
    for (const auto& [width, height] : {std::pair{595.0, 842.0}, std::pair{792.0, 1224.0}, std::pair{612.0, 792.0},
                                        std::pair{595.0, 842.0}}) {
        SCOPED_TRACE(width);
        text.SetPageSize(width, height);
        // Confirms that the new paper took effect. If the size had been ignored, the indents would
        // be unchanged for the wrong reason.
        ASSERT_EQ(text.GetPageRect().width, static_cast<int>(width));
        EXPECT_EQ(text.GetParagraphDesc(SVRangeSpec(own)).GetRightIndent(), 360);
        EXPECT_EQ(text.GetParagraphDesc(SVRangeSpec(element)).GetRightIndent(), elementRight);
    }
    const std::string written = saved.Save();
    EXPECT_NE(written.find("RightIndent=\"5.00\""), std::string::npos);

    SPXMLDocument read;
    read.Load(written);
    SVSPText& back = *read.Document().GetScriptText();
    back.SetPageView();
    EXPECT_EQ(back.GetParagraphDesc(SVRangeSpec(own)).GetRightIndent(), 360);
    EXPECT_EQ(back.GetParagraphDesc(SVRangeSpec(element)).GetRightIndent(), elementRight);
    // The script's paragraphs are written again as they were read.
    const auto content = [](const std::string& file) {
        // Cuts out the first "<Content>" up to its closing tag, so settings elsewhere in the file
        // do not take part. The identities are masked, since the claim is about how the paragraphs
        // are written.
        const std::size_t start = file.find("<Content>");
        return SPXMLWithoutIdentities(file.substr(start, file.find("</Content>") - start));
    };
    EXPECT_EQ(content(read.Save()), content(written));
}

// A paragraph written with its type alone is exactly its element: it takes nothing of the own
// format of the paragraph before it, and a second save writes what the first did.
TEST_F(SVSPXMLDocumentTest, AParagraphWithOnlyItsTypeTakesItsElementsFormatNotTheOneBefore) {
    const std::string heading = "INT. ROOM - DAY";
    const std::string first = "She waits by the window.";
    const std::string second = "The kettle boils.";
    SPXMLDocument saved({{"SH", heading}, {"A", first}, {"A", second}, {"A", "Steam."}});
    SVSPText& text = *saved.Document().GetScriptText();
    text.SetPageView();
    // The three action paragraphs start at 16, 41 and 59. The first gets a format of its own, and
    // the other two follow it directly, where a leftover from the paragraph before would show.
    const int own = static_cast<int>(heading.size()) + 1;
    const int plain = own + static_cast<int>(first.size()) + 1;
    const int last = plain + static_cast<int>(second.size()) + 1;
    // Taken before anything is changed, from a paragraph without a format of its own, so it stands
    // for the element's format in the comparisons below.
    const SVParagraphDesc element = text.GetParagraphDesc(SVRangeSpec(plain));
    SVParagraphDesc explicitDesc = SVParagraphDesc::OnlyRightIndent(360);
    // Twelve more than the element's own value, so the two cannot be equal by chance and a value
    // carried over to the next paragraph would be noticed.
    explicitDesc.SetSpaceBefore(element.GetSpaceBefore() + 12);
    text.SetParagraphDesc(explicitDesc, SVRangeSpec(own));
    const std::string written = saved.Save();
    const std::size_t once = written.find("RightIndent=\"5.00\"");
    ASSERT_NE(once, std::string::npos);
    // The indent must occur exactly once in the whole file. A second one would mean that a
    // neighbouring paragraph, or an element, was written with it, and the load below would then no
    // longer be testing inheritance.
    ASSERT_EQ(written.find("RightIndent=\"5.00\"", once + 1), std::string::npos);

    SPXMLDocument read;
    read.Load(written);
    SVSPText& back = *read.Document().GetScriptText();
    back.SetPageView();
    EXPECT_EQ(back.GetParagraphDesc(SVRangeSpec(own)).GetRightIndent(), 360);
    EXPECT_EQ(back.GetParagraphDesc(SVRangeSpec(own)).GetSpaceBefore(), element.GetSpaceBefore() + 12);
    for (const int at : {plain, last}) {
        SCOPED_TRACE(at);
        const SVParagraphDesc desc = back.GetParagraphDesc(SVRangeSpec(at));
        EXPECT_EQ(desc.GetRightIndent(), element.GetRightIndent());
        EXPECT_EQ(desc.GetSpaceBefore(), element.GetSpaceBefore());
    }
    const auto content = [](const std::string& file) {
        const std::size_t start = file.find("<Content>");
        return SPXMLWithoutIdentities(file.substr(start, file.find("</Content>") - start));
    };
    EXPECT_EQ(content(read.Save()), content(written));
}

TEST_F(SVSPXMLDocumentTest, AFileWithOnlyContentGetsTheDefaultElementsAndItsSceneList) {
    SPXMLDocument document;
    document.Load("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"6\"><Content>"
                  "<Paragraph Type=\"Scene Heading\"><Text>INT. CAVE - DAY</Text></Paragraph>"
                  "<Paragraph Type=\"Action\"><Text>Drips.</Text></Paragraph>"
                  "<Paragraph Type=\"Scene Heading\"><Text>EXT. CAVE - NIGHT</Text></Paragraph>"
                  "</Content></Scrivora>");
    SVSPDocument fresh;
    // Compared with a newly made document and not with a number, so the test still holds when the
    // set of built-in elements grows or shrinks.
    EXPECT_EQ(document.Document().GetScript()->GetElementList().GetCount(),
              fresh.GetScript()->GetElementList().GetCount());
    EXPECT_EQ(document.Document().GetScript()->GetSceneCount(), 2);
    EXPECT_EQ(document.Document().GetScriptText()->GetMacros().size(), 20u);
}

TEST_F(SVSPXMLDocumentTest, OnlyAVersionOneFileTakesItsAutomaticCastListSettingsAtLoad) {
    struct Case {
        const char* version;
        const char* layout;
        const char* element;
    };
    // Without "AutoCastList" a version-1 file generates with "Cast List"; switching generation off
    // turns its Cast List paragraphs into General ones; a later version is not read at that step.
    const Case cases[] = {{"1", "<PageLayout/>", "Cast List"},
                          {"1", "", "Cast List"},
                          {"1", "<PageLayout><AutoCastList AutomaticallyGenerate=\"No\"/></PageLayout>", "General"},
                          {"2", "<PageLayout><AutoCastList AutomaticallyGenerate=\"No\"/></PageLayout>", "Cast List"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + c.layout);
        SPXMLDocument document;
        document.Load(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"Script\" "
                                  "Template=\"No\" Version=\"") +
                      c.version + "\"><Content><Paragraph Type=\"Cast List\"><Text>ANNA</Text></Paragraph></Content>" +
                      c.layout + "</Scrivora>");
        const SVSPText& text = *document.Document().GetScriptText();
        EXPECT_EQ(SPParagraphs(text), "ANNA");
        EXPECT_EQ(text.GetElementFromStyleAt(SVPositionSpec(0)).GetName(), c.element);
        // The name of the cast list element stays the same in all four cases. Switching generation
        // off changes the paragraphs that used it, not this setting.
        EXPECT_EQ(text.GetAutoCastListElement(), "Cast List");
    }
}

// Markups are written in the order of their random identities: set aside, they are sorted.
std::string SPXMLWithSortedMarkups(const std::string& text) {
    std::istringstream in(SPXMLWithoutIdentities(text));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Steps from one run of markup lines to the next and sorts each run on its own, so the lines
    // x, M2, M1, y become x, M1, M2, y. A line that is no markup gives an empty run; the step of
    // one is then what moves the loop on.
    for (auto first = lines.begin(); first != lines.end();) {
        auto last = first;
        while (last != lines.end() && last->find("<Markup Id=") != std::string::npos)
            ++last;
        std::sort(first, last);
        first = last == first ? last + 1 : last;
    }
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// The text of an attributed string and the font name, size and style of each non-empty run.
std::string TitleRuns(const SVAttributedString& title) {
    std::string out = title.GetText();
    // Empty runs cover no characters and say nothing about how the title looks, so two titles that
    // differ only in these give the same string.
    for (const SVAttributeRun& run : title.GetRuns())
        if (run.range.end > run.range.start)
            out += " [" + std::to_string(run.range.start) + "," + std::to_string(run.range.end) + ") " +
                   run.desc.GetName() + " " + std::to_string(run.desc.GetSize()) + " " +
                   std::to_string(run.desc.GetStyle());
    return out;
}

// A document of the built-in elements on US Letter, with font changes, marks by three writers,
// scene properties (an attributed title among them) and alternates.
void FillRoundTripDocument(SVSPDocument& document) {
    // Replaces the whole script, so it has to come first: the text, tag manager and note manager
    // used below belong to the new script.
    document.SetScript(ScriptBuilder(kSPXMLRows).ReleaseScript());
    // A script made for a document starts with the document defaults of its break marks.
    document.GetScript()->SetMoreContinued(SVMoreContinued::DocumentDefaults());
    SVSPText& text = *document.GetScriptText();
    text.SetPaperSize(8.5, 11);
    text.ApplyElements(document.GetScript()->GetElementList());
    text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(19, 24), false);
    text.SetFontDesc(SVFontDesc::OnlySize(14), SVRangeSpec(26, 30), false);
    // The tags an opened script holds: the built-in categories (which a script without any gets
    // when it is opened) and a prop tagged on "Steam".
    SVTagManager& tags = *document.GetScript()->GetTagManager();
    tags.InitDefaultCategories();
    // Takes the first category there is. The default categories must already be there, since the
    // first entry of an empty collection cannot be read.
    const SVUUID steam = tags.CreateTagDefinition("STEAM", tags.GetTagCategories().begin()->first);
    tags.AddTag(steam, SVGenericRange<int>{19, 24}, false);
    document.GetWriterManager().SetWriters(
        {SVWriter("Ann", SVColor(65535, 0, 0), "ann-id"), SVWriter("Bea", SVColor(0, 65535, 0), "bea-id"),
         SVWriter("Cy", SVColor(0, 0, 65535), "cy-id")});
    // The three marks lie on "INT.", "Steam" and "MARTA". They cover text that is already there,
    // so the offsets used further down still hold.
    TrackedChangeBuilder::Insert(text, 0, 4, 1);
    TrackedChangeBuilder::Delete(text, 19, 24, 2);
    TrackedChangeBuilder::Insert(text, 32, 37, 3);
    const SVScene scene(&text, 0);
    scene.SetColor(SVNamedColor(SVColor(0, 0, 65535), ""));
    // The title as the scene editor takes it from the heading: runs in the script's font, one bold.
    text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(5, 12), false);
    // Offsets 5 to 18 are "KITCHEN - DAY", the heading without "INT. ". The bold put on "KITCHEN"
    // just above must come first, because the title takes over the formatting the text has at this
    // moment.
    scene.SetAttributedTitle(text.GetAttributedString(SVRangeSpec(5, 18), 0));
    ASSERT_NE(TitleRuns(scene.GetAttributedTitle()).find("Courier Scrivora"), std::string::npos);
    SVAltManager& alternates = text.GetAltManager();
    for (const std::int32_t id : {3, 5}) {
        auto alt = std::make_shared<SVGalleyText>();
        alt->InsertString("Alt " + std::to_string(id), SVRangeSpec(0, 0));
        alternates.SetAltText(id, alt);
    }
    // Offset 46 is the start of the dialogue "It is ready.". Both alternates are added to its run
    // before index 1 is made current, and the file shows that choice as Current="1".
    SVSPParagraphRun* run =
        SVScriptUtils::GetOrCreateParagraphRun(*text.GetScriptParagraphDataMgr(), SVPositionSpec(46)).first;
    run->AddAltId(3);
    run->AddAltId(5);
    run->SetCurrentAltIndex(1);
    // The script text's lists: macros, Cuewise entries, actors and the narrator.
    text.SetMacros(SVSPDocument::DefaultMacros());
    text.GetCuewiseLists().Characters().emplace_back("MARTA");
    text.GetCuewiseLists().Characters().back().SetActor("Man 1");
    text.GetCuewiseLists().Names(SVCuewiseListIndex::kLocations).emplace_back("KITCHEN");
    text.GetTextData().GetActors().emplace_back("Man 1");
    SVCharacter narrator("Narrator");
    narrator.SetActor("Man 1");
    text.GetTextData().GetVoicePrefs().SetNarrator(narrator);
    // A note on "Steam" with one reply.
    SVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
    const SVScriptNote::Time stamp = boost::posix_time::time_from_string("2024-03-05 14:07:09");
    auto note = notes.NewScriptNote(41);
    note->GetBody()->InsertString("Check the kettle.", SVRangeSpec(0, 0));
    const SVUUID ref = SVUUID::Generate();
    // The first note ends with the nil identity and the reply with the first note's reference,
    // which is what ties the two together. The fixed time stamp keeps the notes the same from run
    // to run.
    notes.RegisterScriptNote(note, {19, 24, false}, ref, "Kettle", SVColor(0, 0, 65535), "Props",
                             SVWriter("Ann", SVColor::NoColor(), "ann-id"), stamp, stamp, true, SVUUID::Nil());
    auto reply = notes.NewScriptNote(42);
    notes.RegisterScriptNote(reply, {19, 24, false}, SVUUID::Generate(), "Done", SVColor(0, 0, 65535), "Props",
                             SVWriter("Bea", SVColor::NoColor(), "bea-id"), stamp, stamp, true, ref);
    // The scenes and their cast lists, as an opened script has them by its first save.
    document.GetScript()->ForceBuildSceneList();
    document.GetScript()->RefreshAllCastLists();
}

// With either shortcut preference: with function keys, General and Cast List share F8, and a
// reopened script keeps both on it.
TEST_F(SVSPXMLDocumentTest, SaveLoadSaveOfAFullScriptGivesTheSameBytes) {
    for (const bool functionKeys : {false, true}) {
        SCOPED_TRACE(functionKeys ? "function-key shortcuts" : "digit shortcuts");
        // Set before any document of the round is made, because the built-in elements take their
        // shortcuts from the preference.
        SVAppPrefs::GetInstance()->SetFunctionKeyShortcuts(functionKeys);
        SaveLoadSaveOfAFullScript();
    }
    SVAppPrefs::GetInstance()->SetFunctionKeyShortcuts(false);
}

void SVSPXMLDocumentTest::SaveLoadSaveOfAFullScript() {
    SPXMLDocument source;
    FillRoundTripDocument(source.Document());
    // Taken before the first save, so it records the tracked changes as they were made, and the
    // loaded text is held against that and not against the file.
    const std::string marks = TrackedChangeBuilder::Dump(*source.Document().GetScriptText());
    const std::string first = source.Save();
    // Equal saves would prove little about data that is missing from both. Each kind of content
    // put into the document is therefore looked for in the first file.
    for (const char* node : {"<Writers>", "<WriterMarkup", "<Alts Current=\"1\">", "<SceneProperties", "<AltCollection",
                             "<Macro Name=", "<Location>KITCHEN", "<Actor Name=\"Man 1\"", "<Member Character=\"MARTA\"",
                             "Name=\"Kettle\" Range=\"19,24\"", "Name=\"Done\" Range=\"19,24\"", "Label=\"STEAM\"",
                             "<Tag Number=\"1\">"})
        EXPECT_NE(first.find(node), std::string::npos) << node;
    EXPECT_EQ(source.Document().GetScript()->GetTrackChangeMarkups().Size(), 3u);

    SPXMLDocument loaded;
    loaded.Document().GetScriptText()->SetPaperSize(8.5, 11);
    loaded.Load(first);
    const SVSPText& text = *loaded.Document().GetScriptText();
    EXPECT_EQ(SPParagraphs(text), SPParagraphs(*source.Document().GetScriptText()));
    EXPECT_EQ(TrackedChangeBuilder::Dump(text), marks);
    EXPECT_EQ(loaded.Document().GetWriterManager().GetWriterCount(), 3u);
    EXPECT_EQ(TitleRuns(SVScene(loaded.Document().GetScriptText().get(), 0).GetAttributedTitle()),
              TitleRuns(SVScene(source.Document().GetScriptText().get(), 0).GetAttributedTitle()));
    // The identities a save makes (arc beats' paragraphs, markups) are made the same again: only
    // the save time differs, after reopening and in a save again without an edit.
    static const std::regex time("DateTime=\"[^\"]*\"");
    // Masks the save time alone. The identities stay in, so a save that made new ones would fail
    // here, although it would pass with SPXMLWithoutIdentities.
    const auto timeless = [](const std::string& text) { return std::regex_replace(text, time, "DateTime=\"T\""); };
    EXPECT_EQ(timeless(loaded.Save()), timeless(first));
    EXPECT_EQ(timeless(source.Save()), timeless(first));
    // The two elements that can share a key are looked at directly as well: a shortcut clash
    // settled differently on loading would take the key away from one of them.
    for (const char* name : {"General", "Cast List"}) {
        const SVElement* kept = loaded.Document().GetScript()->GetElementList().FindElement(std::string(name));
        const SVElement* made = source.Document().GetScript()->GetElementList().FindElement(std::string(name));
        ASSERT_TRUE(kept && made) << name;
        EXPECT_EQ(kept->GetShortcut(), made->GetShortcut()) << name;
        EXPECT_EQ(kept->GetWinShortcut(), made->GetWinShortcut()) << name;
    }
}

// A file with only its paragraphs, each without attributes, and no page layout, cast or actors:
// the first save already writes what every later save writes. Its paragraphs keep their elements'
// indents (so the scenes keep their lengths) and its narrator the actor a reading gives it.
TEST_F(SVSPXMLDocumentTest, AFileWithoutLayoutOrCastSavesOnceWhatEveryLaterSaveWrites) {
    SPXMLDocument first;
    first.Load("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"6\"><Content>"
               "<Paragraph Type=\"Scene Heading\"><Text>INT. MILL - DAY</Text></Paragraph>"
               "<Paragraph Type=\"Action\"><Text>The wheel turns, slow and loud, over and over again.</Text></Paragraph>"
               "<Paragraph Type=\"Character\"><Text>MILLER</Text></Paragraph>"
               "<Paragraph Type=\"Dialogue\"><Text>It never stops, not even when the river is low.</Text></Paragraph>"
               "</Content></Scrivora>");
    const std::string saved = first.Save();
    // The identity has to follow the type at once. An indent or any other attribute written
    // between the two would break the match, and these paragraphs are to keep their elements'
    // format.
    for (const char* type : {"Scene Heading", "Action", "Character", "Dialogue"})
        EXPECT_NE(saved.find(std::string("<Paragraph Type=\"") + type + "\" id="), std::string::npos) << type;
    EXPECT_NE(saved.find("<Narrator Actor=\"Man 1\""), std::string::npos);
    SPXMLDocument second;
    second.Load(saved);
    EXPECT_EQ(SPXMLWithoutIdentities(second.Save()), SPXMLWithoutIdentities(saved));
}

// The element name of each paragraph, "?" for a paragraph without one.
std::string SPElementNames(const SVSPText& text) {
    std::string names;
    // The end of one paragraph is the start of the next. In "INT. A\rJOHN" the first paragraph is
    // 0 to 7, so the walk goes on at 7; the second ends at 11, the size of the text, and the walk
    // stops. A range that does not move forward stops it too, so an empty text gives one name.
    for (int start = 0;;) {
        const SVElement* element = text.GetElementPtrAt(SVRangeSpec(start));
        names += (names.empty() ? "" : " / ") + (element ? element->GetName() : std::string("?"));
        const SVGenericRange<int> paragraph = text.GetParagraphRange(start);
        if (paragraph.end <= start || paragraph.end >= text.GetTextSize())
            break;
        start = paragraph.end;
    }
    return names;
}

// Contents without a paragraph, or with paragraphs that name no element: the first load gives
// each paragraph the element every later load gives it, so load, save and load again is a fixed
// point.
TEST_F(SVSPXMLDocumentTest, ContentWithoutParagraphsOrTypesLoadsAsItsSaveLoadsAgain) {
    struct Case {
        const char* what;
        const char* content;
        const char* elements;
    };
    // Each case ends as one Action paragraph, even if the content has no paragraph at all. Blank
    // text between the tags is treated like an empty element and does not become script text.
    const std::vector<Case> cases{
        {"empty element", "<Content/>", "Action"},
        {"blank text only", "<Content>\n  </Content>", "Action"},
        {"a paragraph without anything", "<Content><Paragraph/></Content>", "Action"},
        {"a type no element has", "<Content><Paragraph Type=\"Nope\"><Text>x</Text></Paragraph></Content>", "Action"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SPXMLDocument first;
        first.Load(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"6\">") +
                   c.content + "</Scrivora>");
        EXPECT_EQ(SPElementNames(*first.Document().GetScriptText()), c.elements);
        const std::string saved = first.Save();
        SPXMLDocument second;
        second.Load(saved);
        EXPECT_EQ(SPElementNames(*second.Document().GetScriptText()), c.elements);
        EXPECT_EQ(SPXMLWithoutIdentities(second.Save()), SPXMLWithoutIdentities(saved));
    }
}

// Character references XML forbids, opened as a script: each drops its own character only, in
// a paragraph's text and in its type.
TEST_F(SVSPXMLDocumentTest, ForbiddenCharacterReferencesOpenWithoutTheirCharacterAlone) {
    struct Case {
        const char* what;
        const char* paragraph;
        const char* script;
    };
    // The expected string joins element name and text. A type that matches no element also loads
    // as Action, so "Scene Heading" in the last case is the result that shows a damaged type name
    // being repaired and found.
    const std::vector<Case> cases{
        {"NUL in the text", "<Paragraph Type=\"Action\"><Text>Before the null&#0;and after it.</Text></Paragraph>",
         "Action|Before the nulland after it."},
        {"NUL in the type", "<Paragraph Type=\"Act&#0;ion\"><Text>Go.</Text></Paragraph>", "Action|Go."},
        {"NUL written in hexadecimal and with zeros",
         "<Paragraph Type=\"Dialogue\"><Text>a&#x0;b&#x0000;c&#000;d</Text></Paragraph>", "Dialogue|abcd"},
        {"lone surrogates and a non-character", "<Paragraph Type=\"Sc&#xD800;ene Heading\"><Text>&#xDC00;IN&#xFFFE;T.</Text></Paragraph>",
         "Scene Heading|INT."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SPXMLDocument document;
        document.Load(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"6\"><Content>") +
                      c.paragraph + "</Content></Scrivora>");
        const SVSPText& text = *document.Document().GetScriptText();
        EXPECT_EQ(SPElementNames(text) + "|" + SPParagraphs(text), c.script);
    }
}

// Settings a writer changes that a template fills in when a file leaves them out: shortcuts
// cleared, and colours set to the page's own, which the page colours' rule would leave out.
TEST_F(SVSPXMLDocumentTest, ElementSettingsChangedThroughTheModelSurviveASave) {
    struct Change {
        const char* element;
        std::function<void(SVElement&)> change;
    };
    const SVColor black = SVColor::Black();
    // The changes are applied one after another to a single list, so the note element ends up with
    // both its shortcut cleared and its colour set. The full component value 0xFFFF in all three
    // parts is white.
    const std::vector<Change> changes{
        {"Action", [](SVElement& e) { e.SetShortcut(std::string()); e.SetWinShortcut(std::string()); }},
        {"Scene Heading", [](SVElement& e) { e.SetShortcut(std::string()); e.SetWinShortcut(std::string()); }},
        {"Note", [](SVElement& e) { e.SetShortcut(std::string()); }},
        {"Note", [black](SVElement& e) { e.GetFontSpec().SetTextColor(black); }},
        {"Character", [](SVElement& e) { e.SetWinShortcut(std::string()); }},
        {"Summary", [](SVElement& e) { e.GetFontSpec().SetBackgroundColor(SVColor(0xFFFF, 0xFFFF, 0xFFFF)); }},
    };
    SPXMLDocument source(kSPXMLRows);
    // The changes are made in a list of the test's own and reach the script through
    // ReplaceElements. The same list then serves as the expectation for what is read back.
    SVElementList elements = source.Document().GetScript()->GetElementList();
    for (const Change& c : changes) {
        SVElement* element = elements.FindElement(std::string(c.element));
        ASSERT_NE(element, nullptr) << c.element;
        c.change(*element);
    }
    source.Document().ReplaceElements(elements);
    const std::string saved = source.Save();

    SPXMLDocument loaded;
    loaded.Load(saved);
    const SVElementList& read = loaded.Document().GetScript()->GetElementList();
    ASSERT_EQ(read.GetCount(), elements.GetCount());
    for (int i = 0; i < elements.GetCount(); ++i) {
        const SVElement& a = *elements.GetElement(i);
        // Looks the element up by name and not by index, so a different order does not fail here.
        // The equal counts checked before rule out extra elements that this loop would not see.
        const SVElement* b = read.FindElement(a.GetName());
        ASSERT_NE(b, nullptr) << a.GetName();
        SCOPED_TRACE(a.GetName());
        EXPECT_EQ(b->GetShortcut(), a.GetShortcut());
        EXPECT_EQ(b->GetWinShortcut(), a.GetWinShortcut());
        EXPECT_EQ(b->GetFontSpec().GetTextColor(), a.GetFontSpec().GetTextColor());
        EXPECT_EQ(b->GetFontSpec().GetBackgroundColor(), a.GetFontSpec().GetBackgroundColor());
    }
    EXPECT_EQ(SPRootChildTexts(loaded.Save(), "ElementSettings"), SPRootChildTexts(saved, "ElementSettings"));
}

TEST_F(SVSPXMLDocumentTest, ARoundTripUnderAnotherTimeZoneAndCommaDecimalsWritesTheSameFile) {
    SPXMLDocument source;
    FillRoundTripDocument(source.Document());
    SVSPText& text = *source.Document().GetScriptText();
    const std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', 0, 0, 0, 0, 7};
    const SVEmbeddedImage picture(SVUUID::Generate(), bytes, "still.png", SVGenericDimension<int>(20, 10));
    text.InsertEmbeddedRefAt(picture, SVPositionSpec(text.GetTextSize()), false);
    const std::string plain = source.Save();
    // The data has nine bytes but the length written is 12, so it is not the byte count; 9 / 3 * 4
    // = 12 agrees with the length of a base64 text.
    EXPECT_NE(plain.find("Length=\"12\" Path=\"still.png\""), std::string::npos);

    // The reference file was saved before this point, under the machine's own settings. Both
    // guards act until the end of the test, so the second save, the load and the save after it run
    // under the changed ones.
    const SVScopedTimeZone zone("Pacific/Auckland");
    const SVScopedLocale locale("de_DE.utf8");
    if (!locale.IsSet())
        GTEST_SKIP() << "no comma-decimal locale on this machine";
    const std::string there = source.Save();
    EXPECT_EQ(SPXMLWithSortedMarkups(there), SPXMLWithSortedMarkups(plain));
    SPXMLDocument loaded;
    loaded.Document().GetScriptText()->SetPaperSize(8.5, 11);
    // Reading is tested under the comma locale too. A number parser that follows the locale would
    // stop at the point and take "5.00" or "8.26" as whole numbers, which would change indents and
    // paper.
    loaded.Load(there);
    EXPECT_EQ(SPXMLWithSortedMarkups(loaded.Save()), SPXMLWithSortedMarkups(plain));
}

TEST_F(SVSPXMLDocumentTest, DualDialoguesAndOmittedScenesLoadAsObjectsOfTheirParagraphs) {
    SPXMLDocument document;
    std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"Script\" Template=\"No\" "
        "Version=\"6\"><Content><Paragraph Type=\"Scene Heading\"><Text>OMITTED</Text><OmittedScene>"
        "<Paragraph Type=\"Scene Heading\"><Text>INT. GONE - DAY</Text></Paragraph><Paragraph Type=\"Action\">"
        "<Text>Nobody.</Text></Paragraph></OmittedScene></Paragraph><Paragraph Type=\"General\"><DualDialogue>"
        "<SpellCheckIgnoreLists/><Paragraph Type=\"Character\"><Text>JOHN</Text></Paragraph>"
        "<Paragraph Type=\"Dialogue\"><Text>Hi.</Text></Paragraph><Paragraph Type=\"Character\"><Text>MARY</Text>"
        "</Paragraph><Paragraph Type=\"No Such Element\"><Text>Yo.</Text></Paragraph></DualDialogue></Paragraph>"
        "<Paragraph Type=\"Action\"><Text>After.</Text></Paragraph></Content></Scrivora>");
    ASSERT_NE(xml, nullptr);
    document.Document().LoadXMLDocument(*xml, "embedded");
    SVSPText& text = *document.Document().GetScriptText();
    // The omitted scene at the end of its heading, the dual dialogue alone in its paragraph; each
    // object is two characters: "OMITTED[]\r[]\rAfter.".
    EXPECT_EQ(text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0).substr(0, 7), "OMITTED");
    // "OMITTED" takes 0 to 7, the first object 7 to 9 and the break 9, so the second object is at
    // 10. Its own two characters and the next break put "After." at 13.
    EXPECT_EQ(text.GetEmbeddedRef(7).GetKind(), kEmbeddedOmittedScene);
    EXPECT_EQ(text.GetEmbeddedRef(10).GetKind(), kEmbeddedDualDialogue);
    EXPECT_EQ(text.GetText(SVRangeSpec(13, text.GetTextSize()), 0, 0, 0, 0), "After.");
    const SVElement* after = text.GetElementPtrAt(SVRangeSpec(13));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetClassType(), SVElement::kAction);
    const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(text, 10);
    ASSERT_NE(object, nullptr);
    // A type no element has is Dialogue inside a dual dialogue.
    SVGalleyText& right = *object->GetRightText();
    // The text of a dual dialogue is separate from the script's, so the element is found by way of
    // the style sheet identity of the paragraph. The end of the right-hand text lies in its last
    // paragraph, "Yo.", the one with the unknown type.
    const SVElement* element = text.GetElementList().FindElement(
        right.GetParagraphDesc(SVRangeSpec(right.GetTextSize())).GetStyleSheetID());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetClassType(), SVElement::kDialogue);
    const std::string saved = document.Save();
    EXPECT_NE(saved.find("<OmittedScene>"), std::string::npos);
    EXPECT_NE(saved.find("<DualDialogue>"), std::string::npos);
}

// Counts the posts of one name from any sender.
class SPPostCounter : public SVObserver {
public:
    explicit SPPostCounter(const std::string& name) { SVNotificationCenter::GetInstance().AddObserver(this, name); }
    ~SPPostCounter() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    // The registration belongs to the address of this object, so a copy would be an observer that
    // the notification centre knows nothing about.
    SPPostCounter(const SPPostCounter&) = delete;
    SPPostCounter& operator=(const SPPostCounter&) = delete;
    void Notify(const SVNotification&) override { ++count; }
    int count = 0;
};

// An opened file leaves its script loaded, said once; the CONT'Ds typed after cue names come out
// of the text whether or not the automatic pass marks the cue again, and the layout of the whole
// text still waits for the first display, print or query.
TEST_F(SVSPXMLDocumentTest, AnOpenedScriptIsLoadedWithoutItsTypedContinueds) {
    struct Case {
        const char* name;
        std::vector<ScriptRow> rows;
        const char* expected;
    };
    // In the first case JOHN speaks before MARY, so an automatic pass has no reason to mark her
    // cue again; the typed mark must still go. In the third the pass could mark JOHN again, but
    // his cue in the text is to be the plain name.
    const std::vector<Case> cases = {
        {"another speaker before", {{"SH", "INT. A"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY (CONT'D)"}, {"D", "Yes."}},
         "INT. A\rJOHN\rHi.\rMARY\rYes."},
        {"first cue of its scene", {{"SH", "INT. A"}, {"C", "JOHN (CONT'D)"}, {"D", "Hi."}}, "INT. A\rJOHN\rHi."},
        {"the same speaker before", {{"SH", "INT. A"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "JOHN (CONT'D)"}, {"D", "Yes."}},
         "INT. A\rJOHN\rHi.\rJOHN\rYes."},
        {"nothing typed", {{"SH", "INT. A"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Yes."}},
         "INT. A\rJOHN\rHi.\rMARY\rYes."},
    };
    for (const Case& c : cases) {
        SPXMLDocument written(c.rows);
        // A copy of the settings is changed and handed back, so the automatic marks are on in the
        // file and in the script that is opened from it.
        SVMoreContinued settings = *written.Document().GetScript()->GetMoreContinued();
        settings.SetAutomaticCharacterContinueds(true);
        settings.SetDialogueTopText("(CONT'D)");
        written.Document().GetScript()->SetMoreContinued(settings);
        const std::string file = written.Save();
        ASSERT_NE(file.find("CONT'D"), std::string::npos) << c.name;

        SPXMLDocument opened;
        ASSERT_FALSE(opened.Document().GetScript()->IsScriptLoaded()) << c.name;
        // Created after the new document and directly before the load, so it counts only what
        // opening the file posts, and a second announcement would show as 2.
        const SPPostCounter loaded("Script is loaded");
        opened.Load(file);
        SVScript& script = *opened.Document().GetScript();
        EXPECT_TRUE(script.IsScriptLoaded()) << c.name;
        EXPECT_EQ(loaded.count, 1) << c.name;
        EXPECT_TRUE(script.GetMoreContinued()->GetAutomaticCharacterContinueds()) << c.name;
        SVSPText& text = *opened.Document().GetScriptText();
        EXPECT_EQ(SPParagraphs(text), c.expected) << c.name;
        // Asked last, because it carries out the waiting layout. The result shows that neither the
        // load nor the checks above had already laid out the whole text.
        EXPECT_TRUE(text.CompleteDeferredLayout()) << c.name;
    }
}

} // namespace

namespace {

// A version-5 script with the older forms of the navigator, tags and characters settings.
constexpr char kSPVersionFiveForms[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"5\">\n"
    "  <Content><Paragraph Type=\"Character\"><Text>ANNA</Text></Paragraph>"
    "<Paragraph Type=\"Dialogue\"><Text>Again.</Text></Paragraph></Content>\n"
    "  <SceneNavigatorPreferences><TableColumnSettings TableIdentifier=\"NavDynScenes\" IsSortAscending=\"No\" "
    "SortColumn=\"Page\"><Column Width=\"90\">Page</Column><Column Width=\"200\">Scene</Column>"
    "</TableColumnSettings></SceneNavigatorPreferences>\n"
    "  <TagsNavigatorPreferences SortColumn=\"Tag\" IsSortAscending=\"No\"><Column Width=\"120\">Tag</Column>"
    "<Column Width=\"60\">Count</Column></TagsNavigatorPreferences>\n"
    "  <Characters><TableColumnSettings TableIdentifier=\"NavDynCharacters\" IsSortAscending=\"No\" "
    "SortColumn=\"Age\"><Column Width=\"140\">Character</Column><Column Width=\"40\" UserType=\"TraitColumnType\">"
    "Age</Column></TableColumnSettings><CharacterTraitData><Traits><Trait Name=\"Age\" "
    "ID=\"a771e8a7-0c6f-401c-ab87-b50f83fc64b4\"><Attributes><Attribute ID=\"abababab-abab-4bab-8bab-abababababab\">"
    "40s</Attribute></Attributes></Trait></Traits><Holders><Holder Name=\"ANNA\"><Attributes><Attribute "
    "ID=\"abababab-abab-4bab-8bab-abababababab\"/></Attributes></Holder></Holders></CharacterTraitData></Characters>\n"
    "</Scrivora>\n";

} // namespace

// A version-5 file is read in its older forms (the scenes table's settings from
// "SceneNavigatorPreferences", the tags table's from "TagsNavigatorPreferences", the characters'
// version-5 form); saved again, the same settings are in "ScriptNavigatorPreferences" and the
// version-6 characters form, and neither older element is written.
TEST_F(SVSPXMLDocumentTest, AVersionFiveFileReadsItsOlderFormsAndSavesTheCurrentOnes) {
    SPXMLDocument document;
    document.Load(kSPVersionFiveForms);
    const SVScript& script = *document.Document().GetScript();
    // The sort column and the descending order are both given in the file, so values that merely
    // came from defaults are unlikely to pass for values that were read.
    EXPECT_EQ(script.GetTableSortColumn(sv::tables::kScenesTableKey), "Page");
    EXPECT_FALSE(script.IsTableSortAscending(sv::tables::kScenesTableKey));
    EXPECT_EQ(script.GetTagsTableSortColumn(), "Tag");
    EXPECT_FALSE(script.IsTagsTableSortAscending());
    EXPECT_EQ(script.GetTagsTableColumns().size(), 2u);

    const std::string saved = document.Save();
    const std::vector<std::string> names = SPRootChildNames(saved);
    for (const char* old : {"SceneNavigatorPreferences", "TagsNavigatorPreferences"})
        EXPECT_EQ(std::find(names.begin(), names.end(), old), names.end()) << old;
    const std::vector<std::string> navigator = SPRootChildTexts(saved, "ScriptNavigatorPreferences");
    ASSERT_EQ(navigator.size(), 1u);
    EXPECT_NE(navigator[0].find("TableIdentifier=\"NavDynScenes\""), std::string::npos);
    EXPECT_NE(navigator[0].find("SortColumn=\"Page\""), std::string::npos);
    // In the old form the tags table's sorting stands on its own node, without a table identifier.
    // After saving it must be a table like the scenes' one, inside the same navigator node.
    EXPECT_NE(navigator[0].find("TableIdentifier=\"NavDynTags\""), std::string::npos);
    EXPECT_NE(navigator[0].find("SortColumn=\"Tag\""), std::string::npos);
    // The version-6 form gives each table's settings an identity (the Cuewise lists hold an
    // element of that name too).
    const std::vector<std::string> characters = SPRootChildTexts(saved, "Characters");
    EXPECT_TRUE(std::any_of(characters.begin(), characters.end(), [](const std::string& element) {
        return element.find("<TableColumnSettings id=\"") != std::string::npos && element.find("40s") != std::string::npos;
    }));
}

// A title page whose paragraphs had to be given identifiers opens marked modified, so that the
// next save writes them; with its identifiers it opens unmodified.
TEST_F(SVSPXMLDocumentTest, ATitlePageThatNeededNewIdentifiersOpensModified) {
    for (const bool withIdentity : {true, false}) {
        SCOPED_TRACE(withIdentity);
        // Only the title page paragraph loses its identity in the second round. The script
        // paragraph has one both times, so the modified mark can be traced to the title page
        // alone.
        const std::string identity = withIdentity ? " id=\"22222222-3333-4444-8555-666666666623\"" : "";
        SPXMLDocument document;
        document.Load("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"6\">\n"
                      "  <Content><Paragraph Type=\"Action\" id=\"22222222-3333-4444-8555-666666666601\">"
                      "<Text>Gulls.</Text></Paragraph></Content>\n"
                      "  <TitlePage><Content><Paragraph Alignment=\"Center\"" +
                      identity +
                      "><Text>THE LAST KEEPER</Text></Paragraph></Content></TitlePage>\n"
                      "</Scrivora>\n");
        EXPECT_EQ(SPParagraphs(*document.Document().GetScriptText()), "Gulls.");
        EXPECT_EQ(document.Document().IsModified(), !withIdentity);
    }
}
