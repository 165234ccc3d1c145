/*
 * Checks how styled text is turned into paragraph and run elements and read back. The fixture
 * fills an engine text, saves it to a string and loads such a string into another text, and the
 * tests compare characters, formats, identifiers and the string of a second save. Hand-written
 * content covers wrappers, tab stops and missing identifiers, and one test compares the run format
 * shortcut with the plain record lookups it replaces. A separate fixture checks that paragraph
 * user data passes through unchanged.
 */
#include "XMLParagraphsTestSupport.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/xml/SVXMLReadNode.h"
#include "model/xml/paragraphs/SVXMLStringTextNodeWriter.h"
#include "model/xml/paragraphs/SVXMLText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace xmlparagraphstest;

class SVXMLTextTest : public GalleyEngineFixture {
protected:
    // Replaces the whole content, so a test can fill a text that already has characters.
    static void Fill(SVGalleyText& text, const char* chars)
    {
        text.SetText(chars, SVRangeSpec(0, text.GetTextSize()), false, false);
    }
    static std::string Chars(const SVGalleyText& text)
    {
        return text.ImpGetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    }
    static std::string Save(SVGalleyText& text)
    {
        auto xml = NewTree();
        SVXMLText(*xml, text, nullptr).Write("Content", {});
        return WriteXMLText(*xml);
    }
    // Reads the "Content" of the document text into the text; answers the ids-assigned flag.
    static bool Load(SVGalleyText& text, const std::string& document)
    {
        auto xml = ParseTree(document);
        // A fatal assertion is not possible in a function that returns a value, so the failure is
        // recorded and the parse result is tested again before use.
        EXPECT_TRUE(xml);
        if (!xml)
            return false;
        SVXMLText list(*xml, text, nullptr);
        list.ReadChild("Content");
        // The flag is read only after the content, since it is the reading of the paragraphs that
        // sets it.
        return list.mIDsAssigned;
    }
    static std::string Document(const std::string& content) { return "<Root><Content>" + content + "</Content></Root>"; }

    SVRTText first{nullptr, 0, nullptr};
    SVRTText second{nullptr, 0, nullptr};
};

// The one look at the engine's runs against the reads it stands for: the records of the run's
// first and last characters and of the noted character, each read on its own, and the font. Over
// runs of plain, bold and italic text, every run [start, end), noted characters before, inside
// and past the text, and a font that differs.
TEST_F(SVXMLTextTest, ARunsFormatIsAppliedWhereTheThreeRecordReadsAgree)
{
    // Bold covers 6 to 10 and 18 to 22, italic covers 11 to 17, and the break sits at 17. The rest
    // is plain, so the runs tried below start and end in different formats.
    Fill(first, "plain bold italic\rbold again");
    first.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(6, 10), false);
    first.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kItalic), SVRangeSpec(11, 17), false);
    first.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(18, 22), false);
    const int size = first.GetTextSize();
    auto xml = NewTree();
    SVXMLText list(*xml, first, nullptr);
    const SVFontDesc bold = SVFontDesc::StylesOn(SVFontSpec::kBold);
    const SVFontDesc italic = SVFontDesc::StylesOn(SVFontSpec::kItalic);
    // Before a format has been noted the answer must be no, even for characters that are already
    // bold.
    for (int start = 0; start < size; ++start)
        EXPECT_FALSE(list.IsRunFormatApplied(bold, start, start + 1)) << "nothing noted, " << start;
    int applied = 0;
    // The noted positions fall on plain, bold and italic characters, and -1, size and size + 1 lie
    // outside the text. Bold is noted for all of them, whatever the character there looks like.
    for (const int last : {-1, 0, 5, 7, 12, 20, size - 1, size, size + 1}) {
        list.NoteRunFormatApplied(bold, last);
        for (int start = 0; start < size; ++start) {
            for (int end = start + 1; end <= size; ++end) {
                for (const SVFontDesc* font : {&bold, &italic}) {
                    const int record = first.GetFontRecordAt(start);
                    // With 7 noted, the run 6 to 10 lies within the bold word and matches for bold
                    // but not for italic, while 6 to 11 ends on a plain space and does not match.
                    // Only the two ends of the run are looked up, not its middle. The bounds of
                    // the noted position are tested before its lookup, so positions outside the
                    // text never reach that call.
                    const bool reads = record == first.GetFontRecordAt(end - 1) && last >= 0 && last < size &&
                                       first.GetFontRecordAt(last) == record && *font == bold;
                    EXPECT_EQ(list.IsRunFormatApplied(*font, start, end), reads)
                        << "[" << start << ", " << end << ") noted " << last << (font == &bold ? " bold" : " italic");
                    applied += reads ? 1 : 0;
                }
            }
        }
    }
    // Without a single positive case the comparisons above would also pass for a function that
    // always says no.
    EXPECT_GT(applied, 0);
}

TEST_F(SVXMLTextTest, WriteReadWriteGivesTheSameTreeAndText)
{
    // "bold" covers 10 to 14, the two breaks at 14 and 15 enclose an empty paragraph, and the
    // third paragraph starts at 16, where the alignment and the tab stops are set.
    Fill(first, "Plain and bold\r\rTabbed\tline");
    SVFontDesc bold;
    bold.SetStyle(SVFontSpec::kBold);
    first.SetFontDesc(bold, SVRangeSpec(10, 14), false);
    SVParagraphDesc centred;
    centred.SetAlignment(1);
    first.SetParagraphDesc(centred, SVRangeSpec(16));
    first.SetTabStop(SVTabStop(90, SVTabStop::kRight, true), SVRangeSpec(16));
    first.SetTabStop(SVTabStop(144, SVTabStop::kDecimal, true), SVRangeSpec(16));

    const std::string saved = Save(first);
    EXPECT_FALSE(Load(second, saved)) << "every paragraph carries its id";
    EXPECT_EQ(Chars(second), Chars(first));
    // The string contains the paragraph identifiers too, so equality also shows that these were
    // taken over and not made anew.
    EXPECT_EQ(Save(second), saved);

    // Three paragraphs in text order; the bold run is a "Text" of its own; the stops in inches.
    auto xml = ParseTree(saved);
    ASSERT_TRUE(xml);
    ASSERT_TRUE(xml->MoveToChild("Content"));
    int paragraphs = 0;
    for (bool on = xml->MoveToChild("Paragraph"); on; on = xml->MoveToNextSibling("Paragraph"))
        ++paragraphs;
    EXPECT_EQ(paragraphs, 3);
    EXPECT_NE(saved.find("Style=\"\" RevisionID=\"0\" AdornmentStyle=\"0\">Plain and </Text>"), std::string::npos);
    EXPECT_NE(saved.find("Style=\"Bold\" RevisionID=\"0\" AdornmentStyle=\"0\">bold</Text>"), std::string::npos);
    // Stops are held in points and saved in inches with two decimals: 90 / 72 is 1.25 and 144 / 72
    // is 2.00.
    EXPECT_NE(saved.find("<Tabstop Position=\"1.25\" Type=\"Right\" />"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Tabstop Position=\"2.00\" Type=\"Decimal\" />"), std::string::npos) << saved;
    const std::vector<SVTabStop> stops = second.GetTabStops(SVRangeSpec(16));
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0].GetPosition(), 90);
    EXPECT_EQ(stops[1].GetKind(), SVTabStop::kDecimal);
    EXPECT_TRUE(second.GetTabStops(SVRangeSpec(0)).empty()) << "the first paragraph has none";
}

TEST_F(SVXMLTextTest, TextsEndingInBreaksComeBackWithEveryCharacter)
{
    // Each case read back into an empty text: the same characters, and written again the same
    // bytes; the count of "Paragraph" elements is one more than the breaks.
    const std::vector<const char*> cases = {"", "\r", "\r\r", "a", "a\r", "a\r\r", "\ra", "a\rb", "a\rb\r"};
    for (const char* chars : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(chars)));
        // Both texts are new in each round, because reading into a text that has characters would
        // add a break first.
        SVRTText in{nullptr, 0, nullptr};
        SVRTText out{nullptr, 0, nullptr};
        Fill(in, chars);
        const std::string saved = Save(in);
        Load(out, saved);
        EXPECT_EQ(Chars(out), chars);
        EXPECT_EQ(Save(out), saved);
        std::size_t elements = 0;
        // The pattern matches opening tags only, since a closing tag has a slash after the
        // bracket.
        for (std::size_t at = saved.find("<Paragraph"); at != std::string::npos; at = saved.find("<Paragraph", at + 1))
            ++elements;
        const std::string text(chars);
        // A break at the end still opens a paragraph: "a\rb\r" has two breaks and gives three
        // elements, the last one empty, and the empty text gives one.
        EXPECT_EQ(elements, 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r')));
    }
}

TEST_F(SVXMLTextTest, TheLastEmptyParagraphKeepsItsFormat)
{
    Fill(first, "Title\r");
    SVParagraphDesc centred;
    centred.SetAlignment(1);
    // The last paragraph has no character of its own, so it is addressed by the position after the
    // final break, which is 6 here.
    first.SetParagraphDesc(centred, SVRangeSpec(first.GetTextSize()));
    Load(second, Save(first));
    ASSERT_EQ(Chars(second), "Title\r");
    EXPECT_EQ(second.GetParagraphDesc(SVRangeSpec(second.GetTextSize())).GetAlignment(), 1);
    // The alignment must stay with the empty paragraph and not spread to the title before it.
    EXPECT_NE(second.GetParagraphDesc(SVRangeSpec(0)).GetAlignment(), 1);
}

TEST_F(SVXMLTextTest, AnEmptyParagraphHasAnIdButNoText)
{
    Fill(first, "");
    const std::string saved = Save(first);
    // No run is written for a paragraph without characters, but its element and identifier are, so
    // that the paragraph itself is not lost.
    EXPECT_EQ(saved.find("<Text"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Paragraph"), std::string::npos) << saved;
    EXPECT_NE(saved.find(" id=\""), std::string::npos) << saved;
}

TEST_F(SVXMLTextTest, ReadingAppendsParagraphsAndRunsAsTheCasesSay)
{
    struct Case {
        const char* name;
        const char* before;
        std::string content;
        const char* after;
    };
    // An empty text already has one paragraph, which the first element read takes over; a break
    // comes before each later one. So an empty paragraph followed by "b" gives "\rb". In a text
    // that holds "x" the first element too needs a break, which gives "x\ra".
    const std::vector<Case> cases = {
        {"an empty first paragraph takes the initial one", "",
         "<Paragraph/><Paragraph><Text>b</Text></Paragraph>", "\rb"},
        {"a first paragraph into a text with characters starts with a break", "x",
         "<Paragraph><Text>a</Text></Paragraph>", "x\ra"},
        {"a tab stays inside the run", "", "<Paragraph><Text>a\tb</Text></Paragraph>", "a\tb"},
        {"a run inside an unknown wrapper is read", "",
         "<Paragraph><Wrapper Font=\"x\"><Text>in</Text></Wrapper></Paragraph>", "in"},
        {"ScriptNote reads like Paragraph", "",
         "<ScriptNote><Text>a</Text></ScriptNote><ScriptNote><Text>b</Text></ScriptNote>", "a\rb"},
        {"text between elements is ignored", "", "loose<Paragraph><Text>a</Text></Paragraph>", "a"},
    };
    for (const Case& c : cases) {
        SVRTText text(nullptr, 0, nullptr);
        Fill(text, c.before);
        Load(text, Document(c.content));
        EXPECT_EQ(Chars(text), c.after) << c.name;
    }
}

TEST_F(SVXMLTextTest, AParagraphLosesTheStopsOfTheOneBeforeAndReadsOnlyValidStops)
{
    // Three of the five stops are dropped: "left" because the type is case-sensitive, the one
    // without a type, and the one at a negative position. A bare number is in inches, so 1 becomes
    // 72 points, while "36pt" is taken as 36 points.
    const std::string stops = "<Tabstops>"
                              "<Tabstop Position=\"1\" Type=\"Left\"/>"
                              "<Tabstop Position=\"2\" Type=\"left\"/>"
                              "<Tabstop Position=\"3\"/>"
                              "<Tabstop Position=\"-0.5\" Type=\"Right\"/>"
                              "<Tabstop Position=\"36pt\" Type=\"Center\"/>"
                              "</Tabstops>";
    Load(first, Document("<Paragraph><Text>a</Text>" + stops + "</Paragraph><Paragraph><Text>b</Text></Paragraph>"));
    const std::vector<SVTabStop> read = first.GetTabStops(SVRangeSpec(0));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].GetPosition(), 72);
    EXPECT_EQ(read[0].GetKind(), SVTabStop::kLeft);
    EXPECT_EQ(read[1].GetPosition(), 36);
    EXPECT_EQ(read[1].GetKind(), SVTabStop::kCenter);
    // The position at the end of the text lies in the second paragraph, which names no stops and
    // must not inherit those of the first.
    EXPECT_TRUE(first.GetTabStops(SVRangeSpec(first.GetTextSize())).empty());
}

TEST_F(SVXMLTextTest, AMissingOrBadIdGivesANewIdentifierAndSetsTheFlag)
{
    const std::string id = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    // A well-formed identifier is taken as it stands and leaves the flag unset. One that cannot be
    // parsed is replaced by a new one and reported through the flag.
    EXPECT_FALSE(Load(first, Document("<Paragraph id=\"" + id + "\"><Text>a</Text></Paragraph>")));
    EXPECT_EQ(first.GetParagraphDesc(SVRangeSpec(0)).GetIdentifier().ToString(), id);
    EXPECT_TRUE(Load(second, Document("<Paragraph id=\"nonsense\"><Text>a</Text></Paragraph>")));
    EXPECT_FALSE(second.GetParagraphDesc(SVRangeSpec(0)).GetIdentifier().is_nil());
}

TEST_F(SVXMLTextTest, ReadContentFillsTheRequestAndReadsTheCurrentElementWithoutHolder)
{
    auto xml = ParseTree("<Alt Id=\"7\"><Paragraph><Text>alt</Text></Paragraph></Alt>");
    ASSERT_TRUE(xml);
    // Both values start at 0, so the 7 and the -1 expected below can only come from the read. An
    // attribute that is not there is answered with -1.
    SVXMLText::AttributeRequest request{{"Id", 0}, {"Missing", 0}};
    // The tree has no "Holder" element, so the paragraphs are read directly from the current
    // element, and the attributes come from there as well.
    SVXMLText(*xml, first, nullptr).ReadContent("Holder", request);
    EXPECT_EQ(request[0].second, 7);
    EXPECT_EQ(request[1].second, -1);
    EXPECT_EQ(Chars(first), "alt");
}

TEST(SVXMLStringTextNodeWriterTest, WritesTheBytesOfTheRange)
{
    struct Case {
        int start;
        int end;
        const char* written;
    };
    // The end is exclusive, so 1 to 3 gives "el". "Hello" has five bytes: an end of 99 is cut to 5
    // and gives "lo", and a start of 7 lies past the text and gives an empty element.
    for (const Case& c : {Case{1, 3, "<Text>el</Text>"}, Case{7, 9, "<Text />"}, Case{3, 99, "<Text>lo</Text>"}}) {
        auto xml = NewTree();
        SVXMLStringTextNodeWriter("Hello", SVGenericRange<int>(c.start, c.end), *xml).Write();
        EXPECT_NE(WriteXMLText(*xml).find(c.written), std::string::npos) << c.start << " " << WriteXMLText(*xml);
    }
}

} // namespace

namespace {

class SVXMLTextUserDataTest : public GalleyEngineFixture {};

// Paragraph user data is kept with the paragraph's run and written back as it was read.
TEST_F(SVXMLTextUserDataTest, ParagraphUserDataComesBackAsRead)
{
    // The user data carries an attribute, a nested tag with an offset of its own and a second
    // element without any offset, so the checks cover children and several elements in one
    // paragraph.
    const std::string content =
        "<Root><Content><Paragraph id=\"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0\"><Text>abcdef</Text>"
        "<UserParagraphData Offset=\"3\"><Tag Offset=\"5\">x</Tag></UserParagraphData>"
        "<UserParagraphData Other=\"Yes\"/></Paragraph></Content></Root>";
    SVRTText text(nullptr, 0, nullptr);
    auto xml = xmlparagraphstest::ParseTree(content);
    ASSERT_TRUE(xml);
    SVXMLText(*xml, text, nullptr).ReadChild("Content");
    auto out = xmlparagraphstest::NewTree();
    SVXMLText(*out, text, nullptr).Write("Content", {});
    const std::string saved = WriteXMLText(*out);
    // The offsets 3 and 5 have to come back as the same numbers, not recalculated for the position
    // of the paragraph or its run.
    EXPECT_NE(saved.find("<UserParagraphData Offset=\"3\">"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Tag Offset=\"5\">x</Tag>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<UserParagraphData Other=\"Yes\" />"), std::string::npos) << saved;
}

} // namespace
