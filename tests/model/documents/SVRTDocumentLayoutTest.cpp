#include "model/documents/SVRTDocument.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVRTText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The line of every paragraph start and of every 40th character, and the line count, laid out
// from scratch.
std::vector<long long> ColdLinesOf(SVRTText& text) {
    const memory_ref doc = text.GetGalleyRef();
    {
        const gal_locked<galley_rec> record(doc);
        gal_invalidate_range(doc, 0, record->text_size);
        gal_build_all_lines(record.get());
    }
    std::vector<long long> lines;
    const int size = text.GetTextSize();
    for (int at = 0; at <= size; ++at)
        if (at % 40 == 0 || (at > 0 && text.GetCharacterAt(at - 1) == u'\r'))
            lines.push_back(gal_line_number(doc, at, false));
    lines.push_back(gal_line_count(doc));
    return lines;
}

class SVRTDocumentLayoutTest : public GalleyEngineFixture {};

// A text measures in its own fonts: neither the font its last run installed (a larger bold
// heading after the body) nor the default font another document installs when it is made
// changes where its lines break.
TEST_F(SVRTDocumentLayoutTest, ATextLaysOutAlikeWhateverWasMadeOrLaidOutBefore) {
    SVRTDocument document;
    SVRTText& text = document.GetRichText();
    text.SetPageView();
    const std::string heading = "Chapter One\r";
    std::string chars = heading;
    for (int paragraph = 0; paragraph < 4; ++paragraph)
        chars += "The harbour had been quiet since the storm, and the fishing boats sat high on the shingle "
                 "with their nets folded over the gunwales like sleeping birds.\r";
    text.BeginUpdate();
    text.SetText(chars, SVRangeSpec(0, 0), false, false);
    SVFontDesc body = SVFontDesc::OnlyName(SVFontSpec::kScriptFontName);
    body.SetSize(12);
    text.SetFontDesc(body, SVRangeSpec(0, text.GetTextSize()), false);
    SVFontDesc bold = SVFontDesc::StylesOn(SVFontSpec::kBold);
    bold.SetSize(16);
    const SVRangeSpec headingRange(0, static_cast<int>(heading.size()));
    text.SetFontDesc(bold, headingRange, false);
    SVParagraphDesc centred = SVParagraphDesc::OnlySpaceBefore(18);
    centred.SetAlignment(1);
    text.SetParagraphDesc(centred, headingRange);
    text.EndUpdate(0);

    const std::vector<long long> first = ColdLinesOf(text);
    const int firstPages = text.CountPages(1);
    // Every body paragraph wraps.
    EXPECT_GT(first.back(), 1 + 4);
    EXPECT_EQ(ColdLinesOf(text), first);

    SVRTDocument other;
    EXPECT_EQ(ColdLinesOf(text), first);
    EXPECT_EQ(text.CountPages(1), firstPages);
}

} // namespace
