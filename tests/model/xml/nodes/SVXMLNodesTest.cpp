/*
 * Checks how the page layout, text state and document reference nodes carry their models through
 * XML. The usual path is to write a model into a fresh tree, turn the tree into a string, parse
 * that string and read it into a second model, so that a comparison of strings or values shows
 * what survived. Other cases parse hand-written fragments to pin down defaults, limits and
 * malformed input. Writing a page layout also records its colours in state shared through static
 * functions, which the page layout fixture resets after its tests.
 */
#include "../paragraphs/XMLParagraphsTestSupport.h"

#include "core/kernel/SVUTCTimestamp.h"
#include "core/text/colors/SVColor.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/xml/SVXMLPageColors.h"
#include "model/xml/nodes/SVXMLDocumentRefNode.h"
#include "model/xml/nodes/SVXMLPageLayoutNode.h"
#include "model/xml/nodes/SVXMLTextStateNode.h"
#include "support/fakes/SVFakePlatformDocument.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace xmlparagraphstest;

// A new tree for each call means the string holds nothing but this one write, so two results can
// be compared as a whole.
std::string WritePageLayout(SVMultiPageText& text)
{
    auto xml = NewTree();
    SVXMLTextPageLayoutNode(*xml, text).Write();
    return WriteXMLText(*xml);
}

// The fatal assertion needs a function returning void. It leaves only this helper, so after a
// failed parse the calling test goes on with a text that was never read into.
void ReadPageLayout(SVMultiPageText& text, const std::string& document)
{
    auto xml = ParseTree(document);
    ASSERT_TRUE(xml) << document;
    SVXMLTextPageLayoutNode(*xml, text).Read();
}

class SVXMLPageLayoutNodeTest : public GalleyEngineFixture {
protected:
    // Writing a layout sets the page colours statically, outside the text, so without the reset
    // the colours of one test would still be there in the next.
    void TearDown() override { SVXMLPageColors::Reset(); }

    SVRTText first{nullptr, 0, nullptr};
    SVRTText second{nullptr, 0, nullptr};
};

TEST_F(SVXMLPageLayoutNodeTest, WriteReadWriteKeepsEverySetting)
{
    first.SetTopMargin(90);
    first.SetBottomMargin(60);
    first.SetHeaderMargin(30);
    first.SetFooterMargin(20);
    // The number 2 is stored as the word "Loose", checked at the end of the test.
    first.SetDocumentLeading(2);
    first.SetSmartQuotes(false);
    first.SetTextColor(SVColor(0, 0, 65535));
    first.SetBackgroundColor(SVColor(65535, 65535, 0));
    first.SetInvisiblesColor(SVColor(1000, 2000, 3000));
    // The size is given in points and appears in the file with the same two decimals.
    first.SetPageSize(595.28, 841.89);
    const std::string saved = WritePageLayout(first);
    EXPECT_EQ(SVXMLPageColors::GetForeground(), first.GetTextColor()) << "the write records the page colours";
    EXPECT_EQ(SVXMLPageColors::GetBackground(), first.GetBackgroundColor());
    ReadPageLayout(second, saved);
    // Equal strings mean the values that were written came back at the precision of the file,
    // without a getter call for each setting.
    EXPECT_EQ(WritePageLayout(second), saved);
    EXPECT_NE(saved.find("Width=\"595.28\" Height=\"841.89\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("DocumentLeading=\"Loose\""), std::string::npos) << saved;
}

// The missing attribute stands for white on reading, so a black background does not survive a save
// and load: it comes back white.
TEST_F(SVXMLPageLayoutNodeTest, ABlackBackgroundIsNotWrittenAndReadsAsWhite)
{
    first.SetBackgroundColor(SVColor::Black());
    const std::string saved = WritePageLayout(first);
    EXPECT_EQ(saved.find("BackgroundColor"), std::string::npos) << saved;
    ReadPageLayout(second, saved);
    EXPECT_EQ(second.GetBackgroundColor(), SVColor::White());
}

TEST_F(SVXMLPageLayoutNodeTest, ADocumentWithoutPageLayoutTakesTheDefaults)
{
    // These values differ from the defaults expected below, which shows that the read overwrites
    // what the text had and does not just leave it alone.
    second.SetTopMargin(10);
    second.SetSmartQuotes(false);
    second.SetDocumentLeading(0);
    second.SetPageSize(612, 792);
    ReadPageLayout(second, "<Root/>");
    EXPECT_EQ(second.GetStoredTopMargin(), 72);
    EXPECT_EQ(second.GetStoredBottomMargin(), 72);
    EXPECT_EQ(second.GetStoredHeaderMargin(), 36);
    EXPECT_EQ(second.GetStoredFooterMargin(), 36);
    EXPECT_EQ(second.GetDocumentLeading(), 1);
    EXPECT_TRUE(second.UsesSmartQuotes());
    EXPECT_EQ(second.GetInvisiblesColor(), SVColor(49344, 49344, 49344));
    // The page width is answered in inches, so 8.5 times 72 gives the 612 points set above.
    EXPECT_NEAR(second.GetPageWidth() * 72.0, 612.0, 0.01) << "the page size stays";
}

// Margins and page sizes from the file are taken only where they leave a page to lay out.
TEST_F(SVXMLPageLayoutNodeTest, OutOfBoundsValuesKeepTheDefaultOrTheCurrentSize)
{
    // The attributes go into the "PageLayout" tag and the page size becomes its child; the numbers
    // are the expected results in points.
    struct Case {
        const char* attributes;
        const char* pageSize;
        int top, bottom, header, footer;
        double width, height;
    };
    // On the page of 792 points, margins of 500 and 280 leave 12 points and are kept, while 500
    // and 300 add up to 800 and send both back to 72. Zero is a valid margin, and "12pt" reads as
    // 12. A page size counts only as a pair: a width alone, or one bad side, leaves both sides as
    // they were. In the last case the new height of 200 is what the margins are measured against,
    // so 100 and 100 leave nothing and fall back to 72.
    const std::vector<Case> cases = {
        {"TopMargin=\"-1\" BottomMargin=\"abc\"", "", 72, 72, 36, 36, 612, 792},
        {"TopMargin=\"0\" BottomMargin=\"100\" HeaderMargin=\"12pt\"", "", 0, 100, 12, 36, 612, 792},
        {"TopMargin=\"-5\" FooterMargin=\"20000\"", "", 72, 72, 36, 36, 612, 792},
        {"TopMargin=\"500\" BottomMargin=\"280\"", "", 500, 280, 36, 36, 612, 792},
        {"TopMargin=\"500\" BottomMargin=\"300\"", "", 72, 72, 36, 36, 612, 792},
        {"HeaderMargin=\"785\"", "", 72, 72, 36, 36, 612, 792},
        {"", "<PageSize Width=\"612.004\" Height=\"1008\"/>", 72, 72, 36, 36, 612, 1008},
        {"", "<PageSize Width=\"500\"/>", 72, 72, 36, 36, 612, 792},
        {"", "<PageSize Width=\"10\" Height=\"792\"/>", 72, 72, 36, 36, 612, 792},
        {"", "<PageSize Width=\"1e9\" Height=\"nan\"/>", 72, 72, 36, 36, 612, 792},
        {"TopMargin=\"100\" BottomMargin=\"100\"", "<PageSize Width=\"200\" Height=\"200\"/>", 72, 72, 36, 36, 200,
         200},
    };
    for (const Case& c : cases) {
        // A new text for each case keeps accepted values out of the next one, and the known size
        // of 612 by 792 makes a refused page size visible as no change.
        SVRTText text(nullptr, 0, nullptr);
        text.SetPageSize(612, 792);
        ReadPageLayout(text, std::string("<Root><PageLayout ") + c.attributes + ">" + c.pageSize + "</PageLayout></Root>");
        const std::string name = std::string(c.attributes) + c.pageSize;
        EXPECT_EQ(text.GetStoredTopMargin(), c.top) << name;
        EXPECT_EQ(text.GetStoredBottomMargin(), c.bottom) << name;
        EXPECT_EQ(text.GetStoredHeaderMargin(), c.header) << name;
        EXPECT_EQ(text.GetStoredFooterMargin(), c.footer) << name;
        // The tolerance covers the conversion to inches and back, and also the difference between
        // 612.004 in the file and the 612 expected.
        EXPECT_NEAR(text.GetPageWidth() * 72.0, c.width, 0.01) << name;
        EXPECT_NEAR(text.GetPageHeight() * 72.0, c.height, 0.01) << name;
    }
}

class SVXMLTextStateNodeTest : public GalleyEngineFixture {
protected:
    SVRTText text{nullptr, 0, nullptr};
};

TEST_F(SVXMLTextStateNodeTest, ZoomStepsBothWays)
{
    // A scale of 1000 is 100 %. The change from 75 to 90 lies between 784 and 785, and scales
    // between two steps, such as 1100, answer one of the steps and not a percentage of their own.
    for (const auto& [scale, percentage] : std::vector<std::pair<int, int>>{
             {714, 75}, {784, 75}, {785, 90}, {1000, 100}, {1100, 100}, {1285, 125}, {2249, 200}, {2700, 300}})
        EXPECT_EQ(SVXMLTextStateNode::PercentageOfScale(scale), percentage) << scale;
    // The scale is not simply ten times the percentage: 120 gives 1285 and 400 gives 2857. A
    // percentage of 0 still gives 714, which the table above reads as 75, so the text does not end
    // up with a scale of zero.
    for (const auto& [percentage, scale] : std::vector<std::pair<int, int>>{
             {0, 714}, {80, 857}, {100, 1000}, {120, 1285}, {150, 1571}, {200, 2000}, {250, 2429}, {400, 2857}})
        EXPECT_EQ(SVXMLTextStateNode::ScaleOfPercentage(percentage), scale) << percentage;
}

TEST_F(SVXMLTextStateNodeTest, TheSelectionIsKeptInsideTheText)
{
    // The text has 25 characters, which is the upper limit for the selections below.
    text.SetText("0123456789012345678901234", SVRangeSpec(0, text.GetTextSize()), false, false);
    struct Case {
        const char* selection;
        int start;
        int end;
    };
    // An end of 900 is pulled back to 25 and a start of -4 up to 0. For "20,10" the end is raised
    // to the start, which gives a caret at 20, and "abc" gives a caret at 0. The cases share one
    // text, and the write after the loop expects the "0,0" left by the last of them, so the order
    // matters.
    for (const Case& c : {Case{"10,20", 10, 20}, Case{"5,900", 5, 25}, Case{"-4,3", 0, 3}, Case{"20,10", 20, 20},
                          Case{"abc", 0, 0}}) {
        auto xml = ParseTree(std::string("<Root><TextState Scaling=\"150\" Selection=\"") + c.selection +
                             "\" ShowInvisibles=\"Yes\"/></Root>");
        ASSERT_TRUE(xml);
        SVXMLTextStateNode(*xml, text).Read();
        EXPECT_EQ(text.GetSelectionRange().start, c.start) << c.selection;
        EXPECT_EQ(text.GetSelectionRange().end, c.end) << c.selection;
        EXPECT_TRUE(text.GetShowInvisibles());
    }
    // Written back as read; without "TextState" the text opens at 100 % with the caret at 0.
    auto out = NewTree();
    SVXMLTextStateNode(*out, text).Write();
    const std::string written = WriteXMLText(*out);
    EXPECT_NE(written.find("<TextState Scaling=\"150\" Selection=\"0,0\" ShowInvisibles=\"Yes\" />"),
              std::string::npos)
        << written;
    auto none = ParseTree("<Root/>");
    // The text still has the 150 % and the visible invisibles from the loop, so this read has to
    // set the defaults itself.
    SVXMLTextStateNode(*none, text).Read();
    EXPECT_EQ(text.GetScale(), 1000);
    EXPECT_FALSE(text.GetShowInvisibles());
}

// A fatal assertion cannot be used in a function that returns a value, hence the recorded failure
// and the empty result. The references are returned by value because the document ends with this
// function.
std::vector<SVDocumentReference> ReadReferencesOf(const std::string& document_)
{
    SVTestDocument document;
    auto xml = ParseTree(document_);
    if (!xml) {
        ADD_FAILURE() << document_;
        return {};
    }
    SVXMLDocumentRefNode::Reader(*xml, document).Read();
    return document.GetReferences();
}

std::vector<SVDocumentReference> ReadReferences(const std::string& content)
{
    return ReadReferencesOf("<Root>" + content + "</Root>");
}

TEST(SVXMLDocumentRefNodeTest, TheReferencesRoundTripOldestFirst)
{
    SVTestDocument document;
    document.AddReference();
    document.AddReference();
    auto xml = NewTree();
    SVXMLDocumentRefNode::Writer(*xml, document).Write();
    const std::string saved = WriteXMLText(*xml);
    std::size_t xrefs = 0;
    // The search resumes one character after the last hit, so each opening tag is counted once.
    for (std::size_t at = saved.find("<XRef"); at != std::string::npos; at = saved.find("<XRef", at + 1))
        ++xrefs;
    // The last reference in the list is written as "DocumentRef" and the earlier ones as "XRef"
    // elements, so a list of three gives two "XRef" elements.
    EXPECT_EQ(xrefs + 1, document.GetReferences().size());
    EXPECT_NE(saved.find("<DocumentRef id=\"" + document.GetReferences().back().uuid.ToString()), std::string::npos);
    EXPECT_NE(saved.find("<XRef id=\"" + document.GetReferences().front().uuid.ToString()), std::string::npos);
    std::vector<SVDocumentReference> read = ReadReferencesOf(saved);
    const std::vector<SVDocumentReference>& written = document.GetReferences();
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].uuid, written[i].uuid) << i;
        // Times are held in microseconds but the file keeps whole seconds, so the fraction is
        // divided away on both sides before comparing.
        EXPECT_EQ(read[i].time / 1000000, written[i].time / 1000000) << i << ": to the second";
    }
}

TEST(SVXMLDocumentRefNodeTest, EmptyIdsAndBadTimes)
{
    const std::string a = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    // Taken before the read, so that a time assigned during the read cannot be smaller.
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // An own reference with an empty id gets a new random identity; an "XRef" without id is dropped.
    std::vector<SVDocumentReference> read = ReadReferences(
        "<DocumentRef id=\"\" DateTime=\"20240305T140709\"><XRef id=\"\" DateTime=\"20200101T000000\"/>"
        "<XRef id=\"" + a + "\" DateTime=\"junk\"/></DocumentRef>");
    // Of the three elements two remain. The own reference comes last in the list although its
    // element encloses the "XRef" that comes first.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].uuid.ToString(), a);
    EXPECT_GE(read[0].time, now) << "a malformed time is the time of reading";
    EXPECT_FALSE(read[1].uuid.is_nil());
    EXPECT_EQ(FormatUTCTimestamp(std::chrono::system_clock::time_point(std::chrono::microseconds(read[1].time))),
              "20240305T140709");
    // Without "DocumentRef" the document keeps its own reference.
    EXPECT_EQ(ReadReferences("<Other/>").size(), 1u);
}

} // namespace
