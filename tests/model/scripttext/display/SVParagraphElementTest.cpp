#include "model/scripttext/display/SVParagraphElement.h"

#include "model/scripttext/display/DisplayTestSupport.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Two roads to one answer: the element read from the paragraph's own format is the one the text
// gathers from the formats at the offset, at every offset of a script of every kind of paragraph,
// an empty one and the last one included, and just outside the text.
TEST(SVParagraphElementTest, EveryOffsetGivesTheElementTheTextAnswers)
{
    auto built = displaytest::PagedScript({{"SH", "INT. HALL - DAY"}, {"A", "He waits."}, {"C", "JOHN"},
                                           {"P", "(quietly)"}, {"D", "Hello."}, {"A", ""}, {"T", "CUT TO:"},
                                           {"G", "The end"}});
    SVSPText& text = built->Text();
    const int size = text.GetTextSize();
    ASSERT_GT(size, 40);
    int kinds = 0;
    int previous = -1;
    for (int offset = -1; offset <= size + 1; ++offset) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        const SVElement* gathered = text.GetElementPtrAt(SVRangeSpec(std::clamp(offset, 0, size)));
        ASSERT_NE(gathered, nullptr);
        EXPECT_EQ(ParagraphElementAt(text, offset), gathered);
        EXPECT_EQ(ParagraphElementTypeAt(text, offset), gathered->GetClassType());
        kinds += gathered->GetClassType() != previous ? 1 : 0;
        previous = gathered->GetClassType();
    }
    EXPECT_GE(kinds, 7) << "the walk met every paragraph's element";
}

} // namespace
