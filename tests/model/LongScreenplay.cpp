/*
 * Fills a script with 2400 paragraphs that cycle through heading, action, character and dialogue,
 * the same on every run. The constructor joins the paragraphs' text and sets it whole, then walks
 * it paragraph by paragraph to give each its element's style and some styled words, noting the
 * starts on the way. Styling changes no characters, so the noted offsets stay good.
 */
#include "model/LongScreenplay.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/scripttext/SVSPText.h"

#include <string>
#include <utility>

namespace {

constexpr int kScreenplayParagraphs = 2400;

// The text of paragraph i of the cycle and its element's abbreviation.
std::pair<const char*, std::string> ScreenplayParagraph(int i)
{
    switch (i % 4) {
    case 0:
        return {"SH", "INT. KITCHEN - NIGHT " + std::to_string(i / 4 + 1)};
    case 1:
        // The tests run in order and the first match wins: paragraph 1 meets all three and gets
        // the long text, 45 is the first empty one and 53 the first with the tab.
        if (i % 7 == 1)
            return {"A", "Rain hammers the window. MARGARET, sixties, sits at the table with a cold cup of tea "
                         "and an unopened letter, and the clock on the wall behind her ticks on and on while the "
                         "kettle, forgotten, boils dry on the stove."};
        if (i % 11 == 1)
            return {"A", ""};
        if (i % 13 == 1)
            return {"A", "She reads:\tthe letter\nand reads it again."};
        return {"A", "Rain hammers the window. MARGARET sits at the table."};
    case 2:
        return {"C", "MARGARET"};
    default:
        return {"D", "I told him not to come back here. Not after what he did to the garden, not ever."};
    }
}

} // namespace

LongScreenplay::LongScreenplay()
{
    SVSPText& text = Text();
    std::string all;
    for (int i = 0; i < kScreenplayParagraphs; ++i) {
        all += ScreenplayParagraph(i).second;
        // No mark after the last paragraph, since one there would open a further, empty paragraph.
        if (i + 1 < kScreenplayParagraphs)
            all += '\r';
    }
    // One batch: the text, each paragraph's element, the styled words.
    text.BeginUpdate();
    text.SetText(all, SVRangeSpec(0, 0), false, false);
    const int wordStyles[3] = {SVFontSpec::kBold, SVFontSpec::kItalic, SVFontSpec::kUnderline};
    int start = 0;
    for (int i = 0; i < kScreenplayParagraphs; ++i) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 0);
        const SVElement* element = mBuilder.Element(ScreenplayParagraph(i).first);
        text.SetStyleSheetID(element->GetParagraphSpec()->GetStyleSheetID(), SVRangeSpec(paragraph.start, paragraph.end));
        const int length = paragraph.end - paragraph.start;
        // The length counts the paragraph mark. Headings and names stay below 40 and get three
        // underlined letters; an empty paragraph, at most 1 long, gets no styled word. Offsets up
        // to 26 are inside any paragraph that passes this test.
        if (length > 40) {
            text.SetFontDesc(SVFontDesc::StylesOn(wordStyles[i % 3]), SVRangeSpec(paragraph.start + 5, paragraph.start + 10), false);
            if (i % 17 == 3) {
                text.SetFontDesc(SVFontDesc::OnlySize(24), SVRangeSpec(paragraph.start + 20, paragraph.start + 26), false);
            }
        } else if (length > 6) {
            text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kUnderline), SVRangeSpec(paragraph.start, paragraph.start + 3), false);
        }
        mParagraphStarts.push_back(paragraph.start);
        if (i % 4 == 0)
            mSceneStarts.push_back(paragraph.start);
        start = paragraph.end;
    }
    text.EndUpdate(0);
    text.SetPageView();
}

SVSPText& LongScreenplay::Text() const
{
    return mBuilder.Text();
}
