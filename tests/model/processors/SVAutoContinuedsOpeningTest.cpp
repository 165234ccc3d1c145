// The CONT'D passes a script runs once it is opened, over the cues kept for the records its read
// wrote, against the same passes reading every dual dialogue back from its record: the text, the
// paragraph runs' flags, the records, the selection, the notifications the passes post and the
// saved file are the same, over a long screenplay with dual dialogues and omitted scenes, the
// embedded-object fixture and small scripts with a typed CONT'D in a column, a column cue the
// pass marks and neither. The CONT'D pass of an open takes the scenes' cues and objects the
// removal found; run again on its own, finding them itself, it leaves the same flags.
#include "core/text/colors/SVColor.h"
#include "model/processors/SVAutoContinuedsProcessor.h"

#include "model/DualDialogueBuilder.h"
#include "model/LongScreenplay.h"
#include "model/ScriptBuilder.h"
#include "model/TrackedChangeBuilder.h"
#include "model/documents/DocumentsTestSupport.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/services/documents/SVWriter.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/notify/SVObserver.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVSPParagraph.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueCues.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr char kFinishedOpening[] = "document has finished opening";

std::string WithoutIdentities(const std::string& text)
{
    static const std::regex uuid("[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}");
    static const std::regex time("DateTime=\"[^\"]*\"");
    std::string plain = std::regex_replace(std::regex_replace(text, uuid, "UUID"), time, "DateTime=\"T\"");
    // The tracked-change markups are written in the order of their UUIDs, new ones at every load.
    const std::size_t open = plain.find("<WriterMarkup");
    const std::size_t first = open == std::string::npos ? open : plain.find('\n', open);
    const std::size_t close = first == std::string::npos ? first : plain.find("</WriterMarkup>", first);
    if (close != std::string::npos) {
        const std::size_t end = plain.rfind('\n', close);
        std::vector<std::string> lines;
        for (std::size_t at = first + 1; at < end;) {
            const std::size_t next = plain.find('\n', at);
            lines.push_back(plain.substr(at, next - at));
            at = next + 1;
        }
        std::sort(lines.begin(), lines.end());
        std::string sorted;
        for (const std::string& line : lines)
            sorted += line + "\n";
        if (end > first)
            plain.replace(first + 1, end - first, sorted);
    }
    return plain;
}

// Counts the posts of some names from any sender.
class PostCounter : public SVObserver {
public:
    explicit PostCounter(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            SVNotificationCenter::GetInstance().AddObserver(this, name);
    }
    ~PostCounter() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    PostCounter(const PostCounter&) = delete;
    PostCounter& operator=(const PostCounter&) = delete;
    void Notify(const SVNotification& notification) override { ++counts[notification.GetName()]; }
    std::map<std::string, int> counts;
};

// What an open leaves: the text, each paragraph's run flag ('+' continued, '-' not, '.' no run)
// with every dual dialogue's record bytes and flags, the selection, the posts of the passes and
// the saved file.
struct Opened {
    std::string text;
    std::string runs;
    std::vector<std::string> records;
    SVGenericRange<int> selection;
    std::map<std::string, int> posts;
    std::string saved;
    int dualDialogues = 0;
    // The runs and records before and after the CONT'D pass ran again on its own, every cue's
    // flag cleared, finding each scene's cues and objects itself (the save above may have
    // measured the objects again).
    std::string runsBefore;
    std::vector<std::string> recordsBefore;
    std::string runsAgain;
    std::vector<std::string> recordsAgain;
};

std::string RecordBytes(const SVSPText& text, int offset)
{
    const memory_ref record = text.GetEmbedRecordAt(offset);
    if (!record)
        return "<none>";
    const auto* embed = static_cast<const gal_embed_rec*>(gal_lock_memory(record));
    std::string bytes = std::to_string(embed->width) + "x" + std::to_string(embed->height) + ":";
    if (embed->data) {
        const auto* data = static_cast<const char*>(gal_lock_memory(embed->data));
        bytes.append(data, static_cast<std::size_t>(gal_get_byte_size(embed->data)));
        gal_unlock_memory(embed->data);
    }
    gal_unlock_memory(record);
    return WithoutIdentities(bytes);
}

Opened Read(SVSPDocument& document)
{
    Opened opened;
    SVSPText& text = *document.GetScriptText();
    SVScript& script = *document.GetScript();
    opened.text = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    for (int at = 0; at < text.GetTextSize();) {
        const SVSPParagraph paragraph(script, at);
        const SVSPParagraphRun* run = paragraph.GetParagraphRun();
        opened.runs += !run ? '.' : run->IsContinued() ? '+' : '-';
        const int next = paragraph.GetRange().end;
        if (next <= at)
            break;
        at = next;
    }
    text.VisitEmbeddedRefs(0, SVGenericRange<int>(0, text.GetTextSize()), [&](SVEmbeddedRef& object, int offset) {
        if (object.GetKind() != kEmbeddedDualDialogue)
            return;
        ++opened.dualDialogues;
        const auto dual = SVEmbeddedDualDialogue::At(text, offset);
        ASSERT_TRUE(dual);
        opened.records.push_back(std::to_string(offset) + (dual->IsLeftContinued() ? "+" : "-") +
                                 (dual->IsRightContinued() ? "+" : "-") + RecordBytes(text, offset));
    });
    opened.selection = text.GetRange(sv::textinterface::range::SELECTION);
    opened.saved = WithoutIdentities(SVSPXMLDocument(document).SaveToString());
    return opened;
}

enum class Road {
    kKept, // the passes find the cues kept for the records the read wrote
    kRead, // nothing is kept: the passes read every object from its record
};

// Opens the file with the passes held back until the read is done, then lets them run by the
// road.
Opened Open(const std::string& file, Road road)
{
    SVFakePlatformDocument platform(std::make_unique<SVSPDocument>());
    auto& document = static_cast<SVSPDocument&>(*platform.GetDocument());
    {
        const SVNotificationScope held(false, {kFinishedOpening});
        std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(file);
        EXPECT_NE(xml, nullptr);
        if (!xml)
            return {};
        document.LoadXMLDocument(*xml, "test");
    }
    EXPECT_FALSE(document.GetScript()->IsScriptLoaded());
    if (road == Road::kRead)
        SVDualDialogueCues::Clear();
    std::map<std::string, int> posts;
    {
        PostCounter counter({SVAutoContinuedsProcessor::kContinuedChanged, SVAutoContinuedsProcessor::kInvalidateDisplay,
                             "Text Changed", "Selection Changed", "Script is loaded"});
        SVNotificationCenter::GetInstance().PostNotification(kFinishedOpening, document.GetScript()->GetText());
        posts = counter.counts;
    }
    EXPECT_TRUE(document.GetScript()->IsScriptLoaded());
    Opened opened = Read(document);
    opened.posts = std::move(posts);
    auto* processor = dynamic_cast<SVAutoContinuedsProcessor*>(document.GetScript()->GetAutoContinuedsProcessor());
    EXPECT_NE(processor, nullptr);
    if (processor) {
        const Opened before = Read(document);
        opened.runsBefore = before.runs;
        opened.recordsBefore = before.records;
        processor->ClearAllContinueds();
        processor->ProcessWholeScript();
        const Opened again = Read(document);
        opened.runsAgain = again.runs;
        opened.recordsAgain = again.records;
    }
    return opened;
}

// The whole open, as a file is opened.
Opened OpenWhole(const std::string& file)
{
    SVFakePlatformDocument platform(std::make_unique<SVSPDocument>());
    auto& document = static_cast<SVSPDocument&>(*platform.GetDocument());
    std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(file);
    EXPECT_NE(xml, nullptr);
    if (!xml)
        return {};
    document.LoadXMLDocument(*xml, "test");
    return Read(document);
}

void SetAutomatic(SVScript& script)
{
    SVMoreContinued settings = *script.GetMoreContinued();
    settings.SetAutomaticCharacterContinueds(true);
    settings.SetDialogueTopText("(CONT'D)");
    script.SetMoreContinued(settings);
}

// With writers, the tracked changes of writers 1 and 2 are saved.
std::string Saved(std::unique_ptr<SVScript> script, bool withWriters = false)
{
    SetAutomatic(*script);
    SVSPDocument document;
    document.SetScript(std::move(script));
    if (withWriters)
        document.GetWriterManager().SetWriters({SVWriter("Ann", SVColor(65535, 0, 0), "ann-id"), SVWriter("Bea", SVColor(0, 65535, 0), "bea-id")});
    return SVSPXMLDocument(document).SaveToString();
}

// The long screenplay with fifty of its scenes' speeches made dual dialogues with a second
// speaker, every fifth second speaker with a typed CONT'D (when asked for), every fifth but one a
// pair after the scene's own speech (its second cue continuing the scene's), and twenty scenes
// omitted.
std::string LongScreenplayWithObjects(bool typed)
{
    LongScreenplay play;
    SVSPText& text = play.Text();
    SVScript& script = play.Builder().Script();
    const SVElement* cue = script.GetElementList().FindElement(SVElement::kCharacter);
    const SVElement* speech = script.GetElementList().FindElement(SVElement::kDialogue);
    const std::vector<int>& starts = play.ParagraphStarts();
    text.BeginUpdate();
    for (int scene = 98; scene >= 0; scene -= 2) {
        const std::size_t first = static_cast<std::size_t>(4 * scene + 2);
        const int speechEnd = starts[first + 2] - 1;
        const int kind = scene / 2 % 5;
        const std::string second = kind == 0 && typed ? "JOHN (CONT'D)" : "JOHN";
        std::string added = "\r" + second + "\rNot now.";
        if (kind == 1)
            added += "\rMARGARET\rAgain.";
        text.InsertText(added, SVRangeSpec(speechEnd), false, false);
        int at = speechEnd + 1;
        for (std::size_t row = 0; row < (kind == 1 ? 4u : 2u); ++row) {
            const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, at, 0);
            text.ApplyElement(row % 2 == 0 ? cue : speech, SVRangeSpec(paragraph.start, paragraph.end), true, false,
                              false);
            at = paragraph.end + 1;
        }
        const int cueAt = kind == 1 ? speechEnd + 1 : starts[first];
        EXPECT_EQ(text.InsertDualDialogue(SVPositionSpec(cueAt), true, 0, false), cueAt) << scene;
    }
    script.ForceBuildSceneList();
    for (int k = 19; k >= 0; --k)
        script.GetScene(110 + 4 * k).Omit();
    text.EndUpdate(0);
    return Saved(play.Builder().ReleaseScript());
}

// Changes the script, or the columns of its dual dialogue at the offset, before it is saved.
using Prepare = std::function<void(ScriptBuilder& built, int at)>;

// A small script with one dual dialogue of two blocks at paragraph 3 (an empty General one).
std::string SmallScript(const std::vector<ScriptRow>& rows, const std::vector<ScriptRow>& left,
                        const std::vector<ScriptRow>& right, const Prepare& prepare = {}, bool withWriters = false)
{
    ScriptBuilder built(rows);
    const int at = dualtest::Embed(built, 3, left, right);
    if (prepare)
        prepare(built, at);
    return Saved(built.ReleaseScript(), withWriters);
}

// Marks the columns of the dual dialogue at the offset and writes it back.
void MarkColumns(SVSPText& text, int at, const std::function<void(SVGalleyText& left, SVGalleyText& right)>& mark)
{
    const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(text, at);
    ASSERT_NE(object, nullptr);
    mark(*object->GetLeftText(), *object->GetRightText());
    object->WriteToRecord();
}

// Two revision sets with the second active, the right column's cue revised in it.
void ReviseInSecondSet(ScriptBuilder& built, int at)
{
    TrackedChangeBuilder::ActivateSecondRevisionSet(built.Text().GetRevisionMgr());
    MarkColumns(built.Text(), at, [](SVGalleyText&, SVGalleyText& right) { TrackedChangeBuilder::Revise(right, 0, 4, 7); });
}

// An added stretch in the left column's speech and a deleted one in the right column's cue.
void TrackInColumns(ScriptBuilder& built, int at)
{
    MarkColumns(built.Text(), at, [](SVGalleyText& left, SVGalleyText& right) {
        TrackedChangeBuilder::Insert(left, left.GetTextSize() - 3, left.GetTextSize(), TrackedChangeBuilder::kAnn);
        TrackedChangeBuilder::Delete(right, 0, 2, TrackedChangeBuilder::kMe);
    });
}

// The first scene, which holds the dual dialogue, omitted.
void OmitFirstScene(ScriptBuilder& built, int)
{
    built.Script().ForceBuildSceneList();
    built.Script().GetScene(0).Omit();
}

// The records in order, told apart by their place (their bytes are too long to print).
void ExpectSameRecords(const std::vector<std::string>& records, const std::vector<std::string>& expected,
                       const std::string& name)
{
    ASSERT_EQ(records.size(), expected.size()) << name;
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_TRUE(records[i] == expected[i]) << name << ": record " << i << " at " << records[i].substr(0, 8);
}

class AutoContinuedsOpening : public GalleyEngineFixture {};

} // namespace

TEST_F(AutoContinuedsOpening, ThePassesOverKeptCuesLeaveWhatReadingEveryObjectLeaves)
{
    struct Case {
        std::string name;
        std::string file;
        int dualDialogues;
        int flagsChange; // whether the passes post a change of the flags; -1 when either may hold
        std::vector<std::string> holds = {}; // what the file holds, each as often as listed
    };
    const std::vector<ScriptRow> scene = {{"SH", "INT. A"}, {"C", "MARY"}, {"D", "Hi."}, {"G", ""}, {"C", "JOHN"}, {"D", "Go."}};
    const std::vector<ScriptRow> endingScene = {{"SH", "INT. A"}, {"C", "MARY"}, {"D", "Hi."}, {"G", ""}, {"SH", "INT. B"}};
    const std::vector<ScriptRow> twoScenes = {{"SH", "INT. A"}, {"C", "MARY"}, {"D", "Hi."}, {"G", ""}, {"C", "JOHN"},
                                              {"D", "Go."}, {"SH", "INT. B"}, {"C", "JOHN"}, {"D", "Hi."}, {"G", ""},
                                              {"C", "ANN"}, {"D", "Go."}};
    const std::vector<Case> cases = {
        {"a long screenplay", LongScreenplayWithObjects(true), 50, 1},
        {"a long screenplay without typed CONT'Ds", LongScreenplayWithObjects(false), 50, 1},
        {"the embedded-object fixture", ReadDocumentBytes(DocumentFixturePath("script-v6-embedded.svx")), 1, -1},
        {"a typed CONT'D in a column",
         SmallScript(scene, {{"C", "JOHN"}, {"D", "So."}}, {{"C", "MARY (CONT'D)"}, {"D", "So?"}}), 1, 1},
        {"a typographic CONT'D after a name of other letters",
         SmallScript(scene, {{"C", "JOS\u00c9 (CONT\u2019D)"}, {"D", "So."}}, {{"C", "ANN"}, {"D", "So?"}}), 1, 1},
        {"a column cue the pass marks", SmallScript(scene, {{"C", "ANN"}, {"D", "So."}}, {{"C", "mary"}, {"D", "So?"}}), 1, 1},
        {"a column cue the pass marks after the scene's last cue",
         SmallScript(endingScene, {{"C", "ANN"}, {"D", "So."}}, {{"C", "MARY"}, {"D", "So?"}}), 1, 1},
        {"a cue after the object continuing a column",
         SmallScript(scene, {{"C", "JOHN"}, {"D", "So."}}, {{"C", "ANN"}, {"D", "So?"}}), 1, 1},
        {"nothing to change", SmallScript(scene, {{"C", "ANN"}, {"D", "So."}}, {{"C", "BEN"}, {"D", "So?"}}), 1, 0},
        {"a column cue revised in the active set, the second",
         SmallScript(scene, {{"C", "JOHN"}, {"D", "So."}}, {{"C", "MARY"}, {"D", "So?"}}, ReviseInSecondSet), 1, 1,
         {"ActiveSet=\"7\"", "RevisionID=\"7\""}},
        {"tracked changes in the columns, one in a typed CONT'D's cue",
         SmallScript(scene, {{"C", "JOHN"}, {"D", "So."}}, {{"C", "MARY (CONT'D)"}, {"D", "So?"}}, TrackInColumns, true), 1, -1,
         {"AdditionMarkupID", "DeletionMarkupID"}},
        {"tracked changes in the columns", SmallScript(scene, {{"C", "ANN"}, {"D", "So."}}, {{"C", "mary"}, {"D", "So?"}}, TrackInColumns, true),
         1, -1, {"AdditionMarkupID", "DeletionMarkupID"}},
        {"an omitted scene holding a dual dialogue, a scene with one after it",
         SmallScript(twoScenes, {{"C", "JOHN"}, {"D", "So."}}, {{"C", "MARY"}, {"D", "So?"}},
                     [](ScriptBuilder& built, int) {
                         // The second scene's General paragraph gets a dual dialogue too.
                         dualtest::Embed(built, 9, {{"C", "JOHN"}, {"D", "Now."}}, {{"C", "ANN"}, {"D", "Yes."}});
                         OmitFirstScene(built, 0);
                     }),
         1, -1, {"<OmittedScene", "<DualDialogue", "<DualDialogue"}},
    };
    for (const Case& c : cases) {
        for (const std::string& held : c.holds) {
            const auto times = [](const std::string& text, const std::string& part) {
                int count = 0;
                for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
                    ++count;
                return count;
            };
            EXPECT_GE(times(c.file, held), static_cast<int>(std::count(c.holds.begin(), c.holds.end(), held))) << c.name << ": " << held;
        }
        const Opened kept = Open(c.file, Road::kKept);
        EXPECT_GE(SVDualDialogueCues::GetSize(), 1) << c.name;
        const Opened read = Open(c.file, Road::kRead);
        const Opened whole = OpenWhole(c.file);
        EXPECT_EQ(kept.dualDialogues, c.dualDialogues) << c.name;
        EXPECT_EQ(kept.text, read.text) << c.name;
        EXPECT_EQ(kept.runs, read.runs) << c.name;
        ExpectSameRecords(kept.records, read.records, c.name + ", kept and read");
        EXPECT_EQ(kept.selection, read.selection) << c.name;
        EXPECT_EQ(kept.posts, read.posts) << c.name;
        EXPECT_EQ(kept.saved, read.saved) << c.name;
        EXPECT_EQ(kept.runsBefore, kept.runs) << c.name;
        EXPECT_EQ(kept.runsAgain, kept.runsBefore) << c.name;
        ExpectSameRecords(kept.recordsAgain, kept.recordsBefore, c.name + ", kept and the pass again");
        EXPECT_EQ(whole.text, kept.text) << c.name;
        EXPECT_EQ(whole.runs, kept.runs) << c.name;
        ExpectSameRecords(whole.records, kept.records, c.name + ", whole and kept");
        EXPECT_EQ(whole.saved, kept.saved) << c.name;
        if (c.flagsChange >= 0) {
            EXPECT_EQ(kept.posts.count(SVAutoContinuedsProcessor::kContinuedChanged), std::size_t(c.flagsChange)) << c.name;
        }
    }
}
