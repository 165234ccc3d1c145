/*
 * Pins down how an XML tree behaves behind the SVXML interface: cursor moves, attributes and text,
 * parsing, writing, importing and string views. A tree comes from the shared factory, is filled by
 * ParseXMLText or NewDocument, and is then observed through its one current node, on which moves
 * and reads depend. SVXMLReadNode and SVXMLNewNode move that cursor when built and restore it when
 * destroyed, so the inner scopes in the tests decide when it comes back. Several tests compare two
 * trees by their written text, which shows differences in content wherever they lie.
 */
#include "XMLTestText.h"

#include "model/xml/SVPugiXML.h"
#include "model/xml/SVXMLFactory.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLReadNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>

namespace {

std::unique_ptr<SVXML> MakeXML() { return SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML(); }

// One document and the checks run on it. The check starts with the cursor on the document element
// of a freshly parsed tree, so it may move the cursor or change nodes without affecting the next
// case.
struct CursorCase {
    const char* what;
    const char* document;
    std::function<void(SVXML&)> check;
};

TEST(SVPugiXMLTest, CursorEdges) {
    const CursorCase cases[] = {
        {"a missing child neither moves the cursor nor moves it back", "<R><A/></R>",
         [](SVXML& xml) {
             const SVXMLNodeHandle start = xml.GetCurrentNode();
             {
                 // The scope ends the reader before the last checks, so they also see what its
                 // destructor does: having entered nothing, it must not step out to the parent of
                 // R.
                 SVXMLReadNode missing(xml, "X");
                 EXPECT_FALSE(missing.Exists());
                 EXPECT_EQ(xml.GetCurrentNode(), start);
                 EXPECT_EQ(missing.GetAttribute("a"), "");
             }
             EXPECT_EQ(xml.GetCurrentNode(), start);
             EXPECT_EQ(xml.GetNodeName(), "R");
         }},
        {"a read cursor reads the element it entered and steps back out", "<R a='r'><N a='n'>12abc</N><M>x</M></R>",
         [](SVXML& xml) {
             const SVXMLNodeHandle start = xml.GetCurrentNode();
             {
                 SVXMLReadNode number(xml, "N");
                 ASSERT_TRUE(number.Exists());
                 EXPECT_EQ(number.GetAttribute("a"), "n");
                 EXPECT_EQ(number.GetText(), "12abc");
                 // The number is the leading part of the text, so "12abc" gives 12; "x" below has
                 // no leading digits and gives -1.
                 EXPECT_EQ(number.GetTextInt(), 12);
             }
             EXPECT_EQ(xml.GetCurrentNode(), start);
             {
                 SVXMLReadNode word(xml, "M");
                 EXPECT_EQ(word.GetTextInt(), -1);
             }
             // This reader lives until the end of the check, yet the attribute read afterwards is
             // that of R, because a missing child leaves the cursor where it was.
             SVXMLReadNode missing(xml, "Q");
             EXPECT_EQ(missing.GetText(), "");
             EXPECT_EQ(missing.GetTextInt(), -1);
             EXPECT_EQ(xml.GetAttribute("a"), "r");
         }},
        {"the first direct child is found past text and other elements, never a grandchild",
         "<R>text<B><X n='grand'/></B><X n='1'/><X n='2'/></R>",
         [](SVXML& xml) {
             // A search that went into B would stop at the X with n='grand' first, so the value
             // "1" proves that the search stays among direct children.
             ASSERT_TRUE(xml.MoveToChild("X"));
             EXPECT_EQ(xml.GetAttribute("n"), "1");
             ASSERT_TRUE(xml.MoveToNextSibling("X"));
             EXPECT_EQ(xml.GetAttribute("n"), "2");
             // A failed move leaves the cursor on the last match, which is why n still reads "2"
             // afterwards.
             EXPECT_FALSE(xml.MoveToNextSibling("X"));
             EXPECT_EQ(xml.GetAttribute("n"), "2");
             EXPECT_TRUE(xml.HasPrecedingSibling("B"));
             EXPECT_TRUE(xml.HasPrecedingSiblingOfType(SVXML::kTextNode));
             xml.MoveToParent();
             ASSERT_TRUE(xml.MoveToFirstChild());
             EXPECT_EQ(xml.GetNodeName(), "#text");
             EXPECT_EQ(xml.GetNodeType(), SVXML::kTextNode);
             EXPECT_EQ(xml.GetNodeValue(), "text");
             // The cursor is on the text node here, which has no children, although its siblings
             // include two X elements.
             EXPECT_FALSE(xml.MoveToChild("X"));
         }},
        {"integer attributes read with prefix semantics", "<R i='12abc' e='' n=' -7' o='99999999999' l='4294967296x'/>",
         [](SVXML& xml) {
             // Leading blanks are skipped and reading stops at the first character that is no
             // digit. 99999999999 does not fit 32 bits and gives -1 rather than a clamped value.
             // The long reader takes 4294967296, which is 2^32, in full, and answers 0 for a
             // missing attribute where the int reader answers -1, so callers cannot share one test
             // for absence.
             EXPECT_EQ(xml.GetAttributeInt("i"), 12);
             EXPECT_EQ(xml.GetAttributeInt("e"), -1);
             EXPECT_EQ(xml.GetAttributeInt("missing"), -1);
             EXPECT_EQ(xml.GetAttributeInt("n"), -7);
             EXPECT_EQ(xml.GetAttributeInt("o"), -1);
             EXPECT_EQ(xml.GetAttributeLong("l"), 4294967296LL);
             EXPECT_EQ(xml.GetAttributeLong("missing"), 0);
         }},
        {"text joins text and CDATA children, past empty ones and comments",
         "<R><A></A><T>x<!--c-->y<![CDATA[<z>]]></T></R>",
         [](SVXML& xml) {
             ASSERT_TRUE(xml.MoveToChild("T"));
             // The pieces are "x", "y" and the CDATA content "<z>"; the comment between the first
             // two adds nothing.
             EXPECT_EQ(xml.GetText(), "xy<z>");
             xml.MoveToParent();
             ASSERT_TRUE(xml.MoveToChild("A"));
             xml.AddText("");
             xml.AddText("A");
             EXPECT_EQ(xml.GetText(), "A");
         }},
        {"the document element's parent is the document node, which has none", "<R/>",
         [](SVXML& xml) {
             EXPECT_TRUE(xml.HasParent());
             // The first move up succeeds and lands on the document node. The second returns null
             // and stays there, so a loop that climbs until null ends on the document node and not
             // on a null cursor.
             ASSERT_NE(xml.MoveToParent(), nullptr);
             EXPECT_EQ(xml.GetNodeType(), SVXML::kDocumentNode);
             EXPECT_FALSE(xml.HasParent());
             EXPECT_EQ(xml.MoveToParent(), nullptr);
             EXPECT_EQ(xml.GetNodeType(), SVXML::kDocumentNode);
             // The document node answers an empty attribute value, unlike a null cursor, for which
             // reading an attribute throws.
             EXPECT_EQ(xml.GetAttribute("a"), "");
         }},
        {"MoveToSibling keeps a node of the name, else looks forward, then back", "<R><X/><Y/><Z/></R>",
         [](SVXML& xml) {
             ASSERT_TRUE(xml.MoveToChild("Y"));
             const SVXMLNodeHandle y = xml.GetCurrentNode();
             EXPECT_TRUE(xml.MoveToSibling("Y"));
             EXPECT_EQ(xml.GetCurrentNode(), y);
             EXPECT_TRUE(xml.MoveToSibling("Z"));
             // The cursor is on Z, the last child, so X can only be found by looking backwards.
             EXPECT_TRUE(xml.MoveToSibling("X"));
             EXPECT_EQ(xml.GetNodeName(), "X");
             EXPECT_FALSE(xml.MoveToSibling("Q"));
             EXPECT_EQ(xml.GetNodeName(), "X");
         }},
        {"attributes are set on elements only", "<R>t</R>",
         [](SVXML& xml) {
             ASSERT_TRUE(xml.MoveToFirstChild());
             // The cursor is on a text node, so this call has no effect; it does not fall through
             // to the parent element either, as the check on R shows.
             xml.SetAttribute("a", "1");
             xml.MoveToParent();
             EXPECT_FALSE(xml.HasAttribute("a"));
             xml.SetAttribute("neg", std::int32_t{-5});
             xml.SetAttribute("big", std::int64_t{5000000000});
             // Setting a name again replaces its value: "neg" goes from -5 to -6.
             xml.SetAttribute("neg", std::int32_t{-6});
             EXPECT_EQ(xml.GetAttribute("neg"), "-6");
             EXPECT_EQ(xml.GetAttribute("big"), "5000000000");
             xml.RemoveAttribute("neg");
             EXPECT_FALSE(xml.HasAttribute("neg"));
         }},
        {"the depth-first walk climbs one level and stays on the parent at its end",
         "<R><A><B/></A><C/></R>",
         [](SVXML& xml) {
             std::string walked;
             // The walk goes down to A and B, climbs from B to A to reach its sibling C, then
             // climbs from C to R and finds nothing further. That last call returns false but has
             // already moved the cursor, so a caller that needs its old place must save it.
             while (xml.MoveToNext())
                 walked += xml.GetNodeName();
             EXPECT_EQ(walked, "ABC");
             EXPECT_EQ(xml.GetNodeName(), "R");
             EXPECT_EQ(xml.CountElements(), 4);
         }},
        {"a removed child is gone; a missing one is reported", "<R><A/><B/><A/></R>",
         [](SVXML& xml) {
             // Just the first match goes: of R, A, B and A, three elements remain and B becomes
             // the first child.
             EXPECT_TRUE(xml.RemoveChild("A"));
             EXPECT_FALSE(xml.RemoveChild("Q"));
             EXPECT_EQ(xml.CountElements(), 3);
             ASSERT_TRUE(xml.MoveToFirstChild());
             EXPECT_EQ(xml.GetNodeName(), "B");
         }},
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto xml = MakeXML();
        ASSERT_TRUE(ParseXMLText(*xml, c.document));
        // A failed ASSERT inside a check returns from that check alone, so the remaining cases
        // still run.
        c.check(*xml);
    }
}

TEST(SVPugiXMLTest, NestedWritersReturnTheCursorEvenThroughAnException) {
    auto xml = MakeXML();
    xml->NewDocument("Scrivora");
    const SVXMLNodeHandle root = xml->GetCurrentNode();
    {
        SVXMLNewNode child(*xml, "Child");
        child.SetAttribute("n", std::int32_t{1});
        {
            SVXMLNewNode grandchild(*xml, "Grandchild");
            grandchild.AddText("t");
        }
        EXPECT_EQ(xml->GetNodeName(), "Child");
    }
    EXPECT_EQ(xml->GetCurrentNode(), root);
    // Unwinding destroys the writer, and its destructor has to put the cursor back on the root;
    // otherwise later siblings would be written inside "Failing".
    EXPECT_THROW(
        {
            SVXMLNewNode child(*xml, "Failing");
            throw std::runtime_error("writer failed");
        },
        std::runtime_error);
    EXPECT_EQ(xml->GetCurrentNode(), root);
    // An XML name cannot start with a digit. The refusal must come without moving the cursor.
    EXPECT_THROW(xml->AddChild("1bad"), std::invalid_argument);
    EXPECT_EQ(xml->GetCurrentNode(), root);
}

TEST(SVPugiXMLTest, AttributesOfNoNodeThrow) {
    auto xml = MakeXML();
    // A new tree has no current node until a document is made or parsed.
    EXPECT_THROW(xml->GetAttribute("a"), std::runtime_error);
    xml->NewDocument("R");
    xml->SetCurrentNode(nullptr);
    // The message is compared as well as the type, so EXPECT_THROW is not enough; FAIL covers the
    // case where nothing is thrown.
    try {
        xml->GetAttributeInt("a");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Accessing attribute from non-existent node.");
    }
}

TEST(SVPugiXMLTest, WriteParseWriteKeepsTheBytesAndTheAwkwardValues) {
    auto xml = MakeXML();
    xml->NewDocument("Scrivora");
    // A conforming parser may turn a raw tab or line break in an attribute into a space, and a raw
    // return into a line feed, so the value comes back intact only if the writer protects these
    // characters.
    xml->SetAttribute("Title", "a\tb\nc\rd \"q\" <&> '");
    {
        SVXMLNewNode blank(*xml, "Text");
        blank.AddText("   ");
    }
    {
        SVXMLNewNode text(*xml, "Text");
        text.AddText("Tab\there, return\r, both\r\n");
    }
    const std::string written = WriteXMLText(*xml);
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(written.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora", 0), 0u) << written;
    // The blanks must stand directly between the tags: indentation added inside the element would
    // become part of its text.
    EXPECT_NE(written.find("\n  <Text>   </Text>\n"), std::string::npos) << written;

    auto again = MakeXML();
    ASSERT_TRUE(ParseXMLText(*again, written));
    EXPECT_EQ(again->GetAttribute("Title"), "a\tb\nc\rd \"q\" <&> '");
    ASSERT_TRUE(again->MoveToChild("Text"));
    EXPECT_EQ(again->GetText(), "   ");
    ASSERT_TRUE(again->MoveToNextSibling("Text"));
    EXPECT_EQ(again->GetText(), "Tab\there, return\r, both\r\n");
    again->MoveToParent();
    // Reading and writing again must not add or lose layout, or a file would change with each
    // save.
    EXPECT_EQ(WriteXMLText(*again), written);

    std::stringstream stream(written);
    auto fromStream = MakeXML();
    ASSERT_TRUE(fromStream->Parse(stream));
    EXPECT_EQ(WriteXMLText(*fromStream), written);
}

TEST(SVPugiXMLTest, CleanBytesAndBytesThatNeedCleaningGiveTheSameTree) {
    // A character reference sends the parse through the cleaning of every value; plain bytes
    // are checked once. Both roads must build the same tree.
    const std::string plain = "<R a=\"x\ty\" b=\"&lt;&amp;\"><T>A \xc3\xa9</T><T>  </T><E/></R>";
    // The references stand for the characters in the plain text: 9 is the tab, 65 is "A", and E9
    // is the letter whose UTF-8 bytes are C3 A9.
    const std::string referenced = "<R a=\"x&#9;y\" b=\"&lt;&amp;\"><T>&#65; &#xE9;</T><T>  </T><E/></R>";
    auto fast = MakeXML();
    auto cleaned = MakeXML();
    ASSERT_TRUE(ParseXMLText(*fast, plain));
    ASSERT_TRUE(ParseXMLText(*cleaned, referenced));
    EXPECT_EQ(WriteXMLText(*fast), WriteXMLText(*cleaned));
}

TEST(SVPugiXMLTest, BytesWithANulReferenceDecodeEveryOtherReferenceAsTheParserDoes) {
    // A reference to the character 0 anywhere sends the parse down the road that decodes the
    // references itself: every value must read as the parser's own decoding reads it.
    const char* const values[] = {
        "&lt;&gt;&amp;&apos;&quot;", "&#65;&#x42;&#x1F600;&#xe9;&#xE9;", "&#X41; &#; &#x; &#12a; &#x1g;",
        "&bogus; &amp &lt", "&#1114112; &#x110000; &#4294967361;", "&#xD800;&#xDC00; &#55357;&#56832;",
        "&#9;&#10;&#13; tab\tline", "a&#1;b&#xFFFE;c", "\xc3\xa9\xff&#xA0;",
    };
    for (const char* value : values) {
        SCOPED_TRACE(value);
        // The two texts differ only in the references to character 0, one in the extra attribute z
        // and one at the end of the text. Among the values, 4294967361 is 2^32 + 65 and would
        // become "A" in 32-bit arithmetic; the test does not fix a result for it, just that both
        // roads agree.
        const std::string body = std::string("<R a=\"") + value + "\">" + value + "</R>";
        const std::string withNul = std::string("<R z=\"&#0;\" a=\"") + value + "\">" + value + "&#0;</R>";
        auto parser = MakeXML();
        auto own = MakeXML();
        ASSERT_TRUE(ParseXMLText(*parser, body));
        ASSERT_TRUE(ParseXMLText(*own, withNul));
        // RemoveAttribute works on the current node, so the cursor is set on the document element
        // first. With z gone, the reference at the end of the text must have left no trace either.
        own->SetCurrentNode(own->GetRootNode());
        own->RemoveAttribute("z");
        EXPECT_EQ(WriteXMLText(*own), WriteXMLText(*parser));
    }
}

TEST(SVPugiXMLTest, WriteStartsAtZeroAndAppendAtThePosition) {
    auto xml = MakeXML();
    xml->NewDocument("R");
    SVMemObject block;
    SVOStream out(block);
    // The junk moves the stream position to 500, so a Write that started at the position would
    // leave "j" at the front of the block.
    const std::string junk(500, 'j');
    out.WriteBytes(junk.data(), static_cast<int>(junk.size()));
    xml->Write(out);
    const std::string text(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    // Write leaves the position just past the document, so this is also its length. Append adds a
    // second copy from there and ends at twice that length.
    const int end = out.GetPosition();
    xml->Append(out);
    EXPECT_EQ(out.GetPosition(), 2 * end);

    SVMemObject buffered;
    SVOStream bufferedOut(buffered);
    xml->WriteBuffered(bufferedOut);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffered.GetData()), static_cast<std::size_t>(buffered.GetSize())),
              text.substr(0, static_cast<std::size_t>(end)));
    // The block may still hold junk behind the document, so only its first part is compared.
    EXPECT_EQ(xml->WriteToString(), text.substr(0, static_cast<std::size_t>(end)));
}

TEST(SVPugiXMLTest, FailedParseKeepsTheTreeAndTheCursor) {
    auto xml = MakeXML();
    ASSERT_TRUE(ParseXMLText(*xml, "<R><A v='1'/></R>"));
    ASSERT_TRUE(xml->MoveToChild("A"));
    const SVXMLNodeHandle cursor = xml->GetCurrentNode();
    // In turn: a wrong closing tag, no text, no markup, two document elements, and an attribute
    // value without quotes.
    for (const char* bad : {"<R><A></R>", "", "not xml", "<R/><S/>", "<R a=1/>"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseXMLText(*xml, bad));
        // The old handle must stay valid, so a parse may replace the tree only once it has
        // succeeded.
        EXPECT_EQ(xml->GetCurrentNode(), cursor);
        EXPECT_EQ(xml->GetAttribute("v"), "1");
    }
}

TEST(SVPugiXMLTest, ImportAndCloneCopyDeeplyBetweenTrees) {
    auto part = MakeXML();
    ASSERT_TRUE(ParseXMLText(*part, "<Part k='v'><Inner>t</Inner></Part>"));
    auto clone = part->CloneCurrent();
    // The clone is a tree of its own whose document element is named "root", with the copied
    // element below it.
    EXPECT_EQ(clone->GetNodeName(), "root");
    ASSERT_TRUE(clone->MoveToChild("Part"));
    EXPECT_EQ(clone->GetAttribute("k"), "v");

    auto whole = MakeXML();
    whole->NewDocument("Doc");
    whole->AddChild("Before");
    // AddChild leaves the cursor in the new element; without this step the import would land
    // inside "Before".
    whole->MoveToParent();
    whole->ImportNode(part.get());
    whole->ImportNode(nullptr);
    part.reset(); // the copy owns its nodes
    EXPECT_EQ(whole->GetNodeName(), "Doc");
    ASSERT_TRUE(whole->MoveToChild("Part"));
    // No text was added here by hand, so the import itself puts a text node in front of the copy.
    EXPECT_TRUE(whole->HasPrecedingSiblingOfType(SVXML::kTextNode));
    ASSERT_TRUE(whole->MoveToChild("Inner"));
    EXPECT_EQ(whole->GetText(), "t");
    whole->SetCurrentNode(whole->GetRootNode());
    // The tree is copied into itself. Doc, Before, Part and Inner are four elements, and one copy
    // of them makes eight; the copy must not take in its own growing result.
    whole->ImportNode(whole.get());
    EXPECT_EQ(whole->CountElements(), 8);
    whole->MoveToParent();
    // The cursor is on the document node, which already has its document element. The import
    // throws and adds nothing.
    EXPECT_THROW(whole->ImportNode(clone.get()), std::runtime_error);
    EXPECT_EQ(whole->CountElements(), 8);
}

} // namespace

namespace {

// Every node of a document, in a depth-first walk from the document element: the views of its
// element name and its text answer what the copies answer (GetNodeType with GetNodeName, and
// GetText when the view is handed out).
TEST(SVPugiXMLTest, ViewsOfNamesAndTextAnswerAsTheCopies) {
    const std::string documents[] = {
        "<R/>",
        "<Paragraph Type=\"Action\"><Text>plain</Text><Text Style=\"Bold\"> </Text><Text/></Paragraph>",
        "<R>before<A>one</A>between<![CDATA[<raw> & ]]>after<B><C>deep &amp; &#233;</C></B>\xc3\xa9</R>",
        "<R><T>a<!-- dropped -->b</T><T><![CDATA[x]]><![CDATA[y]]></T><?pi data?><T>&lt;&#13;&gt;</T></R>",
        "<\xc3\xa9l\xc3\xa9ment at=\"1\">\xff bad byte</\xc3\xa9l\xc3\xa9ment>",
        "<R><Text>   </Text><Text>\t\n</Text><Text>x\ny</Text></R>",
    };
    for (const std::string& document : documents) {
        SCOPED_TRACE(document);
        auto xml = MakeXML();
        ASSERT_TRUE(ParseXMLText(*xml, document));
        int nodes = 0;
        // The body runs before the first move, so a document with a single element is checked too.
        // The limit of 100 nodes stops the test if the walk should never end.
        do {
            ++nodes;
            std::string_view name = "unset";
            ASSERT_TRUE(xml->GetElementNameView(name));
            // GetNodeName answers "#text" for a text node, while the view must be empty for
            // anything but an element, so the two are compared on elements only.
            EXPECT_EQ(name, xml->GetNodeType() == SVXML::kElementNode ? xml->GetNodeName() : std::string());
            std::string_view text = "unset";
            // The tree may decline to give a view of the text. It must then clear the argument, so
            // "unset" may not survive.
            if (xml->GetTextView(text))
                EXPECT_EQ(text, xml->GetText());
            else
                EXPECT_EQ(text, "");
        } while (xml->MoveToNext() && nodes < 100);
        EXPECT_GT(nodes, 0);
    }
    // A node that is no element names nothing, the document node included.
    auto xml = MakeXML();
    ASSERT_TRUE(ParseXMLText(*xml, "<R>t</R>"));
    ASSERT_TRUE(xml->MoveToFirstChild());
    std::string_view name = "unset";
    EXPECT_TRUE(xml->GetElementNameView(name));
    EXPECT_EQ(name, "");
    xml->MoveToParent();
    xml->MoveToParent();
    EXPECT_EQ(xml->GetNodeType(), SVXML::kDocumentNode);
    EXPECT_TRUE(xml->GetElementNameView(name));
    EXPECT_EQ(name, "");
}

} // namespace
