// The CONT'D passes a script runs once it is opened, over the cues kept for the records its read
// wrote, against the same passes reading every dual dialogue back from its record: the text, the
// paragraph runs' flags, the records, the selection, the notifications the passes post and the
// saved file are the same, over a long screenplay with dual dialogues and omitted scenes, the
// embedded-object fixture and small scripts with a typed CONT'D in a column, a column cue the
// pass marks and neither. The CONT'D pass of an open takes the scenes' cues and objects the
// removal found; run again on its own, finding them itself, it leaves the same flags.
#include "model/processors/SVAutoContinuedsProcessor.h"

#include "model/DualDialogueBuilder.h"
#include "model/LongScreenplay.h"
#include "model/ScriptBuilder.h"
#include "model/documents/DocumentsTestSupport.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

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
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVSPParagraph.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueCues.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <gtest/gtest.h>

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
    return std::regex_replace(std::regex_replace(text, uuid, "UUID"), time, "DateTime=\"T\"");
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

std::string Saved(std::unique_ptr<SVScript> script)
{
    SetAutomatic(*script);
    SVSPDocument document;
    document.SetScript(std::move(script));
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

// A small script with one dual dialogue of two blocks at paragraph 3 (an empty General one).
std::string SmallScript(const std::vector<ScriptRow>& rows, const std::vector<ScriptRow>& left,
                        const std::vector<ScriptRow>& right)
{
    ScriptBuilder built(rows);
    dualtest::Embed(built, 3, left, right);
    return Saved(built.ReleaseScript());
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
    };
    const std::vector<ScriptRow> scene = {{"SH", "INT. A"}, {"C", "MARY"}, {"D", "Hi."}, {"G", ""}, {"C", "JOHN"}, {"D", "Go."}};
    const std::vector<ScriptRow> endingScene = {{"SH", "INT. A"}, {"C", "MARY"}, {"D", "Hi."}, {"G", ""}, {"SH", "INT. B"}};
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
    };
    for (const Case& c : cases) {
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
