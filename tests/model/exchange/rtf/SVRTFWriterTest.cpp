/*
 * Checks the RTF made from script texts from two sides: by searching the written string for exact
 * control words, and by reading it back and comparing paragraphs, indents and styles with the
 * script. The fixture's helper writes a built script's whole text, while tests that need a file or
 * a complete document start from the shared sample. Offsets and lengths count UTF-16 units, in the
 * script, in the element annotations and in the text read back, so they can be compared directly.
 * The last tests cover a write that fails and a copy to the clipboard.
 */
#include "model/exchange/rtf/SVRTFWriter.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/kernel/SVFourCharCode.h"
#include "core/streams/SVByteViewStreamIMP.h"
#include "core/streams/SVIStream.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/commands/SVTextCommand.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/exchange/export/ExportTestScript.h"
#include "model/exchange/export/SVExchangeExports.h"
#include "model/exchange/export/SVExportFormat.h"
#include "model/exchange/rtf/SVRTFReader.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "support/fakes/SVFakeClipboard.h"
#include "support/fakes/SVFakePlatformDocument.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace exporttest;

class SVRTFWriterTest : public ::testing::Test {
protected:
    // Gives the writer the page width but no height, so a test that looks for the paper height has
    // to build its own writer. The range from 0 to the text size takes in every paragraph.
    static std::string Write(const ScriptBuilder& built) {
        const SVSPText& text = built.Text();
        return SVRTFWriter(text, &text.GetElementList(), text.GetPageRect().width)
            .Write(SVGenericRange<int>(0, text.GetTextSize()));
    }

    Environment environment;
};

// The sample read back by an RTF reader: every paragraph's text, the dual dialogue's speakers
// one after the other, bold and italic words and a centred paragraph.
TEST_F(SVRTFWriterTest, AnRTFReaderReadsTheScriptsParagraphsAndTheirStyles) {
    const auto platform = MakeSample();
    SVSPText& text = Text(*platform);
    // Searches the UTF-16 text because the ranges below count UTF-16 units; UTF-8 byte offsets
    // would drift after the first accented letter. The word is widened char by char, so it has to
    // be ASCII, and its first occurrence counts.
    const auto offsetOf = [&text](const std::string& word) {
        const std::u16string all = text.GetText16(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
        return static_cast<int>(all.find(std::u16string(word.begin(), word.end())));
    };
    const int lamp = offsetOf("lamp");
    text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(lamp, lamp + 4), false);
    const int out = offsetOf("out.");
    text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kItalic), SVRangeSpec(out, out + 3), false);
    // An empty range is enough here: alignment belongs to the paragraph, so the caret's whole
    // paragraph is centred.
    const int dust = offsetOf("Dust.");
    text.SetParagraphDesc(SVParagraphDesc::OnlyAlignment(1), SVRangeSpec(dust, dust));
    // Cleared after the edits above, so that the check after the write sees only a change made by
    // writing.
    Document(*platform).SetModified(false);

    SVRichTextFormat format;
    const std::string read = WriteAndRead(format, *platform, environment.folder.File("sample.rtf"), "rtf");
    EXPECT_FALSE(Document(*platform).IsModified());
    const std::string tab = "\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0";
    // In this notation asterisks enclose bold, underscores enclose italic and a leading caret
    // marks a centred paragraph, matching the three formats set above. The angle brackets and the
    // ampersand must come through as ordinary text.
    EXPECT_EQ(read, "INT. HOUSE - NIGHT\n"
                    "Anna\u2019s *lamp* \u00abflickers\u00bb \u2014 na\u00efve caf\u00e9 \U0001F600 <script>alert(1)</script> & done.\n"
                    "ANNA (V.O.)\n"
                    "(softly)\n"
                    "It\u2019s \u201clate\u201d" + tab + "now.\n"
                    "(beat)\n"
                    "Go home.\n"
                    "The lamp goes _out_.\n"
                    "JOHN\nHi.\nMARY\nYo.\n"
                    "EXT. ROAD - DAY\nRain on the truck.\nINT. CAR - DAY\nEngine hums.\nINT. BARN\n"
                    "^Dust.\n");
}

// The RTF names every element in its style sheet and each run of paragraphs of one element
// before its "\pard"; characters above 127 are "\uN" with their cp1252 byte or "\'3f", a
// character outside the basic plane two of them; braces and backslashes are escaped.
TEST_F(SVRTFWriterTest, TheRTFNamesTheElementsAndEscapesEveryCharacter) {
    // The lengths in the annotations below follow from this text. The heading is 6 units and its
    // return, so 0,7. The first action has 9 units, as the emoji takes two, and with its return
    // 10; "b" and its return add 2, so the run is 7,12. The cue starts at 19 and has no return
    // after it, so 19,2.
    const ScriptBuilder built({{"SH", "INT. X"}, {"A", "\u00e9\u20ac\u0100\U0001F600 {\\}"}, {"A", "b"}, {"C", "JO"}});
    const std::string rtf = Write(built);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\uc1", 0), 0u);
    EXPECT_NE(rtf.find("\\margl1440\\margr1440"), std::string::npos);
    const SVElementList& elements = built.Script().GetElementList();
    for (int i = 0; i < elements.GetCount(); ++i) {
        const std::string name = elements.GetElement(i)->GetName();
        SCOPED_TRACE(name);
        // Style numbers are list positions plus one. The backslash after the number keeps style 1
        // from being found in style 10.
        EXPECT_NE(rtf.find("{\\s" + std::to_string(i + 1) + "\\"), std::string::npos);
        EXPECT_NE(rtf.find(" " + name + ";}"), std::string::npos);
    }
    const auto style = [&](const char* abbreviation) {
        return "\\pard\\plain\\s" + std::to_string(elements.IndexOf(*built.Element(abbreviation)) + 1) + "\\";
    };
    const std::string heading = "{\\*\\SVElementName:Scene Heading,0,7}\n" + style("SH");
    const std::string action = "{\\*\\SVElementName:Action,7,12}\n" + style("A");
    const std::string cue = "{\\*\\SVElementName:Character,19,2}\n" + style("C");
    for (const std::string& annotation : {heading, action, cue}) {
        SCOPED_TRACE(annotation);
        EXPECT_NE(rtf.find(annotation), std::string::npos);
    }
    // The search starts behind the first action annotation, so a second one for the paragraph "b"
    // would be found.
    EXPECT_EQ(rtf.find("SVElementName:Action", rtf.find(action) + action.size()), std::string::npos) << "one run for both";
    EXPECT_NE(rtf.find("\\u233\\'e9\\u8364\\'80\\u256\\'3f\\u-10179\\'3f\\u-8704\\'3f \\{\\\\\\}}\\par"), std::string::npos);
}

// Reads without an element list, since the caller compares only positions and indents. ReadTokens
// is repeated until it answers false, and only then is the text taken.
SVRTFText ReadBack(const std::string& rtf) {
    SVByteViewStreamIMP bytes(rtf.data(), static_cast<int>(rtf.size()));
    SVIStream input(&bytes);
    SVRTFReader reader(input, nullptr);
    while (reader.ReadTokens(4096)) {
    }
    return reader.TakeText();
}

// Each paragraph's indents as an RTF reader measures them (from the margins the RTF gives) land
// where the script has them on the paper; the script font goes by a family readers have.
TEST_F(SVRTFWriterTest, AReaderPlacesEveryParagraphWhereTheScriptHasIt) {
    const auto platform = MakeSample();
    SVSPText& text = Text(*platform);
    const int width = text.GetPageRect().width;
    // The expected sizes below rest on this width: 612 points at 20 twips each are 12240, and the
    // height of 15840 is 792 points.
    ASSERT_EQ(width, 612);
    const std::string rtf = SVRTFWriter(text, &text.GetElementList(), width, text.GetPageRect().height)
                                .Write(SVGenericRange<int>(0, text.GetTextSize()));
    EXPECT_NE(rtf.find("\\paperw12240\\paperh15840\\margl1440\\margr1440"), std::string::npos);
    const SVRTFText read = ReadBack(rtf);
    const std::u16string units = text.GetText16(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    // A paragraph starts at 0 and after each return, except a return that ends the text, which
    // opens no further paragraph.
    std::vector<int> starts = {0};
    for (std::size_t at = units.find(u'\r'); at != std::u16string::npos && at + 1 < units.size();
         at = units.find(u'\r', at + 1))
        starts.push_back(static_cast<int>(at) + 1);
    ASSERT_EQ(read.paragraphs.size(), starts.size());
    int dialogue = 0;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        SCOPED_TRACE(i);
        const SVParagraphDesc paragraph = text.GetParagraphDesc(SVRangeSpec(starts[i]));
        // A character lost or doubled in writing or reading would shift every later start.
        EXPECT_EQ(read.paragraphs[i].start, starts[i]);
        EXPECT_EQ(read.paragraphs[i].leftIndent, paragraph.GetLeftIndent());
        // The script keeps the right edge as a position from the left side of the page, the reader
        // as a distance from the right side. An edge at 432 on the 612-point page therefore reads
        // back as 180.
        if (paragraph.GetRightIndent() > 0) {
            EXPECT_EQ(read.paragraphs[i].rightIndent, width - paragraph.GetRightIndent());
        }
        if (Script(*platform).GetElementTypeAt(SVRangeSpec(starts[i])) == SVElement::kDialogue)
            dialogue = paragraph.GetRightIndent() - paragraph.GetLeftIndent();
    }
    // 3.5 inches at 72 points each. The starting value 0 also makes this fail if no dialogue
    // paragraph was met.
    EXPECT_EQ(dialogue, 252) << "dialogue 3.5 inches wide";
    EXPECT_NE(rtf.find("{\\f0\\fmodern\\fprq1 Courier Prime{\\*\\falt Courier New};}"), std::string::npos);
    EXPECT_EQ(rtf.find("Courier Scrivora"), std::string::npos);
    EXPECT_EQ(rtf.find("\\tx"), std::string::npos) << "a script sets no tab stops";

    // unrtf, a reader of its own, takes the font by that name.
    if (std::system("command -v unrtf >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "unrtf is not installed (scripts/bootstrap installs it)";
    const std::string path = environment.folder.File("placed.rtf");
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the other program opens it.
    std::ofstream(path, std::ios::binary) << rtf;
    std::string html;
    // If the pipe cannot be opened, html stays empty and the search below fails.
    if (FILE* pipe = popen(("unrtf --html '" + path + "' 2>/dev/null").c_str(), "r")) {
        std::array<char, 4096> buffer{};
        for (std::size_t n = 0; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            html.append(buffer.data(), n);
        pclose(pipe);
    }
    EXPECT_NE(html.find("face=\"Courier Prime\""), std::string::npos) << html.substr(0, 800);
}

// A paragraph's tab stops are written with their kinds, measured from the left margin, so that a
// report's columns stand where they stood.
TEST_F(SVRTFWriterTest, TabStopsAreWrittenFromTheLeftMargin) {
    ScriptBuilder built({{"A", "Name\tScenes\tLines"}, {"A", "ANNA\t3\t12"}});
    SVSPText& text = built.Text();
    // The second paragraph starts at 18: 17 units of the first and its return.
    const int second = static_cast<int>(std::string("Name\tScenes\tLines\r").size());
    for (const int at : {0, second}) {
        text.SetTabStop(SVTabStop(300, SVTabStop::kLeft, true), SVRangeSpec(at, at));
        text.SetTabStop(SVTabStop(500, SVTabStop::kRight, true), SVRangeSpec(at, at));
    }
    const std::string rtf = Write(built);
    // Stops are set from the page's left edge but written from the 72-point margin, in twips: 300
    // becomes 4560 and 500 becomes 8560. The right-aligned kind comes before its position.
    const std::string stops = "\\tx" + std::to_string((300 - 72) * 20) + "\\tqr\\tx" + std::to_string((500 - 72) * 20);
    const std::size_t first = rtf.find(stops);
    // Has to stop the test on failure, since npos + 1 is 0 and the next search would start over
    // from the beginning.
    ASSERT_NE(first, std::string::npos) << rtf;
    EXPECT_NE(rtf.find(stops, first + 1), std::string::npos) << "each paragraph its own";
    EXPECT_NE(rtf.find("Name\\tab Scenes\\tab Lines"), std::string::npos);
}

// RTF that cannot be made fails the write and leaves the old file.
TEST_F(SVRTFWriterTest, RTFThatCannotBeMadeFailsTheWriteAndKeepsTheOldFile) {
    const std::string path = environment.folder.File("old.rtf");
    std::ofstream(path, std::ios::binary) << "{\\rtf1 old}";
    // The platform holds a plain test document instead of a script, which is what makes the write
    // throw.
    SVFakePlatformDocument platform(std::make_unique<SVTestDocument>());
    EXPECT_THROW(SVRichTextFormat().Write(*platform.GetDocument(), SVFileSpec(path), false), SVException);
    EXPECT_EQ(FileBytes(path), "{\\rtf1 old}");
}

// Copied script text reaches the clipboard as RTF too, its paragraphs named after the elements.
TEST_F(SVRTFWriterTest, CopiedScriptTextReachesTheClipboardAsRTF) {
    sv::exchange::InstallExports();
    SVScopedFakeClipboard clipboard;
    // The bars mark the selection, which runs from "waves." in the action to the end of the cue.
    ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"A", "He |waves."}, {"C", "JOHN|"}});
    ASSERT_TRUE(SVCopyCommand(&built.Text()).Execute());
    const auto& board = clipboard->boards[0];
    ASSERT_TRUE(board.contains(sv::pasteboard::kRichText.ToString()));
    const std::string rtf = board.at(sv::pasteboard::kRichText.ToString());
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    // Offsets count from the start of the copied text, not of the script: "waves." and its return
    // are 0,7, and "JOHN" follows as 7,4.
    EXPECT_NE(rtf.find("{\\*\\SVElementName:Action,0,7}"), std::string::npos);
    EXPECT_NE(rtf.find("{\\*\\SVElementName:Character,7,4}"), std::string::npos);
    EXPECT_NE(rtf.find("waves."), std::string::npos);
}

} // namespace
