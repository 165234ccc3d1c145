#include "galley/embeds/GalEmbedFixture.h"
#include "galley/keys/GalKeyTestSupport.h"

#include <gtest/gtest.h>

using namespace gal_key_test;

namespace {

// A document holding one object, saved whole.
bytes_t saved_with_object()
{
    EmbedDocument source(u"abcdef");
    gal_init_embeds(source.globals(), gal_recording_embed_callback, nullptr);
    source.insert_object(source.data_object(30, 20, 4, "payload"), 1);
    return save(source.ref());
}

} // namespace

TEST(GalKeyObjectTest, ObjectFormatsFindTheirObjectsAgainAfterASave)
{
    const bytes_t file = saved_with_object();
    EmbedDocument target(u"");
    gal_init_embeds(target.globals(), gal_recording_embed_callback, nullptr);
    ASSERT_EQ(load(target.ref(), file), 0);
    EXPECT_EQ(target.text(), u"a[]bcdef");
    const style_info* format = target.format_at(1);
    memory_ref object = gal_format_embed(format);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(format->embed_entry, gal_recording_embed_callback);
    EXPECT_EQ(target.object(object)->width, 30);
    ASSERT_NE(target.object(object)->data, nullptr);
    EXPECT_EQ(std::string(galley_record<char>(target.object(object)->data), 7), "payload");
    // The text after the object is plain text again.
    EXPECT_EQ(gal_format_embed(target.format_at(4)), nullptr);
    // Saved again (under the new object's own number), the object comes back once more.
    EmbedDocument again(u"");
    gal_init_embeds(again.globals(), gal_recording_embed_callback, nullptr);
    ASSERT_EQ(load(again.ref(), save(target.ref())), 0);
    memory_ref second = gal_format_embed(again.format_at(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(again.object(second)->height, 20);
}

TEST(GalKeyObjectTest, FilesWithObjectsHoldNoAddresses)
{
    const bytes_t first = saved_with_object();
    GalleyTestEngine padding;
    std::vector<memory_ref> refs;
    for (int i = 0; i < 29; ++i)
        refs.push_back(gal_alloc_memory(padding.get(), 40 + i, 2, 0, true));
    EXPECT_EQ(saved_with_object(), first);
    for (memory_ref ref : refs)
        gal_dispose_memory(ref);
}

TEST(GalKeyObjectTest, ReadingOverADocumentLetsGoOfTheObjectsItHeld)
{
    const bytes_t file = saved_with_object();
    EmbedDocument target(u"xy");
    gal_init_embeds(target.globals(), gal_recording_embed_callback, nullptr);
    target.insert_object(target.data_object(10, 10, 2, "held"), 1);
    memory_ref held = gal_format_embed(target.format_at(1));
    ASSERT_NE(held, nullptr);
    // Each read replaces the formats: the object they held is disposed of, its data freed.
    ASSERT_EQ(load(target.ref(), file), 0);
    EXPECT_EQ(gal_embed_log().of(gal_embed_dispose_data).size(), 1u);
    EXPECT_EQ(target.text(), u"a[]bcdef");
    // Read again over what it wrote, the document writes the same bytes: nothing a read left
    // behind moves the number the next object is saved under.
    const bytes_t first = save(target.ref());
    ASSERT_EQ(load(target.ref(), first), 0);
    EXPECT_EQ(gal_embed_log().of(gal_embed_dispose_data).size(), 2u);
    const bytes_t second = save(target.ref());
    ASSERT_EQ(load(target.ref(), second), 0);
    EXPECT_EQ(save(target.ref()), second);
    EXPECT_EQ(second, first);
    EXPECT_EQ(target.object(gal_format_embed(target.format_at(1)))->width, 30);
}
