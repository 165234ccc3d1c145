/*
 * Checks how document header records are written, read back and judged by Accepts. The first test
 * sends header objects through an SVOStream into a memory block and reads them back in the same
 * order, because the records lie one after another. The other tests use HeaderBytes, which lays
 * the fields down one by one, so a case can pick the kind, the two versions and the template flag
 * freely.
 */
#include "model/xml/SVDocumentHeader.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"

#include <gtest/gtest.h>

namespace {

// A header record as another writer may have made it.
SVMemObject HeaderBytes(std::int32_t kind, std::int32_t first, std::int32_t second, short isTemplate) {
    SVMemObject block;
    SVOStream out(block);
    // The order is the record layout that Read has to follow: two strings, the template flag as a
    // short, then kind and the two versions.
    out.WriteString("Someone").WriteString("Product").WriteShort(isTemplate).WriteInt(kind).WriteInt(first).WriteInt(second);
    return block;
}

TEST(SVDocumentHeaderTest, WrittenHeadersCarryTheirClassValuesAndReadBack) {
    SVSPDocumentHeader script(true);
    SVMemObject block;
    {
        SVOStream out(block);
        out.WriteObject(script);
        out.WriteObject(SVRTDocumentHeader(false));
        out.WriteObject(SVDocumentHeader(true));
    }
    SVIStream in(block);
    SVDocumentHeader first;
    SVDocumentHeader second;
    SVDocumentHeader third;
    in.ReadObject(first);
    in.ReadObject(second);
    in.ReadObject(third);
    EXPECT_EQ(first.GetProductName(), "Scrivora");
    EXPECT_FALSE(first.GetMakerName().empty());
    EXPECT_TRUE(first.IsTemplate());
    EXPECT_TRUE(first.Accepts(SVDocumentHeader::kScriptKind));
    EXPECT_FALSE(first.Accepts(SVDocumentHeader::kRichTextKind));
    EXPECT_FALSE(second.IsTemplate());
    EXPECT_TRUE(second.Accepts(SVDocumentHeader::kRichTextKind));
    // The plain base header carries kind 0 and an empty product name, yet its template flag is
    // still stored.
    EXPECT_EQ(third.GetKind(), 0);
    EXPECT_EQ(third.GetProductName(), "");
    EXPECT_TRUE(third.IsTemplate());

    // SetDefaults leaves the template flag as the constructor set it.
    script.SetDefaults();
    EXPECT_EQ(script.GetFirstVersion(), 500);
    EXPECT_TRUE(script.IsTemplate());
}

TEST(SVDocumentHeaderTest, AcceptanceByKindAndVersions) {
    struct AcceptCase {
        std::int32_t kind;
        std::int32_t first;
        std::int32_t second;
        bool script;
        bool richText;
    };
    // The cases fit a rule of first at least 500 and second at most 500: 600/400 passes, 499/500
    // fails on the first, 500/501 on the second. Kind 3 is refused by both.
    for (const AcceptCase& c : {AcceptCase{1, 500, 500, true, false}, AcceptCase{2, 500, 500, false, true},
                                AcceptCase{1, 600, 400, true, false}, AcceptCase{1, 499, 500, false, false},
                                AcceptCase{2, 500, 501, false, false}, AcceptCase{3, 500, 500, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.first << " " << c.second);
        // The flag is 7 rather than 1, so a nonzero short has to read as true.
        SVMemObject block = HeaderBytes(c.kind, c.first, c.second, 7);
        SVIStream in(block);
        SVDocumentHeader header;
        header.Read(in);
        EXPECT_TRUE(header.IsTemplate());
        EXPECT_EQ(header.Accepts(SVDocumentHeader::kScriptKind), c.script);
        EXPECT_EQ(header.Accepts(SVDocumentHeader::kRichTextKind), c.richText);
    }
}

TEST(SVDocumentHeaderTest, ATruncatedHeaderIsACorruptFile) {
    SVMemObject block = HeaderBytes(1, 500, 500, 0);
    // Six bytes end inside the first string, whose seven characters alone need more.
    block.SetSize(6);
    SVIStream in(block);
    SVDocumentHeader header;
    EXPECT_ANY_THROW(header.Read(in));
}

} // namespace
