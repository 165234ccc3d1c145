#include "XMLTestText.h"

#include "model/xml/SVXMLAttributeList.h"
#include "model/xml/SVXMLFactory.h"
#include "model/xml/writing/SVXMLStreamWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<SVXML> MakeListedXML() { return SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML(); }

// Every name the list is asked for answers what the tree answers for it.
void ExpectListAnswersAsTheTree(SVXML& xml, const std::vector<std::string>& names) {
    SVXMLAttributeList attributes(xml);
    // Empty only when the tree lists no attribute: no name then answers anything.
    std::size_t count = 0;
    EXPECT_EQ(attributes.IsEmpty(), xml.ListAttributes(nullptr, 0, count) && count == 0);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(attributes.Has(name), xml.HasAttribute(name));
        EXPECT_EQ(std::string(attributes.Get(name)), xml.GetAttribute(name));
    }
}

// Elements with no attribute, a few, more than the list keeps in place (24, past its first 16),
// empty and escaped values, names that share a start; a text node has none.
TEST(SVXMLAttributeListTest, AnswersAsTheTreeForEachName) {
    std::string many = "<Many";
    std::vector<std::string> manyNames;
    for (int i = 0; i < 24; ++i) {
        manyNames.push_back("A" + std::to_string(i));
        many += " A" + std::to_string(i) + "=\"v" + std::to_string(i) + "\"";
    }
    many += " />";
    manyNames.insert(manyNames.end(), {"A", "A24", "", "Missing"});
    const std::string text = "<Root><None /><Some Alignment=\"Center\" Empty=\"\" Escaped=\"a &amp; &lt;b&gt;&#9;c\" "
                             "Space=\"Before\" SpaceBefore=\"18\">words</Some>" +
                             many + "</Root>";
    auto xml = MakeListedXML();
    ASSERT_TRUE(ParseXMLText(*xml, text));
    // "Slope" and "Spade" share the length and the first and last characters of "Space".
    const std::vector<std::string> someNames = {"Alignment", "Empty", "Escaped", "Space", "SpaceBefore", "Spac",
                                                "SpaceBeforeX", "alignment", "", "Missing", "Slope", "Spade"};
    ASSERT_TRUE(xml->MoveToChild("None"));
    ExpectListAnswersAsTheTree(*xml, someNames);
    ASSERT_TRUE(xml->MoveToSibling("Some"));
    ExpectListAnswersAsTheTree(*xml, someNames);
    EXPECT_EQ(SVXMLAttributeList(*xml).Get("Escaped"), "a & <b>\tc");
    ASSERT_TRUE(xml->MoveToFirstChild());
    ASSERT_EQ(xml->GetNodeType(), SVXML::kTextNode);
    ExpectListAnswersAsTheTree(*xml, someNames);
    xml->MoveToParent();
    ASSERT_TRUE(xml->MoveToSibling("Many"));
    ExpectListAnswersAsTheTree(*xml, manyNames);
    EXPECT_EQ(SVXMLAttributeList(*xml).Get("A23"), "v23");
}

// A tree that hands out no views (the streaming writer keeps its values escaped) is asked for
// each name; the answers stay valid while the list lives.
TEST(SVXMLAttributeListTest, ATreeWithoutViewsIsAskedForEachName) {
    SVXMLStreamWriter xml;
    xml.NewDocument("Root");
    xml.AddChild("Some");
    xml.SetAttribute("Escaped", std::string_view("a & <b>\"c\""));
    xml.SetAttribute("Size", std::int32_t(12));
    std::size_t count = 7;
    EXPECT_FALSE(xml.ListAttributes(nullptr, 0, count));
    ExpectListAnswersAsTheTree(xml, {"Escaped", "Size", "Missing"});
    SVXMLAttributeList attributes(xml);
    const std::string_view escaped = attributes.Get("Escaped");
    const std::string_view size = attributes.Get("Size");
    EXPECT_EQ(attributes.Get("Missing"), "");
    EXPECT_EQ(escaped, "a & <b>\"c\"");
    EXPECT_EQ(size, "12");
}

} // namespace
