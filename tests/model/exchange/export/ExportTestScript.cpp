/*
 * Builds the sample screenplay that the export tests write out, and reads back what an export
 * wrote. MakeDocument turns rows into a document in page view; MakeSample calls it, then numbers
 * the scenes and tags four paragraphs. WriteAndRead exports to a file and passes it to a Python
 * script, whose output it returns for the test to examine. The paragraph indexes in MakeSample and
 * the dual dialogue's position depend on the order of kSampleRows, so they have to change
 * together.
 */
#include "model/exchange/export/ExportTestScript.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVUUID.h"
#include "core/services/documents/SVSaveAsFormat.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/DualDialogueBuilder.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVSceneNumberMgr.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/runs/SVParDataInfo.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagManager.h"
#include "support/SVBuildTreePaths.h"
#include "support/fakes/SVFakePlatformDocument.h"

#include <gtest/gtest.h>
#include <unicode/utf8.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace exporttest {

// Counting from 0, the headings are rows 0, 9, 11 and 13, and the empty "G" row is 8, which is
// kDualParagraph. MakeSample tags rows 1, 7, 10 and 14, so a row put in or taken out shifts these
// indexes.
const std::vector<ScriptRow> kSampleRows = {
    {"SH", "INT. HOUSE - NIGHT"},
    {"A", "Anna\u2019s lamp \u00abflickers\u00bb \u2014 na\u00efve caf\u00e9 \U0001F600 <script>alert(1)</script> & done."},
    {"C", "ANNA (V.O.)"},
    {"P", "(softly)"},
    {"D", "It\u2019s \u201clate\u201d\tnow."},
    {"P", "(beat)"},
    {"D", "Go home."},
    {"A", "The lamp goes out."},
    {"G", ""},
    {"SH", "EXT. ROAD - DAY"},
    {"A", "Rain on the truck."},
    {"SH", "INT. CAR - DAY"},
    {"A", "Engine hums."},
    {"SH", "INT. BARN"},
    {"A", "Dust."},
};
const std::vector<ScriptRow> kDualLeft = {{"C", "JOHN"}, {"D", "Hi."}};
const std::vector<ScriptRow> kDualRight = {{"C", "MARY"}, {"D", "Yo."}};
const std::vector<std::string> kSceneNumbers = {"1", "2", "3", "4A"};

// The strings and the folder are members, so they exist before the text engine is started here.
Environment::Environment() { GalleyEngineTestStartUp::Ensure(); }

Environment::~Environment() = default;

std::unique_ptr<SVFakePlatformDocument> MakeDocument(const std::vector<ScriptRow>& rows,
                                                     const std::vector<ScriptRow>& left,
                                                     const std::vector<ScriptRow>& right, int dualParagraph) {
    ScriptBuilder built(rows);
    // The left rows decide: when they are empty, right rows are ignored as well. Embedding has to
    // happen before ReleaseScript gives the script away.
    if (!left.empty())
        dualtest::Embed(built, dualParagraph, left, right);
    auto platform = std::make_unique<SVFakePlatformDocument>(std::make_unique<SVSPDocument>());
    platform->name = "Sample.svx";
    SVSPDocument& document = Document(*platform);
    document.SetScript(built.ReleaseScript());
    SVSPText& text = *document.GetScriptText();
    text.SetPaperSize(8.5, 11);
    text.SetPageView();
    text.ApplyElements(document.GetScript()->GetElementList());
    document.GetScript()->ForceBuildSceneList();
    // Comes last, after the steps that set up the document, so that tests start from an unmodified
    // one.
    document.SetModified(false);
    return platform;
}

// The cast is unchecked, so the platform document must hold an SVSPDocument, as those from
// MakeDocument do.
SVSPDocument& Document(SVFakePlatformDocument& platform) { return static_cast<SVSPDocument&>(*platform.GetDocument()); }
SVSPText& Text(SVFakePlatformDocument& platform) { return *Document(platform).GetScriptText(); }
SVScript& Script(SVFakePlatformDocument& platform) { return *Document(platform).GetScript(); }

void NumberScenes(SVFakePlatformDocument& platform, const std::vector<std::string>& numbers, int rightOffset) {
    SVScript& script = Script(platform);
    SVSPText& text = Text(platform);
    // The loop takes its count and ranges from the scene list, so the list is built anew from the
    // present text first.
    script.ForceBuildSceneList();
    // Stops at the shorter of the two: headings beyond the list get no number here, and numbers
    // beyond the last heading are ignored.
    for (int i = 0; i < script.GetSceneCount() && i < static_cast<int>(numbers.size()); ++i)
        SVParDataInfo::SetParagraphData(*text.GetScriptParagraphDataMgr(), 0, numbers[static_cast<std::size_t>(i)],
                                        script.GetSceneRange(i).start);
    text.GetSceneNumberMgr().SetShowNumbersOnLeft(true);
    text.GetSceneNumberMgr().SetShowNumbersOnRight(true);
    text.GetSceneNumberMgr().SetRightOffset(rightOffset);
}

namespace {

// Tags the range of paragraph `index` of the text with a new instance of the definitions.
void Tag(SVSPText& text, SVTagManager& tags, int index, std::uint16_t number, const std::vector<SVUUID>& definitions) {
    int start = 0;
    // Each pass moves start to the end of its paragraph, which is where the next one begins. For
    // index 0 nothing moves.
    for (int i = 0; i < index; ++i)
        start = SVParagraphRangeSpec::ParagraphAt(&text, start, 0).end;
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 1);
    tags.AddTagInstance(number);
    for (const SVUUID& definition : definitions)
        tags.AddDefinitionToTagNumber(number, definition);
    // Marks just the first four characters, "Anna" in paragraph 1 and "Dust" in paragraph 14, so a
    // tagged paragraph must be at least that long.
    text.SetFontDesc(SVFontDesc::OnlyTagNumber(number), SVRangeSpec(paragraph.start, paragraph.start + 4), false);
}

} // namespace

std::unique_ptr<SVFakePlatformDocument> MakeSample() {
    auto platform = MakeDocument(kSampleRows, kDualLeft, kDualRight);
    NumberScenes(*platform, kSceneNumbers);
    SVSPText& text = Text(*platform);
    SVTagManager& tags = *Script(*platform).GetTagManager();
    // The ids are new on each call, so a test cannot expect fixed values. The definitions below
    // name their category by these ids.
    const SVUUID cast = SVUUID::Generate();
    const SVUUID props = SVUUID::Generate();
    const SVUUID vehicles = SVUUID::Generate();
    tags.AddTagCategory("Props", props, SVFontDesc(), 2);
    tags.AddTagCategory("Cast", cast, SVFontDesc(), 1);
    tags.AddTagCategory("Vehicles", vehicles, SVFontDesc(), 3);
    const SVUUID anna = SVUUID::Generate();
    const SVUUID lamp = SVUUID::Generate();
    const SVUUID umbrella = SVUUID::Generate();
    const SVUUID truck = SVUUID::Generate();
    tags.AddTagDefinition("Anna", anna, cast, 1);
    tags.AddTagDefinition("Lamp", lamp, props, 1);
    tags.AddTagDefinition("Umbrella", umbrella, props, 2);
    tags.AddTagDefinition("Truck", truck, vehicles, 1);
    // The lamp in two instances of the first scene; scene three has no tags.
    Tag(text, tags, 1, 1, {anna, lamp});
    Tag(text, tags, 7, 2, {lamp});
    // Paragraph 10 is the action of the second scene, where one instance carries two definitions.
    Tag(text, tags, 10, 3, {umbrella, truck});
    Tag(text, tags, 14, 4, {lamp});
    Script(*platform).ForceBuildSceneList();
    // Numbering and tagging came after MakeDocument had cleared the state, so it is cleared again.
    Document(*platform).SetModified(false);
    return platform;
}

std::string FileBytes(const std::string& path) {
    // Binary mode keeps CR and LF as they are in the file, which the line end checks need.
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

namespace {

// Runs the command and answers what it wrote on its standard output; its exit status in status.
std::string RunCommand(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        if (status)
            *status = -1;
        return out;
    }
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    // Appends by count, so zero bytes in the output are kept. The pipe is read to its end before
    // pclose waits for the command.
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), read);
    const int result = ::pclose(pipe);
    // A command ended by a signal has no exit status and gives -1, so it cannot pass for a
    // success.
    if (status)
        *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return out;
}

} // namespace

std::string WriteAndRead(SVSaveAsFormatImp& format, SVFakePlatformDocument& platform, const std::string& path,
                         const std::string& mode) {
    format.Write(*platform.GetDocument(), SVFileSpec(path), false);
    int status = -1;
    const std::string reader = sv::buildtree::Path("source") + "/tests/model/exchange/readers.py";
    // The quotes keep a path with spaces together as one argument.
    const std::string read = RunCommand("/usr/bin/python3 '" + reader + "' " + mode + " '" + path + "'", &status);
    // An ASSERT would not compile in a function that returns a value, so the failure is recorded
    // and the output is still returned.
    EXPECT_EQ(status, 0) << read;
    return read;
}

bool IsStrictUTF8WithCRLF(const std::string& bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<std::int32_t>(bytes.size());
    // U8_NEXT moves i past a whole sequence, hence no increment here, and gives a negative value
    // for an ill-formed or cut-off one.
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(data, i, length, c);
        if (c < 0)
            return false;
    }
    // "a\r\n" passes, while "a\r", "\n" and "\r\r\n" fail. Empty input passes both loops.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return false;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return false;
    }
    return true;
}

} // namespace exporttest
