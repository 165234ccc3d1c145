/*
 * Reads twenty small paragraphs while an observer listens for progress notifications, then
 * compares the number of counted nodes with the number of posts.
 */
#include "XMLParagraphsTestSupport.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/xml/paragraphs/SVXMLNodeReader.h"
#include "model/xml/paragraphs/SVXMLText.h"
#include "support/recording/SVRecordingObserver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace xmlparagraphstest;

class SVXMLNodeReaderProgressTest : public GalleyEngineFixture {};

// Every 20th node read posts "Increment Progress"; whitespace, holders and unknown wrappers are
// read by null readers and count for nothing.
TEST_F(SVXMLNodeReaderProgressTest, FortyCountedNodesPostTwice)
{
    std::string content;
    // Each round adds two counted nodes, the "Paragraph" and its "Text", which makes 40. The
    // "Wrap" element and the line break add none.
    for (int i = 0; i < 20; ++i)
        content += "<Paragraph id=\"\"><Wrap><Text>x</Text></Wrap></Paragraph>\n";
    auto xml = ParseTree("<Root><Content>" + content + "</Content></Root>");
    ASSERT_TRUE(xml);
    SVRTText text(nullptr, 0, nullptr);
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("progress", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Increment Progress");
    // The count is static and may already have advanced, so only the difference is checked. Any 40
    // steps in a row pass exactly two multiples of 20, wherever they start.
    const std::uint64_t before = SVXMLNodeReader::GetProgressCount();
    SVXMLText(*xml, text, nullptr).ReadChild("Content");
    // The centre is shared and was given a pointer to a local object, so the observer has to be
    // removed before this function ends.
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");
    EXPECT_EQ(SVXMLNodeReader::GetProgressCount() - before, 40u);
    EXPECT_EQ(log.size(), 2u);
}

} // namespace
