/*
 * Checks the answers a text gives through SVTextInterface when it supplies no layout of its own,
 * how reads pass on their options, and what a new text event holds. SVFakeText records the options
 * of its last read, so the tests see them as they arrived.
 */
#include "core/text/interface/SVTextInterface.h"

#include "core/graphics/SVPaintSurface.h"
#include "core/services/events/SVEvent.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/interface/SVTextEvent.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "support/fakes/SVFakeText.h"
#include "support/recording/SVTextPrinters.h"

#include <gtest/gtest.h>

using Rect = SVGenericRect<int>;

TEST(SVTextInterface, TextsThatDoNotSayOtherwiseGiveNeutralAnswers) {
    SVFakeText text{std::string("Some text")};
    SVTextInterface& face = text;
    const SVPositionSpec position(2);
    EXPECT_EQ(face.GetName(), "");
    EXPECT_EQ(face.GetViewRect(), Rect());
    EXPECT_EQ(face.GetLineRect(1, 1, position), Rect());
    EXPECT_EQ(face.GetCaretRect(position), Rect());
    EXPECT_EQ(face.GetCharacterRect(1, 1, position), Rect());
    EXPECT_EQ(face.GetLineCount(), 0);
    EXPECT_TRUE(face.GetList().empty());
    const SVParagraphDesc paragraph = face.GetParagraphDesc(sv::textinterface::range::DOCUMENT);
    EXPECT_TRUE(paragraph == SVParagraphDesc());
    EXPECT_FALSE(paragraph.IsStyleSheetIDValid() || paragraph.IsAlignmentValid() || paragraph.IsLeftIndentValid());

    // Unlike the answers above, the scale is remembered and given back.
    face.SetScale(1500);
    EXPECT_EQ(face.GetViewScale(), 1500);
}

TEST(SVTextInterface, ReadsGoThroughTheOverridableForms) {
    SVFakeText text{std::string("Caf\u00E9 time")};
    const SVTextInterface& face = text;
    // Positions count characters, not UTF-8 bytes: 0 to 4 covers the accented letter, which takes
    // two bytes. The option patterns differ between the two reads, so swapped arguments would
    // show.
    EXPECT_EQ(face.GetText(SVRangeSpec(0, 4), 1, 0, 0, 2), "Caf\u00E9");
    EXPECT_EQ(text.GetLastReadOptions(), (std::array<int, 4>{1, 0, 0, 2}));
    EXPECT_EQ(face.GetText16(SVRangeSpec(5, 9), 0, 1, 1, 0), u"time");
    EXPECT_EQ(text.GetLastReadOptions(), (std::array<int, 4>{0, 1, 1, 0}));
    // The text has nine characters, so 9 is just past its end and yields a space.
    EXPECT_EQ(face.GetCharacterAt(9), u' ');
}

TEST(SVTextEvent, CarriesItsChangeKindsAndIsStampedWhenMade) {
    const std::uint64_t before = SVEvent::GetCurrentTicks();
    const SVTextEvent event(SVTextEvent::kContentChanged | 4);
    EXPECT_EQ(event.GetCode(), 5);
    // The bounds are inclusive because the tick count may not advance between the calls.
    EXPECT_GE(event.GetTicks(), before);
    EXPECT_LE(event.GetTicks(), SVEvent::GetCurrentTicks());
    EXPECT_FALSE(event.IsCommandDown() || event.IsOptionDown() || event.IsShiftDown() || event.IsControlDown());
    EXPECT_EQ(event.GetCharacters(), "");
}
