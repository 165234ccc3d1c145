/*
 * Checks the page data's defaults and its stream form, by writing records and reading them into
 * fresh objects. One test makes the full round trip through the object calls of the streams, the
 * other cuts a raw record short at chosen sizes. Values set before a read differ from those
 * written, so a field that was read can be told from one left alone.
 */
#include "model/galleytext/pages/SVMultiPageData.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include <gtest/gtest.h>

class SVMultiPageDataTest : public GalleyEngineFixture {};

TEST_F(SVMultiPageDataTest, DefaultsAreInchMarginsAndPageView)
{
    // At 72 points to the inch, the top and bottom margins are one inch and the header and footer
    // margins half an inch.
    const SVMultiPageData data;
    EXPECT_EQ(data.GetTopMargin(), 72);
    EXPECT_EQ(data.GetBottomMargin(), 72);
    EXPECT_EQ(data.GetHeaderMargin(), 36);
    EXPECT_EQ(data.GetFooterMargin(), 36);
    EXPECT_EQ(data.GetViewMode(), SVMultiPageData::kPageView);
}

TEST_F(SVMultiPageDataTest, TheStreamKeepsMarginsHeaderSettingsAndOnlyWhetherTheViewIsPageView)
{
    // The mode does not always come back as written: speed view is read as normal view, since only
    // page view or not is kept.
    struct Case {
        std::int32_t written;
        std::int32_t read;
    };
    const Case cases[] = {
        {SVMultiPageData::kPageView, SVMultiPageData::kPageView},
        {SVMultiPageData::kNormalView, SVMultiPageData::kNormalView},
        {SVMultiPageData::kSpeedView, SVMultiPageData::kNormalView},
    };
    for (const Case& c : cases) {
        SVMultiPageData data;
        data.SetViewMode(c.written);
        data.SetTopMargin(90);
        data.SetBottomMargin(80);
        data.SetHeaderMargin(20);
        data.SetFooterMargin(30);
        data.GetHeaderMgr().SetFooterVisible(true);
        data.GetHeaderMgr().SetStartingPage(4);
        SVMemObject block;
        {
            SVOStream out(block);
            out.WriteObject(data);
            // Reading must consume exactly what writing produced; one byte too many or too few and
            // this number would not come back as 12345.
            out.WriteInt(12345); // what follows the page data in a file
        }
        SVMultiPageData read;
        SVIStream in(block);
        in.ReadObject(read);
        int after = 0;
        in.ReadInt(after);
        EXPECT_EQ(read.GetViewMode(), c.read) << c.written;
        EXPECT_EQ(read.GetTopMargin(), 90);
        EXPECT_EQ(read.GetBottomMargin(), 80);
        EXPECT_EQ(read.GetHeaderMargin(), 20);
        EXPECT_EQ(read.GetFooterMargin(), 30);
        EXPECT_TRUE(read.GetHeaderMgr().IsFooterVisible());
        EXPECT_EQ(read.GetHeaderMgr().GetStartingPage(), 4);
        EXPECT_EQ(after, 12345);
    }
}

// A record that ends early sets what it holds and leaves the rest of the page data as it was.
TEST_F(SVMultiPageDataTest, AShortRecordLeavesWhatItDoesNotHold)
{
    SVMultiPageData written;
    written.SetViewMode(SVMultiPageData::kNormalView);
    written.SetTopMargin(90);
    written.SetBottomMargin(80);
    written.SetHeaderMargin(20);
    written.SetFooterMargin(30);
    SVMemObject whole;
    {
        SVOStream out(whole);
        // Called directly and not through WriteObject, to match the direct Read below.
        written.Write(out);
    }
    // The four margins are the last 16 bytes, 4 each, in the order top, bottom, header, footer.
    // What precedes them includes the view mode.
    const int margins = whole.GetSize() - 16;
    struct Case {
        int size;
        std::int32_t mode;
        std::int32_t top, bottom, header, footer;
    };
    // A record of margins + 12 bytes holds three margins, so 90, 80 and 20 are read and the footer
    // stays at 53. An empty record does not even change the view mode.
    const Case cases[] = {
        {0, SVMultiPageData::kSpeedView, 50, 51, 52, 53},
        {margins, SVMultiPageData::kNormalView, 50, 51, 52, 53},
        {margins + 4, SVMultiPageData::kNormalView, 90, 51, 52, 53},
        {margins + 12, SVMultiPageData::kNormalView, 90, 80, 20, 53},
        {margins + 16, SVMultiPageData::kNormalView, 90, 80, 20, 30},
    };
    for (const Case& c : cases) {
        SVMultiPageData read;
        // A read never yields speed view, so finding it afterwards proves that the mode was not
        // touched.
        read.SetViewMode(SVMultiPageData::kSpeedView);
        read.SetTopMargin(50);
        read.SetBottomMargin(51);
        read.SetHeaderMargin(52);
        read.SetFooterMargin(53);
        // Works on a copy, because the cut would otherwise shorten the record for the cases that
        // follow.
        SVMemObject block(whole);
        block.SetSize(c.size);
        // Reading has to start at the first byte, wherever the copy's position stood.
        block.SetPosition(0);
        SVIStream in(block);
        read.Read(in);
        EXPECT_EQ(read.GetViewMode(), c.mode) << c.size;
        EXPECT_EQ(read.GetTopMargin(), c.top) << c.size;
        EXPECT_EQ(read.GetBottomMargin(), c.bottom) << c.size;
        EXPECT_EQ(read.GetHeaderMargin(), c.header) << c.size;
        EXPECT_EQ(read.GetFooterMargin(), c.footer) << c.size;
    }
}
