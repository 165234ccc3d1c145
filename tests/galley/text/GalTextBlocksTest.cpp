/*
 * Checks how a document keeps its text in blocks: long text is cut into blocks of bounded size,
 * deletions merge or drop blocks, and text that can be read from a file again is released and
 * reloaded. Where short text must span several blocks, the tests lower the block limit and call
 * gal_normalise_blocks themselves. Finding a block locks the block list, and a successful text
 * pointer locks that block's text, so each of these needs a matching unlock.
 */
#include "galley/memory/gal_frame.h"
#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::u16string repeated(const std::u16string& piece, size_t times)
{
    std::u16string text;
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Answers 0, no split point found, for any block, which leaves the cutting to whatever the caller
// does without one.
int64_t never_split(galley_rec*, text_block*) { return 0; }

bool all_blocks_within(const GalleyTestDocument& doc, int64_t limit)
{
    for (int64_t i = 0; i < doc.block_count(); ++i)
        if (doc.block(i)->end - doc.block(i)->begin > limit)
            return false;
    return true;
}

TEST(GalTextBlocksTest, LongTextIsSplitAfterBreaksNearTheMiddle)
{
    struct split_case {
        const char* name;
        std::u16string text;
        int64_t first_end;
    };
    std::u16string with_paragraph(20000, u'x');
    with_paragraph[9000] = u'\r';
    // Of 20000 units, the words give a first end of 7505, a multiple of 5 and so just after a
    // blank; the unbroken word is cut at 10000, the exact half; the paragraph character at 9000
    // gives 9001, so it stays with the paragraph it ends.
    for (const split_case& c : {split_case{"words", repeated(u"abcd ", 4000), 7505},
             split_case{"one long word", std::u16string(20000, u'w'), 10000},
             split_case{"a paragraph end", with_paragraph, 9001}}) {
        GalleyTestDocument doc;
        doc.insert(c.text, 0); // more than 256 characters: the blocks are normalised
        EXPECT_EQ(doc.block(0)->end, c.first_end) << c.name;
        // One cut is not always enough: 20000 - 7505 leaves 12495, above 10240, so the rest has to
        // be cut again.
        EXPECT_TRUE(all_blocks_within(doc, 10240)) << c.name;
        EXPECT_EQ(doc.text(), c.text) << c.name;
        for (int64_t i = 0; i < doc.block_count(); ++i)
            EXPECT_NE(doc.block(i)->hold & gal_hold_touched, 0) << c.name;
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
}

TEST(GalTextBlocksTest, NoBlockOutgrowsItsLineOffsets)
{
    // A split procedure that never finds a point, and text whose every other unit is a
    // continuation: the blocks are cut all the same, at character starts.
    {
        GalleyTestDocument doc;
        doc->hooks.split_block = never_split;
        // The single leading unit puts the surrogate pairs at 1-2, 3-4 and so on, so a cut at an
        // even offset such as 2 would part a character. In all there are 1 + 2 * 35000 = 70001
        // units.
        std::u16string text(1, u'a');
        text.append(repeated(u"\xD83D\xDE00", 35000));
        doc.insert(text, 0);
        EXPECT_TRUE(all_blocks_within(doc, gal_block_max_chars));
        EXPECT_GT(doc.block_count(), 1);
        for (int64_t i = 1; i < doc.block_count(); ++i) {
            const char16_t first = text[size_t(doc.block(i)->begin)];
            EXPECT_FALSE(first >= 0xDC00 && first <= 0xDFFF) << "block " << i << " starts inside a character";
        }
        EXPECT_EQ(doc.text(), text);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
    // Bulk insertions leave normalisation to the caller, but not past what lines can address.
    {
        GalleyTestDocument doc;
        doc->state |= 0x1000;
        doc.insert(std::u16string(70000, u'q'), 0);
        EXPECT_TRUE(all_blocks_within(doc, gal_block_max_chars));
        // Lands ten characters into the first block, so a block that already holds text has to be
        // cut as it grows.
        doc.insert(std::u16string(40000, u'r'), 10);
        EXPECT_TRUE(all_blocks_within(doc, gal_block_max_chars));
        EXPECT_EQ(doc->text_size, 110000);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
        doc.remove(0, 110000);
        // Removing all the text still leaves one block, now empty, so the block list itself does
        // not become empty.
        EXPECT_EQ(doc.block_count(), 1);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
    // One insertion of more than twice what lines can address: every part is cut again, the
    // ones after the first too.
    {
        GalleyTestDocument doc;
        doc.insert(repeated(u"A line of dialogue.\r", 8000), 0);
        EXPECT_TRUE(all_blocks_within(doc, 10240));
        EXPECT_EQ(doc->text_size, 160000);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
}

TEST(GalTextBlocksTest, DeletingAcrossBlocksMergesWhatIsLeft)
{
    GalleyTestDocument doc;
    doc->globals->block_limit = 8;
    doc.insert(u"aaaaaaaabbbbbbbbcccccccc", 0);
    gal_normalise_blocks(doc.rec());
    ASSERT_GE(doc.block_count(), 3);
    // Keeps [0, 4) and [20, 24), 8 characters in all. Blocks lying wholly between are emptied, and
    // one whose begin equals its end must not stay in the list.
    doc.remove(4, 20);
    EXPECT_EQ(doc.text(), u"aaaacccc");
    EXPECT_LE(doc.block_count(), 2) << "the emptied blocks are gone";
    for (int64_t i = 0; i < doc.block_count(); ++i)
        EXPECT_LT(doc.block(i)->begin, doc.block(i)->end);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    doc.insert(u"dddddddd", 8);
    gal_normalise_blocks(doc.rec());
    const int64_t blocks = doc.block_count();
    doc.remove(doc.block(blocks - 1)->begin, 16); // the whole last block
    EXPECT_EQ(doc.block_count(), blocks - 1);
    doc.remove(0, doc->text_size);
    EXPECT_EQ(doc.block_count(), 1);
    EXPECT_EQ(doc->text_size, 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

// A document whose blocks were read from a file: their text sits in `file` and is released.
struct filed_document {
    GalleyTestDocument doc;
    memory_ref file = nullptr;

    // The first ten bytes stand in the file ahead of the text and must be present. Each character
    // takes one byte, so a block beginning at offset 6 is found at file byte 16; wider characters
    // would break that sum.
    filed_document(const std::string& bytes, int64_t block_limit)
    {
        doc->globals->block_limit = block_limit;
        doc.insert(std::u16string(bytes.begin() + 10, bytes.end()), 0);
        gal_normalise_blocks(doc.rec());
        file = gal_new_memory_from(doc.engine().get(), bytes.data(), 1, int64_t(bytes.size()));
        doc->doc_file = reinterpret_cast<int64_t>(file);
        doc->text_read_proc = gal_memory_read_proc;
        // Clearing hold drops the marks left by the insertion, and disposing of the text leaves
        // file_position as the way back to it, as for a block that has not been read yet.
        for (int64_t i = 0; i < doc.block_count(); ++i) {
            auto* block = const_cast<text_block*>(doc.block(i));
            block->file_position = 10 + block->begin;
            block->hold = 0;
            block->text = gal_dispose_if(block->text);
        }
        memory_manager* manager = doc.engine().get();
        // The release call is handed the manager and not a document, so the document is entered in
        // the manager's list for it to be reached.
        manager->document_list = gal_alloc_memory(manager, sizeof(memory_ref), 1, 0, true);
        *galley_record<memory_ref>(manager->document_list, 0) = doc.ref();
    }
    ~filed_document() { gal_dispose_memory(file); }

    // Asks for 1 << 30, far more than these texts hold, so the result depends on what may be
    // released and not on how much was wanted.
    int64_t release() { return gal_release_offscreen_text(doc.engine().get(), nullptr, 1 << 30); }

    // Looks up each block by its first offset with the last argument true, which loads text that
    // is not in memory. The unlock pairs with the lock taken by the find.
    std::u16string loaded_text()
    {
        for (int64_t i = 0; i < doc.block_count(); ++i) {
            gal_find_text_block(doc.rec(), doc.block(i)->begin, nullptr, true);
            gal_unlock_memory(doc->text_blocks);
        }
        return doc.text();
    }
};

TEST(GalTextBlocksTest, ReleasedTextComesBackFromTheFile)
{
    filed_document filed("..........hello world", 6);
    ASSERT_EQ(filed.doc.block_count(), 2);
    EXPECT_EQ(filed.loaded_text(), u"hello world");
    EXPECT_GT(filed.release(), 0) << "untouched text read from the file may go";
    EXPECT_EQ(filed.loaded_text(), u"hello world");
    EXPECT_GALLEY_DOCUMENT_SOUND(filed.doc.ref());
}

TEST(GalTextBlocksTest, TextChangedByMergingOrSplittingIsNeverReleased)
{
    filed_document filed("..........hello world", 6);
    ASSERT_EQ(filed.doc.block_count(), 2);
    filed.loaded_text();
    // "o " goes; what is left of the first block moves to the front of the second, whose file
    // bytes no longer hold its text.
    filed.doc->globals->block_limit = 100;
    // The limit of 100 lets the 9 remaining characters share one block. Reading them again from an
    // old file position would bring back bytes of the old text, so the release must find nothing
    // to take.
    filed.doc.remove(4, 6);
    ASSERT_EQ(filed.doc.block_count(), 1);
    EXPECT_EQ(filed.release(), 0);
    EXPECT_EQ(filed.loaded_text(), u"hellworld");

    // A block split in two: both halves keep their text.
    filed.doc->globals->block_limit = 4;
    gal_normalise_blocks(filed.doc.rec());
    ASSERT_GT(filed.doc.block_count(), 1);
    // At a limit of 4 the 9 characters need at least three blocks, and the bar on releasing has to
    // carry over to each of them.
    EXPECT_EQ(filed.release(), 0);
    EXPECT_EQ(filed.loaded_text(), u"hellworld");
    EXPECT_GALLEY_DOCUMENT_SOUND(filed.doc.ref());
}

TEST(GalTextBlocksTest, TextStoredAsUnitsIsLoadedInEitherByteOrder)
{
    for (const bool swapped : {false, true}) {
        GalleyTestDocument doc;
        doc.insert(u"ab", 0);
        const char16_t host[3] = {0xFFFE, u'a', u'b'};
        char16_t stored[3];
        // The cast keeps the low 16 bits of the combined value; when swapped, 0x0061 is stored as
        // 0x6100.
        for (int i = 0; i < 3; ++i)
            stored[i] = swapped ? char16_t((host[i] << 8) | (host[i] >> 8)) : host[i];
        memory_ref file = gal_new_memory_from(doc.engine().get(), stored, 1, sizeof(stored));
        doc->doc_file = reinterpret_cast<int64_t>(file);
        doc->text_read_proc = gal_memory_read_proc;
        auto* block = const_cast<text_block*>(doc.block(0));
        // Replaces all the hold bits with the one for 16-bit units in the file. Three units are
        // stored for a block of two characters: the first tells the byte order and does not reach
        // the text.
        block->hold = gal_hold_wide_in_file;
        block->file_position = 0;
        block->text = gal_dispose_if(block->text);
        EXPECT_EQ(gal_load_block_text(doc.rec(), block), 1);
        EXPECT_EQ(doc.text(), u"ab") << (swapped ? "swapped" : "host order");
        EXPECT_EQ(gal_load_block_text(doc.rec(), block), 0) << "present text is left alone";
        gal_dispose_memory(file);
    }
}

TEST(GalTextBlocksTest, AFileTooShortForItsBlockIsAnError)
{
    GalleyTestDocument doc;
    doc.insert(u"abcdef", 0);
    const char bytes[] = "abc";
    memory_ref file = gal_new_memory_from(doc.engine().get(), bytes, 1, 3);
    doc->doc_file = reinterpret_cast<int64_t>(file);
    doc->text_read_proc = gal_memory_read_proc;
    auto* block = const_cast<text_block*>(doc.block(0));
    // The text must be null before the load, which otherwise returns 0 without reading. The block
    // then wants six characters from a file of three bytes.
    block->text = gal_dispose_if(block->text);
    gal_frame frame(doc.engine().get());
    try {
        gal_load_block_text(doc.rec(), block);
        ADD_FAILURE() << "no error raised";
    } catch (const gal_error& error) {
        EXPECT_EQ(error.code(), gal_err_end_of_file);
    }
    EXPECT_EQ(block->text, nullptr) << "nothing half-read is kept";
    gal_dispose_memory(file);
}

TEST(GalTextBlocksTest, TextPointersReachIntoTheBlockOfAnOffset)
{
    GalleyTestDocument doc;
    doc->globals->block_limit = 4;
    doc.insert(u"abcdefgh", 0);
    gal_normalise_blocks(doc.rec());
    ASSERT_EQ(doc.block_count(), 2);
    memory_ref text = nullptr;
    int64_t remaining = 0;
    // Eight characters in two blocks of at most four make [0, 4) and [4, 8). Remaining counts from
    // the offset to the end of its block, 8 - 5 = 3, and so includes the character pointed at.
    const char16_t* at_five = gal_text_pointer(doc.rec(), 5, &text, &remaining);
    ASSERT_NE(at_five, nullptr);
    EXPECT_EQ(*at_five, u'f');
    EXPECT_EQ(remaining, 3);
    EXPECT_EQ(text, doc.block(1)->text);
    gal_unlock_memory(text);
    // The text's end has no character to point at, and the null result leaves nothing to unlock.
    EXPECT_EQ(gal_text_pointer(doc.rec(), 8, &text, &remaining), nullptr);
    doc.set_caret(2);
    // An offset of -1 stands for the caret, just set to 2, hence the c.
    const char16_t* at_caret = gal_get_text_ptr(doc.ref(), -1, &text, &remaining);
    EXPECT_EQ(*at_caret, u'c');
    gal_unlock_memory(text);

    int64_t index = -1;
    // An offset on a boundary belongs to the block that begins there, and 99, past the end, gives
    // the last block. The two finds each add a lock, so two unlocks bring the count back to 0.
    EXPECT_EQ(gal_find_text_block(doc.rec(), 4, &index, false), doc.block(1));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(gal_find_text_block(doc.rec(), 99, &index, false), doc.block(1));
    gal_unlock_memory(doc->text_blocks);
    gal_unlock_memory(doc->text_blocks);
    EXPECT_EQ(gal_get_lock_count(doc->text_blocks), 0);
}

TEST(GalTextBlocksTest, TheBlockAtAnOffsetIsTheOneAScanOfTheBlocksFinds)
{
    // Texts of one to five times four characters in blocks of up to four, and an emptied block
    // among them; every offset from before the text to past its end, against a scan for the first
    // block ending after it (the last block when none does).
    for (int count = 1; count <= 5; ++count) {
        GalleyTestDocument doc;
        doc->globals->block_limit = 4;
        doc.insert(repeated(u"abcd", size_t(count)), 0);
        gal_normalise_blocks(doc.rec());
        ASSERT_GE(doc.block_count(), count > 1 ? 2 : 1);
        for (const bool emptied : {false, true}) {
            // A third block is needed to have something behind the emptied one; with fewer, the
            // second pass repeats the first.
            if (emptied && doc.block_count() > 2) {
                // The second block loses its text while the blocks stay as they are.
                text_block* second = const_cast<text_block*>(doc.block(1));
                const int64_t length = second->end - second->begin;
                // Blocks [0, 3), [3, 6), [6, 9) would become [0, 3), [3, 3), [3, 6): the later
                // ones move back so that no gap opens. Offset 3 must then give the third block,
                // because the empty one does not end after it.
                second->end = second->begin;
                for (int64_t i = 2; i < doc.block_count(); ++i) {
                    text_block* later = const_cast<text_block*>(doc.block(i));
                    later->begin -= length;
                    later->end -= length;
                }
            }
            const int64_t end = doc.block(doc.block_count() - 1)->end;
            for (int64_t offset = -2; offset <= end + 3; ++offset) {
                int64_t scanned = doc.block_count() - 1;
                for (int64_t i = 0; i < doc.block_count(); ++i) {
                    if (doc.block(i)->end > offset) {
                        scanned = i;
                        break;
                    }
                }
                int64_t index = -1;
                gal_find_text_block(doc.rec(), offset, &index, false);
                gal_unlock_memory(doc->text_blocks);
                EXPECT_EQ(index, scanned) << count << " blocks, emptied " << emptied << ", offset " << offset;
            }
        }
    }
}

TEST(GalTextBlocksTest, TheBackgroundIsADocumentSetting)
{
    GalleyTestDocument doc;
    const int64_t changes = doc->change_count;
    const color_value grey{0x8000, 0x8000, 0x8000, 0};
    gal_set_background(doc.ref(), &grey);
    color_value read{};
    gal_get_background(doc.ref(), &read);
    EXPECT_EQ(read.red, 0x8000);
    EXPECT_EQ(doc->change_count, changes + 1);
}

} // namespace
