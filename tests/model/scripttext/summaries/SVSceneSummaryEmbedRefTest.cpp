/*
 * Checks the embedded scene summary in two settings: as a byte stream and as an object placed in a
 * script's text. The first test writes a summary to a memory block, reads it back and then reads a
 * truncated copy; the second inserts one into a laid-out script, compares line positions and
 * rebuilds the summary from the record found there.
 */
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/summaries/SVSceneSummaryEmbedRef.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The explicit size keeps zero bytes, at which a plain C string would end.
std::string Bytes(const SVStreamObject& object)
{
    SVMemObject block;
    SVOStream out(block);
    object.Write(out);
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

class SVSceneSummaryEmbedRefTest : public GalleyEngineFixture {};

TEST_F(SVSceneSummaryEmbedRefTest, TheStreamFormEndsInFortyFourReservedBytesThatReadingLeaves)
{
    const SVSceneSummaryEmbedRef empty{std::string()};
    // An empty summary takes 68 bytes: 4 for the kind, 16 zeros, 4 for the length and 44 zeros.
    EXPECT_EQ(Bytes(empty), std::string("\0\0\0\7", 4) + std::string(16, '\0') + std::string(4, '\0') + std::string(44, '\0'));

    const SVSceneSummaryEmbedRef summary{std::string("She finds the letter. \xC3\xA9")};
    const std::string bytes = Bytes(summary) + "tail";
    SVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
    SVIStream in(block);
    SVSceneSummaryEmbedRef read{std::string()};
    read.Read(in);
    EXPECT_EQ(read.GetKind(), kEmbeddedSceneSummary);
    EXPECT_EQ(read.GetSummary(), summary.GetSummary());
    // The summary is 24 bytes, its last letter taking two, so reading stops at 24 + 24 = 48 of 96.
    EXPECT_EQ(in.GetPosition(), static_cast<int>(bytes.size()) - 44 - 4) << "the reader stops after the summary";

    // A summary longer than the bytes left is corrupt.
    const std::string cut = Bytes(summary).substr(0, 30);
    // 30 bytes hold the 24 before the summary and only 6 of its 24.
    SVMemObject shortBlock;
    shortBlock.Write(cut.data(), static_cast<int>(cut.size()));
    shortBlock.SetPosition(0);
    SVIStream shortIn(shortBlock);
    EXPECT_THROW(read.Read(shortIn), SVException);
}

TEST_F(SVSceneSummaryEmbedRefTest, InTheTextItTakesNoRoomDrawsNothingAndReadsBackFromItsRecord)
{
    ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"A", "Rain."}});
    SVSPText& text = built.Text();
    text.SetPageView();
    // The offset of the heading's paragraph mark, so the object goes in at the end of the
    // heading's own line.
    const int end = built.ParagraphStart(1) - 1;
    // Both rectangles must be taken before the insertion to serve as the reference.
    const SVGenericRect<int> before = text.GetLineRect(SVPositionSpec(0));
    const SVGenericRect<int> next = text.GetLineRect(SVPositionSpec(built.ParagraphStart(1)));
    const SVSceneSummaryEmbedRef summary{std::string("They argue.")};
    EXPECT_EQ(summary.GetSize(nullptr), (SVGenericDimension<int>{0, 0}));
    EXPECT_EQ(summary.GetText(0), "hidden");
    ASSERT_NE(text.InsertEmbeddedRef(summary, SVPositionSpec(end), false), nullptr);
    EXPECT_EQ(text.GetLineRect(SVPositionSpec(0)).y, before.y);
    EXPECT_EQ(text.GetLineRect(SVPositionSpec(0)).height, before.height);
    EXPECT_EQ(text.GetLineRect(SVPositionSpec(built.ParagraphStart(1))).y, next.y) << "the next line stays";

    // Passed in as the place to search from and changed to the offset of the object found.
    int offset = 0;
    const SVEmbeddedRef found = text.FindEmbeddedRef(offset, kEmbeddedSceneSummary);
    ASSERT_EQ(found.GetKind(), kEmbeddedSceneSummary);
    EXPECT_EQ(offset, end);
    EXPECT_EQ(SVSceneSummaryEmbedRef(found.GetRecord()).GetSummary(), "They argue.");
}

} // namespace
