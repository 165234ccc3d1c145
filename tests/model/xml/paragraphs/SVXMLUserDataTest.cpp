/*
 * Puts XML fragments into a user data collection and checks that they survive the XML writer, the
 * binary stream and the clipboard item, and that their Offset attributes follow edits. Fragment
 * parses and clones an element, and Written turns a collection back into text, so most checks
 * compare strings. Two tables of cases run over the same nested fragment. One changes its offsets
 * in place with AdjustUserDataOffsets, the other passes embedded object positions to the writer
 * and expects only the output to differ.
 */
#include "XMLParagraphsTestSupport.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/xml/collections/SVXMLUserDataCollection.h"
#include "model/xml/collections/SVXMLUserDataCollectionScrapItem.h"
#include "model/xml/paragraphs/SVXMLUserDataNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace xmlparagraphstest;

// A fragment as the reader keeps it: a copy of the element under "root".
std::shared_ptr<SVXML> Fragment(const std::string& element)
{
    // The element has to be well-formed: ParseTree answers null otherwise, and the expectation
    // does not end the function before the pointer is used.
    auto source = ParseTree(element);
    EXPECT_TRUE(source);
    // The clone must stand on its own, since the parsed tree is destroyed when this function
    // returns.
    return std::shared_ptr<SVXML>(source->CloneCurrent());
}

std::string Written(SVXMLUserDataCollection& collection, const std::vector<int>& embedded = {})
{
    auto xml = NewTree("Paragraph");
    SVXMLUserDataNodeWriter::Write(*xml, collection, embedded);
    return WriteXMLText(*xml);
}

// Offsets sit on the fragment's root (10), two levels further down (12) and on a direct child
// (20), while A and B have none. An adjustment that looked only at the root or its children would
// miss C.
constexpr char kNested[] = "<UserParagraphData Offset=\"10\"><A><B><C Offset=\"12\"/></B></A>"
                           "<D Offset=\"20\"/></UserParagraphData>";

TEST(SVXMLUserDataTest, ElementsComeBackAsTheyWereRead)
{
    const std::string element = "<UserParagraphData Kind=\"tags\" n=\"2\"><Tag Id=\"x\">text &amp; more</Tag>"
                                "<Other/></UserParagraphData>";
    SVXMLUserDataCollection collection;
    collection.Add(Fragment(element));
    collection.Add(Fragment("<UserParagraphData Second=\"Yes\"/>"));
    const std::string written = Written(collection);
    EXPECT_NE(written.find("<UserParagraphData Kind=\"tags\" n=\"2\">"), std::string::npos) << written;
    EXPECT_NE(written.find("<Tag Id=\"x\">text &amp; more</Tag>"), std::string::npos) << written;
    // Fragments are written in the order in which they were added.
    EXPECT_LT(written.find("Kind=\"tags\""), written.find("Second=\"Yes\""));

    // The stream form holds the same XML.
    SVMemObject block;
    {
        // The inner scope destroys the output stream before the block is read back.
        SVOStream out(block);
        collection.Write(out);
    }
    SVXMLUserDataCollection read;
    SVIStream in(block);
    read.Read(in);
    EXPECT_EQ(read.GetSize(), 2u);
    EXPECT_EQ(Written(read), written);

    // So does a clipboard item, through its own stream form.
    const SVXMLUserDataCollectionScrapItem item(collection, 12, SVGenericRange<int>(3, 9));
    SVMemObject itemBlock;
    {
        SVOStream out(itemBlock);
        item.Write(out);
    }
    SVXMLUserDataCollectionScrapItem pasted;
    // A default item answers -1, so the 12 found after Read can only have come from the stream.
    EXPECT_EQ(pasted.GetParagraphOffset(), -1);
    SVIStream itemIn(itemBlock);
    pasted.Read(itemIn);
    EXPECT_EQ(pasted.GetParagraphOffset(), 12);
    EXPECT_EQ(pasted.GetRange(), SVGenericRange<int>(3, 9));
    SVXMLUserDataCollection restored;
    pasted.ReadCollection(restored);
    EXPECT_EQ(Written(restored), written);
}

TEST(SVXMLUserDataTest, AStreamWithAFragmentThatDoesNotParseRaisesAndKeepsTheCollection)
{
    SVMemObject block;
    {
        SVOStream out(block);
        // Written by hand in place of a collection's own output: the number 1, then a text that no
        // parser accepts.
        out.WriteInt(1);
        out.WriteString("<unclosed");
    }
    SVXMLUserDataCollection collection;
    collection.Add(Fragment("<UserParagraphData/>"));
    SVIStream in(block);
    EXPECT_ANY_THROW(collection.Read(in));
    // The failed read neither drops the fragment added before it nor adds a broken one.
    EXPECT_EQ(collection.GetSize(), 1u);
}

// Edits of the paragraph keep the offsets in step, at every depth of the fragment.
TEST(SVXMLUserDataTest, OffsetsFollowEditsAtEveryDepth)
{
    struct Case {
        const char* name;
        int change;
        int position;
        int length;
        const char* expected; // the three offsets after the edit, "-" when removed
    };
    const std::vector<Case> cases = {
        {"3 inserted at 4", 3, 4, 40, "13 15 23"},
        {"3 removed at 8", -3, 8, 40, "- 9 17"},
        {"3 removed at 12", -3, 12, 40, "10 - 17"},
        {"removal just before", -2, 7, 40, "8 10 18"},
        {"beyond the paragraph's end", 0, 0, 15, "10 12 -"},
        {"insertion at the offset leaves it", 2, 10, 40, "10 14 22"},
    };
    for (const Case& c : cases) {
        // The adjustment changes the fragment in place, so each case starts from a newly parsed
        // one.
        auto fragment = Fragment(kNested);
        // Removing 3 at 8 takes out positions 8 to 10: the offset 10 loses its attribute, 12
        // becomes 9 and 20 becomes 17. An insertion moves only offsets greater than its position,
        // so 2 inserted at 10 leaves 10 alone and turns 12 into 14.
        AdjustUserDataOffsets(*fragment, c.change, c.position, c.length);
        std::string got;
        SVXMLForEachFragmentElement(*fragment, [&](SVXML& xml) {
            // A and B never have an offset, so without this filter they would add a "-" of their
            // own to the result.
            if (xml.GetNodeName() == "UserParagraphData" || xml.GetNodeName() == "C" || xml.GetNodeName() == "D") {
                const std::string offset = xml.GetAttribute("Offset");
                got += (got.empty() ? "" : " ") + (offset.empty() ? std::string("-") : offset);
            }
        });
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// Saving writes offsets that count no embedded object, and leaves the kept data alone.
TEST(SVXMLUserDataTest, WrittenOffsetsCountNoEmbeddedObject)
{
    struct Case {
        const char* name;
        std::vector<int> embedded;
        const char* written; // the three offsets written
    };
    const std::vector<Case> cases = {
        {"no object", {}, "10 12 20"},
        {"one object at 4", {4}, "9 11 19"},
        {"objects at 4 and 8", {4, 8}, "8 10 18"},
        {"an object at the offset", {10}, "10 11 19"},
        {"an object right before the offset", {9}, "9 11 19"},
        {"an object after every offset", {30}, "10 12 20"},
    };
    for (const Case& c : cases) {
        SVXMLUserDataCollection collection;
        collection.Add(Fragment(kNested));
        // Each offset drops by the number of objects strictly before it. With an object at 10, the
        // offset 10 stays, while 12 becomes 11 and 20 becomes 19.
        const std::string written = Written(collection, c.embedded);
        auto tree = ParseTree(written);
        ASSERT_TRUE(tree);
        std::string got;
        const std::function<void(SVXML&)> collect = [&](SVXML& xml) {
            const std::string offset = xml.GetAttribute("Offset");
            // No filter by name is needed here: the Paragraph element, A and B read as empty and
            // are skipped.
            if (!offset.empty())
                got += (got.empty() ? "" : " ") + offset;
        };
        SVXMLForEachFragmentElement(*tree, collect);
        EXPECT_EQ(got, c.written) << c.name;
        EXPECT_EQ(Written(collection), Written(collection, {})) << c.name;
        std::string kept;
        // Reads the fragment held by the collection itself, not the written copy, to show that the
        // writer worked on something else.
        SVXMLForEachFragmentElement(**collection.begin(), [&](SVXML& xml) {
            const std::string offset = xml.GetAttribute("Offset");
            if (!offset.empty())
                kept += (kept.empty() ? "" : " ") + offset;
        });
        EXPECT_EQ(kept, "10 12 20") << c.name << ": the kept data is not changed";
    }
}

} // namespace
