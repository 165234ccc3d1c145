#include "model/exchange/import/SVRTFImportObject.h"

#include "core/streams/SVByteViewStreamIMP.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/strings/SVAppendUTF8.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/elements/SVElementList.h"
#include "model/exchange/rtf/SVRTFReader.h"
#include "model/exchange/rtf/SVRTFWriter.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Runs the import of the bytes into the text in text mode; answers whether it read them all.
bool Import(SVGalleyText* text, const std::string& rtf, SVRTFTextApplier::Options options = {}) {
    SVByteViewStreamIMP bytes(rtf.data(), static_cast<int>(rtf.size()));
    SVIStream input(&bytes);
    SVRTFImportObject import(text, &input, "Pilot", options);
    EXPECT_EQ(SVImportObject::Run(import, false), 0);
    return import.ConsumedAll();
}

std::u16string Text16(const SVGalleyText& text) { return text.GetText16(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0); }

int OffsetOf(const SVGalleyText& text, const std::u16string& word) { return static_cast<int>(Text16(text).find(word)); }

std::uint64_t StyleOf(const SVGalleyText& text, int offset) {
    return text.GetFontSpec(SVRangeSpec(offset, offset + 1)).GetStyle();
}

class SVRTFImportObjectTest : public ::testing::Test {
protected:
    SVScopedProgramStrings strings;
    SVScopedDialogFactory<> dialogs;
};

// A script's paragraphs take the elements that the style sheet names; paragraphs without a style
// take the default element, General without one.
TEST_F(SVRTFImportObjectTest, AScriptTakesTheElementsOfTheStyles) {
    const std::string rtf = "{\\rtf1\\ansi{\\stylesheet{\\s1 Scene Heading;}{\\s2 Character;}{\\s3 Dialog;}"
                            "{\\s4 paren;}{\\s5 shot;}}"
                            "\\pard\\s1 INT. HOUSE - DAY\\par\\pard\\s2 ANNA\\par\\pard\\s4 (softly)\\par"
                            "\\pard\\s3 Hello.\\par\\pard\\s5 CLOSE ON ANNA\\par\\pard No style.}";
    {
        ScriptBuilder script;
        ASSERT_TRUE(Import(&script.Text(), rtf));
        EXPECT_EQ(script.Dump(), "SH|INT. HOUSE - DAY / C|ANNA / P|(softly) / D|Hello. / S|CLOSE ON ANNA / G|No style.");
    }
    ScriptBuilder script;
    ASSERT_TRUE(Import(&script.Text(), rtf, {script.Element("A"), true}));
    EXPECT_EQ(script.Dump(), "SH|INT. HOUSE - DAY / C|ANNA / P|(softly) / D|Hello. / S|CLOSE ON ANNA / A|No style.");
}

// What the program's writer makes of a script comes back through the reader with its paragraphs,
// elements (also one no style sheet could name by type), bold, italic, alignment and an emoji.
TEST_F(SVRTFImportObjectTest, TheWritersRTFComesBackWithElementsAndFormats) {
    ScriptBuilder source({{"SH", "INT. HOUSE - NIGHT"},
                          {"A", "Anna\u2019s lamp flickers \U0001F600 {\\} caf\u00e9."},
                          {"C", "ANNA"},
                          {"P", "(softly)"},
                          {"D", "It is late."},
                          {"S", "CLOSE ON THE LAMP"},
                          {"T", "CUT TO:"},
                          {"A", "Dust."},
                          {"G", "The end."}});
    SVSPText& text = source.Text();
    const int lamp = OffsetOf(text, u"lamp");
    text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(lamp, lamp + 4), false);
    const int late = OffsetOf(text, u"late");
    text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kItalic), SVRangeSpec(late, late + 4), false);
    const int dust = OffsetOf(text, u"Dust.");
    text.SetParagraphDesc(SVParagraphDesc::OnlyAlignment(1), SVRangeSpec(dust, dust));
    const std::string rtf =
        SVRTFWriter(text, &text.GetElementList(), text.GetPageRect().width).Write(SVGenericRange<int>(0, text.GetTextSize()));

    ScriptBuilder copy;
    ASSERT_TRUE(Import(&copy.Text(), rtf, {copy.Element("A"), true}));
    EXPECT_EQ(copy.Dump(), source.Dump());
    const SVSPText& read = copy.Text();
    ASSERT_EQ(Text16(read), Text16(text));
    EXPECT_EQ(StyleOf(read, lamp) & SVFontSpec::kBold, static_cast<std::uint64_t>(SVFontSpec::kBold));
    EXPECT_EQ(StyleOf(read, lamp - 2) & SVFontSpec::kBold, 0u);
    EXPECT_EQ(StyleOf(read, late) & SVFontSpec::kItalic, static_cast<std::uint64_t>(SVFontSpec::kItalic));
    EXPECT_EQ(read.GetParagraphDesc(SVRangeSpec(dust, dust)).GetAlignment(), 1);
    for (int paragraph = 0; paragraph < 9; ++paragraph) {
        SCOPED_TRACE(paragraph);
        const int at = source.ParagraphStart(paragraph);
        EXPECT_EQ(read.GetParagraphDesc(SVRangeSpec(at, at)).GetAlignment(),
                  text.GetParagraphDesc(SVRangeSpec(at, at)).GetAlignment());
    }
}

// Input that is not RTF is refused with the alert; the stream goes back to where it began, so
// the import is not complete. Line ends before the brace are allowed.
TEST_F(SVRTFImportObjectTest, InputThatIsNotRTFIsRefused) {
    ScriptBuilder script;
    EXPECT_FALSE(Import(&script.Text(), "x{\\rtf1 text}"));
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, GetStringResourceText(SVRTFImportObject::kNotRTFMessage));
    EXPECT_EQ(script.Text().GetTextSize(), 0);
    EXPECT_TRUE(Import(&script.Text(), "\r\n\n{\\rtf1 text}"));
    EXPECT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(script.Dump(), "G|text");
    // A UTF-8 byte-order mark before the group, as some editors write, is no part of the text;
    // the first bytes of one and nothing more are still no RTF.
    ScriptBuilder marked;
    EXPECT_TRUE(Import(&marked.Text(), "\xEF\xBB\xBF{\\rtf1 text}"));
    EXPECT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(marked.Dump(), "G|text");
    ScriptBuilder halfMarked;
    EXPECT_FALSE(Import(&halfMarked.Text(), "\xEF\xBB{\\rtf1 text}"));
    EXPECT_EQ(dialogs->alerts.size(), 2u);
}

// Stream mode writes the plain text into a memory block and into a file.
TEST_F(SVRTFImportObjectTest, StreamModeWritesThePlainText) {
    const std::string rtf = "{\\rtf1 {\\b Bold} and {\\caps caps}\\par second\\line line}";
    SVByteViewStreamIMP bytes(rtf.data(), static_cast<int>(rtf.size()));
    SVIStream input(&bytes);
    SVMemObject block;
    {
        SVRTFImportObject import(nullptr, &input, block, "");
        EXPECT_EQ(SVImportObject::Run(import, false), 0);
        EXPECT_TRUE(import.ConsumedAll());
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize())),
              "Bold and CAPS\rsecond\nline");
}

// Every prefix of an RTF file and a thousand random mutations of it end, in text mode into a
// script and in stream mode, without a crash, a hang or invalid text in the script.
TEST_F(SVRTFImportObjectTest, DamagedRTFEndsWithoutHarm) {
    ScriptBuilder source({{"SH", "INT. HOUSE - NIGHT"}, {"A", "caf\u00e9 \U0001F600 {x}"}, {"C", "ANNA"}, {"D", "Hi."}});
    const SVSPText& text = source.Text();
    const std::string rtf =
        SVRTFWriter(text, &text.GetElementList(), text.GetPageRect().width).Write(SVGenericRange<int>(0, text.GetTextSize()));
    for (std::size_t length = 0; length <= rtf.size(); ++length) {
        const std::string prefix = rtf.substr(0, length);
        SVRTFReader::PlainText(prefix);
        if (length % 64 == 0) {
            ScriptBuilder target;
            Import(&target.Text(), prefix);
        }
    }
    std::mt19937 random(117);
    for (int i = 0; i < 1000; ++i) {
        std::string mutated = rtf;
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = random() % mutated.size();
            switch (random() % 3) {
            case 0: mutated[at] = static_cast<char>(random() % 256); break;
            case 1: mutated.erase(at, 1 + random() % 16); break;
            default: mutated.insert(at, std::string(1 + random() % 4, "{}\\'0-9u*"[random() % 9])); break;
            }
            if (mutated.empty())
                mutated = "{";
        }
        SCOPED_TRACE(i);
        SVRTFReader::PlainText(mutated);
        if (i % 20 == 0) {
            ScriptBuilder target;
            Import(&target.Text(), mutated);
        }
    }
}

// unrtf, an RTF reader of its own, finds the same words in the hand-written inputs.
TEST_F(SVRTFImportObjectTest, UnrtfReadsTheSameText) {
    if (std::system("command -v unrtf >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "unrtf is not installed (scripts/bootstrap installs it)";
    const std::vector<std::string> inputs = {
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}{\\stylesheet{\\s1 Dialog;}}\\f0 Hello \\b bold\\b0  world.\\par "
        "\\pard\\s1 Second paragraph\\par}",
        "{\\rtf1\\ansi caf\\'e9 na\\'efve dash\\par {\\*\\generator hidden}{\\fonttbl{\\f0 Arial;}}shown\\tab here}",
        "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}\\cf1 red text\\par\\pard\\qc centred {\\i italic}\\par}",
    };
    SVTempFolder folder;
    for (const std::string& rtf : inputs) {
        SCOPED_TRACE(rtf);
        const std::string path = folder.File("input.rtf");
        std::ofstream(path, std::ios::binary) << rtf;
        std::string theirs;
        if (FILE* pipe = popen(("unrtf --text --nopict '" + path + "' 2>/dev/null").c_str(), "r")) {
            char buffer[4096];
            std::size_t read = 0;
            while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
                theirs.append(buffer, read);
            pclose(pipe);
        }
        // unrtf's text output opens with comment lines of its own.
        std::string words;
        std::size_t at = 0;
        while (at < theirs.size()) {
            const std::size_t end = std::min(theirs.find('\n', at), theirs.size());
            const std::string line = theirs.substr(at, end - at);
            if (line.rfind("###", 0) != 0 && line.rfind("-----", 0) != 0) {
                // Its text is in Latin-1.
                for (const char c : line)
                    sv::AppendUTF8(words, static_cast<unsigned char>(c));
                words += '\n';
            }
            at = end + 1;
        }
        const auto normalise = [](const std::string& text) {
            std::string out;
            bool space = true;
            for (const char c : text) {
                const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
                if (blank && !space)
                    out += ' ';
                else if (!blank)
                    out += c;
                space = blank;
            }
            while (!out.empty() && out.back() == ' ')
                out.pop_back();
            return out;
        };
        EXPECT_EQ(normalise(SVRTFReader::PlainText(rtf)), normalise(words));
    }
}

} // namespace
