/*
 * Holds the streaming XML writer to the behaviour of the tree implementation, SVPugiXML. The first
 * two tests run the same building function on both through the SVXML interface and compare the
 * text written or the exception raised, so the tree's answer is the expected value. The last test
 * covers where the two differ: the stream can be read and moved only along its open elements, and
 * anything that needs content already closed raises NotStreamable.
 */
#include "model/xml/SVPugiXML.h"
#include "model/xml/writing/SVXMLStreamWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace {

// Every character from 1 to 127, the ones XML refuses included (the filter drops those).
std::string AsciiCharacters() {
    std::string all;
    for (int c = 1; c < 128; ++c)
        all.push_back(static_cast<char>(c));
    return all;
}

// The function sees only the SVXML interface, so it cannot tell which implementation it drives;
// the text names the case when a check fails.
struct BuildCase {
    const char* what;
    std::function<void(SVXML&)> build;
};

// The same calls on a tree and on the stream give the same bytes.
TEST(SVXMLStreamWriterTest, WritesTheBytesTheTreeWritesForTheSameCalls) {
    const std::string all = AsciiCharacters();
    const BuildCase cases[] = {
        {"an empty document element", [](SVXML& xml) { xml.NewDocument("Root"); }},
        {"nested empty elements and attributes",
         [](SVXML& xml) {
             xml.NewDocument("Root");
             xml.SetAttribute("Version", std::int32_t(6));
             xml.AddChild("A");
             // One beyond 2^53 in magnitude: a conversion through double would round it to
             // -9007199254740992.
             xml.SetAttribute("big", std::int64_t(-9007199254740993));
             xml.AddChild("B");
             xml.MoveToParent();
             xml.AddChild("C");
             xml.SetAttribute("x", "1");
             xml.MoveToParent();
             // The first move closed C and this one closes A, so D becomes a sibling of A under
             // Root.
             xml.MoveToParent();
             xml.AddChild("D");
         }},
        {"every ASCII character in a value and in text",
         [&all](SVXML& xml) {
             xml.NewDocument("Root");
             xml.SetAttribute("all", all);
             xml.AddChild("Text");
             xml.AddText(all);
             xml.MoveToParent();
             xml.AddChild("Return");
             // XML parsers turn a raw carriage return into a line feed, so how these characters
             // are written decides whether they survive reading.
             xml.AddText("a\rb\r\nc");
         }},
        {"text beside elements, empty text, text only",
         [](SVXML& xml) {
             xml.NewDocument("Root");
             xml.AddChild("Mixed");
             xml.AddText("before");
             xml.AddChild("X");
             xml.MoveToParent();
             xml.AddText("between");
             xml.AddChild("Y");
             xml.AddChild("Z");
             // Three moves climb from Z to Y, to Mixed and to Root, so Empty is added beside
             // Mixed.
             xml.MoveToParent();
             xml.MoveToParent();
             xml.MoveToParent();
             xml.AddChild("Empty");
             // Empty text could give either a self-closed element or a pair of tags; the stream
             // has to choose as the tree does. ChildThenEmpty asks the same after a child.
             xml.AddText("");
             xml.MoveToParent();
             xml.AddChild("ChildThenEmpty");
             xml.AddChild("X");
             xml.MoveToParent();
             xml.AddText("");
             xml.MoveToParent();
             xml.AddText("tail");
         }},
        {"attributes replaced, removed and set after the content",
         [](SVXML& xml) {
             xml.NewDocument("Root");
             xml.AddChild("A");
             xml.SetAttribute("one", "1");
             xml.SetAttribute("two", "2");
             xml.SetAttribute("one", "first & <longer>");
             xml.RemoveAttribute("two");
             // Removing an attribute that is not there has to pass without an error.
             xml.RemoveAttribute("missing");
             xml.AddChild("Inner");
             xml.SetAttribute("deep", "d");
             xml.MoveToParent();
             // A already has a child here, yet the attribute belongs in its start tag. The stream
             // therefore cannot treat that tag as final when Inner is opened.
             xml.SetAttribute("late", "after \"children\"");
             xml.SetAttribute("one", "");
             xml.AddText("text");
             xml.MoveToParent();
             xml.SetAttribute("rootLate", "r");
         }},
        {"non-ASCII names and values, ill-formed UTF-8 filtered",
         [](SVXML& xml) {
             xml.NewDocument("R\xC3\xA9sum\xC3\xA9");
             xml.SetAttribute("caf\xC3\xA9", "na\xC3\xAFve \xE2\x80\x94 \xF0\x9F\x8E\xAC");
             // FF is never valid in UTF-8, C3 lacks its continuation byte before the z, and ED A0
             // 80 encodes a surrogate.
             xml.SetAttribute("bad", "a\xFF\xC3z\xED\xA0\x80");
             xml.AddChild("T");
             // C0 AF is an overlong form of the slash, and XML 1.0 refuses the control characters
             // 01 and 0B but allows 7F.
             xml.AddText("x\xC0\xAFy\x01\x0B\x7F");
         }},
        {"the cursor put back on an ancestor closes what lies below",
         [](SVXML& xml) {
             xml.NewDocument("Root");
             const SVXMLNodeHandle root = xml.GetCurrentNode();
             xml.AddChild("A");
             const SVXMLNodeHandle a = xml.GetCurrentNode();
             xml.AddChild("B");
             xml.AddChild("C");
             // The cursor is on C, two levels below A. Going back to A closes C and B, but A stays
             // open and can still take an attribute and the child D.
             xml.SetCurrentNode(a);
             xml.SetAttribute("back", "yes");
             xml.AddChild("D");
             xml.SetCurrentNode(root);
             xml.AddChild("E");
             xml.SetCurrentNode(xml.GetRootNode());
             xml.AddText("end");
         }},
        {"a parsed fragment imported with its text, CDATA and attributes",
         [](SVXML& xml) {
             SVPugiXML fragment;
             // The first CDATA section ends at the first ]]>, so H holds the section "c" followed
             // by ]]> as plain text. The last section is empty. The assertion only leaves this
             // lambda; the loop goes on to compare.
             ASSERT_TRUE(fragment.ParseText("<F a='1' b='x&amp;y'>t<G/><H><![CDATA[c]]>]]></H><![CDATA[]]></F>"));
             xml.NewDocument("Root");
             xml.AddChild("Holder");
             xml.ImportNode(&fragment);
             xml.AddChild("After");
             xml.MoveToParent();
             xml.MoveToParent();
             // Moves the fragment's cursor below its root, so that the second import is asked from
             // another position in the same tree.
             fragment.SetCurrentNode(fragment.GetRootNode());
             fragment.MoveToFirstChild();
             xml.ImportNode(&fragment);
         }},
    };
    for (const BuildCase& c : cases) {
        SVPugiXML tree;
        c.build(tree);
        SVXMLStreamWriter stream;
        c.build(stream);
        // Several cases end with elements still open, such as the first with Root, so
        // WriteToString has to give a complete document even then.
        EXPECT_EQ(stream.WriteToString(), tree.WriteToString()) << c.what;
    }
}

TEST(SVXMLStreamWriterTest, RefusesWhatTheTreeRefuses) {
    const BuildCase cases[] = {
        {"a second document element",
         [](SVXML& xml) {
             xml.NewDocument("Root");
             // Leaves the document element for the document node, where a second element would
             // become another root.
             xml.MoveToParent();
             xml.AddChild("Second");
         }},
        {"text at the document node",
         [](SVXML& xml) {
             xml.NewDocument("Root");
             xml.MoveToParent();
             xml.AddText("x");
         }},
        {"a child before any document", [](SVXML& xml) { xml.AddChild("A"); }},
        {"a name XML refuses",
         [](SVXML& xml) {
             xml.NewDocument("Root");
             xml.AddChild("1st");
         }},
        {"an attribute name XML refuses",
         [](SVXML& xml) {
             xml.NewDocument("Root");
             xml.SetAttribute("a b", "v");
         }},
    };
    for (const BuildCase& c : cases) {
        SVPugiXML tree;
        SVXMLStreamWriter stream;
        std::string treeError;
        std::string streamError;
        try {
            c.build(tree);
        } catch (const std::exception& error) {
            // The type is part of the text, so an exception of another class with the same message
            // counts as a difference.
            treeError = typeid(error).name() + std::string(": ") + error.what();
        }
        try {
            c.build(stream);
        } catch (const std::exception& error) {
            streamError = typeid(error).name() + std::string(": ") + error.what();
        }
        // Without this check, a case that neither implementation refuses would pass, as two empty
        // strings are equal.
        EXPECT_FALSE(treeError.empty()) << c.what;
        EXPECT_EQ(streamError, treeError) << c.what;
    }
}

TEST(SVXMLStreamWriterTest, ReadsOnlyTheOpenElementsAndRefusesTheWrittenContent) {
    SVXMLStreamWriter stream;
    stream.NewDocument("Root");
    stream.SetAttribute("Version", "6");
    const SVXMLNodeHandle root = stream.GetCurrentNode();
    stream.AddChild("A");
    stream.SetAttribute("v", "x & \"y\"\t<z>");
    const SVXMLNodeHandle a = stream.GetCurrentNode();
    EXPECT_EQ(stream.GetNodeName(), "A");
    // Attribute values read back as they were set, not in their escaped form.
    EXPECT_EQ(stream.GetAttribute("v"), "x & \"y\"\t<z>");
    EXPECT_EQ(stream.GetAttribute("none"), "");
    EXPECT_TRUE(stream.HasParent());
    // Going back to Root closes A, which makes the handle kept in "a" unusable from here on.
    stream.SetCurrentNode(root);
    EXPECT_EQ(stream.GetAttributeInt("Version"), 6);
    EXPECT_EQ(stream.GetRootNode(), root);

    // A is closed: nothing reaches it or anything else written.
    EXPECT_THROW(stream.SetCurrentNode(a), SVXMLStreamWriter::NotStreamable);
    EXPECT_THROW(stream.MoveToFirstChild(), SVXMLStreamWriter::NotStreamable);
    EXPECT_THROW(stream.MoveToChild("A"), SVXMLStreamWriter::NotStreamable);
    EXPECT_THROW(stream.CloneCurrent(), SVXMLStreamWriter::NotStreamable);
    EXPECT_THROW(stream.RemoveChild("A"), SVXMLStreamWriter::NotStreamable);
    EXPECT_THROW(stream.ParseText("<R/>"), SVXMLStreamWriter::NotStreamable);
    EXPECT_THROW(stream.ImportNode(&stream), SVXMLStreamWriter::NotStreamable);
    // The refused calls have left the cursor on Root.
    EXPECT_EQ(stream.GetNodeName(), "Root");

    // A move that a destructor asks while an exception is thrown fails at the close.
    try {
        struct PutBack {
            SVXML& xml;
            SVXMLNodeHandle node;
            // Destructors are noexcept by default, so an exception leaving this one would end the
            // program. The same move that threw above must therefore stay silent during unwinding,
            // and Close reports it later.
            ~PutBack() { xml.SetCurrentNode(node); }
        } putBack{stream, a};
        throw std::runtime_error("a writer failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_THROW(stream.Close(), SVXMLStreamWriter::NotStreamable);
}

} // namespace
