#include "model/exchange/rtf/SVRTFReader.h"

#include "core/streams/SVByteViewStreamIMP.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/text/SVOTextStream.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/ScriptBuilder.h"
#include "model/elements/SVElement.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The whole of the RTF read in text mode.
SVRTFText ReadText(const std::string& rtf, const SVElementList* elements = nullptr) {
    SVByteViewStreamIMP bytes(rtf.data(), static_cast<int>(rtf.size()));
    SVIStream input(&bytes);
    SVRTFReader reader(input, elements);
    EXPECT_TRUE(reader.StartsLikeRTF());
    while (reader.ReadTokens(99)) {
    }
    EXPECT_EQ(reader.GetConsumed(), static_cast<int>(rtf.size()));
    EXPECT_EQ(input.GetPosition(), input.GetSize());
    return reader.TakeText();
}

// The paragraphs' texts joined with "/".
std::string Paragraphs(const SVRTFText& text) {
    std::string out = text.text;
    for (char& c : out) {
        if (c == '\r')
            c = '/';
    }
    return out;
}

// The style bits of the run holding the UTF-16 offset; -1 outside every run.
std::int64_t StyleAt(const SVRTFText& text, int offset) {
    for (const SVAttributeRun& run : text.runs) {
        if (run.range.start <= offset && offset < run.range.end)
            return static_cast<std::int64_t>(run.desc.GetStyle());
    }
    return -1;
}

const SVFontDesc* FormatAt(const SVRTFText& text, int offset) {
    for (const SVAttributeRun& run : text.runs) {
        if (run.range.start <= offset && offset < run.range.end)
            return &run.desc;
    }
    return nullptr;
}

class SVRTFReaderTest : public ::testing::Test {};

// The texts of hand-written RTF: breaks, special characters, escapes, code pages, Unicode
// escapes with their fallbacks, skipped groups and text after the last control word.
TEST_F(SVRTFReaderTest, ReadsTheTextOfHandWrittenRTF) {
    struct Case {
        const char* rtf;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"{\\rtf1 one\\par\\par\\par two}", "one\rtwo"},
        {"{\\rtf1 a\\line b\\tab c\\page d}", "a\nb\tc\fd"},
        {"{\\rtf1 \\lquote x\\rquote \\ldblquote y\\rdblquote \\endash\\emdash\\bullet}",
         "\u2018x\u2019\u201cy\u201d\u2013\u2014\u2022"},
        {"{\\rtf1 \\\\ \\{ \\}}", "\\ { }"},
        {"{\\rtf1\\ansi caf\\'e9}", "caf\u00e9"},
        {"{\\rtf1\\mac caf\\'e9}", "caf\u00c8"},
        {"{\\rtf1\\ansi \\'80\\'93}", "\u20ac\u201c"},
        {"{\\rtf1 \\u8212?}", "\u2014"},
        {"{\\rtf1\\uc0 \\u8212?}", "\u2014?"},
        {"{\\rtf1 \\u-3?}", "\ufffd"},
        {"{\\rtf1\\uc2 \\u233\\'65\\'3fx}", "\u00e9x"},
        // A surrogate pair in two escapes is one character; a lone half is U+FFFD.
        {"{\\rtf1 \\u-10179?\\u-8704?}", "\U0001F600"},
        {"{\\rtf1 \\u-10179?x}", "\ufffdx"},
        {"{\\rtf1 \\u-8704?}", "\ufffd"},
        {"{\\rtf1 {\\colortbl;\\red0\\green0\\blue0;}{\\*\\generator x;}{\\info{\\author me}}kept}", "kept"},
        {"{\\rtf1 {\\header head}{\\field{\\*\\fldinst x}{\\fldrslt y}}body}", "body"},
        // A link reads as its address, not its title; a malformed one as nothing.
        {"{\\rtf1 see {\\field{\\*\\fldinst{HYPERLINK \"https://example.org/a?b=1\"}}{\\fldrslt{Title}}} now}",
         "see https://example.org/a?b=1 now"},
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK mailto:ann@example.org }{\\fldrslt Ann}}}", "mailto:ann@example.org"},
        {"{\\rtf1 a{\\field{\\*\\fldinst HYPERLINK \"bad\\'01x\"}{\\fldrslt T}}b}", "ab"},
        {"{\\rtf1 a{\\field{\\*\\fldinst HYPERLINK \"https://x.org", "a"},
        {"{\\rtf1 a\\~b\\-c\\_d\\:e}", "abcde"},
        // A raw 0xFF is a character of the code page, and text after the last control word counts.
        {"{\\rtf1\\ansi \xff trailing", "\u00ff trailing"},
        {"\r\n{\\rtf1 ok}", "ok"},
        {"{\\rtf1 \\unknownword12 x\\zz-5 y}", "xy"},
        // Control characters other than tabs and breaks are left out.
        {"{\\rtf1 a\\'00b\x01" "c\\u7?d\te}", "abcd\te"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(ReadText(c.rtf).text, c.text);
    }
}

// Bold between \b and \b0, character formats kept by \pard and reset by \plain, group state
// restored at the closing brace, underline kinds, font sizes and the font table.
TEST_F(SVRTFReaderTest, CharacterFormatsFollowTheControlWordsAndGroups) {
    const SVRTFText text =
        ReadText("{\\rtf1{\\fonttbl{\\f0\\fnil Courier;}{\\f1 NoSuchFontAnywhere;}"
                 "{\\f2 ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijkl;}}"
                 "plain \\b bold\\b0  plain\\par"
                 "\\pard\\i italic{\\b both}\\par"
                 "\\plain none \\uldb dd\\ulnone  \\fs25 big\\fs-4  \\f1 f1 \\f0 f0}");
    ASSERT_EQ(Paragraphs(text), "plain bold plain/italicboth/none dd big f1 f0");
    const auto at = [&text](const std::string& word) {
        return static_cast<int>(text.text.find(word)); // ASCII before it: bytes are units
    };
    EXPECT_EQ(StyleAt(text, at("plain")), 0);
    EXPECT_EQ(StyleAt(text, at("bold")), SVFontSpec::kBold);
    EXPECT_EQ(StyleAt(text, at(" plain")), 0);
    EXPECT_EQ(StyleAt(text, at("italic")), SVFontSpec::kItalic);
    EXPECT_EQ(StyleAt(text, at("both")), SVFontSpec::kItalic | SVFontSpec::kBold);
    EXPECT_EQ(StyleAt(text, at("none")), 0);
    EXPECT_EQ(StyleAt(text, at("dd")), SVFontSpec::kUnderline | SVFontSpec::kDoubleUnderline);
    EXPECT_EQ(FormatAt(text, at("none"))->GetSize(), 12);
    EXPECT_EQ(FormatAt(text, at("big"))->GetSize(), 12);
    const std::string defaultFont = SVFontSpec::GetDefaultFontName();
    EXPECT_EQ(FormatAt(text, at("f1"))->GetName(), defaultFont);
    EXPECT_EQ(FormatAt(text, at("f0"))->GetName(), defaultFont);
}

// Alignment and indents belong to the paragraph; \pard resets them, \plain does not.
TEST_F(SVRTFReaderTest, ParagraphFormatsResetAtPardOnly) {
    const SVRTFText text = ReadText("{\\rtf1 \\qc\\li720\\ri1440 centred\\par"
                                    "\\plain still\\par"
                                    "\\pard\\li10 left\\par"
                                    "\\qr right}");
    ASSERT_EQ(Paragraphs(text), "centred/still/left/right");
    ASSERT_EQ(text.paragraphs.size(), 4u);
    EXPECT_EQ(text.paragraphs[0].alignment, 1);
    EXPECT_EQ(text.paragraphs[0].leftIndent, 36);
    EXPECT_EQ(text.paragraphs[0].rightIndent, 72);
    EXPECT_EQ(text.paragraphs[1].alignment, 1);
    EXPECT_EQ(text.paragraphs[2].alignment, 0);
    EXPECT_EQ(text.paragraphs[2].leftIndent, -1) << "half a point leaves the indent unset";
    EXPECT_EQ(text.paragraphs[3].alignment, 2);
    EXPECT_EQ(text.paragraphs[3].start, 19);

    // The character format goes on past \pard.
    const SVRTFText bold = ReadText("{\\rtf1 \\qc\\b one\\par\\pard two}");
    ASSERT_EQ(Paragraphs(bold), "one/two");
    EXPECT_EQ(StyleAt(bold, 4), SVFontSpec::kBold);
    EXPECT_EQ(bold.paragraphs[1].alignment, 0);
}

// Style names give element types: the fixed short names, every element's display name ignoring
// case, General for any other name; an unnamed style is Action, a style above 299 uses 299 and
// a negative one changes nothing.
TEST_F(SVRTFReaderTest, StyleNamesGiveTheParagraphsElements) {
    ScriptBuilder script;
    const std::string rtf = "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s3 Dialog;}{\\s4 Heading 1;}{\\s5 parenthetical;}"
                            "{\\s6 TRANSITION;}{\\s7 shot;}{\\s8 Slug;}{\\s299 Character;}}"
                            "\\s0 a\\par\\s3 b\\par\\s4 c\\par\\s5 d\\par\\s6 e\\par\\s7 f\\par\\s8 g\\par"
                            "\\s500 h\\par\\s9 i\\par\\s3\\s-4 j\\par\\pard k}";
    const SVRTFText text = ReadText(rtf, &script.Script().GetElementList());
    ASSERT_EQ(Paragraphs(text), "a/b/c/d/e/f/g/h/i/j/k");
    const std::vector<int> types = {SVElement::kAction,         SVElement::kDialogue,   SVElement::kGeneral,
                                    SVElement::kParenthetical,  SVElement::kTransition, SVElement::kShot,
                                    SVElement::kSceneHeading,   SVElement::kCharacter,  SVElement::kAction,
                                    SVElement::kDialogue,       0};
    ASSERT_EQ(text.paragraphs.size(), types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text.paragraphs[i].elementType, types[i]);
    }
    EXPECT_EQ(text.paragraphs[5].elementName, "Shot");
}

// Pending text reaches the output in chunks of at most 2,500 bytes that end between characters,
// so nothing of a long paragraph of two-byte characters is lost, and its format is one.
TEST_F(SVRTFReaderTest, LongParagraphsKeepEveryCharacterAndOneFormat) {
    std::string body = "x";
    for (int i = 0; i < 3000; ++i)
        body += "\\'e9";
    const SVRTFText text = ReadText("{\\rtf1\\ansi\\b " + body + "}");
    std::string expected = "x";
    for (int i = 0; i < 3000; ++i)
        expected += "\u00e9";
    EXPECT_EQ(text.text, expected);
    EXPECT_EQ(text.length, 3001);
    ASSERT_EQ(text.runs.size(), 1u);
    EXPECT_EQ(text.runs[0].range.end, 3001);
    EXPECT_EQ(static_cast<std::int64_t>(text.runs[0].desc.GetStyle()), SVFontSpec::kBold);
}

// Stream mode writes the plain text, capitals under \caps.
TEST_F(SVRTFReaderTest, StreamModeWritesThePlainText) {
    EXPECT_EQ(SVRTFReader::PlainText("{\\rtf1 Hello {\\caps loud} world\\par next}"), "Hello LOUD world\rnext");
    EXPECT_EQ(SVRTFReader::PlainText("not rtf"), "");
}

// Damaged and hostile input ends: deep groups, huge parameters and fallback counts, a style
// number far below zero, a font table of many fonts, a hex escape and a control word cut by the
// end of the input.
TEST_F(SVRTFReaderTest, HostileInputEndsWithWhatCouldBeRead) {
    std::string deep = "{\\rtf1 ";
    for (int i = 0; i < 5000; ++i)
        deep += "{\\b ";
    deep += "deep";
    for (int i = 0; i < 5000; ++i)
        deep += "}";
    deep += " after";
    const SVRTFText deepText = ReadText(deep);
    EXPECT_EQ(deepText.text, "deep after");
    EXPECT_EQ(StyleAt(deepText, 6), 0) << "the outermost state comes back";

    std::string fonts = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < 6000; ++i)
        fonts += "{\\f" + std::to_string(i) + " F" + std::to_string(i) + ";}";
    fonts += "}text}";
    EXPECT_EQ(ReadText(fonts).text, "text");

    const std::vector<std::string> cases = {
        "{\\rtf1 \\s-2147483648 a\\s99999999999999999999 b\\fs-99999999 c\\uc99999999999 \\u65 ",
        "{\\rtf1 \\u99999999999999999 x\\'", "{\\rtf1 \\'4", "{\\rtf1 \\", "{\\rtf1 \\b", "{\\rtf1 }}}}}} x",
        "{\\rtf1{\\stylesheet{\\s-7 Dialog;}{\\s900 Dialog", "{\\rtf1{\\*\\SVElementName:Action,99999999999,-1}x"};
    for (const std::string& rtf : cases) {
        SCOPED_TRACE(rtf);
        ReadText(rtf);
    }
}

} // namespace
