/*
 * Opens files built by the legacy test helpers through SVFourFileReader and checks the document
 * that results. One fixture file, made once and shared, is read whole, saved as XML and reopened,
 * cut short and randomly altered. Results are compared as text: DumpScript gives the script, XMLOf
 * the saved document, and FirstDifference names the line that departs. The hostile tests share
 * OpenHostile, which also checks after each recognised file that the read left no current document
 * behind.
 */
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/base/GalleyEngine.h"
#include "model/legacy/LegacyFixture.h"
#include "model/legacy/LegacyTestFile.h"
#include "model/legacy/SVFourFileReader.h"
#include "model/macros/SVMacroObject.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingUserLiason.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace legacytest;

namespace {

// The base is constructed before Register runs and destroyed after Unregister, so the reader is
// registered only while the engine fixture exists.
class SVFourFileReaderTest : public GalleyEngineFixture {
protected:
    SVFourFileReaderTest() { SVFourFileReader::Register(); }
    ~SVFourFileReaderTest() override { SVFourFileReader::Unregister(); }

    static const Fixture& TheFixture()
    {
        // Built on the first call, which happens inside a running test, and reused by later tests
        // in the same process. It is const because they share it: a test that damages the file
        // works on a copy.
        static const Fixture fixture = MakeFixture();
        return fixture;
    }
};

bool Recognised(const std::string& bytes)
{
    SVMemObject block;
    {
        // The inner scope ends the output stream before the input stream opens on the same block.
        SVOStream out(block);
        out.WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
    }
    SVIStream in(block);
    return SVFourFileReader::IsLegacyFile(in);
}

// The XML of the document without the paragraph identities and times, which every read makes
// anew, and without the elements' pagination classes, which the document format writes by class
// name and reads back with its own defaults for the elements of other classes.
std::string XMLOf(SVSPDocument& document)
{
    std::string xml = SVSPXMLDocument(document).SaveToString();
    // The leading space is part of each name, so a longer attribute that merely ends in "id" is
    // not matched. In <P id="7" x="1"> the match is at 2 and the closing quote at 8, so 8 + 1 - 2
    // = 7 characters go and <P x="1"> remains. The search resumes at the same place, where the
    // following text has moved up.
    for (const char* attribute : {" id=\"", " DateTime=\"", " DateModified=\"", " PaginateAs=\""}) {
        const std::string name = attribute;
        for (std::size_t at = xml.find(name); at != std::string::npos; at = xml.find(name, at))
            xml.erase(at, xml.find('"', at + name.size()) + 1 - at);
    }
    return xml;
}

// The first line where two texts differ; empty when they are the same.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    // One start serves both texts, since the lines before it were equal and so equally long.
    std::size_t start = 0;
    while (true) {
        const std::size_t endA = a.find('\n', start);
        const std::size_t endB = b.find('\n', start);
        const std::string lineA = a.substr(start, endA - start);
        const std::string lineB = b.substr(start, endB - start);
        if (lineA != lineB)
            return lineA + "\n   against\n" + lineB;
        // Reached only with equal lines. If both texts end here they are the same; "x" against
        // "x\ny" stops here too, as one text has a line more.
        if (endA == std::string::npos || endB == std::string::npos)
            return endA == endB ? std::string() : "one text ends first";
        start = endA + 1;
    }
}

// The script the rows make, with the same two dual dialogues, as an XML document would hold it.
std::string ExpectedDump()
{
    ScriptBuilder script(FixtureRows());
    // All the starts are taken before anything is inserted, while they still match the rows.
    // Inserting from the last to the first then leaves the earlier positions valid, provided the
    // rows are listed in ascending order.
    std::vector<int> starts;
    for (const int row : FixtureDualDialogueRows())
        starts.push_back(script.ParagraphStart(row));
    for (auto at = starts.rbegin(); at != starts.rend(); ++at)
        script.Text().InsertDualDialogue(SVPositionSpec(*at), true, 0, false);
    return DumpScript(script.Text());
}

} // namespace

TEST_F(SVFourFileReaderTest, OnlyAHeaderOfTwentyBeforeTheEngineSignatureIsAFileOfTheFormat)
{
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "Hello."}});
    const std::string engine = EngineFile(script.Text());
    // Each case spoils one thing. The changed signature data is six bytes in place of bytes 20 to
    // 25, so the lengths still agree and only the content differs. Its literal is split after \x01
    // because a hex escape would otherwise take in the digits 7788.
    const struct {
        const char* name;
        std::string bytes;
        bool recognised;
    } cases[] = {
        {"header and engine file", Header() + engine, true},
        {"header of 24, engine at 24", Header(24) + "1234" + engine, false},
        {"no signature at byte 20", Header() + "FFFF00000007" + engine.substr(12), false},
        {"the signature's data changed", Header() + engine.substr(0, 20) + "\x01" "7788\x03" + engine.substr(26), false},
        {"header only", Header(), false},
        {"short header", Header().substr(0, 12), false},
        {"nothing", std::string(), false},
        {"an engine file without header", engine, false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(Recognised(test.bytes), test.recognised) << test.name;
}

TEST_F(SVFourFileReaderTest, TheFixtureOpensAsTheScriptOfTheSameRows)
{
    const SVScopedRecordingUserLiason liaison;
    const std::unique_ptr<SVSPDocument> document = ReadLegacy(TheFixture().bytes);
    SVScript& script = *document->GetScript();
    SVSPText& text = *script.GetText();
    // No beep means a complete read; the cut file further down gives one.
    EXPECT_EQ(liaison->beeps, 0);

    // Paragraphs, elements and the two dual dialogues; the notes' characters are gone.
    EXPECT_EQ(DumpScript(text), ExpectedDump());
    EXPECT_NE(script.GetElementList().FindElement("Scene Heading"), nullptr);
    // The element must exist under its present name only; an old name left in the list would show
    // up here.
    EXPECT_EQ(script.GetElementList().FindElement("Slug line"), nullptr);

    // The two legacy notes.
    const std::shared_ptr<SVScriptNoteMgr> notes = text.GetScriptNoteMgr();
    // An ASSERT, because bodies is indexed below and a wrong count has to stop the test first. The
    // size checks before revisions, macros and characters are indexed do the same.
    ASSERT_EQ(notes->GetNoteCount(), 2);
    std::vector<std::string> bodies;
    std::vector<std::string> types;
    for (const auto& [id, note] : notes->GetNoteMap()) {
        bodies.push_back(notes->GetNoteText(id));
        types.push_back(note->GetType());
    }
    EXPECT_EQ(types, (std::vector<std::string>{"Idea", ""}));
    EXPECT_NE(bodies[0].find("stairs count."), std::string::npos);
    EXPECT_NE(bodies[1].find("Who is the pilot?"), std::string::npos);
    EXPECT_EQ(notes->GetNoteDefinitions().size(), 2u);

    // Settings.
    const SVRevisionMgr::Revisions& revisions = text.GetRevisionMgr().GetRevisions();
    ASSERT_EQ(revisions.size(), 2u);
    EXPECT_EQ(revisions[1].GetName(), "Pink");
    ASSERT_EQ(text.GetMacros().size(), 1u);
    EXPECT_EQ(text.GetMacros()[0].GetElement(), "Parenthetical");
    EXPECT_EQ(text.GetMacros()[0].GetTransition(), "Scene Heading");
    EXPECT_EQ(text.GetMacros()[0].GetShortcutCode(), "0011");
    const auto& characters = text.GetCuewiseLists().GetCharacters();
    ASSERT_EQ(characters.size(), 3u);
    // C3 89 is the UTF-8 form of one letter, so the name is JOSÉ.
    EXPECT_EQ(characters[1].GetName(), "JOS\xC3\x89");
    EXPECT_EQ(text.GetCuewiseLists().GetNames(SVCuewiseListIndex::kTransitions).size(), 2u);
    EXPECT_EQ(script.GetMoreContinued()->GetText(SVMoreContinued::kDialogueTop), "(CONT)");
    EXPECT_EQ(text.GetStoredTopMargin(), 60);
    EXPECT_EQ(text.GetStoredHeaderMargin(), 36);
    EXPECT_TRUE(text.GetHeaderMgr().IsHeaderVisible());
    EXPECT_EQ(text.GetHeaderMgr().GetStartingPage(), 2);
    EXPECT_EQ(text.GetLockedPageMgr().GetRuns().size(), 2u);
    EXPECT_EQ(script.GetDeletionMgr()->GetRuns().size(), 1u);
    EXPECT_TRUE(text.UsesSmartQuotes());
    const std::string xml = XMLOf(*document);
    EXPECT_NE(xml.find("12A"), std::string::npos);
    EXPECT_NE(xml.find("THE KEEPER"), std::string::npos);
    EXPECT_NE(xml.find("Ada Quill"), std::string::npos);
}

TEST_F(SVFourFileReaderTest, SavedAsXMLTheFixtureReopensTheSame)
{
    const std::unique_ptr<SVSPDocument> document = ReadLegacy(TheFixture().bytes);
    const std::string saved = SVSPXMLDocument(*document).SaveToString();
    SVSPDocument reopened(nullptr, SVSPDocument::ForLoading{});
    std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(saved);
    ASSERT_NE(xml, nullptr);
    reopened.LoadXMLDocument(*xml, "reopened");
    // The dumps compare the scripts; the XML comparison after them also covers the other things
    // the document saves. It goes through XMLOf because reopening makes new identities and times,
    // which would differ even after a perfect round trip.
    EXPECT_EQ(DumpScript(*reopened.GetScript()->GetText()), DumpScript(*document->GetScript()->GetText()));
    EXPECT_EQ(FirstDifference(XMLOf(reopened), XMLOf(*document)), "");
}

TEST_F(SVFourFileReaderTest, KeysThatCarryNothingUsedChangeNothing)
{
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "Plain."}});
    // Both files carry key 1812, so the only difference between them is the data of 1810 and 1811.
    const std::string plain = LegacyFile(script.Text(), {{1812, TheFixture().keys.at(1812)}});
    const std::string more = LegacyFile(script.Text(), {{1812, TheFixture().keys.at(1812)},
                                                        {1810, TheFixture().keys.at(1810)},
                                                        {1811, TheFixture().keys.at(1811)}});
    EXPECT_EQ(FirstDifference(XMLOf(*ReadLegacy(more)), XMLOf(*ReadLegacy(plain))), "");
    // Without any key the text comes with the defaults of a new document.
    const std::unique_ptr<SVSPDocument> bare = ReadLegacy(LegacyFile(script.Text()));
    EXPECT_EQ(bare->GetScript()->GetText()->GetText(SVRangeSpec(0, 6), 0, 0, 0, 0), "Plain.");
    EXPECT_EQ(bare->GetScript()->GetText()->GetMacros().size(), SVSPDocument::DefaultMacros().size());
}

TEST_F(SVFourFileReaderTest, TheKeyHandlersAndTheDocumentLiveOnlyForTheRead)
{
    // The returned document is dropped at the end of this statement, so the checks below run with
    // both the read and its document gone.
    ReadLegacy(TheFixture().bytes);
    EXPECT_EQ(SVFourFileReader::GetCurrentDocument(), nullptr);
    for (const int key : {1797, 1798, 1804, 1810, 1813, 10000}) {
        gal_file_handler handler{};
        handler.key = static_cast<int16_t>(key);
        EXPECT_EQ(gal_get_file_handler(GalleyEngine::GetGlobals(), &handler), 768) << key;
    }
}

TEST_F(SVFourFileReaderTest, ADamagedBodyOpensWhatWasReadAfterOneBeepAndAMessage)
{
    const SVScopedRecordingUserLiason liaison;
    const SVScopedDialogFactory dialogs;
    const std::string& bytes = TheFixture().bytes;
    // Two thirds of the file is enough to pass recognition and hold the opening text, which must
    // survive, while the rest of the body is cut off.
    const std::unique_ptr<SVSPDocument> document = ReadLegacy(bytes.substr(0, bytes.size() * 2 / 3));
    EXPECT_EQ(liaison->beeps, 1);
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, SVFourFileReader::kDamagedMessage);
    EXPECT_NE(document->GetScript()->GetText()->GetText(SVRangeSpec(0, 23), 0, 0, 0, 0).find("LIGHTHOUSE"),
              std::string::npos);
}

// Every prefix, random changes and a huge block length end without a crash, a hang or a large
// allocation (the sanitizers watch): the file opens with what could be read, or the read ends with
// an error.
void OpenHostile(const std::string& data)
{
    // Data that is not recognised is never read, so a caller that wants proof of reading has to
    // check for it, as the beep counts below do.
    if (!Recognised(data))
        return;
    try {
        ReadLegacy(data);
    } catch (const std::exception&) {
    }
    // Whatever ended the read, the handlers and the document being read went with it.
    gal_file_handler handler{};
    handler.key = 1797;
    // A failed ASSERT leaves only this function; the caller's loop goes on to its next file.
    ASSERT_EQ(gal_get_file_handler(GalleyEngine::GetGlobals(), &handler), 768);
    ASSERT_EQ(SVFourFileReader::GetCurrentDocument(), nullptr);
}

class SVFourFileReaderHostileTest : public SVFourFileReaderTest {
protected:
    // As members these collect the beeps and alerts of every read in a test. They are constructed
    // after the reader is registered and destroyed before it is unregistered.
    SVScopedRecordingUserLiason mLiaison;
    SVScopedDialogFactory<> mDialogs;
};

TEST_F(SVFourFileReaderHostileTest, EveryPrefixEndsCleanly)
{
    const std::string& bytes = TheFixture().bytes;
    // Lengths 0 to 200 are tried one by one, then in steps of 61: 261, 322 and so on. The dense
    // part covers the header and the signature, where each byte decides recognition.
    for (std::size_t length = 0; length < bytes.size(); length += length < 200 ? 1 : 61)
        OpenHostile(bytes.substr(0, length));
    // Shows that some prefixes were recognised and read as damaged; without it the test would pass
    // even if each one were turned away.
    EXPECT_GT(mLiaison->beeps, 0);
}

// 2,000 changed files in four runs of 500 (each run its own seed), which the test shards share.
class SVFourFileReaderMutationTest : public SVFourFileReaderHostileTest, public ::testing::WithParamInterface<int> {};

TEST_P(SVFourFileReaderMutationTest, RandomChangesEndCleanly)
{
    const std::string& bytes = TheFixture().bytes;
    // The standard fixes the sequence of mt19937 for a given seed, so a failing run can be
    // repeated exactly from its parameter.
    std::mt19937 random(20261228u + static_cast<unsigned>(GetParam()));
    for (int i = 0; i < 500; ++i) {
        std::string changed = bytes;
        const int changes = 1 + static_cast<int>(random() % 4);
        // The right side is evaluated first, so the new byte is drawn before its position.
        // Positions may repeat and a byte may be replaced by itself, so a file can differ in fewer
        // places than changes says, or in none.
        for (int c = 0; c < changes; ++c)
            changed[random() % changed.size()] = static_cast<char>(random());
        OpenHostile(changed);
    }
    SUCCEED();
}

// Range leaves out its end, so the parameters are 0, 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(FourRuns, SVFourFileReaderMutationTest, ::testing::Range(0, 4));

TEST_F(SVFourFileReaderHostileTest, ABlockOfTwoGigabytesIsRefusedBeforeAnythingIsAllocated)
{
    // The first block after the signature claims 2 GB of data.
    std::string huge = TheFixture().bytes;
    // The offset skips the 20-byte header, the signature block's own 20 characters and its 6 bytes
    // of data, then 4 characters of the next block, landing on its length at 50. Eight digits
    // replace eight, so nothing after them moves. 7FFFFFF0 is 2147483632, still positive as a
    // signed 32-bit number.
    huge.replace(20 + 20 + 6 + 4, 8, "7FFFFFF0");
    OpenHostile(huge);
    // The signature is untouched, so the file is recognised, and the impossible length must be
    // reported as damage with a single beep.
    EXPECT_EQ(mLiaison->beeps, 1);
}
