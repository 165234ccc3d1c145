#include "galley/container/GalFileTestSupport.h"
#include "galley/memory/gal_frame.h"
#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"

#include <gtest/gtest.h>

#include <random>

using namespace gal_file_test;

namespace {

// Damaged files read into fresh documents: every read ends with a result (0 or an error code),
// never a crash or a read past the bytes (the sanitizers watch); what was read is a sound
// document, which an edit keeps sound; disposing of the document leaves nothing behind.
class GalReadDamagedFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_log(&log);
        gal_set_file_handler(doc.globals(), 400, record_read, pack_write, nullptr, nullptr);
        gal_set_file_handler(doc.globals(), 401, record_read, multi_write, nullptr, nullptr);
        log.blocks_per_call = 3;
        doc.append(u"Hello\rworld, in two paragraphs\r");
        // Styled runs and a second format, so the damage reaches the format and run keys too.
        doc.format_as(0, 5, doc.style_with(1));
        doc.format_as(12, 15, doc.style_with(2));
        gal_set_user_slot(doc.ref(), 5, 2);

        // Written by the engine's own writer with every registered key.
        memory_ref out = new_bytes(manager(), "");
        int64_t position = 0;
        EXPECT_EQ(gal_write_doc(doc.ref(), &position, nullptr, 0, gal_memory_write_proc, out, 0), 0);
        EXPECT_EQ(gal_write_doc_data(doc.ref(), &position, gal_memory_write_proc, out), 0);
        valid = bytes_of(out);
        gal_dispose_memory(out);
        ASSERT_GT(valid.size(), 200u);
    }

    void TearDown() override { set_log(nullptr); }

    memory_manager* manager() { return doc.engine().get(); }

    // Reads `file` into a new document and disposes of both; answers the read's result.
    int64_t read_fresh(const bytes_t& file)
    {
        const int64_t live = doc.engine().live_refs();
        memory_ref data = new_bytes(manager(), file);
        memory_ref fresh = gal_new(doc.globals(), gal_shared_port, nullptr, nullptr, nullptr, 0);
        int64_t position = 0;
        const int64_t result = gal_read_doc(fresh, &position, nullptr, 0, gal_memory_read_proc, data);
        EXPECT_EQ(gal_get_lock_count(fresh), 0);
        EXPECT_LE(position, int64_t(file.size()));
        EXPECT_GALLEY_DOCUMENT_SOUND(fresh);
        // The tidy-up after a deletion removes only the records no run names.
        int64_t size = 0;
        {
            gal_locked<galley_rec> record(fresh);
            size = record->text_size;
        }
        if (size > 2) {
            const gal_select_pair pair{1, size - 1};
            gal_delete(fresh, &pair, gal_draw_none);
            EXPECT_GALLEY_DOCUMENT_SOUND(fresh);
        }
        gal_dispose(fresh);
        gal_dispose_memory(data);
        EXPECT_EQ(doc.engine().live_refs(), live);
        log.reads.clear();
        return result;
    }

    GalleyTestDocument doc;
    key_log log;
    bytes_t valid;
};

} // namespace

TEST_F(GalReadDamagedFileTest, EveryPrefixOfAValidFileReadsOrFailsCleanly)
{
    ASSERT_EQ(read_fresh(valid), 0);
    for (size_t length = 0; length < valid.size(); ++length) {
        SCOPED_TRACE(length);
        // A file cut inside its first header is no engine file; a cut later keeps what came before.
        const int64_t result = read_fresh(valid.substr(0, length));
        if (length < 26) {
            EXPECT_NE(result, 0);
        }
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST_F(GalReadDamagedFileTest, RandomDamageReadsOrFailsCleanly)
{
    std::mt19937 random(20261216);
    for (int round = 0; round < 600; ++round) {
        bytes_t file = valid;
        const int changes = 1 + int(random() % 4);
        for (int c = 0; c < changes && !file.empty(); ++c) {
            const size_t at = random() % file.size();
            switch (random() % 5) {
            case 0: file[at] = char(random()); break;                       // any byte
            case 1: file[at] = "0123456789ABCDEF,-"[random() % 18]; break;    // a plausible one
            case 2: file.erase(at, 1 + random() % 8); break;
            case 3: file.insert(at, file.substr(random() % file.size(), 1 + random() % 24)); break;
            default: file[at] = char(uint8_t(file[at]) ^ (1u << (random() % 8))); break;
            }
        }
        SCOPED_TRACE(round);
        read_fresh(file);
        if (::testing::Test::HasFailure())
            return;
    }
}
