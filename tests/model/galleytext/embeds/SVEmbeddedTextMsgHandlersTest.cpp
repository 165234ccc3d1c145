/*
 * Runs the embed callback and the object handlers against real galley texts and checks what
 * happens to the record, the data registry and the selection. One path goes through the callback
 * with a locked galley and record, as the engine would call it; the other calls a handler's
 * methods directly. Objects made apart from a text are disposed of by the test itself, after their
 * data block has been freed.
 */
#include "model/galleytext/embeds/SVEmbeddedHeaderMsgHandler.h"
#include "model/galleytext/embeds/SVEmbeddedSVTextMsgHandler.h"

#include "core/graphics/SVGraphics.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/embeds/EmbedTestObjects.h"
#include "model/galleytext/embeds/SVEmbedCallback.h"
#include "model/galleytext/embeds/SVEmbeddedData.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/embeds/SVLinkedData.h"
#include "model/galleytext/embeds/SVLinkedDataRegistry.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using embedtest::MakeRecord;

// Looks the record up anew at every use, so an expectation placed after a callback sees what the
// callback wrote.
gal_embed_rec& Object(memory_ref record)
{
    return *static_cast<gal_embed_rec*>(gal_get_memory_record(record, 0, false));
}

// Sends one verb through the callback. The galley and the record stay locked while the callback
// holds raw pointers into them, and are unlocked in reverse order before the answer is returned.
int64_t Call(const SVGalleyText& text, memory_ref record, int64_t verb, int64_t param1 = 0)
{
    auto* doc = static_cast<galley_rec*>(gal_lock_memory(text.GetGalleyRef()));
    auto* object = static_cast<gal_embed_rec*>(gal_lock_memory(record));
    const int64_t answer = SVEmbedCallback(doc, object, gal_embed_data_block, verb, 0, param1, 0);
    gal_unlock_memory(record);
    gal_unlock_memory(text.GetGalleyRef());
    return answer;
}

class PictureData : public SVLinkedData<kEmbeddedImage> {};

class SVEmbeddedTextMsgHandlersTest : public GalleyEngineFixture {};

TEST_F(SVEmbeddedTextMsgHandlersTest, EveryTextServesPicturesAndTheHeaderHandlerHeaderFields)
{
    SVGalleyText text;
    // The cast checks two things at once: a new text has a handler without being given one, and it
    // is of the picture-serving type.
    const auto* plain = dynamic_cast<const SVEmbeddedSVTextMsgHandler*>(text.GetEmbeddedMsgHandler());
    ASSERT_NE(plain, nullptr);
    const SVEmbeddedHeaderMsgHandler header;
    for (int kind = 0; kind <= 9; ++kind) {
        EXPECT_EQ(plain->Accepts(kind), kind == kEmbeddedImage) << kind;
        EXPECT_EQ(header.Accepts(kind), kind == kEmbeddedHeaderField) << kind;
    }
}

TEST_F(SVEmbeddedTextMsgHandlersTest, CopiedPicturesRegisterTheirDataAndFreedOnesReleaseIt)
{
    SVGalleyText text;
    const SVUUID id = SVUUID::Generate();
    SVLinkedDataRegistry& registry = SVLinkedDataRegistry::GetInstance();
    ASSERT_NE(registry.Add(id, std::make_shared<PictureData>()), nullptr);
    SVEmbeddedData picture(kEmbeddedImage, 0, 0);
    picture.SetDataId(id);
    const memory_ref record = MakeRecord(picture);
    // Kept because the copy verb puts a new block in the record, after which nothing else here
    // refers to the old one.
    const memory_ref original = Object(record).data;

    // Duplicating: the data block is copied, then the text and the process use the data.
    EXPECT_EQ(Call(text, record, gal_embed_copy_data), 0);
    EXPECT_NE(Object(record).data, original);
    // One record plays both source and duplicate, so the test must free the source's block by
    // hand.
    gal_dispose_memory(original);
    EXPECT_EQ(registry.CountUses(text.GetUUID(), id), 1);
    EXPECT_EQ(registry.CountUses(SVEmbeddedData::GetProcessOwner(), id), 1);
    // One use for the text plus one for the process.
    EXPECT_EQ(registry.GetUseCount(id), 2);

    // Disposing: the text's use goes and the data block is freed with the record's.
    EXPECT_EQ(Call(text, record, gal_embed_dispose_data), 0);
    EXPECT_EQ(registry.CountUses(text.GetUUID(), id), 0);
    // The process's use outlives the object, so the count falls from 2 to 1 and not to 0.
    EXPECT_EQ(registry.GetUseCount(id), 1);
    EXPECT_EQ(Object(record).data, nullptr);
    embedtest::DisposeRecord(record);
}

TEST_F(SVEmbeddedTextMsgHandlersTest, APressOnAHeaderFieldSelectsItsTwoCharacters)
{
    SVGalleyText text;
    std::unique_ptr<SVEmbeddedRefMsgHandler> handler = std::make_unique<SVEmbeddedHeaderMsgHandler>();
    text.SetEmbeddedMsgHandler(handler);
    text.SetText("Alpha beta", SVDocumentRangeSpec(), false, false);
    SVEmbeddedHeaderObject field("Page #", 1);
    // Offset 6 lies between "Alpha " and "beta", so the object takes up offsets 6 and 7.
    const memory_ref record = embedtest::InsertObject(text, field, 6);

    // The format that holds the object, as the engine hands it while the callback runs.
    const gal_select_pair all{0, text.GetTextSize()};
    style_info format{};
    int64_t at = 0;
    ASSERT_EQ(gal_get_embed_ref(text.GetGalleyRef(), &all, 1, &at, &format), record);
    ASSERT_EQ(at, 6);
    // The record now points at a local variable, so the pointer is cleared at the end of the test,
    // before the format goes out of scope and the text is torn down.
    Object(record).current_format = &format;
    // The click's points: the first carries its line segment's start, not the object's.
    t_select points[2]{};
    // Offset 7 falls between the object's two characters, while the first point stays at 0. The
    // expected selection of 6 to 8 therefore can't be read straight off either point.
    points[1].offset = 7;
    gal_embed_click click{};
    click.first_point = &points[0];
    click.current_point = &points[1];
    const auto clickParam = reinterpret_cast<intptr_t>(&click);

    // An empty selection at the start makes it visible that the mouse-still verb leaves the
    // selection alone and the press moves it.
    text.SetSelection(SVRangeSpec(0, 0), false);
    EXPECT_EQ(Call(text, record, gal_embed_mouse_still, clickParam), 0);
    EXPECT_EQ(text.GetSelectionRange(), (SVGenericRange<int>{0, 0, false}));
    // A handled press answers with the embed id of the current format, which is why the format had
    // to be set beforehand.
    EXPECT_EQ(Call(text, record, gal_embed_mouse_down, clickParam), format.embed_id);
    EXPECT_EQ(text.GetSelectionRange(), (SVGenericRange<int>{6, 8, false}));
    Object(record).current_format = nullptr;
}

TEST_F(SVEmbeddedTextMsgHandlersTest, AHeaderFieldMeasuresItsLabelPlusAMarginAndKeepsItsHeight)
{
    SVGalleyText text;
    SVEmbeddedHeaderMsgHandler handler;
    SVEmbeddedHeaderObject field("Page #", 1);
    const memory_ref record = MakeRecord(field);
    // Height and descent are set by hand, and the handler must return them as they stand; the
    // width alone is worked out from the label, with 9 added.
    Object(record).height = 15;
    Object(record).descent = 3;
    SVGraphics graphics = text.GetGraphics();
    const int labelWidth = field.GetSize(&graphics).width;
    EXPECT_EQ(handler.GetSize(kEmbeddedHeaderField, text, &Object(record), 0),
              (SVGenericDimension<int>{labelWidth + 9, 15}));
    EXPECT_EQ(handler.GetDescent(text, &Object(record), 0), 3);
    // Frees the data block and nulls the record's reference to it, leaving the record itself for
    // the call below.
    handler.WillDispose(kEmbeddedHeaderField, text, &Object(record));
    EXPECT_EQ(Object(record).data, nullptr);
    embedtest::DisposeRecord(record);
}

} // namespace
