#include "galley/keys/GalKeyTestSupport.h"
#include "galley/container/gal_write_doc_whole.h"
#include "galley/memory/gal_frame.h"
#include "galley/keys/gal_key_pack.h"
#include "galley/support/GalleyTestDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace gal_key_test;

namespace {

// Every key the standard procedures write.
std::vector<int64_t> written_keys()
{
    std::vector<int64_t> keys{gal_signature_key};
    for (int64_t key = 0; key <= 26; ++key)
        keys.push_back(key);
    keys.push_back(296);
    keys.push_back(297);
    return keys;
}

// Each key's data, extra value and size as gal_write_key gives them, and the document saved
// whole; `cold` forgets the data kept for keys written before, before each key.
std::string written(const GalleyTestDocument& doc, bool cold)
{
    std::string all;
    for (const int64_t key : written_keys()) {
        if (cold)
            gal_keys::forget_kept_keys();
        memory_ref output = gal_alloc_memory(doc->globals->manager, 1, 0, 16, true);
        int64_t extra = 7;
        int64_t size = -1;
        EXPECT_EQ(gal_write_key(doc.rec(), key, output, &extra, nullptr, &size), 1);
        const bytes_t data = gal_file_test::bytes_of(output);
        gal_dispose_memory(output);
        all += "key " + std::to_string(key) + " extra " + std::to_string(extra) + " size " + std::to_string(size) +
               " [" + data + "]\n";
    }
    if (cold)
        gal_keys::forget_kept_keys();
    // A file's write stamps the document with the current version: the version it had stays for
    // the next keys written.
    const int64_t version = doc->version;
    all += "file [" + save(doc.ref()) + "]";
    doc->version = version;
    return all;
}

// A document with a styled word and a formatted paragraph, as a column's text holds them.
void make_document(GalleyTestDocument& doc)
{
    doc.append(u"CUE\rA line of speech.\r(quietly)\rMore.");
    style_info bold = doc.plain_style();
    bold.styles[1] = 1;
    doc.format_as(4, 8, bold);
    par_info indented = doc.plain_par();
    indented.left_indent = 36;
    doc.format_pars_as(22, 30, indented);
}

void save_other(galley_rec*, style_info* record) { record->point += 0x20000; }

struct change_case {
    const char* name;
    std::function<void(GalleyTestDocument&)> change;
    bool change_written = true;
};

} // namespace

// Two roads to one answer: documents written one after another, their keys taking the data kept
// for a key written before from inputs equal to theirs, write each key's data, extra value and
// size and the whole file as writing every key afresh does. Over a document alike the one before
// it and documents that differ from it in one input of a kept key each: the records of the format
// lists and fonts (a field, a record left out of the file, a save procedure of the program's, one
// record more), the typing format, the header, the document info and a data reference of it, the
// page area, the engine defaults and the version of a document whose lists are shared, which its
// signature carries.
TEST(GalKeptKeysTest, DocumentsWrittenAfterOthersWriteWhatWritingEveryKeyAfreshGives)
{
    const std::vector<change_case> cases = {
        {"nothing", [](GalleyTestDocument&) {}, false},
        {"a format's size", [](GalleyTestDocument& doc) { galley_record<style_info>(doc->styles, 1)->point += 0x10000; }},
        {"a format left out",
         [](GalleyTestDocument& doc) { galley_record<style_info>(doc->styles, 1)->class_bits |= 0x80000; }},
        {"a save procedure",
         [](GalleyTestDocument& doc) { galley_record<style_info>(doc->styles, 1)->procs.save_style = save_other; }},
        {"one format more",
         [](GalleyTestDocument& doc) {
             style_info italic = doc.plain_style();
             italic.styles[2] = 1;
             doc.format_as(10, 14, italic);
         }},
        {"the typing format", [](GalleyTestDocument& doc) { doc->insert_style = 1; }},
        {"a paragraph's indent", [](GalleyTestDocument& doc) { galley_record<par_info>(doc->pars, 0)->left_indent += 5; }},
        {"a paragraph format left out",
         [](GalleyTestDocument& doc) { galley_record<par_info>(doc->pars, 1)->par_flags |= 0x200; }},
        {"a font's value", [](GalleyTestDocument& doc) { galley_record<font_rec>(doc->fonts, 0)->font_value1 += 1; }},
        {"the caret", [](GalleyTestDocument& doc) { doc.set_caret(3); }},
        {"the page count", [](GalleyTestDocument& doc) { doc->doc_info.page_count += 1; }},
        {"a document info reference",
         [](GalleyTestDocument& doc) {
             doc->doc_info.info_refs34[2] = gal_file_test::new_bytes(doc->globals->manager, "ab");
         }},
        {"the page area",
         [](GalleyTestDocument& doc) {
             const rectangle page{{0, 0}, {500, 300}};
             gal_set_shape(doc->page_area, &page);
         }},
        {"the engine defaults",
         [](GalleyTestDocument& doc) { doc.globals()->special_chars[gal_special_bullet].chars[0] = u'+'; }},
        {"the null character", [](GalleyTestDocument& doc) { doc.globals()->null_char ^= 0x100; }},
        {"a machine value's last byte", [](GalleyTestDocument& doc) { doc.globals()->machine_values1[3] ^= 0x100; }},
        {"lists shared at an older version",
         [](GalleyTestDocument& doc) {
             doc->disposal_bits = 0x1;
             doc->version = 0x10013;
         }},
    };
    gal_keys::forget_kept_keys();
    for (const change_case& c : cases) {
        SCOPED_TRACE(c.name);
        GalleyTestDocument before;
        make_document(before);
        GalleyTestDocument changed;
        make_document(changed);
        const int64_t disposal = changed->disposal_bits;
        const int64_t version = changed->version;
        c.change(changed);
        // Twice over, so that each document follows the other and itself.
        for (int round = 0; round < 2; ++round) {
            for (const GalleyTestDocument* doc : {&before, &changed, &changed}) {
                const std::string warm = written(*doc, false);
                EXPECT_EQ(warm, written(*doc, true));
            }
        }
        if (c.change_written) {
            EXPECT_NE(written(before, true), written(changed, true)) << "the change is written";
        }
        changed->disposal_bits = disposal;
        changed->version = version;
        if (memory_ref& ref = changed->doc_info.info_refs34[2]) {
            gal_dispose_memory(ref);
            ref = nullptr;
        }
    }
}

namespace {

// A key procedure of the program's own that packs what the standard one packs: a key whose
// handler holds it is written alone, block by block, as every key once was.
int64_t own_write(galley_rec* doc, int64_t key, memory_ref output, int64_t* extra, void* entry, int64_t* size)
{
    return gal_write_key(doc, key, output, extra, entry, size);
}

// The drivers of a save: the document's keys and its end block.
struct write_driver {
    int64_t (*keys)(memory_ref, int64_t*, const int16_t*, int64_t, gal_file_proc, void*, int64_t);
    int64_t (*end)(memory_ref, int64_t*, gal_file_proc, void*);
};
constexpr write_driver block_by_block{gal_write_doc, gal_write_doc_data};
constexpr write_driver whole_transfers{gal_write_doc_whole, gal_write_doc_data_whole};

// The progress a save reports, as "done/total" steps.
std::string reported_progress;

void record_progress(galley_rec*, int64_t verb, int64_t done, int64_t total)
{
    reported_progress += std::to_string(verb) + ":" + std::to_string(done) + "/" + std::to_string(total) + " ";
}

// A whole document saved through `driver`, the header's extra value `doc_value`, with the
// progress its write reports.
bytes_t saved(memory_ref doc, const write_driver& driver, int64_t doc_value)
{
    memory_ref out = gal_alloc_memory(gal_get_memory_manager(doc), 1, 0, 256, true);
    int64_t position = 0;
    reported_progress.clear();
    gal_locked<galley_rec>(doc)->hooks.progress = record_progress;
    EXPECT_EQ(driver.keys(doc, &position, nullptr, 0, gal_memory_write_proc, out, doc_value), 0);
    gal_locked<galley_rec>(doc)->hooks.progress = nullptr;
    EXPECT_EQ(gal_save_doc_parts(doc, gal_memory_write_proc, nullptr, &position, out), 0);
    EXPECT_EQ(driver.end(doc, &position, gal_memory_write_proc, out), 0);
    EXPECT_EQ(position, gal_get_byte_size(out));
    bytes_t file = gal_file_test::bytes_of(out) + "\nprogress " + reported_progress;
    gal_dispose_memory(out);
    return file;
}

// The bytes of a whole document saved through `driver` with no progress hook, which the write
// counts nothing for.
bytes_t saved_unreported(memory_ref doc, const write_driver& driver, int64_t doc_value)
{
    memory_ref out = gal_alloc_memory(gal_get_memory_manager(doc), 1, 0, 256, true);
    int64_t position = 0;
    EXPECT_EQ(driver.keys(doc, &position, nullptr, 0, gal_memory_write_proc, out, doc_value), 0);
    EXPECT_EQ(gal_save_doc_parts(doc, gal_memory_write_proc, nullptr, &position, out), 0);
    EXPECT_EQ(driver.end(doc, &position, gal_memory_write_proc, out), 0);
    EXPECT_EQ(position, gal_get_byte_size(out));
    bytes_t file = gal_file_test::bytes_of(out);
    gal_dispose_memory(out);
    return file;
}

// The document saved with every key of its registry written alone and packed afresh.
bytes_t saved_key_by_key(GalleyTestDocument& doc, int64_t doc_value)
{
    engine_globals* globals = doc.globals();
    gal_init_file_handlers(globals);
    std::vector<int64_t> keys;
    const int64_t count = gal_get_memory_size(globals->file_handlers);
    for (int64_t i = 0; i < count; ++i) {
        gal_file_handler handler{};
        gal_copy_memory_record(globals->file_handlers, i, &handler);
        keys.push_back(handler.key);
    }
    for (const int64_t key : keys)
        gal_set_file_handler(globals, key, nullptr, own_write, nullptr, nullptr);
    gal_keys::forget_kept_keys();
    bytes_t file = saved(doc.ref(), block_by_block, doc_value);
    gal_keys::forget_kept_keys();
    // The standard handlers back.
    for (const int64_t key : keys) {
        EXPECT_EQ(gal_remove_file_handler(globals, key), 0);
        gal_set_file_handler(globals, key, nullptr, nullptr, nullptr, nullptr);
    }
    return file;
}

struct document_case {
    const char* name;
    std::function<void(GalleyTestDocument&)> make;
};

} // namespace

// Two roads to one answer: documents saved one after another, the runs of their keys whose data
// depends only on bytes of the document and the globals written as the blocks of a run written
// before from equal bytes (in one transfer through a procedure that writes each whole, the end
// block too), save the file that writing every key alone with its data packed afresh saves. Over
// documents alike and unlike the ones before them: a column's text, an empty one, one whose
// format has a save procedure of the program's or whose document info holds a data reference
// (their keys go alone), one that shares its lists with another or leaves keys out of the file,
// one whose lists of values are not empty, and other typing formats, page areas and header
// values; the progress reported as the keys are written is the same too, and a save that
// reports no progress saves the same bytes.
TEST(GalKeptKeysTest, KeysWrittenInRunsSaveTheFileWritingEachKeyAloneSaves)
{
    const std::vector<document_case> cases = {
        {"a column's text", make_document},
        {"the same text", make_document},
        {"an empty text", [](GalleyTestDocument&) {}},
        {"a save procedure",
         [](GalleyTestDocument& doc) {
             make_document(doc);
             galley_record<style_info>(doc->styles, 1)->procs.save_style = save_other;
         }},
        {"a document info reference",
         [](GalleyTestDocument& doc) {
             make_document(doc);
             doc->doc_info.info_refs34[2] = gal_file_test::new_bytes(doc->globals->manager, "ab");
         }},
        {"shared lists",
         [](GalleyTestDocument& doc) {
             make_document(doc);
             doc->disposal_bits = 0x1;
             doc->version = 0x10013;
         }},
        {"the typing format",
         [](GalleyTestDocument& doc) {
             make_document(doc);
             doc->insert_style = 1;
         }},
        {"the page area",
         [](GalleyTestDocument& doc) {
             make_document(doc);
             const rectangle page{{0, 0}, {500, 300}};
             gal_set_shape(doc->page_area, &page);
         }},
        {"listed values",
         [](GalleyTestDocument& doc) {
             make_document(doc);
             gal_set_memory_size(doc->long_lists[0], 2);
             galley_record<int64_t>(doc->long_lists[0])[1] = -9;
             const gal_offset_entry entry{5, 0};
             *static_cast<gal_offset_entry*>(gal_append_memory(doc->offset_list, 1, false)) = entry;
         }},
        {"the longs left out",
         [](GalleyTestDocument& doc) {
             make_document(doc);
             doc->file_exclusions = 0x10;
         }},
        {"the document info left out",
         [](GalleyTestDocument& doc) {
             make_document(doc);
             doc->file_exclusions = 0x8;
         }},
    };
    std::vector<std::unique_ptr<GalleyTestDocument>> docs;
    std::vector<std::pair<int64_t, int64_t>> disposals;
    for (const document_case& c : cases) {
        GalleyTestDocument& doc = *docs.emplace_back(std::make_unique<GalleyTestDocument>());
        disposals.emplace_back(doc->disposal_bits, doc->version);
        c.make(doc);
    }
    for (const int64_t doc_value : {int64_t(0), int64_t(77)}) {
        std::vector<bytes_t> expected;
        for (const auto& doc : docs)
            expected.push_back(saved_key_by_key(*doc, doc_value));
        // Twice over, each document after the others and after itself.
        for (int round = 0; round < 2; ++round) {
            for (std::size_t i = 0; i < docs.size(); ++i) {
                SCOPED_TRACE(cases[i].name);
                for (int again = 0; again < 2; ++again) {
                    EXPECT_EQ(saved(docs[i]->ref(), whole_transfers, doc_value), expected[i]);
                    EXPECT_EQ(saved(docs[i]->ref(), block_by_block, doc_value), expected[i]);
                    const bytes_t file = expected[i].substr(0, expected[i].find("\nprogress "));
                    EXPECT_EQ(saved_unreported(docs[i]->ref(), whole_transfers, doc_value), file);
                    EXPECT_EQ(saved_unreported(docs[i]->ref(), block_by_block, doc_value), file);
                }
            }
        }
    }
    EXPECT_NE(saved(docs[0]->ref(), whole_transfers, 0), saved(docs[0]->ref(), whole_transfers, 77));
    for (std::size_t i = 0; i < docs.size(); ++i) {
        GalleyTestDocument& doc = *docs[i];
        if (memory_ref& ref = doc->doc_info.info_refs34[2]) {
            gal_dispose_memory(ref);
            ref = nullptr;
        }
        doc->disposal_bits = disposals[i].first;
        doc->version = disposals[i].second;
    }
}
