/*
 * Feeds the parser input that is malformed, oversized or meant to make it read files, and checks
 * that it is either refused or read as plain, valid text. Each table case builds its text, parses
 * it, walks the whole tree, runs its own check and writes the tree again. A second test does the
 * same with thousands of generated inputs, where whether they parse is left open but the results
 * of a successful parse are not.
 */
#include "XMLTestText.h"

#include "core/text/formats/SVParagraphDesc.h"
#include "model/xml/SVPugiXML.h"
#include "model/xml/SVRomanNumeral.h"
#include "model/xml/SVXMLCharacterFilter.h"
#include "model/xml/SVXMLFactory.h"
#include "model/xml/SVXMLParagraphAttributes.h"

#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>

namespace {

std::unique_ptr<SVXML> MakeHostileXML() { return SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML(); }

// Every name, value and text of the tree; the walk proves the tree is whole and clean.
std::string CollectEverything(SVXML& xml) {
    std::string all;
    // Starts at the root wherever the cursor was and leaves it elsewhere, so the checks set it
    // back to the root before they read.
    xml.SetCurrentNode(xml.GetRootNode());
    do {
        all += xml.GetNodeName();
        all += xml.GetNodeValue();
        // Attributes with other names are not collected; a case that relies on the collected text
        // has to use one of these.
        for (const char* name : {"a", "b", "Indent"})
            all += xml.GetAttribute(name);
    } while (xml.MoveToNext());
    return all;
}

struct HostileCase {
    const char* what;
    // Builds the text when its turn comes, so the inputs of many megabytes don't all exist at
    // once.
    std::function<std::string()> make;
    bool parses;
    // May be empty when parsing, walking and writing are all that matters.
    std::function<void(SVXML&, const std::string&)> check;
};

TEST(SVXMLHostileInputTest, RefusedOrReadAsCleanValues) {
    SVTempFolder folder;
    const std::string secretPath = folder.GetPath() + "/secret.txt";
    const std::string secret = "TOP-SECRET-CONTENT";
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // anything is parsed. The file has to exist, or not finding its content would prove nothing.
    std::ofstream(secretPath) << secret;

    const HostileCase cases[] = {
        {"an external entity naming a local file reads nothing",
         [&] {
             return "<!DOCTYPE R [<!ENTITY x SYSTEM \"file://" + secretPath + "\">]><R a=\"&x;\">&x;</R>";
         },
         true,
         [&](SVXML& xml, const std::string& all) {
             EXPECT_EQ(all.find(secret), std::string::npos);
             // The reference reads as empty text, and the document type is not written back.
             xml.SetCurrentNode(xml.GetRootNode());
             EXPECT_EQ(xml.GetText(), "");
             EXPECT_EQ(xml.GetAttribute("a"), "");
             EXPECT_EQ(WriteXMLText(xml).find("DOCTYPE"), std::string::npos);
         }},
        {"an external document type is not loaded",
         [&] { return "<!DOCTYPE R SYSTEM \"file://" + secretPath + "\"><R>x</R>"; }, true,
         [&](SVXML&, const std::string& all) { EXPECT_EQ(all.find(secret), std::string::npos); }},
        {"an entity bomb is not expanded",
         [] {
             // Each entity holds ten references to the one before, so l9 would grow to 10^9 copies
             // of "lol", or 3,000,000,000 characters.
             std::string text = "<!DOCTYPE R [<!ENTITY l0 \"lol\">";
             for (int i = 1; i < 10; ++i) {
                 text += "<!ENTITY l" + std::to_string(i) + " \"";
                 for (int j = 0; j < 10; ++j)
                     text += "&l" + std::to_string(i - 1) + ";";
                 text += "\">";
             }
             return text + "]><R a=\"&l9;\">&l9;</R>";
         },
         true,
         [](SVXML& xml, const std::string& all) {
             EXPECT_LT(all.size(), 100u);
             xml.SetCurrentNode(xml.GetRootNode());
             EXPECT_EQ(xml.GetText(), "");
         }},
        {"only references to declared entities are emptied",
         [] {
             return std::string("<!DOCTYPE R [<!ENTITY x SYSTEM \"none\"><!ENTITY % p \"\">]>"
                                "<R a=\"1&x;2&amp;3&p;\"><T>&lt;&x;&gt;&y;&x</T></R>");
         },
         true,
         [](SVXML& xml, const std::string&) {
             xml.SetCurrentNode(xml.GetRootNode());
             // &x; vanishes and &amp; becomes &, while &p; stays as written because p is declared
             // as a parameter entity, not a general one. In the text below, &y; is undeclared and
             // the last &x lacks its semicolon, so both stay too.
             EXPECT_EQ(xml.GetAttribute("a"), "12&3&p;");
             ASSERT_TRUE(xml.MoveToChild("T"));
             EXPECT_EQ(xml.GetText(), "<>&y;&x");
         }},
        {"a million ampersands beside a declared entity cost one pass",
         [] {
             std::string text = "<!DOCTYPE R [<!ENTITY x \"\">]><R a=\"";
             for (int i = 0; i < 1000000; ++i)
                 text += "&amp;x";
             return text + "&x;\"/>";
         },
         true,
         [](SVXML& xml, const std::string&) {
             xml.SetCurrentNode(xml.GetRootNode());
             // Each of the million "&amp;x" becomes the two characters "&x", and the one real
             // reference at the end becomes nothing. Searching the rest of the text anew at each
             // ampersand would take quadratic time here.
             EXPECT_EQ(xml.GetAttribute("a").size(), 2000000u);
         }},
        {"100,000 levels of nesting are not a document",
         [] {
             std::string text;
             for (int i = 0; i < 100000; ++i)
                 text += "<a>";
             for (int i = 0; i < 100000; ++i)
                 text += "</a>";
             return text;
         },
         false, nullptr},
        {"the deepest nesting allowed still parses",
         [] {
             std::string text;
             // The root counts as depth 0, so kMaxDepth + 1 nested elements put the innermost one
             // exactly at kMaxDepth.
             for (int i = 0; i < SVPugiXML::kMaxDepth + 1; ++i)
                 text += "<a>";
             for (int i = 0; i < SVPugiXML::kMaxDepth + 1; ++i)
                 text += "</a>";
             return text;
         },
         true, nullptr},
        {"one level more is not a document",
         [] {
             std::string text;
             for (int i = 0; i < SVPugiXML::kMaxDepth + 2; ++i)
                 text += "<a>";
             for (int i = 0; i < SVPugiXML::kMaxDepth + 2; ++i)
                 text += "</a>";
             return text;
         },
         false, nullptr},
        {"text inside the deepest element allowed is a level too deep",
         [] {
             std::string text;
             for (int i = 0; i < SVPugiXML::kMaxDepth + 1; ++i)
                 text += "<a>";
             // A text node is a level of its own: inside the innermost element it sits at
             // kMaxDepth + 1.
             text += "t";
             for (int i = 0; i < SVPugiXML::kMaxDepth + 1; ++i)
                 text += "</a>";
             return text;
         },
         false, nullptr},
        {"text beside the deepest element allowed still parses",
         [] {
             std::string text;
             for (int i = 0; i < SVPugiXML::kMaxDepth + 1; ++i)
                 text += "<a>";
             // The innermost element is closed first, which makes the text its sibling at
             // kMaxDepth. One closing tag is used up here, so the loop after it adds one fewer.
             text += "</a>t";
             for (int i = 0; i < SVPugiXML::kMaxDepth; ++i)
                 text += "</a>";
             return text;
         },
         true, nullptr},
        {"a 50 MB attribute is read whole",
         [] { return "<R a=\"" + std::string(50u << 20, 'v') + "\"/>"; }, true,
         [](SVXML& xml, const std::string&) {
             xml.SetCurrentNode(xml.GetRootNode());
             EXPECT_EQ(xml.GetAttribute("a").size(), 50u << 20);
         }},
        {"invalid UTF-8 in names, values and text reads as U+FFFD",
         [] { return std::string("<R\xff a=\"x\xc0y\">t\xfe</R\xff>"); }, true,
         [](SVXML& xml, const std::string& all) {
             EXPECT_TRUE(SVXMLIsCleanText(all));
             xml.SetCurrentNode(xml.GetRootNode());
             // Start and end tag hold the same invalid byte, so they still match. Each invalid
             // byte turns into one U+FFFD.
             EXPECT_EQ(xml.GetNodeName(), "R\xef\xbf\xbd");
             EXPECT_EQ(xml.GetAttribute("a"), "x\xef\xbf\xbdy");
         }},
        {"lone surrogates and forbidden characters by reference are dropped",
         [] { return std::string("<R a=\"a&#xD800;b&#1;c\">&#xDC00;d&#xFFFE;</R>"); }, true,
         [](SVXML& xml, const std::string&) {
             xml.SetCurrentNode(xml.GetRootNode());
             // Characters named by reference that XML forbids disappear without a U+FFFD, unlike
             // invalid bytes.
             EXPECT_EQ(xml.GetAttribute("a"), "abc");
             EXPECT_EQ(xml.GetText(), "d");
         }},
        {"a reference to the character 0 drops that character alone, in text and attributes",
         [] {
             return std::string("<R Type=\"Act&#0;ion\" b=\"&#x0;&#00;x&#x00000;&amp;&#4294967296;\">"
                                "Before the null&#0;and after it.</R>");
         },
         true,
         [](SVXML& xml, const std::string&) {
             xml.SetCurrentNode(xml.GetRootNode());
             // A decoded NUL would end a null-terminated string, and "Action" would read as "Act".
             EXPECT_EQ(xml.GetAttribute("Type"), "Action");
             // The number 4294967296 is 2^32, which becomes 0 in 32 bits, so it has to go like the
             // other spellings of zero. What remains is the x and the ampersand from &amp;.
             EXPECT_EQ(xml.GetAttribute("b"), "x&");
             EXPECT_EQ(xml.GetText(), "Before the nulland after it.");
         }},
        {"a reference to the character 0 in a character data section or a comment is text",
         [] { return std::string("<R a=\"&#0;\"><!--&#0;--><![CDATA[a&#0;b]]></R>"); }, true,
         [](SVXML& xml, const std::string&) {
             xml.SetCurrentNode(xml.GetRootNode());
             EXPECT_EQ(xml.GetAttribute("a"), "");
             ASSERT_TRUE(xml.MoveToFirstChild());
             // Skips whatever comes before the section. The assertion ends the search when there
             // are no more siblings.
             while (xml.GetNodeType() != SVXML::kCDataNode)
                 ASSERT_TRUE(xml.MoveToNextSibling());
             // References have no meaning inside a character data section, so the characters stay
             // as they are written.
             EXPECT_EQ(xml.GetNodeValue(), "a&#0;b");
         }},
        {"indents and spacing of 1e30, nan and inf are no number",
         [] {
             return std::string("<Paragraph LeftIndent=\"1e30\" RightIndent=\"nan\" FirstIndent=\"-inf\" "
                                "SpaceBefore=\"1e30\" OutlineLevel=\"99999999999\"/>");
         },
         true,
         [](SVXML& xml, const std::string&) {
             xml.SetCurrentNode(xml.GetRootNode());
             SVParagraphDesc desc;
             SVXMLParagraphAttributes(xml).Read(desc);
             // The number 1e30 is finite but far outside any indent, and nan and inf are texts
             // that common number parsers accept; all three leave their field undefined.
             EXPECT_FALSE(desc.IsLeftIndentValid());
             EXPECT_FALSE(desc.IsRightIndentValid());
             EXPECT_FALSE(desc.IsFirstIndentValid());
             EXPECT_EQ(desc.GetSpaceBefore(), 1); // "%d" reads the 1 before the exponent
             EXPECT_EQ(desc.GetOutlineLevel(), -1);
         }},
        {"a page label of 3 million M is no Roman numeral",
         [] { return "<R a=\"" + std::string(3000000, 'M') + "\"/>"; }, true,
         [](SVXML& xml, const std::string&) {
             xml.SetCurrentNode(xml.GetRootNode());
             // Added up, the letters would make 3,000,000,000, more than a 32-bit int can hold.
             EXPECT_EQ(ParseRomanNumeral(xml.GetAttribute("a")), -1);
         }},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto xml = MakeHostileXML();
        const std::string text = c.make();
        // Ends the whole test on a mismatch, since the walk below makes sense only for a tree that
        // was parsed.
        ASSERT_EQ(ParseXMLText(*xml, text), c.parses);
        if (!c.parses)
            continue;
        // Runs for each parsed case, including those without a check, so the deepest tree allowed
        // is walked and written as well.
        const std::string all = CollectEverything(*xml);
        if (c.check)
            c.check(*xml, all);
        EXPECT_FALSE(WriteXMLText(*xml).empty());
    }
}

TEST(SVXMLHostileInputTest, RandomBytesNeverBreakParseOrWalk) {
    // The seed is constant and the generator's numbers are taken directly, without a library
    // distribution, so the inputs repeat from run to run.
    std::mt19937 random(20261217);
    // Besides markup it holds pieces of multi-byte sequences, a byte that UTF-8 never uses and a
    // control character. They are drawn byte by byte, so broken sequences are common.
    const std::string alphabet = "<>/=\"'&;#x!-[]?AaBb \t\n\xc3\xa9\xed\xa0\xff\x01";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int size = static_cast<int>(random() % 200);
        // Half the inputs are random bytes, half are built from XML punctuation.
        for (int i = 0; i < size; ++i)
            text.push_back(round % 2 ? static_cast<char>(random() & 0xFF) : alphabet[random() % alphabet.size()]);
        // Wrapped this way, the text reaches the attribute and content parsing more often than
        // bare noise would. Rounds divisible by 3 are both odd and even, so both kinds of input
        // get wrapped.
        if (round % 3 == 0)
            text = "<R a=\"" + text + "\">" + text + "</R>";
        auto xml = MakeHostileXML();
        // Refusal is a valid outcome. Once a text is accepted, though, its values must pass the
        // filter's test and the written form must parse again.
        if (ParseXMLText(*xml, text)) {
            EXPECT_TRUE(SVXMLIsCleanText(CollectEverything(*xml)));
            auto again = MakeHostileXML();
            EXPECT_TRUE(ParseXMLText(*again, WriteXMLText(*xml))) << text;
        }
    }
}

} // namespace
