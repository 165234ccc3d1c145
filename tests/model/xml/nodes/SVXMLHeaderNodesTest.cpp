/*
 * Saves header and footer, title page and watermark settings as XML, reads them back and compares.
 * In the round trips first is written to text and that text is read into second; writing second
 * again must then give the same text, which shows losses that checks of single values could miss.
 * Other cases read short fragments written by hand to pin the fallbacks for absent or unusable
 * values. FieldKinds reduces a text to the kinds of its header fields, so that labels need not be
 * compared.
 */
#include "../XMLSnippets.h"

#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/pagination/headers/PrintFactoryTestScope.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/pagination/headers/SVWatermarkSettings.h"
#include "model/xml/nodes/SVXMLHeaderAndFooterNode.h"
#include "model/xml/nodes/SVXMLTitlePageNode.h"
#include "model/xml/nodes/SVXMLWatermarkingNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace xmlsnippets;

std::string PlainOf(const SVGalleyText& text) { return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0); }

// The field kinds of the text's header objects, in text order (an object spans its characters).
std::vector<int> FieldKinds(const SVGalleyText& text) {
    std::vector<int> kinds;
    memory_ref last = nullptr;
    for (int at = 0; at < text.GetTextSize(); ++at) {
        const memory_ref record = text.GetEmbedRecordAt(at);
        // The characters of one object give the same record, so a run of them counts once. Where
        // there is no record last becomes null, and the same record met again after plain text
        // would count anew.
        if (record && record != last && SVEmbeddedRef(record).GetKind() == kEmbeddedHeaderField)
            kinds.push_back(static_cast<int>(SVEmbeddedRef(record).GetFirstValue()));
        last = record;
    }
    return kinds;
}

void AppendText(SVGalleyText& text, const std::string& string) {
    text.InsertText(string, SVRangeSpec(text.GetTextSize()), false, false);
}

// Answers the range of the field's characters.
SVGenericRange<int> AppendField(SVGalleyText& text, int kind) {
    // Taken before the insertion, so that with the size after it the range covers the label
    // however many characters the field takes up.
    const int start = text.GetTextSize();
    text.InsertEmbeddedRef(SVEmbeddedHeaderObject(SVEmbeddedHeaderObject::GetFieldLabel(kind), kind),
                           SVPositionSpec(start), false);
    return {start, text.GetTextSize()};
}

class SVXMLHeaderNodesTest : public GalleyEngineFixture {
protected:
    // Members are built in this order and destroyed in reverse, so the print scope is in place for
    // the whole life of both texts.
    PrintFactoryTestScope printSetup{nullptr};
    SVRTText first{nullptr, 0, nullptr};
    SVRTText second{nullptr, 0, nullptr};
};

TEST_F(SVXMLHeaderNodesTest, HeaderWithPageAndSceneNumberFieldsRoundTrips) {
    SVHeaderMgr& headers = first.GetHeaderMgr();
    SVGalleyText& header = headers.GetHeaderTextCopy();
    // The default header has fields of its own; left in place they would join the two kinds
    // expected below.
    header.DeleteText(SVRangeSpec(0, header.GetTextSize()), 0);
    AppendText(header, "Scene ");
    AppendField(header, SVEmbeddedHeaderObject::kSceneNumber);
    AppendText(header, " page ");
    const SVGenericRange<int> page = AppendField(header, SVEmbeddedHeaderObject::kPageNumber);
    // A field in a colour of its own keeps it.
    SVFontDesc red;
    red.SetTextColor(SVColor(65535, 0, 0));
    // The colour goes on the page field's characters alone, so the scene number can show what a
    // field without a colour of its own saves.
    header.SetFontDesc(red, SVRangeSpec(page.start, page.end), false);
    headers.SetHeaderText(header);
    headers.SetFooterVisible(true);
    headers.SetHeaderFirstPage(true);
    // The file holds one more than the setting: 4 is saved as 5 and read back as 4.
    headers.SetStartingPage(4);

    const std::string saved =
        RoundTrip([&](SVXML& xml) { SVXMLHeaderAndFooterNode(xml, headers).Write(); },
                  [&](SVXML& xml) { SVXMLHeaderAndFooterNode(xml, second.GetHeaderMgr()).Read(); });
    const SVHeaderMgr& read = second.GetHeaderMgr();
    // The texts are compared as they stand, without NormalisedUUIDs, so no identifier may differ
    // between the two writes here.
    EXPECT_EQ(Written([&](SVXML& xml) { SVXMLHeaderAndFooterNode(xml, second.GetHeaderMgr()).Write(); }), saved);
    EXPECT_EQ(FieldKinds(read.GetHeaderTextRef()),
              (std::vector<int>{SVEmbeddedHeaderObject::kSceneNumber, SVEmbeddedHeaderObject::kPageNumber}));
    EXPECT_EQ(read.GetStartingPage(), 4);
    EXPECT_TRUE(read.IsFooterVisible());
    EXPECT_TRUE(read.GetHeaderFirstPage());
    // The string fixes the order of the attributes as well as their values. FooterFirstPage is not
    // set in this test, so its Yes comes from a default.
    EXPECT_NE(saved.find("<HeaderAndFooter HeaderVisible=\"Yes\" HeaderFirstPage=\"Yes\" FooterVisible=\"Yes\" "
                         "FooterFirstPage=\"Yes\" StartingPage=\"5\""),
              std::string::npos)
        << saved;
    // Black on white is the default of a field: neither colour is written for the scene number.
    const auto scene = saved.find("<DynamicLabel Type=\"Scene #\"");
    ASSERT_NE(scene, std::string::npos) << saved;
    // Cut at the end of the opening tag, so a colour on a later element cannot be taken for one of
    // this label's.
    const std::string sceneLabel = saved.substr(scene, saved.find('>', scene) - scene);
    EXPECT_EQ(sceneLabel.find("Color"), std::string::npos) << sceneLabel;
    EXPECT_EQ(sceneLabel.find("Background"), std::string::npos) << sceneLabel;
    const auto pageLabel = saved.find("<DynamicLabel Type=\"Page #\"");
    ASSERT_NE(pageLabel, std::string::npos) << saved;
    // A colour channel is saved as four hex digits, so 65535, 0, 0 becomes FFFF, 0000, 0000.
    EXPECT_NE(saved.substr(pageLabel, saved.find('>', pageLabel) - pageLabel).find("Color=\"#FFFF00000000\""),
              std::string::npos);
}

TEST_F(SVXMLHeaderNodesTest, HeaderSettingsReadWithTheirFallbacks) {
    struct Case {
        const char* fragment;
        // The setting after the read, one below the attribute: 12 gives 11, 0 gives -1 and -4
        // gives -5, with no lower limit at zero. A missing attribute or one that is no number
        // gives 0, as the value 1 would. The earlier 7 stays just where the whole element is
        // missing.
        std::int32_t startingPage;
        // Hidden by the exact word No; no and maybe leave the header shown, as it was before the
        // read.
        bool headerVisible;
        // Last Revised stands for the collated revisions kind. The unknown type Weather adds no
        // field, and the label after it is still read.
        std::vector<int> kinds;
    };
    // Before each read: starting page 7, header shown, a header text of its own.
    const Case cases[] = {
        {"", 7, true, {}},
        {"<HeaderAndFooter StartingPage=\"1\" HeaderVisible=\"maybe\"/>", 0, true, {}},
        {"<HeaderAndFooter StartingPage=\"0\" HeaderVisible=\"No\"/>", -1, false, {}},
        {"<HeaderAndFooter HeaderVisible=\"no\"/>", 0, true, {}},
        {"<HeaderAndFooter StartingPage=\"-4\"/>", -5, true, {}},
        {"<HeaderAndFooter StartingPage=\"four\"/>", 0, true, {}},
        {"<HeaderAndFooter StartingPage=\"12\"><Header><Paragraph><DynamicLabel Type=\"Last Revised\"/>"
         "<DynamicLabel Type=\"Weather\"/><DynamicLabel Type=\"File Name\"/></Paragraph></Header></HeaderAndFooter>",
         11,
         true,
         {SVEmbeddedHeaderObject::kCollatedRevisions, SVEmbeddedHeaderObject::kFileName}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        SVRTText text{nullptr, 0, nullptr};
        SVHeaderMgr& headers = text.GetHeaderMgr();
        headers.SetStartingPage(7);
        headers.SetHeaderVisible(true);
        SVGalleyText& header = headers.GetHeaderTextCopy();
        AppendText(header, "old header");
        headers.SetHeaderText(header);
        auto xml = ReadSnippet(6, c.fragment);
        SVXMLHeaderAndFooterNode(*xml, headers).Read();
        EXPECT_EQ(headers.GetStartingPage(), c.startingPage);
        EXPECT_EQ(headers.IsHeaderVisible(), c.headerVisible);
        // This holds for the empty fragment too: without the element the starting page stays at 7,
        // yet the old header text goes.
        EXPECT_EQ(PlainOf(headers.GetHeaderTextRef()).find("old header"), std::string::npos);
        EXPECT_EQ(FieldKinds(headers.GetHeaderTextRef()), c.kinds);
    }
}

TEST_F(SVXMLHeaderNodesTest, TitlePageWithTabStopsAndTextStateRoundTrips) {
    AppendText(first, "A SCRIPT\rby Someone\r\tDraft");
    first.SetTabStop(SVTabStop(216, SVTabStop::kCenter, false), SVRangeSpec(first.GetTextSize() - 1));
    first.SetSelection(SVRangeSpec(2, 8), false);
    first.SetScale(1285);
    first.GetHeaderMgr().SetHeaderVisible(false);

    const std::string saved = RoundTrip([&](SVXML& xml) { SVXMLTitlePageNode(xml, first).Write(); },
                                        [&](SVXML& xml) {
                                            SVXMLTitlePageNode node(xml, second);
                                            node.Read();
                                            // The saved paragraphs carry identifiers, so the
                                            // reader assigns none; the fragment at the end of the
                                            // test gives the opposite answer.
                                            EXPECT_FALSE(node.GetIDsAssigned());
                                        });
    EXPECT_EQ(NormalisedUUIDs(Written([&](SVXML& xml) { SVXMLTitlePageNode(xml, second).Write(); })),
              NormalisedUUIDs(saved));
    EXPECT_EQ(PlainOf(second), PlainOf(first));
    EXPECT_EQ(second.GetSelectionRange(), SVGenericRange<int>(2, 8));
    EXPECT_EQ(second.GetScale(), 1285);
    EXPECT_FALSE(second.GetHeaderMgr().IsHeaderVisible());
    const auto header = saved.find("<HeaderAndFooter"), content = saved.find("<Content"),
               state = saved.find("<TextState");
    // The two searches for DynamicLabel below cut the saved text at these offsets, so they depend
    // on the order header, content, state.
    EXPECT_TRUE(header < content && content < state) << saved;
    EXPECT_NE(saved.find("<Tabstops"), std::string::npos) << saved;
    // The title page's own paragraphs hold no fields (its default header does).
    EXPECT_EQ(saved.substr(content, state - content).find("DynamicLabel"), std::string::npos) << saved;
    EXPECT_NE(saved.substr(header, content - header).find("DynamicLabel"), std::string::npos) << saved;

    // Without "TitlePage" nothing is read.
    SVRTText untouched{nullptr, 0, nullptr};
    AppendText(untouched, "kept");
    // The tree is a temporary that lives until the end of this statement, so the node has to be
    // built and read within it. The case below keeps its node for GetIDsAssigned and therefore
    // holds the tree in a variable.
    SVXMLTitlePageNode(*ReadSnippet(6, ""), untouched).Read();
    EXPECT_EQ(PlainOf(untouched), "kept");

    // Paragraphs without identifiers get new ones, which the reader reports.
    SVRTText fresh{nullptr, 0, nullptr};
    auto xml = ReadSnippet(6, "<TitlePage><Content><Paragraph><Text>Title</Text></Paragraph></Content></TitlePage>");
    SVXMLTitlePageNode node(*xml, fresh);
    node.Read();
    EXPECT_TRUE(node.GetIDsAssigned());
    EXPECT_EQ(PlainOf(fresh), "Title");
}

// Paragraphs written without a text run before the first text are lines of the script font, as
// tall as the line of text after them, on the title page and in a header alike.
TEST_F(SVXMLHeaderNodesTest, EmptyParagraphsBeforeTheFirstTextAreLinesOfTheScriptFont) {
    const std::string paragraphs =
        "<Paragraph/><Paragraph/><Paragraph><Text Font=\"Courier Scrivora\" Size=\"12\">Title</Text></Paragraph>";
    SVRTText titlePage{nullptr, 0, nullptr};
    SVXMLTitlePageNode(*ReadSnippet(6, "<TitlePage><Content>" + paragraphs + "</Content></TitlePage>"), titlePage)
        .Read();
    SVRTText text{nullptr, 0, nullptr};
    SVXMLHeaderAndFooterNode(*ReadSnippet(6, "<HeaderAndFooter><Header>" + paragraphs + "</Header></HeaderAndFooter>"),
                             text.GetHeaderMgr())
        .Read();
    struct Road {
        const char* name;
        const SVGalleyText& text;
    };
    for (const Road& road : {Road{"title page", titlePage}, Road{"header", text.GetHeaderMgr().GetHeaderTextRef()}}) {
        SCOPED_TRACE(road.name);
        ASSERT_EQ(PlainOf(road.text), "\r\rTitle");
        // Positions 0 and 1 are the two empty paragraphs and 2 is the T of Title, so the lines
        // before the text are measured against the text's own line.
        const int line = road.text.GetLineHeight(SVPositionSpec(2));
        EXPECT_EQ(line, 12);
        EXPECT_EQ(road.text.GetLineHeight(SVPositionSpec(0)), line);
        EXPECT_EQ(road.text.GetLineHeight(SVPositionSpec(1)), line);
    }
}

TEST_F(SVXMLHeaderNodesTest, WatermarkRoundTripsAndKeepsUsableValuesOnly) {
    SVWatermarkSettings& watermark = *first.GetWatermarkSettings();
    watermark.SetPlainText("DRAFT ");
    AppendField(*watermark.GetText(), SVEmbeddedHeaderObject::kDate);
    watermark.SetOpacity(40);
    watermark.SetPosition("Horizontal");
    watermark.SetDistribution({"Producer", "Director"});
    watermark.SetImageHeight(200);
    watermark.SetImageName("iVBORw0KGgo");
    SVWatermarkSettings& read = *second.GetWatermarkSettings();
    const std::string saved = RoundTrip([&](SVXML& xml) { SVXMLWatermarkingNode(xml, watermark).Write(); },
                                        [&](SVXML& xml) { SVXMLWatermarkingNode(xml, read).Read(); });
    EXPECT_EQ(NormalisedUUIDs(Written([&](SVXML& xml) { SVXMLWatermarkingNode(xml, read).Write(); })),
              NormalisedUUIDs(saved));
    EXPECT_EQ(read.GetOpacity(), 40);
    EXPECT_EQ(read.GetPosition(), "Horizontal");
    EXPECT_EQ(read.GetDistribution(), (std::vector<std::string>{"Producer", "Director"}));
    EXPECT_EQ(read.GetImageHeight(), 200);
    EXPECT_EQ(read.GetImageName(), "iVBORw0KGgo");
    EXPECT_EQ(FieldKinds(*read.GetText()), std::vector<int>{SVEmbeddedHeaderObject::kDate});

    // A new document's settings stay without "Watermarking"; an empty "Distribution" empties the
    // list and is written back empty; an image without "Height" has height -1.
    SVRTText fresh{nullptr, 0, nullptr};
    SVWatermarkSettings& settings = *fresh.GetWatermarkSettings();
    SVXMLWatermarkingNode(*ReadSnippet(6, ""), settings).Read();
    EXPECT_EQ(settings.GetOpacity(), 70);
    EXPECT_EQ(settings.GetPosition(), "Diagonal Descending");
    EXPECT_EQ(settings.GetImageHeight(), 144);
    // Filled first, so that an empty list after the read shows the element at work. In the same
    // way the height was 144, so the -1 has to come from the read.
    settings.SetDistribution({"Old"});
    SVXMLWatermarkingNode(*ReadSnippet(6, "<Watermarking><Distribution/><WatermarkImage/></Watermarking>"), settings)
        .Read();
    EXPECT_TRUE(settings.GetDistribution().empty());
    EXPECT_EQ(settings.GetImageHeight(), -1);
    EXPECT_NE(Written([&](SVXML& xml) { SVXMLWatermarkingNode(xml, settings).Write(); }).find("<Distribution />"),
              std::string::npos);

    // A text longer than the printed watermark can be is cut, never between the two halves of a
    // character outside the basic plane (which would save as a replacement character) nor inside
    // the characters of a field.
    const int most = SVXMLWatermarkingNode::kMaxTextLength;
    const auto text = [](const std::string& string) { return "<Text>" + string + "</Text>"; };
    const std::string smiley = "\xF0\x9F\x98\x80";
    const std::string date = "<DynamicLabel Type=\"Date\"/>";
    struct Cut {
        std::string paragraph;
        int size;
        std::vector<int> kinds;
    };
    // With most - 1 letters in front, the pair or the field would cover positions most - 1 and
    // most, one past the end, so it goes as a whole and the size is most - 1; the W after it is
    // not moved up to fill the gap. With most - 2 letters it just fits and the last W is cut.
    const Cut cuts[] = {
        {text(std::string(5000, 'W')), most, {}},
        {text(std::string(most - 1, 'W') + smiley + "W"), most - 1, {}},
        {text(std::string(most - 2, 'W') + smiley + "W"), most, {}},
        {text(std::string(most - 1, 'W')) + date + text("W"), most - 1, {}},
        {text(std::string(most - 2, 'W')) + date + text("W"), most, {SVEmbeddedHeaderObject::kDate}},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(&c - cuts);
        // The same settings serve all the cases, so a read has to replace the text of the case
        // before, not add to it.
        SVXMLWatermarkingNode(*ReadSnippet(6, "<Watermarking><DynamicContent><Paragraph>" + c.paragraph +
                                                  "</Paragraph></DynamicContent></Watermarking>"),
                              settings)
            .Read();
        EXPECT_EQ(settings.GetText()->GetTextSize(), c.size);
        EXPECT_EQ(FieldKinds(*settings.GetText()), c.kinds);
        EXPECT_EQ(Written([&](SVXML& xml) { SVXMLWatermarkingNode(xml, settings).Write(); }).find("\xEF\xBF\xBD"),
                  std::string::npos);
    }
}

} // namespace
