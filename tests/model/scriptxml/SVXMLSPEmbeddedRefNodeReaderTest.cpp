#include "model/DualDialogueBuilder.h"
#include "model/PlacedLines.h"
#include "model/ScriptBuilder.h"
#include "model/TrackedChangeBuilder.h"
#include "model/documents/DocumentsTestSupport.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/xml/paragraphs/XMLParagraphsTestSupport.h"

#include "core/kernel/SVVisitorStatus.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriter.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVObserver.h"
#include "core/kernel/SVScopeGuard.h"
#include "core/kernel/SVUUID.h"
#include "core/streams/SVIStream.h"
#include "core/streams/data/SVStructuredStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/container/gal_pack_internal.h"
#include "galley/copying/gal_copy_internal.h"
#include "galley/editing/gal_delete.h"
#include "galley/keys/gal_key_pack.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"
#include "galley/support/GalleyDocumentState.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/base/GalleyEngine.h"
#include "model/galleytext/base/SVGalleyStreamFileProc.h"
#include "model/galleytext/base/SVGalleyUtils.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"
#include "model/galleytext/wrapper/SVGalleyWrapper.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/spelling/data/SVSpellCheckDocData.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scriptxml/paragraphs/SVSPXMLText.h"
#include "model/scriptxml/paragraphs/SVXMLSPEmbeddedRefNodeReader.h"
#include "model/scriptxml/paragraphs/SVXMLTemporaryFormats.h"
#include "model/scriptxml/paragraphs/SVXMLTemporaryScript.h"
#include "model/scriptxml/revisions/SVXMLDeletedTextNode.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueMeasureCache.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"
#include "model/xml/SVXML.h"
#include "model/xml/nodes/SVXMLSpellCheckIgnoreListsNode.h"
#include "model/xml/paragraphs/SVXMLNodeReader.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using xmlparagraphstest::NewTree;
using xmlparagraphstest::ParseTree;
using xmlparagraphstest::WithoutUUIDs;

class EmbeddedReadRoads : public GalleyEngineFixture {};

// A script on a US Letter page, so that the columns measure at the width the elements give.
class LetterScript : public ScriptBuilder {
public:
    LetterScript()
    {
        Text().SetPaperSize(8.5, 11);
        Text().ApplyElements(Script().GetElementList());
    }
};

std::string SaveLetterContent(ScriptBuilder& script)
{
    auto xml = NewTree("Scrivora");
    xml->SetAttribute("Version", std::int32_t{6});
    script.Script().GetTrackChangeMarkups().Clear();
    SVSPXMLText(*xml, script.Text(), script.Script()).Write("Content", {});
    return xml->WriteToString();
}

void LoadLetterContent(ScriptBuilder& script, const std::string& document)
{
    auto xml = ParseTree(document);
    ASSERT_TRUE(xml) << document;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification("document is being opened", &script.Script());
    const SVScopeGuard opened([&] { centre.PostNotification("document has finished opening", &script.Script()); });
    SVSPXMLText(*xml, script.Text(), script.Script()).ReadChild("Content");
}

// A dual dialogue as its owner holds it: the stream bytes of its record as reading gives them
// (columns with their texts, formats, runs, deletion points and ignored ranges), the height the
// record gives the layout, and the columns as "C|JOHN / D|Hi. + C|MARY / D|Yo.".
struct HeldObject {
    std::string bytes;
    std::int64_t height = -1;
    std::string columns;
    bool operator==(const HeldObject&) const = default;
};

void PrintTo(const HeldObject& object, std::ostream* out)
{
    *out << object.columns << " (height " << object.height << ", " << object.bytes.size() << " bytes)";
}

std::string HeldColumns(const ScriptBuilder& script, const SVEmbeddedDualDialogue& object)
{
    std::string out;
    object.VisitColumns([&](SVSPScrapText&, SVGalleyText* column, SVEmbeddedDualDialoguePartition side) {
        out += side == kDualDialogueLeft ? "" : " + ";
        out += column ? dualtest::DumpColumn(script, *column) : "-";
        return kVisitorContinue;
    });
    return out;
}

// Reads an object from its stream bytes.
template <class Object>
void ReadObjectFrom(const std::string& bytes, Object& object)
{
    SVMemObject stored;
    stored.Write(bytes.data(), static_cast<int>(bytes.size()));
    stored.SetPosition(0);
    SVIStream stream(stored);
    stream.ReadObject(object);
}

// The stream bytes of an object.
template <class Object>
std::string WrittenBytes(Object& object)
{
    SVMemObject written;
    {
        SVOStream stream(written);
        stream.WriteObject(object);
    }
    return std::string(reinterpret_cast<const char*>(written.GetData()), static_cast<std::size_t>(written.GetSize()));
}

// The bytes of a dual dialogue read from the stream bytes and written again: the form every
// object read from a record has. A record made from objects in memory (as the fold and the
// editor make them) also holds what reading renumbers (element style ids, paragraph
// identities).
std::string ReadAndWritten(const std::string& bytes, SVSPText& owner)
{
    SVEmbeddedDualDialogue object(&owner);
    ReadObjectFrom(bytes, object);
    return WrittenBytes(object);
}

// The same for an omitted scene.
std::string OmittedReadAndWritten(const std::string& bytes)
{
    SVEmbeddedOmittedScene object;
    ReadObjectFrom(bytes, object);
    return WrittenBytes(object);
}

// An omitted scene read from its bytes as its text and the element of each paragraph, with the
// size of its stream form: what is left to compare of a scene made from an empty element, which
// holds the text it was read into and so new identities for the text and its paragraph.
std::string OmittedShape(const std::string& bytes)
{
    SVEmbeddedOmittedScene object;
    ReadObjectFrom(bytes, object);
    const SVGalleyText& text = object.GetText();
    std::string shape = std::to_string(bytes.size()) + " bytes:";
    text.VisitParagraphRanges(0, SVGenericRange<int>(0, text.GetTextSize()), [&](const SVGenericRange<int>& range) {
        shape += " " + std::to_string(text.GetStyleSheetID(SVRangeSpec(range.start, range.start)).GetParagraphStyleID()) +
                 "|" + text.GetText(SVRangeSpec(range.start, range.end), 0, 0, 0, 0);
        return kVisitorContinue;
    });
    return shape;
}

std::string RecordBytes(memory_ref record)
{
    std::string bytes;
    const auto* locked = static_cast<const gal_embed_rec*>(gal_lock_memory(record));
    if (locked->data) {
        const auto* data = static_cast<const char*>(gal_lock_memory(locked->data));
        bytes.assign(data, static_cast<std::size_t>(gal_get_byte_size(locked->data)));
        gal_unlock_memory(locked->data);
    }
    gal_unlock_memory(record);
    return bytes;
}

// The omitted scenes of the script's own text, in text order, as reading gives their bytes.
std::vector<std::string> HeldOmittedScenes(ScriptBuilder& script)
{
    SVSPText& text = script.Text();
    std::vector<std::string> scenes;
    text.VisitEmbeddedRefs(0, SVGenericRange<int>(0, text.GetTextSize()), [&](SVEmbeddedRef& object, int offset) {
        if (object.GetKind() == kEmbeddedOmittedScene)
            if (const memory_ref record = text.GetEmbedRecordAt(offset))
                scenes.push_back(OmittedReadAndWritten(RecordBytes(record)));
    });
    return scenes;
}

// The dual dialogues of the script's own text, in text order.
std::vector<HeldObject> HeldDualDialogues(ScriptBuilder& script)
{
    SVSPText& text = script.Text();
    std::vector<int> offsets;
    text.VisitEmbeddedRefs(0, SVGenericRange<int>(0, text.GetTextSize()), [&](SVEmbeddedRef& object, int offset) {
        if (object.GetKind() == kEmbeddedDualDialogue)
            offsets.push_back(offset);
    });
    std::vector<HeldObject> objects;
    for (const int offset : offsets) {
        const memory_ref record = text.GetEmbedRecordAt(offset);
        if (!record)
            continue;
        HeldObject held;
        held.height = static_cast<const gal_embed_rec*>(gal_lock_memory(record))->height;
        gal_unlock_memory(record);
        held.bytes = ReadAndWritten(RecordBytes(record), text);
        if (const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(text, offset))
            held.columns = HeldColumns(script, *object);
        objects.push_back(std::move(held));
    }
    return objects;
}

// How the text of the temporary script starts on the other road: as the reader sets it up (its
// header and footer left until asked for, its lines until a layout needs them), or laid out as
// the set-up used to leave it, the header and footer filled in and measured for the empty text's
// page.
enum class TextStart { kAsReading, kLaidOut };

void StartText(SVSPText& text, TextStart start)
{
    if (start == TextStart::kAsReading)
        return;
    text.GetHeaderMgr().GetHeaderTextRef();
    text.Relayout(SVDocumentRangeSpec());
}

// The other road: the object of the "DualDialogue" element under the cursor made as the reader
// used to make every one. Its paragraphs are read into a script without document, with their
// deletion points and ignored ranges, and folded there by the editing command; the object is
// then read back from that record and made again for the owner, which measures it afresh.
HeldObject FoldedAsBefore(SVXML& xml, ScriptBuilder& owner, const SVSPXMLText& outer, TextStart start)
{
    SVSPText& ownerText = owner.Text();
    SVXMLTemporaryScript temporary(ownerText, ownerText.GetChangeTracker());
    SVSPText& text = temporary.GetText();
    StartText(text, start);
    SVSPXMLText paragraphs(xml, text, temporary.GetScript(), outer);
    {
        const SVTextUpdateGuard batch(&text, 0);
        paragraphs.SetFallbackElement(text.GetElementList().GetDialogueElement());
        paragraphs.ReadParagraphChildren();
    }
    const int size = text.GetTextSize();
    const SVGenericRange<int> last = SVParagraphRangeSpec::ParagraphAt(&text, size, 0);
    if (last.end <= last.start)
        text.InsertText("\r", SVRangeSpec(size), false, false);
    SVXMLDeletedTextNode(xml, *temporary.GetScript().GetDeletionMgr()).Read(text.GetTextSize());
    SVXMLSpellCheckIgnoreListsNode(xml, text.GetSpellCheckDocData()).Read(text.GetTextSize());

    const SVNotificationScope quiet;
    HeldObject held;
    if (text.InsertDualDialogue(SVPositionSpec(0), true, 0, false) != 0 || text.GetTextSize() != 2)
        return held;
    const std::unique_ptr<SVEmbeddedDualDialogue> made = SVEmbeddedDualDialogue::At(text, 0);
    if (!made)
        return held;
    SVEmbeddedDualDialogue object(&ownerText, made->GetColumnScrap(kDualDialogueLeft),
                                  made->GetColumnScrap(kDualDialogueRight));
    object.SetLeftContinued(made->IsLeftContinued());
    object.SetRightContinued(made->IsRightContinued());
    held.bytes = ReadAndWritten(WrittenBytes(object), ownerText);
    held.height = object.GetHeight();
    held.columns = HeldColumns(owner, object);
    return held;
}

// The other road for the "OmittedScene" element under the cursor (a scene with paragraphs): its
// paragraphs read into a script without document, made into the scene as the reader made every
// one.
// Reads the paragraphs of the "OmittedScene" element under the cursor into the temporary script.
void ReadOmittedParagraphs(SVXML& xml, SVXMLTemporaryScript& temporary, const SVSPXMLText& outer)
{
    SVSPText& text = temporary.GetText();
    SVSPXMLText paragraphs(xml, text, temporary.GetScript(), outer);
    paragraphs.SetFirstCharactersTakeSheet(true);
    const SVTextUpdateGuard batch(&text, 0);
    paragraphs.ReadParagraphChildren();
}

std::string OmittedAsBefore(SVXML& xml, ScriptBuilder& owner, const SVSPXMLText& outer, TextStart start)
{
    SVSPText& ownerText = owner.Text();
    SVXMLTemporaryScript temporary(ownerText, ownerText.GetChangeTracker());
    SVSPText& text = temporary.GetText();
    StartText(text, start);
    ReadOmittedParagraphs(xml, temporary, outer);
    SVEmbeddedOmittedScene object;
    if (text.GetTextSize() > 0) {
        const std::unique_ptr<SVGalleyText> copy = text.CreateTextFromRange(SVRangeSpec(0, text.GetTextSize()), true);
        copy->InsertText("\r", SVRangeSpec(copy->GetTextSize()), false, false);
        object.SetText(*copy);
    } else {
        text.ApplyElement(text.GetElementList().GetSceneHeadingElement(), SVRangeSpec(0, 0), true, false, false);
        text.InsertText("\r", SVRangeSpec(0), false, false);
        object.SetText(text);
    }
    return OmittedReadAndWritten(WrittenBytes(object));
}

// Calls the visit with the tree at each child of the given name (an embedded object) of the
// document's "Content" paragraphs, and the list of the owner's text that the object's read nests in.
void VisitContentObjects(const std::string& document, ScriptBuilder& owner, const char* name,
                         const std::function<void(SVXML&, const SVSPXMLText&)>& visit)
{
    auto xml = ParseTree(document);
    if (!xml || !xml->MoveToChild("Content"))
        return;
    const SVSPXMLText outer(*xml, owner.Text(), owner.Script());
    if (!xml->MoveToChild("Paragraph"))
        return;
    do {
        if (xml->MoveToChild(name)) {
            visit(*xml, outer);
            xml->MoveToParent();
        }
    } while (xml->MoveToNextSibling("Paragraph"));
}

// Every omitted scene of the document's "Content" paragraphs made the other road.
std::vector<std::string> AllOmittedAsBefore(const std::string& document, ScriptBuilder& owner, TextStart start)
{
    std::vector<std::string> scenes;
    VisitContentObjects(document, owner, "OmittedScene", [&](SVXML& xml, const SVSPXMLText& outer) {
        scenes.push_back(OmittedAsBefore(xml, owner, outer, start));
    });
    return scenes;
}

// An omitted scene as it stands in memory: its kind and values, its viewer frame, its text's
// scale and its stream bytes, the identities of its text and paragraphs left out.
std::string OmittedObjectShape(SVEmbeddedOmittedScene& object)
{
    const SVGenericRect<int> frame = object.GetWindowRect();
    return std::to_string(object.GetKind()) + " " + std::to_string(object.GetFirstValue()) + " " +
           std::to_string(object.GetSecondValue()) + " " + std::to_string(frame.x) + "," + std::to_string(frame.y) + "," +
           std::to_string(frame.width) + "," + std::to_string(frame.height) + " scale " +
           std::to_string(object.GetText().GetScale()) + " " + WithoutUUIDs(WrittenBytes(object));
}

// Every omitted scene with paragraphs of the document's "Content" paragraphs, its paragraphs read
// into a script without document and copied twice: the object made holding one copy, and a new
// object given the other. The two shapes of each scene.
std::vector<std::pair<std::string, std::string>> AllOmittedBothWays(const std::string& document, ScriptBuilder& owner)
{
    std::vector<std::pair<std::string, std::string>> scenes;
    VisitContentObjects(document, owner, "OmittedScene", [&](SVXML& xml, const SVSPXMLText& outer) {
        SVSPText& ownerText = owner.Text();
        SVXMLTemporaryScript temporary(ownerText, ownerText.GetChangeTracker());
        ReadOmittedParagraphs(xml, temporary, outer);
        SVSPText& text = temporary.GetText();
        const auto copy = [&text] {
            std::unique_ptr<SVGalleyText> made = text.CreateTextFromRange(SVRangeSpec(0, text.GetTextSize()), true);
            made->InsertText("\r", SVRangeSpec(made->GetTextSize()), false, false);
            return made;
        };
        SVEmbeddedOmittedScene holding(copy());
        SVEmbeddedOmittedScene given;
        given.TakeText(copy());
        scenes.emplace_back(OmittedObjectShape(holding), OmittedObjectShape(given));
    });
    return scenes;
}

// Every dual dialogue of the document's "Content" paragraphs made the other road, over the script
// that read the document (its elements and page).
std::vector<HeldObject> AllFoldedAsBefore(const std::string& document, ScriptBuilder& owner, TextStart start)
{
    std::vector<HeldObject> objects;
    VisitContentObjects(document, owner, "DualDialogue", [&](SVXML& xml, const SVSPXMLText& outer) {
        objects.push_back(FoldedAsBefore(xml, owner, outer, start));
    });
    return objects;
}

// The 70 objects of the embedded-object open benchmark on a short screenplay: scenes of a heading,
// an action, a cue and a speech with styled words; each of the first 50 scenes gets a second
// speaker after its speech and the two become a dual dialogue, and the next 20 are omitted.
void MakeSeventyObjects(LetterScript& script)
{
    constexpr int kDualScenes = 50;
    constexpr int kOmittedScenes = 20;
    std::vector<ScriptRow> rows;
    for (int scene = 0; scene < kDualScenes + kOmittedScenes + 1; ++scene) {
        rows.push_back({"SH", "INT. KITCHEN - NIGHT"});
        rows.push_back({"A", "Rain hammers the window. MARGARET, sixties, sits at the table with a cold cup of tea."});
        rows.push_back({"C", "MARGARET"});
        rows.push_back({"D", "I told him not to come back here. Not after what he did to the garden."});
    }
    script.SetRows(rows);
    SVSPText& text = script.Text();
    text.BeginUpdate();
    const int styles[3] = {SVFontSpec::kBold, SVFontSpec::kItalic, SVFontSpec::kUnderline};
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const int start = script.ParagraphStart(i);
        const int length = static_cast<int>(rows[static_cast<std::size_t>(i)].text.size());
        if (length > 40) {
            text.SetFontDesc(SVFontDesc::StylesOn(styles[i % 3]), SVRangeSpec(start + 5, start + 10), false);
            text.SetFontDesc(SVFontDesc::StylesOn(styles[(i + 1) % 3]), SVRangeSpec(start + 20, start + 26), false);
        } else if (length > 6) {
            text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kUnderline), SVRangeSpec(start, start + 3), false);
        }
    }
    // From the back, so that the offsets before each change stay as they were.
    for (int scene = kDualScenes - 1; scene >= 0; --scene) {
        const int cue = script.ParagraphStart(4 * scene + 2);
        const int speechEnd = script.ParagraphStart(4 * scene + 4) - 1;
        text.InsertText("\rJOHN\rNot now.", SVRangeSpec(speechEnd), false, false);
        text.ApplyElement(script.Element("C"), SVRangeSpec(speechEnd + 1, speechEnd + 5), true, false, false);
        text.ApplyElement(script.Element("D"), SVRangeSpec(speechEnd + 6, speechEnd + 14), true, false, false);
        ASSERT_EQ(text.InsertDualDialogue(SVPositionSpec(cue), true, 0, false), cue);
    }
    script.Script().ForceBuildSceneList();
    for (int k = kDualScenes + kOmittedScenes - 1; k >= kDualScenes; --k)
        script.Script().GetScene(k).Omit();
    text.EndUpdate(0);
}

std::vector<int> DualDialogueOffsets(const SVGalleyText& text)
{
    std::vector<int> offsets;
    text.VisitEmbeddedRefs(0, SVGenericRange<int>(0, text.GetTextSize()), [&](SVEmbeddedRef& object, int offset) {
        if (object.GetKind() == kEmbeddedDualDialogue)
            offsets.push_back(offset);
    });
    return offsets;
}

int CountObjects(const SVGalleyText& text, int kind)
{
    int count = 0;
    text.VisitEmbeddedRefs(0, SVGenericRange<int>(0, text.GetTextSize()), [&](SVEmbeddedRef& object, int) {
        count += object.GetKind() == kind;
    });
    return count;
}

// Two roads to one answer: every dual dialogue of the hand-written fixture and of the benchmark's
// screenplay, read from the file, is the object the fold made from the same read paragraphs (the
// same bytes, height and columns), and the loaded script saves as the file it was read from. The
// other road starts from a temporary text set up as the reader sets it up and from one laid out
// with its header and footer as the set-up used to leave it; the omitted scenes, an empty one
// among them, come out the same on both.
TEST_F(EmbeddedReadRoads, ADualDialogueReadFromItsFileIsTheObjectTheFoldMade)
{
    const std::string fixture = ReadDocumentBytes(DocumentFixturePath("script-v6-embedded.svx"));
    ASSERT_FALSE(fixture.empty());
    LetterScript fromFixture;
    LoadLetterContent(fromFixture, fixture);
    const std::vector<HeldObject> fixtureObjects = HeldDualDialogues(fromFixture);
    ASSERT_EQ(fixtureObjects.size(), 1u);
    EXPECT_EQ(fixtureObjects[0].columns, "C|MAVIS / D|The up train is late. + C|ALBERT / D|It always is.");
    EXPECT_GT(fixtureObjects[0].height, 0);
    const std::vector<std::string> fixtureScenes = HeldOmittedScenes(fromFixture);
    ASSERT_EQ(fixtureScenes.size(), 1u);

    const std::string sceneStart = "<OmittedScene>";
    const std::string sceneEnd = "</OmittedScene>";
    std::string emptyScene = fixture;
    const std::size_t opening = emptyScene.find(sceneStart);
    const std::size_t closing = emptyScene.find(sceneEnd, opening);
    ASSERT_NE(closing, std::string::npos);
    emptyScene.replace(opening + sceneStart.size(), closing - opening - sceneStart.size(), "<Paragraph Type=\"Action\"/>");
    LetterScript fromEmptyScene;
    LoadLetterContent(fromEmptyScene, emptyScene);
    const std::vector<std::string> emptyScenes = HeldOmittedScenes(fromEmptyScene);
    ASSERT_EQ(emptyScenes.size(), 1u);

    LetterScript built;
    MakeSeventyObjects(built);
    ASSERT_EQ(CountObjects(built.Text(), kEmbeddedDualDialogue), 50);
    ASSERT_EQ(CountObjects(built.Text(), kEmbeddedOmittedScene), 20);
    const std::string saved = SaveLetterContent(built);
    LetterScript loaded;
    LoadLetterContent(loaded, saved);
    EXPECT_EQ(CountObjects(loaded.Text(), kEmbeddedOmittedScene), 20);
    const std::vector<HeldObject> objects = HeldDualDialogues(loaded);
    ASSERT_EQ(objects.size(), 50u);
    const std::vector<std::string> scenes = HeldOmittedScenes(loaded);
    ASSERT_EQ(scenes.size(), 20u);

    for (const TextStart start : {TextStart::kAsReading, TextStart::kLaidOut}) {
        SCOPED_TRACE(start == TextStart::kAsReading ? "set up as reading" : "laid out");
        EXPECT_EQ(AllFoldedAsBefore(fixture, fromFixture, start), fixtureObjects);
        EXPECT_TRUE(AllOmittedAsBefore(fixture, fromFixture, start) == fixtureScenes);
        const std::vector<std::string> madeEmpty = AllOmittedAsBefore(emptyScene, fromEmptyScene, start);
        ASSERT_EQ(madeEmpty.size(), 1u);
        EXPECT_EQ(OmittedShape(madeEmpty[0]), OmittedShape(emptyScenes[0]));
        EXPECT_EQ(AllFoldedAsBefore(saved, loaded, start), objects);
        EXPECT_TRUE(AllOmittedAsBefore(saved, loaded, start) == scenes);
    }
    EXPECT_EQ(loaded.Dump(), built.Dump());
    EXPECT_EQ(WithoutUUIDs(SaveLetterContent(loaded)), WithoutUUIDs(saved));
}

// Two roads to one answer: an omitted scene made holding the copy of its read paragraphs is the
// new object given that copy, in memory and in its stream bytes, for the scenes of the fixture, of
// the benchmark's screenplay and a scene holding a dual dialogue; the owner's text made from those
// two scripts saves as they were saved.
TEST_F(EmbeddedReadRoads, AnOmittedSceneMadeHoldingItsCopyIsANewSceneGivenIt)
{
    const std::string fixture = ReadDocumentBytes(DocumentFixturePath("script-v6-embedded.svx"));
    LetterScript built;
    MakeSeventyObjects(built);
    LetterScript held;
    held.SetRows({{"SH", "INT. HALL - DAY"}, {"A", "They meet."}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"P", "(dry)"},
                  {"D", "Yo."}, {"SH", "EXT. YARD - DAY"}, {"A", "Rain."}});
    ASSERT_EQ(held.Text().InsertDualDialogue(SVPositionSpec(held.ParagraphStart(2)), true, 0, false), held.ParagraphStart(2));
    held.Script().ForceBuildSceneList();
    held.Script().GetScene(0).Omit();
    ASSERT_EQ(CountObjects(held.Text(), kEmbeddedOmittedScene), 1);
    const std::string holding = SaveLetterContent(held);
    ASSERT_NE(holding.find("<DualDialogue>"), std::string::npos);

    std::size_t count = 0;
    for (const std::string& document : {fixture, SaveLetterContent(built), holding}) {
        LetterScript loaded;
        LoadLetterContent(loaded, document);
        for (const auto& [made, given] : AllOmittedBothWays(document, loaded)) {
            EXPECT_EQ(made, given);
            ++count;
        }
        if (document != fixture) {
            EXPECT_EQ(WithoutUUIDs(SaveLetterContent(loaded)), WithoutUUIDs(document));
        }
    }
    EXPECT_EQ(count, 22u);
}

// A copied text as two roads to it must leave it alike: its engine document (its objects by kind),
// whether each of its paragraph identities is registered, and its stream bytes.
std::string CopiedTextState(SVGalleyText& copy, int parts = 0)
{
    std::string state = GalleyDocumentState(copy.GetGalleyRef(), kStateObjectsByKind | parts);
    const auto* doc = static_cast<const galley_rec*>(gal_lock_memory(copy.GetGalleyRef()));
    for (int64_t i = 0; i < gal_get_memory_size(doc->pars); ++i) {
        const auto* par = static_cast<const par_info*>(gal_get_memory_record(doc->pars, i, false));
        state += copy.IsParagraphIDRegistered(SVGalleyWrapper::GetParagraphID(*par)) ? "registered\n" : "not registered\n";
    }
    gal_unlock_memory(copy.GetGalleyRef());
    return state + WrittenBytes(copy);
}

// The copy of a range into a new text through the general change of each piece's style and each
// paragraph's format, as a copy into a text that holds other text changes them.
std::unique_ptr<SVGalleyText> CopiedPieceByPiece(const SVGalleyText& text, const SVGenericRange<int>& range)
{
    auto copy = std::make_unique<SVGalleyText>();
    copy->SetDocumentLeading(text.GetDocumentLeading());
    const memory_ref source = text.GetGalleyRef();
    gal_locked<galley_rec> locked(source);
    gal_with_frame(locked->globals->manager, source, [&] {
        return gal_copy_internal::copy_ranges(locked.get(), copy->GetGalleyRef(), {gal_select_pair{range.start, range.end}},
                                              gal_copy_internal::copy_road::general);
    });
    return copy;
}

// Every run of one to three paragraphs of the text, each also cut inside its first and last
// paragraphs, and an empty range.
std::vector<SVGenericRange<int>> ParagraphRunRanges(const SVSPText& text)
{
    std::vector<SVGenericRange<int>> paragraphs;
    text.VisitParagraphRanges(0, SVGenericRange<int>(0, text.GetTextSize()), [&](const SVGenericRange<int>& range) {
        paragraphs.push_back(range);
        return kVisitorContinue;
    });
    std::vector<SVGenericRange<int>> ranges = {SVGenericRange<int>(3, 3)};
    for (std::size_t first = 0; first < paragraphs.size(); ++first) {
        for (std::size_t count = 1; count <= 3 && first + count <= paragraphs.size(); ++count) {
            const SVGenericRange<int> whole(paragraphs[first].start, paragraphs[first + count - 1].end);
            ranges.push_back(whole);
            if (whole.end - whole.start > 4)
                ranges.emplace_back(whole.start + 2, whole.end - 2);
        }
    }
    return ranges;
}

// Two roads to one answer: a range copied into a new text, which writes the style runs and the
// paragraph formats in order, is the copy the general changes make, for every run of one to three
// paragraphs of the fixture and of the benchmark's screenplay (scenes, speaker blocks, dual
// dialogues and omitted scenes among them), each also cut inside its first and last paragraphs,
// and for an empty range.
TEST_F(EmbeddedReadRoads, ARangeCopiedIntoANewTextIsTheCopyMadePieceByPiece)
{
    LetterScript fromFixture;
    LoadLetterContent(fromFixture, ReadDocumentBytes(DocumentFixturePath("script-v6-embedded.svx")));
    LetterScript built;
    MakeSeventyObjects(built);
    int copies = 0;
    for (LetterScript* script : {&fromFixture, &built}) {
        SVSPText& text = script->Text();
        const std::vector<SVGenericRange<int>> ranges = ParagraphRunRanges(text);
        ASSERT_GT(ranges.size(), 10u);
        for (const SVGenericRange<int>& range : ranges) {
            SCOPED_TRACE(testing::Message() << "[" << range.start << ", " << range.end << ")");
            const std::unique_ptr<SVGalleyText> inOrder = text.CreateTextFromRange(SVRangeSpec(range.start, range.end), false);
            const std::unique_ptr<SVGalleyText> general = CopiedPieceByPiece(text, range);
            ASSERT_EQ(CopiedTextState(*inOrder), CopiedTextState(*general));
            ++copies;
        }
    }
    EXPECT_GT(copies, 1000);
}

// Two roads to one answer: a range copied into a new text in the default font (the adornment slot
// cleared), which clears it only where a run of the copy has an adornment, is the copy whose
// whole text then takes the cleared slot through the general format change, for every run of one
// to three paragraphs of the fixture and of the benchmark's screenplay, over the texts as they
// are and with adornments given to a stretch of characters, a whole paragraph and the text's
// last character.
TEST_F(EmbeddedReadRoads, ARangeCopiedInTheDefaultFontIsTheCopyWhoseAdornmentIsCleared)
{
    LetterScript fromFixture;
    LoadLetterContent(fromFixture, ReadDocumentBytes(DocumentFixturePath("script-v6-embedded.svx")));
    LetterScript built;
    MakeSeventyObjects(built);
    constexpr int kAdornmentSlot = 29;
    const auto adorn = [&](SVSPText& text, std::int64_t start, std::int64_t end, short value) {
        style_info format{};
        style_info mask{};
        format.styles[kAdornmentSlot] = value;
        mask.styles[kAdornmentSlot] = -1;
        const gal_select_pair pair{start, end};
        gal_set_style_info(text.GetGalleyRef(), &pair, &format, &mask, gal_draw_none);
    };
    int copies = 0;
    int adorned = 0;
    for (const bool withAdornments : {false, true}) {
        for (LetterScript* script : {&fromFixture, &built}) {
            SVSPText& text = script->Text();
            const std::vector<SVGenericRange<int>> ranges = ParagraphRunRanges(text);
            ASSERT_GT(ranges.size(), 10u);
            if (withAdornments) {
                const SVGenericRange<int>& paragraph = ranges[ranges.size() / 2];
                adorn(text, 5, 9, 1);
                adorn(text, paragraph.start, paragraph.end, 3);
                adorn(text, text.GetTextSize() - 1, text.GetTextSize(), 2);
            }
            for (const SVGenericRange<int>& range : ranges) {
                SCOPED_TRACE(testing::Message() << withAdornments << " [" << range.start << ", " << range.end << ")");
                const std::unique_ptr<SVGalleyText> cleared = text.CreateTextFromRange(SVRangeSpec(range.start, range.end), true);
                const std::unique_ptr<SVGalleyText> general = text.CreateTextFromRange(SVRangeSpec(range.start, range.end), false);
                if (general->GetTextSize() > 0) {
                    style_info before{};
                    style_info common{};
                    const gal_select_pair whole{0, general->GetTextSize()};
                    gal_get_style_info(general->GetGalleyRef(), &whole, 0, &before, &common);
                    adorned += before.styles[kAdornmentSlot] != 0 || common.styles[kAdornmentSlot] != -1;
                    style_info value{};
                    style_info mask{};
                    mask.styles[kAdornmentSlot] = -1;
                    gal_set_style_info(general->GetGalleyRef(), &whole, &value, &mask, gal_draw_none);
                }
                ASSERT_EQ(CopiedTextState(*cleared), CopiedTextState(*general));
                ++copies;
            }
        }
    }
    EXPECT_GT(copies, 2000);
    EXPECT_GT(adorned, 10);
}

// A script scrap of a range, filled with the given flags, in one identity; with the last mark
// left out or deleted from its text as a dual-dialogue column drops it.
struct ScrapOfRange {
    std::shared_ptr<SVSPScrapText> scrap;
    SVGalleyText* text = nullptr;
    bool copiedWithoutMark = false;
};

ScrapOfRange ScrapWithoutLastMark(SVSPText& owner, const SVGenericRange<int>& range, bool leftOut)
{
    std::unique_ptr<SVGalleyScrapText> copied;
    owner.CopyRangeToScrap(copied, SVRangeSpec(range.start, range.end),
                           leftOut ? SVGalleyText::kScrapLeavesLastCharacterOut : 0);
    ScrapOfRange made;
    made.scrap.reset(dynamic_cast<SVSPScrapText*>(copied.release()));
    if (!made.scrap || !(made.text = made.scrap->GetText()))
        return made;
    const int size = made.text->GetTextSize();
    made.copiedWithoutMark = size < range.end - range.start;
    if (!made.copiedWithoutMark)
        made.text->SVGalleyText::DeleteText(SVRangeSpec(size - 1, size), 0);
    else
        made.text->GetParagraphDataMgr()->TextChangedAt(-1, size);
    static const SVUUID identity;
    SVUUID same = identity;
    made.scrap->SwapUUID(same);
    return made;
}

// Two roads to one answer: a scrap whose text leaves the range's last paragraph mark out is the
// scrap whose copy deletes it, as a dual-dialogue column drops its last mark (the text's
// engine document and runs, the scrap's stream bytes), over every run of one to three paragraphs
// of the fixture and the benchmark's screenplay; only the counts of changes made differ. A last
// mark with a format of its own is left in the copy and deleted.
TEST_F(EmbeddedReadRoads, AScrapLeavingTheLastMarkOutIsTheScrapDeletingIt)
{
    LetterScript fromFixture;
    LoadLetterContent(fromFixture, ReadDocumentBytes(DocumentFixturePath("script-v6-embedded.svx")));
    LetterScript built;
    MakeSeventyObjects(built);
    LetterScript ownMark;
    ownMark.SetRows({{"C", "JOHN"}, {"D", "Hi there."}, {"C", "MARY"}, {"D", "Yo."}});
    ownMark.Text().SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(ownMark.ParagraphStart(2) - 1, ownMark.ParagraphStart(2)), false);
    int leftOut = 0;
    int keptIn = 0;
    for (LetterScript* script : {&fromFixture, &built, &ownMark}) {
        SVSPText& text = script->Text();
        std::vector<int> starts;
        text.VisitParagraphRanges(0, SVGenericRange<int>(0, text.GetTextSize()), [&](const SVGenericRange<int>& range) {
            starts.push_back(range.start);
            return kVisitorContinue;
        });
        starts.push_back(text.GetTextSize());
        for (std::size_t first = 0; first + 1 < starts.size(); ++first) {
            for (std::size_t count = 1; count <= 3 && first + count < starts.size(); ++count) {
                const SVGenericRange<int> range(starts[first], starts[first + count]);
                if (text.GetCharacterAt(range.end - 1) != u'\r')
                    continue;
                SCOPED_TRACE(testing::Message() << "[" << range.start << ", " << range.end << ")");
                const ScrapOfRange left = ScrapWithoutLastMark(text, range, true);
                const ScrapOfRange deleted = ScrapWithoutLastMark(text, range, false);
                ASSERT_TRUE(left.text && deleted.text);
                EXPECT_FALSE(deleted.copiedWithoutMark);
                leftOut += left.copiedWithoutMark;
                keptIn += !left.copiedWithoutMark;
                ASSERT_EQ(CopiedTextState(*left.text, kStateWithoutCounts), CopiedTextState(*deleted.text, kStateWithoutCounts));
                ASSERT_EQ(WrittenBytes(*left.scrap), WrittenBytes(*deleted.scrap));
            }
        }
    }
    EXPECT_GT(leftOut, 300);
    EXPECT_GT(keptIn, 0);
}

// The two columns of the speaker blocks at the cue, copied from the text as the reader copies them
// (sharing one frozen copy of the text's elements) or as the fold copies them (each column a copy
// of the list): each column's stream bytes, under one identity, and its paragraphs. The ranges the
// copy moves out of the text are put back after it.
std::string CopiedColumns(ScriptBuilder& script, int cue, bool sharingElements)
{
    SVSPText& text = script.Text();
    const SVSPText::SpeakerBlocks blocks = text.FindSpeakerBlocks(cue);
    if (!blocks.hasFirst || !blocks.hasSecond)
        return "no blocks";
    const std::vector<SVGenericRange<int>> ignored = text.GetSpellCheckDocData().GetIgnoredRanges();
    SVElementList elements = *text.GetScrapHostElements();
    elements.Freeze();
    const SVElementList* shared = sharingElements ? &elements : nullptr;
    SVEmbeddedDualDialogue made(&text, SVEmbeddedDualDialogue::ToMake{});
    made.CopyBlockToColumn(kDualDialogueRight, blocks.second, blocks.secondEmpty, nullptr, shared);
    made.CopyBlockToColumn(kDualDialogueLeft, blocks.first, blocks.firstEmpty, nullptr, shared);
    text.GetSpellCheckDocData().SetIgnoredRanges(ignored);
    static const SVUUID identity;
    std::string out = HeldColumns(script, made);
    for (const SVEmbeddedDualDialoguePartition partition : {kDualDialogueLeft, kDualDialogueRight}) {
        const std::shared_ptr<SVSPScrapText> column = made.GetColumnScrap(partition);
        SVUUID same = identity;
        column->SwapUUID(same);
        out += " | " + WrittenBytes(*column);
    }
    return out;
}

// Two roads to one answer: the columns of a dual dialogue made while reading share one copy of
// the elements, and they are the columns that copy the list each, byte for byte: over the
// benchmark's 50 pairs of speakers with styled words, and over speeches with parentheticals, an
// empty last paragraph, a deletion point and an ignored word, and a tracked deletion.
TEST_F(EmbeddedReadRoads, ColumnsSharingOneCopyOfTheElementsAreColumnsCopyingTheirOwn)
{
    struct Case {
        const char* name;
        std::vector<ScriptRow> rows;
        std::function<void(LetterScript&)> mark;
    };
    const std::vector<Case> cases = {
        {"parentheticals", {{"A", "In."}, {"C", "JOHN"}, {"P", "(low)"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Yo."}, {"P", "(beat)"},
                            {"D", "Go."}, {"A", "Out."}},
         nullptr},
        {"empty last paragraph", {{"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", ""}, {"A", "Out."}}, nullptr},
        {"deletion point and ignored word",
         {{"A", "Intro"}, {"C", "JOHN"}, {"D", "Hi there, all of you."}, {"C", "MARY"}, {"D", "Yo."}, {"A", "Out"}},
         [](LetterScript& script) {
             script.Script().GetDeletionMgr()->AddDeletion(2, 17);
             script.Text().GetSpellCheckDocData().AddIgnoredRange(SVGenericRange<int>(14, 19, false));
         }},
        {"tracked deletion",
         {{"A", "Intro"}, {"C", "JOHN"}, {"D", "Hi there, all of you."}, {"C", "MARY"}, {"D", "Yo."}, {"A", "Out"}},
         [](LetterScript& script) { TrackedChangeBuilder::Delete(script.Text(), 14, 20, TrackedChangeBuilder::kAnn); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LetterScript script;
        script.SetRows(c.rows);
        if (c.mark)
            c.mark(script);
        const int cue = script.ParagraphStart(c.rows.front().element == "C" ? 0 : 1);
        const std::string copying = CopiedColumns(script, cue, false);
        ASSERT_NE(copying, "no blocks");
        EXPECT_EQ(CopiedColumns(script, cue, true), copying);
    }

    std::vector<ScriptRow> rows;
    for (int scene = 0; scene < 50; ++scene) {
        rows.insert(rows.end(), {{"SH", "INT. KITCHEN - NIGHT"}, {"A", "Rain hammers the window."}, {"C", "MARGARET"},
                                 {"D", "I told him not to come back here. Not after what he did to the garden."},
                                 {"C", "JOHN"}, {"D", "Not now."}});
    }
    LetterScript play;
    play.SetRows(rows);
    for (int scene = 0; scene < 50; ++scene) {
        const int speech = play.ParagraphStart(6 * scene + 3);
        play.Text().SetFontDesc(SVFontDesc::StylesOn(scene % 2 ? SVFontSpec::kBold : SVFontSpec::kItalic),
                                SVRangeSpec(speech + 7 + scene % 5, speech + 12 + scene % 5), false);
    }
    for (int scene = 0; scene < 50; ++scene) {
        const int cue = play.ParagraphStart(6 * scene + 2);
        EXPECT_EQ(CopiedColumns(play, cue, true), CopiedColumns(play, cue, false)) << "scene " << scene;
    }
}

// A file of three paragraphs: an action, the paragraph `holder` names (its "Type" and format
// fields) holding the "DualDialogue" of the given paragraphs, or nothing when there are none, and
// an action after it.
std::string PastedObjectFile(const std::string& holder, const std::string& paragraphs)
{
    const std::string object = paragraphs.empty() ? "" : "<DualDialogue>" + paragraphs + "</DualDialogue>";
    return R"(<Scrivora DocumentType="Script" Version="6"><Content>)"
           R"(<Paragraph Type="Action" id="66666666-5555-4666-8777-888888888801"><Text>Before.</Text></Paragraph>)"
           "<Paragraph " + holder + R"( id="66666666-5555-4666-8777-888888888802">)" + object + "</Paragraph>"
           R"(<Paragraph Type="Action" id="66666666-5555-4666-8777-888888888803"><Text>After.</Text></Paragraph>)"
           "</Content></Scrivora>";
}

// A dual dialogue whose paragraphs the fold makes into an object with text left over goes into
// the owner whole, text and all, and the owner's paragraph that holds the object keeps the format
// it was read with: the format it has when the same file is read without the object. The format
// is read just before the paste, where the reader once read it as it was made; nothing between
// the two touches the owner text. Holders of another element and format than the pasted
// paragraphs', and a third speaker or an action after the two speeches left over.
TEST_F(EmbeddedReadRoads, AnObjectPastedWithTheTextTheFoldLeftKeepsItsParagraphsReadFormat)
{
    const std::string speeches = R"(<Paragraph Type="Character"><Text>JOHN</Text></Paragraph>)"
                                 R"(<Paragraph Type="Dialogue"><Text>Hi.</Text></Paragraph>)"
                                 R"(<Paragraph Type="Character"><Text>MARY</Text></Paragraph>)"
                                 R"(<Paragraph Type="Dialogue"><Text>Yo.</Text></Paragraph>)";
    struct PasteCase {
        const char* name;
        const char* holder;
        std::string paragraphs;
        const char* left;
    };
    const PasteCase cases[] = {
        {"an action left, indented holder", R"(Type="Action" LeftIndent="2.50")",
         speeches + R"(<Paragraph Type="Action"><Text>Gone.</Text></Paragraph>)", "Gone."},
        {"a third speaker left, spaced holder", R"(Type="Action" SpaceBefore="36" Alignment="Center")",
         speeches + R"(<Paragraph Type="Character"><Text>ANNA</Text></Paragraph>)"
                    R"(<Paragraph Type="Dialogue"><Text>Me too.</Text></Paragraph>)",
         "Me too."},
        {"an action left, transition holder", R"(Type="Transition")",
         speeches + R"(<Paragraph Type="Action"><Text>Gone.</Text></Paragraph>)", "Gone."},
    };
    for (const PasteCase& paste : cases) {
        SCOPED_TRACE(paste.name);
        LetterScript read;
        LoadLetterContent(read, PastedObjectFile(paste.holder, paste.paragraphs));
        LetterScript without;
        LoadLetterContent(without, PastedObjectFile(paste.holder, ""));
        const std::vector<int> offsets = DualDialogueOffsets(read.Text());
        ASSERT_EQ(offsets.size(), 1u);
        const std::string text = read.Text().GetText(SVRangeSpec(0, read.Text().GetTextSize()), 0, 0, 0, 0);
        // The paste road: the text the fold left is in the owner, after the object.
        ASSERT_NE(text.find(paste.left, static_cast<std::size_t>(offsets[0])), std::string::npos) << text;
        ASSERT_EQ(without.Text().GetText(SVRangeSpec(0, offsets[0]), 0, 0, 0, 0), text.substr(0, offsets[0]));
        const SVParagraphDesc held = read.Text().GetParagraphDesc(SVRangeSpec(offsets[0]));
        EXPECT_TRUE(held == without.Text().GetParagraphDesc(SVRangeSpec(offsets[0])));
        EXPECT_FALSE(held == read.Text().GetParagraphDesc(SVRangeSpec(static_cast<int>(text.find(paste.left)))));
    }
}

// The dual dialogues of the script's own text as their records hold them: the record's bytes with
// the owner's identity left out (two loads have two owners), the height the record gives the
// layout, and the columns.
std::vector<HeldObject> RecordedDualDialogues(ScriptBuilder& script)
{
    static const std::regex identity("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    SVSPText& text = script.Text();
    std::vector<HeldObject> objects;
    for (const int offset : DualDialogueOffsets(text)) {
        const memory_ref record = text.GetEmbedRecordAt(offset);
        HeldObject held;
        held.height = static_cast<const gal_embed_rec*>(gal_lock_memory(record))->height;
        gal_unlock_memory(record);
        held.bytes = std::regex_replace(RecordBytes(record), identity, "UUID");
        held.columns = HeldColumns(script, *SVEmbeddedDualDialogue::At(text, offset));
        objects.push_back(std::move(held));
    }
    return objects;
}

// A short script whose dual dialogue carries a deletion point and an ignored word in its columns.
void MakeMarkedDualDialogue(LetterScript& script)
{
    script.SetRows({{"A", "Intro"}, {"C", "JOHN"}, {"D", "Hi there, all of you."}, {"C", "MARY"}, {"D", "Yo."}, {"A", "Out"}});
    script.Script().GetDeletionMgr()->AddDeletion(2, 17);
    script.Text().GetSpellCheckDocData().AddIgnoredRange(SVGenericRange<int>(6, 10, false));
    ASSERT_EQ(script.Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6);
}

// Two roads to one answer: after reading, another active revision set measures every dual
// dialogue again and writes it back. The heights kept for the bytes read (measured on the columns
// themselves as each object was made) serve that refit; the other road measures each column
// afresh in a copy (nothing kept). Both give the same records, heights and columns, and an object
// read from a record has the height a cold measure gives it.
TEST_F(EmbeddedReadRoads, ARefitAfterReadingTakesTheKeptHeightsAColdMeasureGives)
{
    LetterScript seventy;
    MakeSeventyObjects(seventy);
    LetterScript marked;
    MakeMarkedDualDialogue(marked);
    const std::string fixture = ReadDocumentBytes(DocumentFixturePath("script-v6-embedded.svx"));
    ASSERT_FALSE(fixture.empty());
    for (const std::string& document : {SaveLetterContent(seventy), SaveLetterContent(marked), fixture}) {
        SVEmbeddedDualDialogue::ClearCaches();
        LetterScript kept;
        LoadLetterContent(kept, document);
        const std::vector<int> offsets = DualDialogueOffsets(kept.Text());
        ASSERT_FALSE(offsets.empty());
        const auto heights = [&] {
            std::vector<int> all;
            for (const int offset : offsets)
                all.push_back(SVEmbeddedDualDialogue::At(kept.Text(), offset)->GetHeight());
            return all;
        };
        const std::vector<int> keptHeights = heights();
        SVEmbeddedDualDialogue::ClearCaches();
        EXPECT_EQ(keptHeights, heights());

        LetterScript cold;
        LoadLetterContent(cold, document);
        ASSERT_EQ(DualDialogueOffsets(cold.Text()), offsets);
        LetterScript refitted;
        LoadLetterContent(refitted, document);
        EXPECT_EQ(RecordedDualDialogues(refitted), RecordedDualDialogues(cold));
        refitted.Text().GetRevisionMgr().SetActiveRevisionIndex(0);
        for (const int offset : offsets) {
            SVEmbeddedDualDialogue::ClearCaches();
            cold.Text().RefitDualDialogue(offset);
        }
        EXPECT_EQ(RecordedDualDialogues(refitted), RecordedDualDialogues(cold));
        EXPECT_EQ(WithoutUUIDs(SaveLetterContent(refitted)), WithoutUUIDs(SaveLetterContent(cold)));
    }
}

// A short script whose dual dialogue has a parenthetical in each speech.
void MakeParentheticalDualDialogue(LetterScript& script)
{
    script.SetRows({{"A", "Intro"}, {"C", "JOHN"}, {"P", "(quietly, to the window)"}, {"D", "Hi there, all of you."},
                    {"C", "MARY"}, {"P", "(beat)"}, {"D", "Yo."}, {"A", "Out"}});
    ASSERT_EQ(script.Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6);
}

// A dual dialogue of long speeches whose cues are continued, one with a parenthetical between
// two speeches and an empty speech after, the other a speech with a word wider than its column.
void MakeLongSpeechDualDialogue(LetterScript& script)
{
    script.SetRows({{"A", "Intro"},
                    {"C", "JOHN (CONT'D)"},
                    {"D", "I kept every one of your letters, the ones you sent from the coast and the ones you never "
                          "posted, and I read them again last night, all of them, in the order you wrote them."},
                    {"P", "(he waits; nobody answers him, and the rain goes on against the glass)"},
                    {"D", "So say something."},
                    {"D", ""},
                    {"C", "MARY (CONT'D)"},
                    {"D", "Incomprehensibilities-and-other-long-words aside, I have nothing to say to you tonight, "
                          "nor tomorrow, nor for a long while after that."},
                    {"A", "Out"}});
    ASSERT_EQ(script.Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6);
}

// The contents whose dual dialogues the column tests read: the benchmark's screenplay, a script
// whose object holds a deletion point and an ignored word, one with parentheticals, one of long
// continued speeches, and the hand-written fixture (last; empty when it cannot be read).
std::vector<std::string> DualDialogueDocuments()
{
    LetterScript seventy;
    MakeSeventyObjects(seventy);
    LetterScript marked;
    MakeMarkedDualDialogue(marked);
    LetterScript parentheticals;
    MakeParentheticalDualDialogue(parentheticals);
    LetterScript longSpeeches;
    MakeLongSpeechDualDialogue(longSpeeches);
    return {SaveLetterContent(seventy), SaveLetterContent(marked), SaveLetterContent(parentheticals),
            SaveLetterContent(longSpeeches), ReadDocumentBytes(DocumentFixturePath("script-v6-embedded.svx"))};
}

// Two roads to one answer: every column of every dual dialogue read from the hand-written
// fixture, the benchmark's screenplay, a script whose object holds a deletion point and an
// ignored word and one with parentheticals takes, in one change per paragraph, in the few
// whole-text changes of a measure and in those changes written into a spare column's records, the
// formats and height that centring its cue and then
// indenting each paragraph give, and its lines break and lie where a cold layout of those formats
// puts them; the record read holds the height of the taller column so
// measured, and its key is the one a hash of its bytes gives.
TEST_F(EmbeddedReadRoads, EveryColumnReadTakesTheFormatsAndHeightOfCentringThenIndenting)
{
    const std::vector<std::string> documents = DualDialogueDocuments();
    ASSERT_FALSE(documents.back().empty());
    for (const std::string& document : documents) {
        SVEmbeddedDualDialogue::ClearCaches();
        LetterScript loaded;
        LoadLetterContent(loaded, document);
        SVSPText& text = loaded.Text();
        const std::vector<int> offsets = DualDialogueOffsets(text);
        ASSERT_FALSE(offsets.empty());
        for (const int offset : offsets) {
            SCOPED_TRACE(offset);
            const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(text, offset);
            ASSERT_TRUE(object);
            int taller = 0;
            object->VisitColumns([&](SVSPScrapText&, SVGalleyText* column, SVEmbeddedDualDialoguePartition) {
                if (!column || column->GetTextSize() == 0)
                    return kVisitorContinue;
                SVGalleyText fast(*column);
                SVGalleyText steps(*column);
                SVGalleyText measured(*column);
                SVGalleyText spare(*column);
                for (SVGalleyText* copy : {&fast, &steps, &measured, &spare})
                    copy->SetPageRect(SVGenericRect<int>(0, 0, object->GetColumnWidth(), 0));
                SVEmbeddedDualDialogue::ApplyColumnFormat(fast, &text);
                dualtest::ApplyColumnFormatStepByStep(steps, text);
                SVEmbeddedDualDialogue::ApplyMeasuredColumnFormat(measured, &text);
                SVEmbeddedDualDialogue::ApplyMeasuredColumnFormat(spare, &text,
                                                                  SVEmbeddedDualDialogue::ColumnsAfterWrite::kSpare);
                EXPECT_EQ(dualtest::ColumnFormats(fast), dualtest::ColumnFormats(steps));
                EXPECT_EQ(dualtest::ColumnFormats(measured), dualtest::ColumnFormats(steps));
                EXPECT_EQ(dualtest::ColumnFormats(spare), dualtest::ColumnFormats(steps));
                const SVRangeSpec whole(0, steps.GetTextSize());
                const int height = steps.GetTextRect(whole, false, false).height;
                EXPECT_EQ(fast.GetTextRect(whole, false, false).height, height);
                EXPECT_EQ(measured.GetTextRect(whole, false, false).height, height);
                EXPECT_EQ(spare.GetTextRect(whole, false, false), steps.GetTextRect(whole, false, false));
                SVGalleyText cold(*column);
                cold.SetPageRect(SVGenericRect<int>(0, 0, object->GetColumnWidth(), 0));
                dualtest::ApplyColumnFormatStepByStep(cold, text);
                cold.Relayout(SVDocumentRangeSpec());
                const std::vector<PlacedLine> lines = PlacedLines(cold);
                EXPECT_FALSE(lines.empty());
                EXPECT_EQ(PlacedLines(steps), lines);
                EXPECT_EQ(PlacedLines(measured), lines);
                EXPECT_EQ(PlacedLines(spare), lines);
                taller = std::max(taller, height);
                return kVisitorContinue;
            });
            const memory_ref record = text.GetEmbedRecordAt(offset);
            ASSERT_NE(record, nullptr);
            const std::int64_t held = static_cast<const gal_embed_rec*>(gal_lock_memory(record))->height;
            gal_unlock_memory(record);
            EXPECT_GT(held, 0);
            EXPECT_EQ(held, taller);
        }
        // Each record made while reading is keyed from the copy of the bytes written for it as a
        // hash of its bytes keys it.
        std::vector<std::uint64_t> keys;
        for (const int offset : offsets)
            keys.push_back(SVDualDialogueMeasureCache::RecordKey(text.GetEmbedRecordAt(offset)));
        SVDualDialogueMeasureCache::Clear();
        for (std::size_t i = 0; i < offsets.size(); ++i)
            EXPECT_EQ(SVDualDialogueMeasureCache::RecordKey(text.GetEmbedRecordAt(offsets[i])), keys[i]) << offsets[i];
    }
}

// A script document read from the bytes as a file is opened (its revision settings after its
// text), the dual dialogues' measures kept from before dropped.
std::unique_ptr<SVFakePlatformDocument> OpenScript(const std::string& bytes)
{
    SVEmbeddedDualDialogue::ClearCaches();
    auto platform = std::make_unique<SVFakePlatformDocument>(std::make_unique<SVSPDocument>());
    const std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(bytes);
    EXPECT_NE(xml, nullptr);
    if (xml)
        static_cast<SVSPDocument&>(*platform->GetDocument()).LoadXMLDocument(*xml, "Script");
    return platform;
}

SVSPDocument& OpenedScript(const SVFakePlatformDocument& platform)
{
    return static_cast<SVSPDocument&>(*platform.GetDocument());
}

// The whole document file of a built script.
std::string SaveScriptDocument(ScriptBuilder& script)
{
    SVSPDocument document;
    document.SetScript(script.ReleaseScript());
    return SVSPXMLDocument(document).SaveToString();
}

// A dual dialogue of an opened script: its record's bytes and those bytes read and written again
// (the owner's identity left out), its bounds in the owner and its columns.
struct OpenedObject {
    std::string bytes;
    std::string rewritten;
    std::int64_t width = -1;
    std::int64_t height = -1;
    std::int64_t descent = -1;
    std::string columns;
};

std::vector<OpenedObject> OpenedDualDialogues(SVSPText& text)
{
    static const std::regex identity("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::vector<OpenedObject> objects;
    for (const int offset : DualDialogueOffsets(text)) {
        const memory_ref record = text.GetEmbedRecordAt(offset);
        OpenedObject held;
        const auto* locked = static_cast<const gal_embed_rec*>(gal_lock_memory(record));
        held.width = locked->width;
        held.height = locked->height;
        held.descent = locked->descent;
        gal_unlock_memory(record);
        const std::string bytes = RecordBytes(record);
        held.bytes = std::regex_replace(bytes, identity, "UUID");
        held.rewritten = std::regex_replace(ReadAndWritten(bytes, text), identity, "UUID");
        if (const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(text, offset)) {
            object->VisitColumns([&](SVSPScrapText&, SVGalleyText* column, SVEmbeddedDualDialoguePartition side) {
                held.columns += side == kDualDialogueLeft ? "" : " + ";
                held.columns += column ? column->GetText(SVRangeSpec(0, column->GetTextSize()), 0, 0, 0, 0) : "-";
                return kVisitorContinue;
            });
        }
        objects.push_back(std::move(held));
    }
    return objects;
}

std::string WithoutStamps(const std::string& saved)
{
    static const std::regex stamp("Date[A-Za-z]*=\"[0-9T:.Z+-]*\"");
    return std::regex_replace(WithoutUUIDs(saved), stamp, "Date");
}

// Two roads to one answer: a script opened from its file reads its revision settings after its
// text, and the dual dialogues its reader has just made are not measured and written again for
// them: each holds the bounds, and a record holding the object, that measuring it afresh and
// writing it back gives (the record that road writes is the one read and written again), and the
// script saves the same. The benchmark's 70 objects, a dual dialogue with a deletion point and an
// ignored word in its columns and the hand-written fixture (saved whole, so with its revision
// settings).
TEST_F(EmbeddedReadRoads, ADualDialogueReadBeforeTheRevisionSettingsIsTheObjectARefitGives)
{
    LetterScript seventy;
    MakeSeventyObjects(seventy);
    LetterScript marked;
    MakeMarkedDualDialogue(marked);
    const std::string fixture = ReadDocumentBytes(DocumentFixturePath("script-v6-embedded.svx"));
    ASSERT_FALSE(fixture.empty());
    const std::string fixtureWhole = SVSPXMLDocument(OpenedScript(*OpenScript(fixture))).SaveToString();
    for (const std::string& document : {SaveScriptDocument(seventy), SaveScriptDocument(marked), fixtureWhole}) {
        ASSERT_NE(document.find("<Revisions"), std::string::npos);
        ASSERT_LT(document.find("<DualDialogue"), document.find("<Revisions"));
        const std::unique_ptr<SVFakePlatformDocument> read = OpenScript(document);
        SVSPText& readText = *OpenedScript(*read).GetScriptText();
        const std::vector<OpenedObject> asRead = OpenedDualDialogues(readText);
        ASSERT_FALSE(asRead.empty());

        const std::unique_ptr<SVFakePlatformDocument> refitted = OpenScript(document);
        SVSPText& refittedText = *OpenedScript(*refitted).GetScriptText();
        for (const int offset : DualDialogueOffsets(refittedText)) {
            SVEmbeddedDualDialogue::ClearCaches();
            refittedText.RefitDualDialogue(offset);
        }
        const std::vector<OpenedObject> measured = OpenedDualDialogues(refittedText);
        ASSERT_EQ(measured.size(), asRead.size());
        for (std::size_t i = 0; i < asRead.size(); ++i) {
            SCOPED_TRACE("dual dialogue " + std::to_string(i) + ": " + asRead[i].columns);
            EXPECT_EQ(asRead[i].rewritten, measured[i].bytes);
            EXPECT_EQ(asRead[i].rewritten, measured[i].rewritten);
            EXPECT_EQ(asRead[i].width, measured[i].width);
            EXPECT_EQ(asRead[i].height, measured[i].height);
            EXPECT_EQ(asRead[i].descent, measured[i].descent);
            EXPECT_EQ(asRead[i].columns, measured[i].columns);
            EXPECT_GT(asRead[i].height, 0);
        }
        EXPECT_EQ(WithoutStamps(SVSPXMLDocument(OpenedScript(*read)).SaveToString()),
                  WithoutStamps(SVSPXMLDocument(OpenedScript(*refitted)).SaveToString()));
    }
}

// What tells a refit that it would give the bounds an object has: the height the read kept for
// its record's bytes in the owner's geometry, and the owner holding the object at that size.
// Another height in the owner and a General element of another width each tell it nothing, and a
// refit then measures the object; measures the process dropped since do not change what the read
// kept.
TEST_F(EmbeddedReadRoads, OnlyTheBoundsKeptForTheBytesAndTheGeometrySpareARefit)
{
    LetterScript marked;
    MakeMarkedDualDialogue(marked);
    const std::string document = SaveScriptDocument(marked);
    enum class Change { kNone, kOtherHeight, kNarrowerGeneral, kMeasuresDropped };
    for (const Change change : {Change::kNone, Change::kOtherHeight, Change::kNarrowerGeneral, Change::kMeasuresDropped}) {
        SCOPED_TRACE(static_cast<int>(change));
        const std::unique_ptr<SVFakePlatformDocument> read = OpenScript(document);
        SVSPDocument& opened = OpenedScript(*read);
        SVSPText& text = *opened.GetScriptText();
        const std::vector<int> offsets = DualDialogueOffsets(text);
        ASSERT_EQ(offsets.size(), 1u);
        const int offset = offsets[0];
        const OpenedObject before = OpenedDualDialogues(text)[0];
        switch (change) {
        case Change::kNone:
            break;
        case Change::kOtherHeight: {
            const rectangle bounds{co_ordinate{0, 0}, co_ordinate{before.height + 1, before.width}};
            gal_set_embed_bounds(text.GetGalleyRef(), text.GetEmbedRecordAt(offset), offset, &bounds, nullptr, 0);
            break;
        }
        case Change::kNarrowerGeneral: {
            SVElement* general = opened.GetScript()->GetElementList().GetGeneralElement();
            ASSERT_NE(general, nullptr);
            SVParagraphSpec spec = *general->GetParagraphSpec();
            spec.SetRightIndent(spec.GetRightIndent() - 36);
            general->SetParagraphSpec(spec);
            break;
        }
        case Change::kMeasuresDropped:
            SVEmbeddedDualDialogue::ClearCaches();
            break;
        }
        EXPECT_EQ(SVEmbeddedDualDialogue::HasKeptBounds(text, offset),
                  change == Change::kNone || change == Change::kMeasuresDropped);
        text.RefitDualDialogue(offset);
        const OpenedObject after = OpenedDualDialogues(text)[0];
        EXPECT_EQ(after.columns, before.columns);
        if (change == Change::kNarrowerGeneral) {
            EXPECT_EQ(after.width, before.width - 36);
            EXPECT_GT(after.height, 0);
            EXPECT_EQ(after.bytes, after.rewritten);
            continue;
        }
        // The same object at the same size: a height put wrong is measured right again.
        EXPECT_EQ(after.rewritten, before.rewritten);
        EXPECT_EQ(after.width, before.width);
        EXPECT_EQ(after.height, before.height);
        EXPECT_EQ(after.descent, before.descent);
    }
}

// The format lists of two texts (formats, paragraph formats, fonts, named styles and both run
// lists), compared byte for byte.
bool SameFormatLists(const SVGalleyText& a, const SVGalleyText& b)
{
    gal_locked<galley_rec> first(a.GetGalleyRef());
    gal_locked<galley_rec> second(b.GetGalleyRef());
    for (memory_ref galley_rec::*list : {&galley_rec::styles, &galley_rec::pars, &galley_rec::fonts,
                                         &galley_rec::named_styles, &galley_rec::style_runs, &galley_rec::par_runs})
        if (!gal_equal_memory(first.get()->*list, second.get()->*list))
            return false;
    return true;
}

// A temporary text after reading the paragraphs of the document's first dual dialogue into it:
// the stream bytes of a copy of its whole text (characters, formats and runs).
// The owner made to hold a marked dual dialogue, and the content it saves.
std::string MakeMarkedContent(LetterScript& owner)
{
    MakeMarkedDualDialogue(owner);
    return SaveLetterContent(owner);
}

// An owner holding a marked dual dialogue, the content it saves, and the list of its text that
// the temporary reads nest in.
struct MarkedOwner {
    LetterScript owner;
    std::string document = MakeMarkedContent(owner);
    std::unique_ptr<SVXML> xml = NewTree("Scrivora");
    const SVSPXMLText outer{*xml, owner.Text(), owner.Script()};
};

std::string ReadIntoTemporary(SVXMLTemporaryScript& temporary, const std::string& document, const SVSPXMLText& outer)
{
    auto xml = ParseTree(document);
    if (!xml || !xml->MoveToChild("Content") || !xml->MoveToChild("Paragraph"))
        return "<no content>";
    while (!xml->MoveToChild("DualDialogue")) {
        if (!xml->MoveToNextSibling("Paragraph"))
            return "<no dual dialogue>";
    }
    SVSPText& text = temporary.GetText();
    SVSPXMLText paragraphs(*xml, text, temporary.GetScript(), outer);
    {
        const SVTextUpdateGuard batch(&text, 0);
        xml->MoveToChild("Paragraph");
        do {
            paragraphs.CreateReader()->ReadNode();
        } while (xml->MoveToNextSibling("Paragraph"));
    }
    return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0) + "|" +
           WrittenBytes(*text.CreateTextFromRange(SVRangeSpec(0, text.GetTextSize()), false));
}

// Two roads to one answer: a temporary text that takes the element styles kept from the first
// temporary text of a read holds the same formats as one that defines them itself, and reads the
// same paragraphs into the same characters, formats and runs. A text of another page area has
// the formats one defined there has, and formats kept for other elements are not taken.
TEST_F(EmbeddedReadRoads, ATemporaryTextStartedFromKeptFormatsIsOneThatDefinedItsStyles)
{
    MarkedOwner marked;
    auto& [owner, document, xml, outer] = marked;
    SVSPText& ownerText = owner.Text();
    SVChangeTracker* tracker = ownerText.GetChangeTracker();

    SVXMLTemporaryFormats formats;
    SVXMLTemporaryScript first(ownerText, tracker, &formats);
    SVXMLTemporaryScript defined(ownerText, tracker);
    SVXMLTemporaryScript copied(ownerText, tracker, &formats);
    EXPECT_TRUE(SameFormatLists(copied.GetText(), defined.GetText()));
    EXPECT_TRUE(SameFormatLists(first.GetText(), defined.GetText()));
    const std::string read = ReadIntoTemporary(defined, document, outer);
    ASSERT_EQ(read.rfind("JOHN\rHi there, all of you.\rMARY\rYo.", 0), 0u) << read;
    EXPECT_EQ(ReadIntoTemporary(copied, document, outer), read);
    EXPECT_EQ(ReadIntoTemporary(first, document, outer), read);

    // Another page area, then other elements: the text defines its own styles.
    ownerText.SetPaperSize(14, 8.5);
    {
        SVXMLTemporaryScript longer(ownerText, tracker, &formats);
        SVXMLTemporaryScript own(ownerText, tracker);
        EXPECT_TRUE(SameFormatLists(longer.GetText(), own.GetText()));
    }
    owner.Script().GetElementList().FindElement(SVElement::kDialogue)->GetFontSpec().SetSize(14);
    ownerText.ApplyElements(owner.Script().GetElementList());
    SVXMLTemporaryScript larger(ownerText, tracker, &formats);
    SVXMLTemporaryScript own(ownerText, tracker);
    EXPECT_TRUE(SameFormatLists(larger.GetText(), own.GetText()));
    EXPECT_FALSE(SameFormatLists(own.GetText(), defined.GetText()));
    EXPECT_EQ(ReadIntoTemporary(larger, document, outer), ReadIntoTemporary(own, document, outer));
}

// An object read from engine memory by the old road: the bytes copied into a memory block first,
// then read from the copy in the object's stream version and encoding; its stream bytes written
// again, or what it threw.
template <class Object>
std::string ReadFromCopy(Object& object, const std::string& bytes)
{
    try {
        SVMemObject block;
        block.Write(bytes.data(), static_cast<int>(bytes.size()));
        block.SetPosition(0);
        SVIStream stream(block);
        stream.SetVersion(object.GetStreamVersion());
        stream.SetLegacyEncoding(static_cast<std::int16_t>(object.GetLegacyEncoding()));
        stream.ReadObject(object);
    } catch (const std::exception& e) {
        return std::string("threw ") + e.what();
    }
    return WrittenBytes(object);
}

// The same object read where the engine holds the bytes.
template <class Object>
std::string ReadInPlace(Object& object, const std::string& bytes)
{
    const memory_ref data = gal_new_memory_from(GalleyEngine::GetMemoryManager(), bytes.data(), 1,
                                                static_cast<std::int64_t>(bytes.size()));
    const SVScopeGuard dispose([data] { gal_force_dispose_memory(data); });
    try {
        SVGalleyUtils::ReadStreamObject(object, data);
    } catch (const std::exception& e) {
        return std::string("threw ") + e.what();
    }
    EXPECT_EQ(gal_get_lock_count(data), 0);
    return WrittenBytes(object);
}

// Two roads to one answer: every dual dialogue and omitted scene of the hand-written fixture, the
// benchmark's screenplay, a script whose object holds a deletion point and an ignored word, one
// with parentheticals and one of long continued speeches, read where the engine holds its record's bytes, is the object read from a
// copy of them; so is each read from its bytes cut short at a few places (the same object or the
// same failure).
TEST_F(EmbeddedReadRoads, AnObjectReadWhereItsBytesLieIsTheObjectReadFromACopy)
{
    const std::vector<std::string> documents = DualDialogueDocuments();
    ASSERT_FALSE(documents.back().empty());
    int objects = 0;
    for (const std::string& document : documents) {
        LetterScript loaded;
        LoadLetterContent(loaded, document);
        SVSPText& text = loaded.Text();
        std::vector<std::pair<int, int>> found;
        text.VisitEmbeddedRefs(0, SVGenericRange<int>(0, text.GetTextSize()), [&](SVEmbeddedRef& object, int offset) {
            found.emplace_back(offset, object.GetKind());
        });
        for (const auto& [offset, kind] : found) {
            if (kind != kEmbeddedDualDialogue && kind != kEmbeddedOmittedScene)
                continue;
            SCOPED_TRACE(offset);
            const std::string bytes = RecordBytes(text.GetEmbedRecordAt(offset));
            ASSERT_FALSE(bytes.empty());
            ++objects;
            for (const std::size_t size : {bytes.size(), bytes.size() - 1, bytes.size() / 2, bytes.size() / 5,
                                           std::size_t{12}, std::size_t{0}}) {
                SCOPED_TRACE(size);
                const std::string cut = bytes.substr(0, size);
                std::string read;
                if (kind == kEmbeddedDualDialogue) {
                    SVEmbeddedDualDialogue fromCopy(&text);
                    SVEmbeddedDualDialogue inPlace(&text);
                    read = ReadInPlace(inPlace, cut);
                    EXPECT_EQ(read, ReadFromCopy(fromCopy, cut));
                } else {
                    SVEmbeddedOmittedScene fromCopy;
                    SVEmbeddedOmittedScene inPlace;
                    read = ReadInPlace(inPlace, cut);
                    EXPECT_EQ(read, ReadFromCopy(fromCopy, cut));
                }
                // The whole record reads as the object it holds.
                if (size == bytes.size()) {
                    EXPECT_EQ(read, kind == kEmbeddedDualDialogue ? ReadAndWritten(bytes, text) : OmittedReadAndWritten(bytes));
                }
            }
        }
    }
    EXPECT_EQ(objects, 50 + 20 + 1 + 1 + 1 + 2);
}

// Two roads to one answer: temporary scripts made one after another over the kept formats of a
// read, each borrowing the kept copy of the owner's elements when no other holds it, have the
// element list a copy of the owner's gives (the same stream bytes) and read the same paragraphs
// into the same text as a script that copies the elements, through a script made while another
// borrows, a change of the owner's elements between two scripts and the loan forgotten there.
TEST_F(EmbeddedReadRoads, ATemporaryScriptBorrowingTheKeptElementsReadsAsOneCopyingThem)
{
    MarkedOwner marked;
    auto& [owner, document, xml, outer] = marked;
    SVSPText& ownerText = owner.Text();
    SVChangeTracker* tracker = ownerText.GetChangeTracker();
    SVXMLTemporaryFormats formats;
    const auto sameAsCopying = [&](SVXMLTemporaryScript& temporary) {
        SVXMLTemporaryScript copying(ownerText, tracker);
        EXPECT_EQ(WrittenBytes(temporary.GetScript().GetElementList()), WrittenBytes(owner.Script().GetElementList()));
        EXPECT_EQ(ReadIntoTemporary(temporary, document, outer), ReadIntoTemporary(copying, document, outer));
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "as read" : "after the owner's elements changed");
        {
            SVXMLTemporaryScript first(ownerText, tracker, &formats);
            sameAsCopying(first);
        }
        for (int object = 0; object < 3; ++object) {
            SVXMLTemporaryScript borrowing(ownerText, tracker, &formats);
            SVXMLTemporaryScript beside(ownerText, tracker, &formats);
            sameAsCopying(borrowing);
            sameAsCopying(beside);
        }
        owner.Script().GetElementList().FindElement(SVElement::kDialogue)->GetFontSpec().SetSize(14);
        ownerText.ApplyElements(owner.Script().GetElementList());
    }
    // Kept again while a script borrows: the loan is forgotten and the kept copy is the owner's.
    SVXMLTemporaryScript borrowing(ownerText, tracker, &formats);
    ownerText.SetPaperSize(14, 8.5);
    {
        SVXMLTemporaryScript longer(ownerText, tracker, &formats);
        sameAsCopying(longer);
    }
    SVXMLTemporaryScript after(ownerText, tracker, &formats);
    sameAsCopying(after);
    sameAsCopying(borrowing);
}

// Two roads to one answer: the one frozen copy of the kept elements that the dual dialogues of a
// read share is, for each temporary script that borrows them, the frozen copy of its own list
// that the object would make (the same stream bytes and lookups), through scripts made one after
// another and a change of the owner's elements between two of them; a script that does not
// borrow gets none.
TEST_F(EmbeddedReadRoads, TheFrozenCopyOfTheLentElementsIsTheCopyEachBorrowerWouldMake)
{
    MarkedOwner marked;
    auto& [owner, document, xml, outer] = marked;
    SVSPText& ownerText = owner.Text();
    SVChangeTracker* tracker = ownerText.GetChangeTracker();
    SVXMLTemporaryFormats formats;
    const auto sameAsOwnCopy = [&](SVXMLTemporaryScript& temporary, bool borrows, int line) {
        SCOPED_TRACE(line);
        const SVElementList& list = temporary.GetScript().GetElementList();
        const SVElementList* shared = formats.GetFrozenCopy(list);
        ASSERT_EQ(shared != nullptr, borrows);
        if (!shared)
            return;
        SVElementList own = list;
        own.Freeze();
        EXPECT_EQ(WrittenBytes(*shared), WrittenBytes(own));
        const SVElementList taken = *shared;
        ASSERT_NE(taken.GetDialogueElement(), nullptr);
        EXPECT_EQ(taken.GetDialogueElement()->GetName(), list.GetDialogueElement()->GetName());
        EXPECT_EQ(formats.GetFrozenCopy(list), shared);
        EXPECT_TRUE(shared->IsFrozen());
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "as read" : "after the owner's elements changed");
        {
            SVXMLTemporaryScript first(ownerText, tracker, &formats);
            sameAsOwnCopy(first, false, __LINE__);
        }
        for (int object = 0; object < 3; ++object) {
            SVXMLTemporaryScript borrowing(ownerText, tracker, &formats);
            SVXMLTemporaryScript beside(ownerText, tracker, &formats);
            sameAsOwnCopy(borrowing, true, __LINE__);
            sameAsOwnCopy(beside, false, __LINE__);
        }
        owner.Script().GetElementList().FindElement(SVElement::kDialogue)->GetFontSpec().SetSize(14);
        ownerText.ApplyElements(owner.Script().GetElementList());
    }
    // The copy made for one borrower serves the next, while the elements stay the same.
    const SVElementList* kept = nullptr;
    {
        SVXMLTemporaryScript borrowing(ownerText, tracker, &formats);
        sameAsOwnCopy(borrowing, true, __LINE__);
        kept = formats.GetFrozenCopy(borrowing.GetScript().GetElementList());
    }
    SVXMLTemporaryScript after(ownerText, tracker, &formats);
    sameAsOwnCopy(after, true, __LINE__);
    EXPECT_EQ(formats.GetFrozenCopy(after.GetScript().GetElementList()), kept);
}

// What is posted of the notices the texts of scripts without document (with their note managers
// and note runs) would follow besides their own selection changes: any post of a name followed
// from every sender, and a post of one followed from the text or its script when a script without
// document or its text sends it. The temporary texts' own text changes are counted apart.
class TemporaryNoticeRecorder : public SVObserver {
public:
    TemporaryNoticeRecorder()
    {
        SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
        for (const char* name : kFromAny)
            centre.AddObserver(this, name);
        for (const char* name : kFromTemporary)
            centre.AddObserver(this, name);
        centre.AddObserver(this, "Text Changed");
    }
    TemporaryNoticeRecorder(const TemporaryNoticeRecorder&) = delete;
    TemporaryNoticeRecorder& operator=(const TemporaryNoticeRecorder&) = delete;
    ~TemporaryNoticeRecorder() override { SVNotificationCenter::GetInstance().RemoveObserver(this, ""); }

    void Notify(const SVNotification& notification) override
    {
        if (!listening)
            return;
        const std::string& name = notification.GetName();
        const bool temporary = IsTemporary(notification.GetSender());
        if (name == "Text Changed") {
            changesOfTemporaries += temporary;
            return;
        }
        const bool fromAny = std::find(std::begin(kFromAny), std::end(kFromAny), name) != std::end(kFromAny);
        if (fromAny || temporary)
            posted.push_back(name);
    }

    // Only what is posted while listening counts.
    bool listening = false;
    std::vector<std::string> posted;
    int changesOfTemporaries = 0;

private:
    static bool IsTemporary(const SVSubject* sender)
    {
        if (const auto* script = dynamic_cast<const SVScript*>(sender))
            return script->IsWithoutDocument();
        const auto* text = dynamic_cast<const SVSPText*>(sender);
        return text && text->GetScript() && text->GetScript()->IsWithoutDocument();
    }

    static constexpr const char* kFromAny[] = {"Script Changed", "Theme changed", "Board Item Selection Changed",
                                               "Undo Occurred", "Active Document Was Marked Dirty",
                                               "Active Document Changed", "SVWriter-currentWriterReset"};
    static constexpr const char* kFromTemporary[] = {"Script is loaded", "ScriptNote Deleted",
                                                     "Did Show ScriptNote Dialog"};
};

// The texts of scripts without document follow their own selection changes and nothing else: no
// other notice their texts, note managers and note runs would follow is posted while the objects
// of the fixture, of the fixture with a dual dialogue inside its omitted scene and of the
// benchmark's screenplay are read (as a paste reads them: a document's open lets no such notice
// through its content read), saved and read again.
TEST_F(EmbeddedReadRoads, NoNoticeButItsSelectionsReachesATextWithoutDocumentAroundTheObjects)
{
    const std::string fixture = ReadDocumentBytes(DocumentFixturePath("script-v6-embedded.svx"));
    ASSERT_FALSE(fixture.empty());
    // The fixture's dual dialogue again inside its omitted scene, under identities of its own.
    const std::size_t from = fixture.find("<Paragraph Type=\"General\"");
    const std::size_t to = fixture.find("</Paragraph>", fixture.find("</DualDialogue>"));
    ASSERT_NE(to, std::string::npos);
    const std::string inner = std::regex_replace(fixture.substr(from, to + 12 - from), std::regex("8666-7777"), "8666-9999");
    std::string nested = fixture;
    nested.insert(nested.find("</OmittedScene>"), inner);
    LetterScript built;
    MakeSeventyObjects(built);
    const std::string saved = SaveLetterContent(built);
    for (const std::string* document : {&fixture, static_cast<const std::string*>(&nested), &saved}) {
        TemporaryNoticeRecorder recorder;
        // The content read as an open reads it, the notices of the open itself left out.
        const auto read = [&recorder](ScriptBuilder& script, const std::string& bytes) {
            auto xml = ParseTree(bytes);
            ASSERT_TRUE(xml) << bytes;
            SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
            centre.PostNotification("document is being opened", &script.Script());
            recorder.listening = true;
            SVSPXMLText(*xml, script.Text(), script.Script()).ReadChild("Content");
            recorder.listening = false;
            centre.PostNotification("document has finished opening", &script.Script());
        };
        const auto save = [&recorder](ScriptBuilder& script) {
            recorder.listening = true;
            const std::string saved = SaveLetterContent(script);
            recorder.listening = false;
            return saved;
        };
        LetterScript loaded;
        read(loaded, *document);
        ASSERT_GT(CountObjects(loaded.Text(), kEmbeddedDualDialogue), 0);
        const std::string again = save(loaded);
        LetterScript reloaded;
        read(reloaded, again);
        EXPECT_EQ(WithoutUUIDs(save(reloaded)), WithoutUUIDs(again));
        EXPECT_EQ(recorder.posted, std::vector<std::string>());
        // The recorder hears what the temporary texts post.
        EXPECT_GT(recorder.changesOfTemporaries, 0);
    }
}

// What a writer of the object at the offset writes through the temporary script: the paragraphs
// of the dual dialogue's columns, or of the omitted scene's text, pasted into it as the writers
// paste them, then saved; with the format lists the pasted text ends with.
std::string PastedAndWritten(SVXMLTemporaryScript& temporary, SVSPText& owner, int offset, const SVSPXMLText& outer)
{
    SVSPText& text = temporary.GetText();
    const memory_ref record = owner.GetEmbedRecordAt(offset);
    if (!record)
        return "<no record>";
    if (const std::unique_ptr<SVEmbeddedDualDialogue> dual = SVEmbeddedDualDialogue::At(owner, offset)) {
        dual->VisitColumns([&](SVSPScrapText& scrap, SVGalleyText* column, SVEmbeddedDualDialoguePartition) {
            if (!column)
                return kVisitorContinue;
            SVUUID identity = text.GetUUID();
            scrap.SwapUUID(identity);
            const int end = text.GetTextSize();
            text.ScrapPaste(scrap, SVRangeSpec(end, end), false, false);
            scrap.SwapUUID(identity);
            return kVisitorContinue;
        });
    } else {
        const SVEmbeddedOmittedScene omitted(record);
        SVGalleyText& scene = const_cast<SVGalleyText&>(omitted.GetText());
        int size = scene.GetTextSize();
        if (size > 0 && scene.GetCharacterAt(size - 1) == u'\r')
            --size;
        std::unique_ptr<SVGalleyScrapText> scrap;
        if (size > 0)
            scene.CopyRangeToScrap(scrap, SVRangeSpec(0, size), 0);
        if (scrap)
            text.ScrapPaste(*scrap, SVRangeSpec(0, 0), false, false);
    }
    auto xml = NewTree("Scrivora");
    SVSPXMLText(*xml, text, temporary.GetScript(), outer).SaveParagraphs();
    return xml->WriteToString();
}

// Two roads to one answer: a temporary script started from the formats kept for a write, as the
// writers now make each one after the first, writes every dual dialogue's columns and omitted
// scene's text pasted into it as one that defines its styles itself does, and its text holds the
// same format lists after the paste. Over the benchmark's screenplay, a dual dialogue with a
// deletion point and an ignored word and the hand-written fixture, whose omitted scene holds a
// dual dialogue.
TEST_F(EmbeddedReadRoads, ATemporaryScriptStartedFromKeptFormatsWritesAPastedObjectAsOneDefiningItsStyles)
{
    LetterScript seventy;
    MakeSeventyObjects(seventy);
    LetterScript marked;
    MakeMarkedDualDialogue(marked);
    const std::string fixture = ReadDocumentBytes(DocumentFixturePath("script-v6-embedded.svx"));
    ASSERT_FALSE(fixture.empty());
    for (const std::string& document : {SaveLetterContent(seventy), SaveLetterContent(marked), fixture}) {
        LetterScript loaded;
        LoadLetterContent(loaded, document);
        SVSPText& owner = loaded.Text();
        auto xml = NewTree("Scrivora");
        const SVSPXMLText outer(*xml, owner, loaded.Script());
        std::vector<int> offsets;
        owner.VisitEmbeddedRefs(0, SVGenericRange<int>(0, owner.GetTextSize()), [&](SVEmbeddedRef& object, int offset) {
            if (object.GetKind() == kEmbeddedDualDialogue || object.GetKind() == kEmbeddedOmittedScene)
                offsets.push_back(offset);
        });
        ASSERT_FALSE(offsets.empty());
        // Twice over, so that the first object too is written from the formats another kept.
        SVXMLTemporaryFormats formats;
        int written = 0;
        for (int pass = 0; pass < 2; ++pass) {
            for (const int offset : offsets) {
                SCOPED_TRACE(offset);
                SVXMLTemporaryScript defining(owner, nullptr);
                SVXMLTemporaryScript kept(owner, nullptr, &formats);
                const std::string expected = PastedAndWritten(defining, owner, offset, outer);
                EXPECT_EQ(PastedAndWritten(kept, owner, offset, outer), expected);
                EXPECT_TRUE(SameFormatLists(kept.GetText(), defining.GetText()));
                written += expected.find("<Paragraph") != std::string::npos;
            }
        }
        EXPECT_EQ(written, 2 * static_cast<int>(offsets.size()));
    }
}

// A key procedure of the program's own that packs what the standard one packs: a key whose
// handler holds it is written alone, as every key once was, never in a run of kept keys.
int64_t KeyWrittenAlone(galley_rec* doc, int64_t key, memory_ref output, int64_t* extra, void* entry, int64_t* size)
{
    return gal_write_key(doc, key, output, extra, entry, size);
}

// Gives every key of the registry that the standard procedure writes KeyWrittenAlone for as long
// as it lives, and gives the registry back as it found it.
class KeysWrittenAlone {
public:
    explicit KeysWrittenAlone(engine_globals* globals) : mGlobals(globals)
    {
        gal_init_file_handlers(globals);
        const int64_t count = gal_get_memory_size(globals->file_handlers);
        for (int64_t i = 0; i < count; ++i) {
            gal_file_handler handler{};
            gal_copy_memory_record(globals->file_handlers, i, &handler);
            if (handler.key_write == gal_write_key)
                mHandlers.push_back(handler);
        }
        for (const gal_file_handler& handler : mHandlers)
            gal_set_file_handler(globals, handler.key, nullptr, KeyWrittenAlone, nullptr, nullptr);
    }
    ~KeysWrittenAlone()
    {
        for (const gal_file_handler& handler : mHandlers) {
            gal_remove_file_handler(mGlobals, handler.key);
            const bool ownRead = !(handler.flags & gal_handler_default_read);
            gal_set_file_handler(mGlobals, handler.key, ownRead ? handler.key_read : nullptr, nullptr,
                                 handler.file_read, handler.file_write);
            gal_file_handler back{};
            back.key = handler.key;
            EXPECT_EQ(gal_get_file_handler(mGlobals, &back), 0);
            EXPECT_EQ(std::memcmp(&back, &handler, sizeof back), 0) << "key " << handler.key;
        }
    }
    KeysWrittenAlone(const KeysWrittenAlone&) = delete;
    KeysWrittenAlone& operator=(const KeysWrittenAlone&) = delete;

private:
    engine_globals* mGlobals;
    std::vector<gal_file_handler> mHandlers;
};

// The engine's form of a text as writing it block by block into the stream gives it, every list
// of values and every key packed afresh and written alone: the road a text's write took before it
// gathered its blocks, packed a list equal to one packed before from the bytes kept for it, took
// the data of a key whose inputs equal those of a key written before and wrote the runs of such
// keys from the blocks of a run written before.
std::string EngineBytesBlockByBlock(memory_ref doc)
{
    gal_forget_packed_lists();
    gal_keys::forget_kept_keys();
    const KeysWrittenAlone alone(gal_locked<galley_rec>(doc)->globals);
    SVMemObject written;
    {
        SVOStream stream(written);
        int64_t position = stream.GetPosition();
        void* file = &stream;
        EXPECT_EQ(gal_write_doc(doc, &position, nullptr, 0, SVGalleyStreamFileProc::Write, file, 0), 0);
        EXPECT_EQ(gal_save_doc_parts(doc, SVGalleyStreamFileProc::Write, SVGalleyStreamFileProc::Write, &position,
                      file), 0);
        EXPECT_EQ(gal_write_doc_data(doc, &position, SVGalleyStreamFileProc::Write, file), 0);
    }
    return std::string(reinterpret_cast<const char*>(written.GetData()), static_cast<std::size_t>(written.GetSize()));
}

std::string EngineBytes(memory_ref doc)
{
    const SVGalleyWrapper wrapper(doc);
    SVMemObject written;
    {
        SVOStream stream(written);
        wrapper.Write(stream);
    }
    return std::string(reinterpret_cast<const char*>(written.GetData()), static_cast<std::size_t>(written.GetSize()));
}


// The sections of a scrap as the functors it gives write them.
class FunctorSections : public SVStructuredStream {
public:
    explicit FunctorSections(const SVSPScrapText& scrap) : mScrap(scrap)
    {
        SetStructureVersion(scrap.GetStructureVersion());
    }
    void Read(SVIStream&) override {}
    std::list<WriteFunctor> GetWriteFunctors() const override { return mScrap.GetWriteFunctors(); }

private:
    const SVSPScrapText& mScrap;
};

template <class Write>
std::string StreamBytes(const Write& write)
{
    SVMemObject written;
    {
        SVOStream stream(written);
        write(stream);
    }
    return std::string(reinterpret_cast<const char*>(written.GetData()), static_cast<std::size_t>(written.GetSize()));
}

// Two roads to one answer: the engine's form of every column of every dual dialogue and of every
// omitted scene's text, read from the benchmark's screenplay, the marked, parenthetical and
// long-speech scripts and the hand-written fixture, of each script's own text holding them, and of small
// texts (empty, one paragraph, styled runs), as a text's write gives it one after another, is the
// form writing it block by block with every list packed afresh gives; and the sections of every
// column's scrap, written by the scrap, are those its section functors write.
TEST_F(EmbeddedReadRoads, TextsAndScrapsWrittenInOneGoAreWhatWritingThemPieceByPieceGives)
{
    std::vector<std::string> documents = DualDialogueDocuments();
    ASSERT_FALSE(documents.back().empty());
    std::vector<std::unique_ptr<LetterScript>> scripts;
    std::vector<std::unique_ptr<SVEmbeddedDualDialogue>> dualDialogues;
    std::vector<std::unique_ptr<SVEmbeddedOmittedScene>> omittedScenes;
    std::vector<std::pair<std::string, memory_ref>> texts;
    for (std::size_t d = 0; d < documents.size(); ++d) {
        auto& loaded = *scripts.emplace_back(std::make_unique<LetterScript>());
        LoadLetterContent(loaded, documents[d]);
        SVSPText& owner = loaded.Text();
        texts.emplace_back("script " + std::to_string(d), owner.GetGalleyRef());
        owner.VisitEmbeddedRefs(0, SVGenericRange<int>(0, owner.GetTextSize()), [&](SVEmbeddedRef& object, int offset) {
            const memory_ref record = owner.GetEmbedRecordAt(offset);
            if (!record)
                return;
            const std::string name = "script " + std::to_string(d) + " object at " + std::to_string(offset);
            if (object.GetKind() == kEmbeddedDualDialogue) {
                auto& read = *dualDialogues.emplace_back(std::make_unique<SVEmbeddedDualDialogue>(&owner));
                ReadObjectFrom(RecordBytes(record), read);
                read.VisitColumns([&](SVSPScrapText& scrap, SVGalleyText* column, SVEmbeddedDualDialoguePartition side) {
                    if (column)
                        texts.emplace_back(name + " column " + std::to_string(int(side)), column->GetGalleyRef());
                    SCOPED_TRACE(name);
                    const std::string sections =
                        StreamBytes([&](SVOStream& stream) { scrap.SVStructuredStream::Write(stream); });
                    EXPECT_GT(sections.size(), 64u);
                    EXPECT_EQ(sections, StreamBytes([&](SVOStream& stream) { FunctorSections(scrap).Write(stream); }));
                    return kVisitorContinue;
                });
            } else if (object.GetKind() == kEmbeddedOmittedScene) {
                auto& read = *omittedScenes.emplace_back(std::make_unique<SVEmbeddedOmittedScene>());
                ReadObjectFrom(RecordBytes(record), read);
                const SVGalleyText& text = read.GetText();
                texts.emplace_back(name + " scene", text.GetGalleyRef());
            }
        });
    }
    const SVGalleyText empty;
    texts.emplace_back("empty", empty.GetGalleyRef());
    SVGalleyText paragraph;
    paragraph.InsertText("One paragraph.", SVRangeSpec(0), false, false);
    texts.emplace_back("one paragraph", paragraph.GetGalleyRef());
    SVGalleyText styled;
    styled.InsertText("Plain bold italic\rand a second paragraph", SVRangeSpec(0), false, false);
    styled.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(6, 10), false);
    styled.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kItalic), SVRangeSpec(11, 30), false);
    texts.emplace_back("styled runs", styled.GetGalleyRef());
    ASSERT_GT(texts.size(), 100u);

    // One after another, as a read writes its objects, the lists of each text packed after those
    // of the texts before.
    std::vector<std::string> inOneGo;
    for (const auto& [name, doc] : texts)
        inOneGo.push_back(EngineBytes(doc));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].first);
        const std::string blockByBlock = EngineBytesBlockByBlock(texts[i].second);
        EXPECT_GT(blockByBlock.size(), 40u);
        EXPECT_EQ(inOneGo[i], blockByBlock);
        // And right after the same text packed its lists.
        EXPECT_EQ(EngineBytes(texts[i].second), blockByBlock);
    }
}

// ---- one temporary script for the objects of a read ----

// The raw bytes of an engine memory block; "-" for none.
std::string BlockBytes(memory_ref block)
{
    if (!block)
        return "-";
    const auto* data = static_cast<const char*>(gal_lock_memory(block));
    std::string bytes(data, static_cast<std::size_t>(gal_get_byte_size(block)));
    gal_unlock_memory(block);
    return bytes;
}

template <class Object>
std::string StreamedBytes(const Object& object)
{
    SVMemObject memory;
    SVOStream stream(memory);
    object.Write(stream);
    return std::string(reinterpret_cast<const char*>(memory.GetData()), static_cast<std::size_t>(memory.GetSize()));
}

// Every field of an engine document's record, but for those naming memory, procedures or
// objects and the counts of changes and layouts, which rise for as long as a document lives.
std::string EngineRecordFields(const galley_rec& rec)
{
    galley_rec fields = rec;
    for (memory_ref* block : {&fields.source_doc, &fields.own_ref, &fields.own_ref2, &fields.selection,
                              &fields.visible_area, &fields.exclusion_area, &fields.page_area, &fields.work_shapes[0],
                              &fields.work_shapes[1], &fields.text_blocks, &fields.current_blocks, &fields.styles,
                              &fields.pars, &fields.fonts, &fields.source_links, &fields.target_links,
                              &fields.style_runs, &fields.par_runs, &fields.named_styles, &fields.offset_list,
                              &fields.key_buffer, &fields.highlight_pairs, &fields.linked_doc, &fields.guest_of,
                              &fields.further_ref, &fields.user_slots, &fields.long_lists[0], &fields.long_lists[1],
                              &fields.short_list, &fields.stream_list, &fields.case_buffer, &fields.reading_handlers,
                              &fields.style_index.slots, &fields.style_index.list, &fields.par_index.slots,
                              &fields.par_index.list, &fields.last_embed_read, &fields.port.first_region,
                              &fields.port.clip_region, &fields.port.second_region, &fields.port.port_stack,
                              &fields.port.shape_recording, &fields.port.region_recording})
        *block = nullptr;
    for (memory_ref& block : fields.subordinates)
        block = nullptr;
    fields.globals = nullptr;
    fields.owner = nullptr;
    fields.host_object = nullptr;
    fields.translation_table = nullptr;
    fields.port.context = nullptr;
    fields.port.opening_context = nullptr;
    fields.port.font_state = nullptr;
    fields.memory_id = 0;
    fields.change_count = 0;
    fields.revision = 0;
    fields.layout_count = 0;
    return std::string(reinterpret_cast<const char*>(&fields), sizeof(fields));
}

// An engine document's format lists, runs, selection, links and value lists byte for byte, its
// count of text blocks and its record's fields (EngineRecordFields), one line each.
void EngineDocumentLines(memory_ref doc_ref, std::vector<std::string>& lines)
{
    const gal_locked<galley_rec> doc(doc_ref);
    const galley_rec& rec = *doc.get();
    for (const auto& [name, block] : std::initializer_list<std::pair<const char*, memory_ref>>{
             {"styles", rec.styles}, {"pars", rec.pars}, {"fonts", rec.fonts}, {"named", rec.named_styles},
             {"style runs", rec.style_runs}, {"par runs", rec.par_runs}, {"selection", rec.selection},
             {"source links", rec.source_links}, {"target links", rec.target_links}, {"offsets", rec.offset_list},
             {"keys", rec.key_buffer}, {"highlights", rec.highlight_pairs}, {"long 0", rec.long_lists[0]},
             {"long 1", rec.long_lists[1]}, {"short", rec.short_list}, {"case", rec.case_buffer}})
        lines.push_back(std::string(name) + " " + BlockBytes(block));
    lines.push_back("blocks " + std::to_string(gal_get_memory_size(rec.text_blocks)));
    lines.push_back("record " + EngineRecordFields(rec));
}

// What a temporary script shows the next object read into it, one line per part: the engine
// document's characters, format lists, runs, selection, links and value lists byte for byte and
// its state fields (its memory identity and change counts aside), the text's paragraph data,
// note runs, alternates, ignored ranges, selection, batch, tracker, notes, page area and
// elements, and the script's deletion points.
std::vector<std::string> TemporaryScriptState(SVXMLTemporaryScript& temporary, const SVSPText& owner)
{
    SVSPText& text = temporary.GetText();
    std::vector<std::string> lines;
    EngineDocumentLines(text.GetGalleyRef(), lines);
    lines.push_back("identities " + std::to_string(text.GetParagraphIDCount()));
    lines.push_back("text " + text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0));
    lines.push_back("paragraph data " + StreamedBytes(dynamic_cast<SVSPParagraphDataMgr&>(*text.GetParagraphDataMgr())));
    lines.push_back("note runs " + std::to_string(text.GetScriptNoteRunsMgr()->GetRunCount()));
    lines.push_back("alternates " + StreamedBytes(text.GetAltManager()) + " " + std::to_string(text.GetAltManager().GetLastId()));
    const SVSpellCheckDocData& spelling = text.GetSpellCheckDocData();
    lines.push_back("ignored " + std::to_string(spelling.GetIgnoredRanges().size()) + " " +
                    std::to_string(spelling.GetIgnoredWords().size()));
    const SVGenericRange<int> selection = text.GetSelectionRange();
    lines.push_back("selection " + std::to_string(selection.start) + "-" + std::to_string(selection.end));
    lines.push_back("updating " + std::to_string(text.IsUpdating()));
    lines.push_back("tracker " + std::to_string(text.GetChangeTracker() == owner.GetChangeTracker()));
    lines.push_back("notes " + std::to_string(text.GetScriptNoteMgr() == owner.GetScriptNoteMgr()));
    const SVGenericRect<int> page = text.GetPageRect();
    lines.push_back("page " + std::to_string(page.x) + "," + std::to_string(page.y) + "," + std::to_string(page.width) +
                    "," + std::to_string(page.height));
    const SVElementList& elements = temporary.GetScript().GetElementList();
    lines.push_back("elements " + std::to_string(elements.HoldsSameElements(owner.GetElementList())) + " " +
                    std::to_string(elements.GetStreamVersion() == owner.GetElementList().GetStreamVersion()));
    lines.push_back("deletions " + StreamedBytes(*temporary.GetScript().GetDeletionMgr()));
    lines.push_back("text state " + std::to_string(text.HasPasteSnapshot()) + " " + std::to_string(text.HasDDInEdit()) +
                    " " + std::to_string(text.GetStructureRuns().size()) + " " +
                    std::to_string(text.GetCharacterHighlightList().GetCount()) + " " +
                    std::to_string(text.GetNamedColors().size()) + " " + std::to_string(text.GetMacros().size()) + " " +
                    std::to_string(text.GetSnapshotParts().size()) + " " + std::to_string(text.GetFirstBreakOffset()) +
                    " " + std::to_string(text.GetPendingHeaderPage()) + " " + std::to_string(text.GetPendingFooterPage()) +
                    " " + std::to_string(text.IsRevisionRedrawPending()) + " " + std::to_string(text.GetScriptChanged()) +
                    " " + std::to_string(text.GetElementBeforeDeletion() != nullptr) + " " +
                    std::to_string(text.GetLinkedUnder() != nullptr) + " " + std::to_string(text.HasTrackedChanges()));
    return lines;
}

// A short script of two dual dialogues in a row: the first with a deletion point, an ignored
// range and a note in its columns, the second plain; then an omitted scene.
void MakeMarkedThenPlainObjects(LetterScript& script)
{
    script.SetRows({{"A", "Intro"}, {"C", "JOHN"}, {"D", "Hi there, all of you."}, {"C", "MARY"}, {"D", "Yo."},
                    {"A", "Middle"}, {"C", "ANNA"}, {"D", "Plain words."}, {"C", "BEN"}, {"D", "Me too."},
                    {"SH", "EXT. FIELD - DAY"}, {"A", "Wind."}, {"SH", "INT. BARN - NIGHT"}, {"A", "Out"}});
    SVSPText& text = script.Text();
    script.Script().GetDeletionMgr()->AddDeletion(2, 17);
    text.GetSpellCheckDocData().AddIgnoredRange(SVGenericRange<int>(6, 10, false));
    SVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
    auto note = notes.NewScriptNote(1);
    const auto created = boost::posix_time::time_from_string("2024-03-05 14:07:09.250000");
    note->GetBody()->InsertString("Louder.", SVRangeSpec(0, 0));
    notes.RegisterScriptNote(note, SVGenericRange<int>(11, 16), SVUUID::Generate(), "Note", SVColor(65535, 0, 0), "Plot",
                             SVWriter("Ann", SVColor::NoColor(), "ann-id"), created, created, true, SVUUID::Nil());
    const int second = script.ParagraphStart(6);
    ASSERT_EQ(text.InsertDualDialogue(SVPositionSpec(second), true, 0, false), second);
    ASSERT_EQ(text.InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6);
    script.Script().ForceBuildSceneList();
    script.Script().GetScene(1).Omit();
}

// Reads the objects of the document's "Content" paragraphs one after another through their
// readers, as a read does, into the owner; after each, the state the read's kept script shows
// the next object against the state a new script shows it. Answers how many objects were read
// over the script the object before kept; with `reuses`, whether each was, and `before` is called
// with the number of objects read before each one.
int ReadObjectsComparingTheKeptScript(const std::string& document, ScriptBuilder& owner,
                                      std::vector<bool>* reuses = nullptr,
                                      const std::function<void(int)>& before = nullptr)
{
    auto xml = ParseTree(document);
    if (!xml || !xml->MoveToChild("Content") || !xml->MoveToChild("Paragraph"))
        return -1;
    SVSPText& ownerText = owner.Text();
    SVChangeTracker* tracker = ownerText.GetChangeTracker();
    SVSPXMLText outer(*xml, ownerText, owner.Script());
    SVXMLTemporaryFormats& formats = outer.GetTemporaryFormats();
    SVXMLTemporaryFormats freshFormats;
    int objects = 0;
    int reused = 0;
    SVUUID last;
    do {
        for (const char* name : {"DualDialogue", "OmittedScene"}) {
            if (!xml->MoveToChild(name))
                continue;
            SCOPED_TRACE(std::string(name) + " " + std::to_string(objects));
            if (before)
                before(objects);
            {
                std::unique_ptr<SVXMLTemporaryScript> taken = formats.TakeScript(ownerText, tracker);
                const bool kept = objects > 0 && taken->GetText().GetUUID() == last;
                reused += kept;
                if (reuses)
                    reuses->push_back(kept);
                const SVXMLTemporaryScript fresh(ownerText, tracker, &freshFormats);
                const std::vector<std::string> a = TemporaryScriptState(*taken, ownerText);
                const std::vector<std::string> b = TemporaryScriptState(const_cast<SVXMLTemporaryScript&>(fresh), ownerText);
                EXPECT_EQ(FirstLineDifference(a, b), "");
                last = taken->GetText().GetUUID();
                formats.KeepScript(std::move(taken));
            }
            if (std::string(name) == "DualDialogue")
                SVXMLDualDialogueReader(outer, *xml).ReadNode();
            else
                SVXMLOmittedSceneReader(outer, *xml).ReadNode();
            ++objects;
            xml->MoveToParent();
        }
    } while (xml->MoveToNextSibling("Paragraph"));
    return reused;
}

// Two roads to one answer: after each object of a read, the one temporary script the read keeps,
// emptied for the next object, shows that object what a new script shows it (the same engine
// document, paragraph data, notes, alternates, ignored ranges, deletion points, selection,
// tracker and elements), over the objects of the hand-written fixture, of the benchmark's
// screenplay (50 dual dialogues, 20 omitted scenes) and of a script whose first dual dialogue
// carries a deletion point, an ignored range and a note before a plain one and an omitted scene.
TEST_F(EmbeddedReadRoads, TheTemporaryScriptEmptiedForTheNextObjectShowsItWhatANewScriptShows)
{
    LetterScript seventy;
    MakeSeventyObjects(seventy);
    LetterScript marked;
    MakeMarkedThenPlainObjects(marked);
    const std::string fixture = ReadDocumentBytes(DocumentFixturePath("script-v6-embedded.svx"));
    // The fixture again, its omitted scene an empty one, which the reader makes an empty heading.
    std::string emptyScene = fixture;
    const std::size_t opening = emptyScene.find("<OmittedScene>") + std::string("<OmittedScene>").size();
    emptyScene.replace(opening, emptyScene.find("</OmittedScene>", opening) - opening, "<Paragraph Type=\"Action\"/>");
    const std::string twice = SaveLetterContent(marked);
    const std::pair<const char*, std::string> documents[] = {{"fixture", fixture},
                                                             {"fixture, an empty scene", emptyScene},
                                                             {"70 objects", SaveLetterContent(seventy)},
                                                             {"marked, then plain", twice}};
    for (const auto& [name, document] : documents) {
        SCOPED_TRACE(name);
        LetterScript owner;
        const int reused = ReadObjectsComparingTheKeptScript(document, owner);
        EXPECT_GT(reused, 0);
    }
}

// Two roads to one answer: the kept script emptied for the next object, which compares its
// elements with the owner's only where either list or one of their elements was changed since it
// last found them equal, shows the object after a change of the owner's elements what a new
// script over the changed elements shows it, for each change an element list can be given
// between two objects of the benchmark's screenplay: it holds the changed elements, and is a new
// script where the elements are others, the kept one where they are equal.
TEST_F(EmbeddedReadRoads, TheKeptScriptAfterTheOwnersElementsChangedShowsWhatANewScriptShows)
{
    LetterScript seventy;
    MakeSeventyObjects(seventy);
    const std::string document = SaveLetterContent(seventy);
    struct Change {
        const char* name;
        bool others;
        std::function<void(SVElementList&)> apply;
    };
    const Change changes[] = {
        {"a font size through a found element", true,
         [](SVElementList& list) {
             SVFontSpec& font = list.GetDialogueElement()->GetFontSpec();
             font.SetSize(font.GetSize() + 1);
         }},
        {"a font set", true,
         [](SVElementList& list) {
             SVFontSpec font = list.GetActionElement()->GetFontSpec();
             font.SetSize(font.GetSize() + 2);
             list.GetActionElement()->SetFontSpec(font);
         }},
        {"an indent through a found element's paragraph spec", true,
         [](SVElementList& list) {
             SVParagraphSpec* spec = list.GetCharacterElement()->GetParagraphSpec();
             spec->SetLeftIndent(spec->GetLeftIndent() + 3);
         }},
        {"the element after Enter", true, [](SVElementList& list) { list.GetCharacterElement()->SetReturnKey("Action"); }},
        {"a shortcut", true, [](SVElementList& list) { list.GetTransitionElement()->SetShortcut("Ctrl+T"); }},
        {"an element assigned another's copy", true,
         [](SVElementList& list) {
             SVElement copy = *list.GetTransitionElement();
             copy.SetTabKey("Scene Heading");
             *list.GetTransitionElement() = copy;
         }},
        {"an element read back changed", true,
         [](SVElementList& list) {
             SVElement changed = *list.GetParentheticalElement();
             changed.SetWinShortcut("Alt+P");
             SVMemObject bytes;
             {
                 SVOStream out(bytes);
                 changed.Write(out);
             }
             SVIStream in(bytes);
             list.GetParentheticalElement()->Read(in);
         }},
        {"an element appended", true, [](SVElementList& list) { list.Append(SVElement("Extra")); }},
        {"the last element removed", true, [](SVElementList& list) { list.RemoveAt(list.GetCount() - 1); }},
        {"the list assigned a changed copy", true,
         [](SVElementList& list) {
             SVElementList copy = list;
             copy.GetDialogueElement()->SetTabKey("Character");
             list = copy;
         }},
        {"the list assigned an equal copy", false, [](SVElementList& list) { list = SVElementList(list); }},
        {"an element assigned its equal copy", false,
         [](SVElementList& list) { *list.GetDialogueElement() = SVElement(*list.GetDialogueElement()); }},
        {"an element's parts handed out and left as they were", false,
         [](SVElementList& list) {
             SVElement& element = *list.GetSceneHeadingElement();
             element.GetFontSpec();
             element.GetParagraphSpec();
         }},
    };
    constexpr int kChangedBefore = 3;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        LetterScript owner;
        std::vector<bool> kept;
        const int reused = ReadObjectsComparingTheKeptScript(document, owner, &kept, [&](int objects) {
            if (objects == kChangedBefore)
                change.apply(owner.Script().GetElementList());
        });
        ASSERT_GT(kept.size(), std::size_t(kChangedBefore + 2));
        EXPECT_TRUE(kept[kChangedBefore - 1]);
        EXPECT_EQ(kept[kChangedBefore], !change.others);
        EXPECT_TRUE(kept[kChangedBefore + 1]);
        EXPECT_GT(reused, 60);
    }
}

// Two roads to one answer: objects read one after another over the one script the read keeps
// are the objects read each over a new script: the same records (bytes, heights, columns), the
// same omitted scenes, the same owner text and the same save, so that no object sees anything of
// the one read before it: a dual dialogue with a deletion point, an ignored range and a note
// before a plain one, the benchmark's screenplay, and the fixture with its omitted scene and with
// an empty one.
TEST_F(EmbeddedReadRoads, ObjectsReadOverTheKeptScriptAreTheObjectsReadOverNewScripts)
{
    LetterScript seventy;
    MakeSeventyObjects(seventy);
    LetterScript marked;
    MakeMarkedThenPlainObjects(marked);
    ASSERT_EQ(CountObjects(marked.Text(), kEmbeddedDualDialogue), 2);
    const std::string fixture = ReadDocumentBytes(DocumentFixturePath("script-v6-embedded.svx"));
    std::string emptyScene = fixture;
    const std::size_t opening = emptyScene.find("<OmittedScene>") + std::string("<OmittedScene>").size();
    emptyScene.replace(opening, emptyScene.find("</OmittedScene>", opening) - opening, "<Paragraph Type=\"Action\"/>");
    const std::pair<const char*, std::string> documents[] = {{"marked, then plain", SaveLetterContent(marked)},
                                                             {"70 objects", SaveLetterContent(seventy)},
                                                             {"fixture", fixture},
                                                             {"fixture, an empty scene", emptyScene}};
    for (const auto& [name, document] : documents) {
        SCOPED_TRACE(name);
        LetterScript kept;
        LoadLetterContent(kept, document);
        LetterScript own;
        {
            // As LoadLetterContent reads, each object over a new script.
            auto xml = ParseTree(document);
            ASSERT_TRUE(xml);
            SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
            centre.PostNotification("document is being opened", &own.Script());
            const SVScopeGuard opened([&] { centre.PostNotification("document has finished opening", &own.Script()); });
            SVSPXMLText list(*xml, own.Text(), own.Script());
            list.SetKeepingObjectScripts(false);
            list.ReadChild("Content");
        }
        const std::vector<HeldObject> objects = RecordedDualDialogues(own);
        ASSERT_FALSE(objects.empty());
        EXPECT_EQ(RecordedDualDialogues(kept), objects);
        const std::vector<std::string> scenes = HeldOmittedScenes(own);
        const std::vector<std::string> keptScenes = HeldOmittedScenes(kept);
        ASSERT_EQ(keptScenes.size(), scenes.size());
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            // A scene made from an empty element holds new identities for its text and paragraph
            // on every read: only its shape is compared.
            if (std::string(name).find("empty scene") != std::string::npos)
                EXPECT_EQ(OmittedShape(keptScenes[i]), OmittedShape(scenes[i]));
            else
                EXPECT_TRUE(keptScenes[i] == scenes[i]) << i;
        }
        EXPECT_EQ(kept.Dump(), own.Dump());
        EXPECT_EQ(WithoutUUIDs(SaveLetterContent(kept)), WithoutUUIDs(SaveLetterContent(own)));
    }
}

// The entries the engine's measuring caches hold for the text's document.
int MeasuredEntries(const SVGalleyText& text)
{
    const gal_locked<galley_rec> doc(text.GetGalleyRef());
    int entries = 0;
    for (const gal_measure_cache& cache : doc->globals->caches)
        entries += cache.begin >= 0 && cache.memory_id == doc->memory_id;
    return entries;
}

// What a dual-dialogue column's text shows, one line per part: its engine document as two copies
// compare it (CopiedTextState, counts of changes aside) and as EngineDocumentLines gives it, its
// entries in the measuring caches, its registered paragraph identities, page area, leading,
// attributes, batch, tracker, paragraph data, smart ranges and ignored ranges.
std::vector<std::string> ColumnTextState(SVGalleyText& text)
{
    std::vector<std::string> lines;
    std::istringstream copied(CopiedTextState(text, kStateWithoutCounts));
    for (std::string line; std::getline(copied, line);)
        lines.push_back(line);
    EngineDocumentLines(text.GetGalleyRef(), lines);
    lines.push_back("measured " + std::to_string(MeasuredEntries(text)));
    lines.push_back("identities " + std::to_string(text.GetParagraphIDCount()));
    const SVGenericRect<int> page = text.GetPageRect();
    lines.push_back("page " + std::to_string(page.x) + "," + std::to_string(page.y) + "," + std::to_string(page.width) +
                    "," + std::to_string(page.height));
    lines.push_back("leading " + std::to_string(text.GetDocumentLeading()));
    lines.push_back("attributes " + std::to_string(gal_get_attributes(text.GetGalleyRef())) + " " +
                    std::to_string(gal_get_attributes2(text.GetGalleyRef())));
    lines.push_back("updating " + std::to_string(text.IsUpdating()));
    lines.push_back("tracker " + std::to_string(text.GetChangeTracker() != nullptr));
    const std::shared_ptr<SVAbstractParagraphDataMgr> runs = text.GetParagraphDataMgr();
    lines.push_back("paragraph data " + std::to_string(runs != nullptr) + " " +
                    std::to_string(runs ? static_cast<int>(runs->GetParagraphRunsInRange(SVGenericRange<int>(0, text.GetTextSize())).size()) : -1));
    lines.push_back("smart ranges " + std::to_string(text.GetSmartRanges().size()));
    const SVSpellCheckDocData& spelling = text.GetSpellCheckDocData();
    lines.push_back("ignored " + std::to_string(spelling.GetIgnoredRanges().size()) + " " +
                    std::to_string(spelling.GetIgnoredWords().size()));
    return lines;
}


// The dual dialogues of the speaker blocks at the cues, made one after another as a read makes
// them (the columns sharing one frozen copy of the elements, the object written sized, its
// columns measured where they are): each column's text state (ColumnTextState) and scrap bytes
// under one identity right after its copy, then the object's record bytes and height. With kept
// formats the columns take their texts from them and give them back after the object; without,
// each column makes a new text.
std::vector<std::string> MadeOneAfterAnother(ScriptBuilder& script, const std::vector<int>& cues,
                                             SVXMLTemporaryFormats* kept, int* reused)
{
    SVSPText& text = script.Text();
    SVElementList elements = *text.GetScrapHostElements();
    elements.Freeze();
    std::vector<std::string> out;
    std::vector<const SVGalleyText*> seen;
    for (const int cue : cues) {
        const SVSPText::SpeakerBlocks blocks = text.FindSpeakerBlocks(cue);
        if (!blocks.hasFirst || !blocks.hasSecond) {
            out.push_back("no blocks");
            continue;
        }
        std::shared_ptr<SVGalleyText> texts[] = {kept ? kept->TakeColumnText() : nullptr,
                                                 kept ? kept->TakeColumnText() : nullptr};
        for (const std::shared_ptr<SVGalleyText>& taken : texts) {
            if (taken && std::find(seen.begin(), seen.end(), taken.get()) != seen.end())
                ++*reused;
        }
        // The copies move the ranges inside the blocks out of the text: they are put back after.
        const std::vector<SVGenericRange<int>> ignored = text.GetSpellCheckDocData().GetIgnoredRanges();
        const SVRangeRegion smart = text.GetSmartRanges();
        {
            // The measure keeps heights by the written bytes: each object measures its columns.
            SVEmbeddedDualDialogue::ClearCaches();
            SVEmbeddedDualDialogue made(&text, SVEmbeddedDualDialogue::ToMake{});
            made.CopyBlockToColumn(kDualDialogueRight, blocks.second, blocks.secondEmpty, nullptr, &elements,
                                   std::move(texts[kDualDialogueRight]));
            made.CopyBlockToColumn(kDualDialogueLeft, blocks.first, blocks.firstEmpty, nullptr, &elements,
                                   std::move(texts[kDualDialogueLeft]));
            SVEmbeddedDualDialogue object(&text, SVEmbeddedDualDialogue::ToMake{});
            for (const SVEmbeddedDualDialoguePartition partition : {kDualDialogueLeft, kDualDialogueRight}) {
                const std::shared_ptr<SVSPScrapText> column = made.GetColumnScrap(partition);
                for (const std::string& line : ColumnTextState(*column->GetText()))
                    out.push_back(line);
                static const SVUUID identity;
                SVUUID same = identity;
                column->SwapUUID(same);
                out.push_back("scrap " + WrittenBytes(*column));
                object.SetColumnScrap(partition, column);
            }
            const std::shared_ptr<const SVMemObject> written =
                object.WriteSized(SVEmbeddedDualDialogue::ColumnsAfterWrite::kSpare);
            out.push_back("record " + std::string(reinterpret_cast<const char*>(written->GetData()),
                                      static_cast<std::size_t>(written->GetSize())) +
                          " height " + std::to_string(object.GetHeight()));
            for (const SVEmbeddedDualDialoguePartition partition : {kDualDialogueLeft, kDualDialogueRight}) {
                texts[partition] = object.GetColumnScrap(partition)->GetSharedText();
                seen.push_back(texts[partition].get());
            }
        }
        text.GetSpellCheckDocData().SetIgnoredRanges(ignored);
        text.GetSmartRanges() = smart;
        if (kept) {
            for (std::shared_ptr<SVGalleyText>& column : texts)
                kept->KeepColumnText(std::move(column));
        }
    }
    SVEmbeddedDualDialogue::ClearCaches();
    return out;
}

// Two roads to one answer: the columns of dual dialogues made one after another over the texts a
// read keeps, each emptied for the next column, are the columns made over new texts: each
// column's whole engine document and text state after its copy, its scrap's bytes, and the
// object's record and height; over a column that held a long speech, formats of its own, an
// object, a tracked deletion or a deletion point and ignored word before plain ones, and over
// the benchmark's 50 pairs of speakers with styled words.
TEST_F(EmbeddedReadRoads, ColumnsMadeOverKeptTextsAreColumnsMadeOverNewTexts)
{
    std::string longSpeech;
    for (int sentence = 0; sentence < 60; ++sentence)
        longSpeech += "I told him not to come back here, not after what he did to the garden. ";
    const std::vector<ScriptRow> plain = {{"C", "ANNA"}, {"D", "Plain words."}, {"C", "BEN"}, {"D", "Me too."}};
    struct Case {
        const char* name;
        std::vector<ScriptRow> first;
        std::function<void(LetterScript&)> mark;
    };
    const std::vector<Case> cases = {
        {"long speech", {{"C", "JOHN"}, {"D", longSpeech}, {"C", "MARY"}, {"P", "(beat)"}, {"D", longSpeech}}, nullptr},
        {"formats of its own", {{"C", "JOHN"}, {"D", "Hi there, all of you."}, {"C", "MARY"}, {"D", "Yo."}},
         [](LetterScript& script) {
             script.Text().SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(7, 12), false);
             script.Text().SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kItalic), SVRangeSpec(30, 32), false);
             script.Text().SetSpacingInLines(2, SVPositionSpec(29));
         }},
        {"an object", {{"C", "JOHN"}, {"D", "Hi there, all of you."}, {"C", "MARY"}, {"D", "Yo."}},
         [](LetterScript& script) {
             ASSERT_NE(script.Text().InsertEmbeddedRef(SVEmbeddedImage(SVUUID::Generate(), {60, 40}), SVPositionSpec(9), false),
                       nullptr);
         }},
        {"tracked deletion", {{"C", "JOHN"}, {"D", "Hi there, all of you."}, {"C", "MARY"}, {"D", "Yo."}},
         [](LetterScript& script) { TrackedChangeBuilder::Delete(script.Text(), 9, 15, TrackedChangeBuilder::kAnn); }},
        {"deletion point and ignored word", {{"C", "JOHN"}, {"D", "Hi there, all of you."}, {"C", "MARY"}, {"D", "Yo."}},
         [](LetterScript& script) {
             script.Script().GetDeletionMgr()->AddDeletion(8, 17);
             script.Text().GetSpellCheckDocData().AddIgnoredRange(SVGenericRange<int>(8, 13, false));
         }},
        {"empty last paragraph", {{"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", ""}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ScriptRow> rows = c.first;
        rows.push_back({"A", "Between."});
        rows.insert(rows.end(), plain.begin(), plain.end());
        rows.push_back({"A", "Between."});
        rows.insert(rows.end(), plain.begin(), plain.end());
        rows.push_back({"A", "Out."});
        const std::size_t second = c.first.size() + 1;
        LetterScript script;
        script.SetRows(rows);
        if (c.mark)
            c.mark(script);
        const std::vector<int> cues = {script.ParagraphStart(0), script.ParagraphStart(int(second)),
                                       script.ParagraphStart(int(second + plain.size() + 1))};
        const auto made = [&](SVXMLTemporaryFormats* kept, int* reused) {
            return MadeOneAfterAnother(script, cues, kept, reused);
        };
        int unused = 0;
        const std::vector<std::string> fresh = made(nullptr, &unused);
        ASSERT_EQ(std::count(fresh.begin(), fresh.end(), "no blocks"), 0);
        SVXMLTemporaryFormats formats;
        int reused = 0;
        EXPECT_EQ(FirstLineDifference(made(&formats, &reused), fresh), "");
        EXPECT_GT(reused, 0);
    }

    std::vector<ScriptRow> rows;
    for (int scene = 0; scene < 50; ++scene) {
        rows.insert(rows.end(), {{"SH", "INT. KITCHEN - NIGHT"}, {"A", "Rain hammers the window."}, {"C", "MARGARET"},
                                 {"D", "I told him not to come back here. Not after what he did to the garden."},
                                 {"C", "JOHN"}, {"D", "Not now."}});
    }
    LetterScript script;
    script.SetRows(rows);
    std::vector<int> cues;
    for (int scene = 0; scene < 50; ++scene) {
        const int speech = script.ParagraphStart(6 * scene + 3);
        script.Text().SetFontDesc(SVFontDesc::StylesOn(scene % 2 ? SVFontSpec::kBold : SVFontSpec::kItalic),
                                  SVRangeSpec(speech + 7 + scene % 5, speech + 12 + scene % 5), false);
    }
    for (int scene = 0; scene < 50; ++scene)
        cues.push_back(script.ParagraphStart(6 * scene + 2));
    const auto play = [&](SVXMLTemporaryFormats* kept, int* reused) {
        return MadeOneAfterAnother(script, cues, kept, reused);
    };
    int unused = 0;
    SVXMLTemporaryFormats formats;
    int reused = 0;
    const std::vector<std::string> fresh = play(nullptr, &unused);
    EXPECT_EQ(FirstLineDifference(play(&formats, &reused), fresh), "");
    EXPECT_GT(reused, 90);
}

// Two roads to one answer: after each dual dialogue and omitted scene a read makes, the texts it
// keeps for columns and copies show the next object what new texts show it (ColumnTextState),
// over the objects of the fixture, of the benchmark's screenplay and of a script whose first dual
// dialogue carries a deletion point, an ignored range and a note before a plain one.
TEST_F(EmbeddedReadRoads, TheColumnTextsKeptForTheNextObjectAreNewTexts)
{
    LetterScript seventy;
    MakeSeventyObjects(seventy);
    LetterScript marked;
    MakeMarkedThenPlainObjects(marked);
    const std::pair<const char*, std::string> documents[] = {
        {"fixture", ReadDocumentBytes(DocumentFixturePath("script-v6-embedded.svx"))},
        {"70 objects", SaveLetterContent(seventy)},
        {"marked, then plain", SaveLetterContent(marked)}};
    SVGalleyText fresh;
    const std::vector<std::string> asNew = ColumnTextState(fresh);
    int reusedInAll = 0;
    int scenes = 0;
    for (const auto& [name, document] : documents) {
        SCOPED_TRACE(name);
        LetterScript owner;
        auto xml = ParseTree(document);
        ASSERT_TRUE(xml && xml->MoveToChild("Content") && xml->MoveToChild("Paragraph"));
        SVSPXMLText outer(*xml, owner.Text(), owner.Script());
        SVXMLTemporaryFormats& formats = outer.GetTemporaryFormats();
        std::vector<const SVGalleyText*> seen;
        int objects = 0;
        int reused = 0;
        do {
            const bool dual = xml->MoveToChild("DualDialogue");
            if (!dual && !xml->MoveToChild("OmittedScene"))
                continue;
            SCOPED_TRACE(objects);
            if (dual) {
                SVXMLDualDialogueReader(outer, *xml).ReadNode();
            } else {
                SVXMLOmittedSceneReader(outer, *xml).ReadNode();
                ++scenes;
            }
            ++objects;
            xml->MoveToParent();
            std::shared_ptr<SVGalleyText> texts[] = {formats.TakeColumnText(), formats.TakeColumnText()};
            for (std::shared_ptr<SVGalleyText>& text : texts) {
                ASSERT_TRUE(text);
                reused += std::find(seen.begin(), seen.end(), text.get()) != seen.end();
                seen.push_back(text.get());
                EXPECT_EQ(FirstLineDifference(ColumnTextState(*text), asNew), "");
            }
            for (std::shared_ptr<SVGalleyText>& text : texts)
                formats.KeepColumnText(std::move(text));
        } while (xml->MoveToNextSibling("Paragraph"));
        EXPECT_GT(objects, 0);
        reusedInAll += reused;
    }
    EXPECT_GT(reusedInAll, 90);
    EXPECT_GT(scenes, 20);
}

// Records the names of the text notices posted, in order.
class TextNoticeNames : public SVObserver {
public:
    TextNoticeNames()
    {
        for (const char* name : {"Text Changed", "Selection Changed", "Check to see if max scroll changed"})
            SVNotificationCenter::GetInstance().AddObserver(this, name);
    }
    TextNoticeNames(const TextNoticeNames&) = delete;
    TextNoticeNames& operator=(const TextNoticeNames&) = delete;
    ~TextNoticeNames() override { SVNotificationCenter::GetInstance().RemoveObserver(this, ""); }
    void Notify(const SVNotification& notification) override { names.push_back(notification.GetName()); }
    std::vector<std::string> names;
};

// Two roads to one answer: a text renewed as a new one after the engine emptied it is the text
// renewed after the editing road deleted its characters: its state (ColumnTextState), its engine
// document with its change counts, the notices held while it was renewed, and the copy of the next
// range into it. Over copies of the runs of paragraphs of the fixture and of the benchmark's
// screenplay (speaker blocks, objects and styled words among them), and of small texts with a
// selection inside or at the end, smart ranges and more characters than one block holds, which
// the engine leaves to the editing road.
TEST_F(EmbeddedReadRoads, ATextEmptiedInTheEngineForItsRenewalIsTheTextTheEditingRoadEmptied)
{
    const SVGalleyText fresh;
    struct Renewed {
        std::vector<std::string> state;
        std::string engine;
        std::vector<std::string> notices;
        std::string next;
        bool renewed = false;
    };
    const auto renew = [&](SVGalleyText& text, bool editingRoad, const std::function<void(SVGalleyText&)>& next) {
        Renewed out;
        TextNoticeNames notices;
        SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
        centre.HoldNotifications({});
        if (editingRoad) {
            const SVNotificationScope quiet;
            text.DeleteAllBeforeRenewal(0);
        }
        out.renewed = text.RenewAsNew(fresh);
        centre.ReleaseHeldNotifications();
        out.notices = notices.names;
        out.state = ColumnTextState(text);
        out.engine = CopiedTextState(text);
        if (out.renewed && next) {
            next(text);
            out.next = CopiedTextState(text);
        }
        return out;
    };
    int compared = 0;
    int inEngine = 0;
    int renewed = 0;
    const auto compare = [&](const std::function<void(SVGalleyText&)>& fill, const std::function<void(SVGalleyText&)>& next) {
        SVGalleyText general;
        SVGalleyText engine;
        SVGalleyText probe;
        // Laid out, as a column is once measured.
        for (SVGalleyText* text : {&general, &engine, &probe}) {
            fill(*text);
            rectangle bounds{};
            gal_text_bounds(text->GetGalleyRef(), &bounds, true);
        }
        ASSERT_EQ(CopiedTextState(general), CopiedTextState(engine));
        if (general.HasEmbeddedObjects()) {
            // Neither road renews a text that holds an object.
            EXPECT_FALSE(general.RenewAsNew(fresh));
            EXPECT_FALSE(engine.RenewAsNew(fresh));
            return;
        }
        inEngine += gal_empty_before_renewal(probe.GetGalleyRef());
        const Renewed byEditing = renew(general, true, next);
        const Renewed byEngine = renew(engine, false, next);
        EXPECT_EQ(byEngine.renewed, byEditing.renewed);
        renewed += byEngine.renewed;
        EXPECT_EQ(FirstLineDifference(byEngine.state, byEditing.state), "");
        EXPECT_EQ(byEngine.engine, byEditing.engine);
        EXPECT_EQ(byEngine.notices, byEditing.notices);
        EXPECT_EQ(byEngine.next, byEditing.next);
        ++compared;
    };

    LetterScript fromFixture;
    LoadLetterContent(fromFixture, ReadDocumentBytes(DocumentFixturePath("script-v6-embedded.svx")));
    LetterScript built;
    MakeSeventyObjects(built);
    for (LetterScript* script : {&fromFixture, &built}) {
        SVSPText& text = script->Text();
        const std::vector<SVGenericRange<int>> ranges = ParagraphRunRanges(text);
        for (std::size_t i = 0; i + 1 < ranges.size(); i += 3) {
            SCOPED_TRACE(testing::Message() << "[" << ranges[i].start << ", " << ranges[i].end << ")");
            const SVGenericRange<int> range = ranges[i];
            const SVGenericRange<int> following = ranges[i + 1];
            compare([&](SVGalleyText& copy) { text.CopyRangeInto(copy, SVRangeSpec(range.start, range.end), false); },
                    [&](SVGalleyText& copy) { text.CopyRangeInto(copy, SVRangeSpec(following.start, following.end), false); });
        }
    }
    EXPECT_GT(inEngine, compared / 2);
    EXPECT_GT(renewed, compared / 2);

    std::u16string longText;
    while (longText.size() < 70000)
        longText += u"A line of words that goes on for a while.\r";
    struct Small {
        const char* name;
        std::u16string text;
        std::function<void(SVGalleyText&)> mark;
        bool inEngine;
    };
    const std::vector<Small> small = {
        {"caret at the start", u"Hello there.\rSecond line.", nullptr, true},
        {"selection inside", u"Hello there.\rSecond line.",
         [](SVGalleyText& text) { text.SetSelection(SVRangeSpec(3, 8), false); }, true},
        {"caret at the end", u"Hello there.\rSecond line.",
         [](SVGalleyText& text) { text.SetSelection(SVRangeSpec(25, 25), false); }, true},
        {"smart ranges", u"Hello there.\rSecond line.",
         [](SVGalleyText& text) { text.GetSmartRanges().AddRange(SVGenericRange<int>(2, 9, false)); }, true},
        {"more than one block", longText, nullptr, false},
    };
    const int before = inEngine;
    for (const Small& c : small) {
        SCOPED_TRACE(c.name);
        const int was = inEngine;
        compare(
            [&](SVGalleyText& text) {
                wrappertest::Insert(text, c.text.c_str());
                if (c.mark)
                    c.mark(text);
            },
            [](SVGalleyText& text) { wrappertest::Insert(text, u"Next.\rWords"); });
        EXPECT_EQ(inEngine - was, c.inEngine ? 1 : 0);
    }
    EXPECT_GT(inEngine, before);
}

// Two roads to one answer: the kept script's text, which Reset empties in the engine where the
// engine can, shows the next object what the text the editing road emptied before Reset shows
// it (TemporaryScriptState), over copies of runs of paragraphs of the fixture and of the
// benchmark's screenplay (speaker blocks and styled words among them) put into the script one
// after another, each script reset before the next copy.
TEST_F(EmbeddedReadRoads, AScriptTextResetInTheEngineIsTheTextTheEditingRoadEmptied)
{
    LetterScript fromFixture;
    LoadLetterContent(fromFixture, ReadDocumentBytes(DocumentFixturePath("script-v6-embedded.svx")));
    LetterScript built;
    MakeSeventyObjects(built);
    LetterScript owner;
    const SVSPText& ownerText = owner.Text();
    // One set of formats for each script: each borrows the elements kept with its own.
    SVXMLTemporaryFormats formats[3];
    std::unique_ptr<SVXMLTemporaryScript> scripts[3];
    const auto make = [&] {
        for (int i = 0; i < 3; ++i) {
            scripts[i].reset();
            scripts[i] = std::make_unique<SVXMLTemporaryScript>(ownerText, nullptr, &formats[i]);
        }
    };
    make();
    int compared = 0;
    int inEngine = 0;
    for (LetterScript* script : {&fromFixture, &built}) {
        const SVSPText& text = script->Text();
        const std::vector<SVGenericRange<int>> ranges = ParagraphRunRanges(text);
        for (std::size_t i = 0; i < ranges.size(); i += 3) {
            SCOPED_TRACE(testing::Message() << "[" << ranges[i].start << ", " << ranges[i].end << ")");
            for (const std::unique_ptr<SVXMLTemporaryScript>& temporary : scripts)
                text.CopyRangeInto(temporary->GetText(), SVRangeSpec(ranges[i].start, ranges[i].end), false);
            if (scripts[0]->GetText().HasEmbeddedObjects()) {
                // No script holding an object is reset: the read makes a new one.
                EXPECT_FALSE(scripts[0]->Reset(ownerText, nullptr));
                make();
                continue;
            }
            {
                const SVNotificationScope quiet;
                inEngine += scripts[2]->GetText().EmptyBelowEditingBeforeRenewal();
                scripts[1]->GetText().DeleteAllBeforeRenewal(0);
            }
            for (const std::unique_ptr<SVXMLTemporaryScript>& temporary : scripts)
                ASSERT_TRUE(temporary->Reset(ownerText, nullptr));
            EXPECT_EQ(FirstLineDifference(TemporaryScriptState(*scripts[0], ownerText),
                                          TemporaryScriptState(*scripts[1], ownerText)),
                      "");
            ++compared;
        }
    }
    EXPECT_GT(compared, 100);
    EXPECT_GT(inEngine, compared / 2);
}

} // namespace
