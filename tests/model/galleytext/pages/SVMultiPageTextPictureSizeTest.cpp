#include "model/galleytext/embeds/PictureSizing.h"
#include "model/galleytext/pages/SVMultiPageText.h"

#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/PagesTestSupport.h"
#include "support/scoped/SVScopedPreferences.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const SVPaper kLetter{"US Letter", 8.5, 11.0};

struct Case {
    double ratio;
    int lineSpacing;
    SVGenericDimension<int> expected;
};

} // namespace

class SVMultiPageTextPictureSizeTest : public GalleyEngineFixture {
protected:
    SVMultiPageTextPictureSizeTest()
    {
        text->SetPaperSize(8.5, 11.0);
        text->SetText("A picture goes here.", SVRangeSpec(0), false, false);
        text->SetParagraphDesc(SVParagraphDesc::OnlyIndents(0, 0, 400), SVRangeSpec(0));
    }

    void SetLineSpacing(int spacing)
    {
        SVParagraphDesc desc;
        desc.SetSpacing(spacing);
        desc.SetSpacingValid(true);
        text->SetParagraphDesc(desc, SVRangeSpec(0));
    }

    SVScopedPreferences mPreferences;
    pagestest::ScopedPrinter mPrinter{SVGenericDimension<double>{612, 792}};
    std::shared_ptr<SVMultiPageText> text = std::make_shared<SVMultiPageText>(nullptr, 0, &kLetter);
};

TEST_F(SVMultiPageTextPictureSizeTest, TheUsableHeightIsThePageLessTopAndBottomMargins)
{
    EXPECT_EQ(text->GetUsablePageHeight(), 792 - 72 - 72);
    text->SetTopMargin(100);
    EXPECT_EQ(text->GetUsablePageHeight(), 792 - 100 - 72);
}

TEST_F(SVMultiPageTextPictureSizeTest, TheHeightLimitIsSevenEighthsOfTheUsableHeightOrHalfWithLineSpacing)
{
    // Usable height 648: the limit is 567, or 324 with line spacing; the paragraph is 400 wide.
    const Case cases[] = {
        {2.0, 0, {400, 200}},      // wide: the paragraph width decides
        {0.5, 0, {284, 567}},      // tall: 283.5 wide at the limit
        {0.8, 0, {400, 500}},      // tall, but 454 wide at the limit does not fit
        {1.0, 0, {400, 400}},      // ratio 1 without line spacing: the width decides
        {1.0, 0x18000, {324, 324}},
        {2.0, 0x18000, {400, 200}},  // 648 wide at the half limit does not fit
        {0.5, 0x18000, {162, 324}},
        {0.5, 0x10000, {162, 324}},  // double spacing as a plain integer is 2 or more too
        {0.5, 1, {284, 567}},        // below 2: as single spacing
    };
    for (const Case& c : cases) {
        SetLineSpacing(c.lineSpacing);
        const SVGenericDimension<int> got = GetMaxPictureSize(*text, 2, nullptr, c.ratio);
        EXPECT_EQ(got.width, c.expected.width) << c.ratio << " " << c.lineSpacing;
        EXPECT_EQ(got.height, c.expected.height) << c.ratio << " " << c.lineSpacing;
    }
}

TEST_F(SVMultiPageTextPictureSizeTest, APageNotLaidOutLimitsOnlyTheWidth)
{
    const auto fresh = std::make_shared<SVMultiPageText>(nullptr, 0, &kLetter);
    ASSERT_LE(fresh->GetUsablePageHeight(), 0);
    const SVGenericDimension<int> got = GetMaxPictureSize(*fresh, 0, nullptr, 0.5);
    EXPECT_GE(got.width, 0);
    EXPECT_EQ(got.height, got.width * 2);
}
