/*
 * Checks the helpers an import relies on: mapping characters through a table, telling RTF by its
 * signature, matching pattern prefixes, turning marked text into bytes, filling import records,
 * and asking a document for its blocks and device units. The tests build what they need afresh.
 * The one thing kept between calls is the verb log, which recording_read fills and the RTF test
 * clears before it looks at a case.
 */
#include "galley/support/GalleyTestDocument.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(GalImportHelpersTest, UpperHalfCharactersGoThroughTheTable)
{
    GalleyTestEngine engine;
    engine.globals()->null_char = u'?';
    std::vector<char16_t> table(128);
    for (int i = 0; i < 128; ++i)
        table[size_t(i)] = char16_t(0x100 + i);
    // Index 1 belongs to 0x81, since the table starts at 0x80; the 0 there makes that character
    // come out as null_char, while 0xFF reads index 127 and becomes 0x17F.
    table[1] = 0;
    std::u16string text = {0x41, 0x7F, 0x80, 0x81, 0xFF, 0x100, 0x2022};
    gal_translate_upper_half(engine.globals(), text.data(), int64_t(text.size()), table.data());
    EXPECT_EQ(text, (std::u16string{0x41, 0x7F, 0x100, u'?', 0x17F, 0x100, 0x2022}))
        << "below 128 and above 255 stay; an entry of 0 gives the substitute";
}

std::vector<int64_t>& verbs_heard()
{
    // The read procedure is a plain function that is handed no recorder, so the log lives in a
    // static that outlasts the calls.
    static std::vector<int64_t> verbs;
    return verbs;
}

int64_t recording_read(void* buffer, int64_t verb, int64_t* position, int64_t* length, void* file)
{
    // Logs the verb and then forwards the call, so the caller still gets real bytes and real
    // results.
    verbs_heard().push_back(verb);
    return gal_stdio_read_proc(buffer, verb, position, length, file);
}

TEST(GalImportHelpersTest, RtfFilesAreKnownByTheirFirstFiveBytes)
{
    SVTempFolder folder;
    const struct {
        const char* what;
        std::string bytes;
        // Where the signature is looked for: at 4 the bytes "head" are passed over and the
        // signature is found behind them.
        int64_t position;
        int64_t expected;
    } cases[] = {
        {"an RTF file", "{\\rtf1\\ansi hello}", 0, 0},
        {"exactly the signature", "{\\rtf", 0, 0},
        {"three bytes", "{\\r", 0, gal_err_not_engine_file},
        {"an empty file", "", 0, gal_err_not_engine_file},
        {"plain text", "hello world", 0, gal_err_not_engine_file},
        {"upper case", "{\\RTF1", 0, gal_err_not_engine_file},
        {"the signature after a header", "head{\\rtf1}", 4, 0},
    };
    for (const auto& c : cases) {
        const std::string path = folder.File("file");
        {
            // This scope ends before the file is opened for reading, so the writer is closed and
            // its bytes are flushed by then.
            std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "wb"), std::fclose);
            std::fwrite(c.bytes.data(), 1, c.bytes.size(), out.get());
        }
        std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(path.c_str(), "rb"), std::fclose);
        // Left uncleared, the verbs of the case before would be counted into this one.
        verbs_heard().clear();
        EXPECT_EQ(gal_verify_rtf(in.get(), recording_read, c.position), c.expected) << c.what;
        // One transfer and then one call without a transfer, on failures too, even for the empty
        // file.
        EXPECT_EQ(verbs_heard(), (std::vector<int64_t>{gal_file_transfer, gal_file_no_transfer})) << c.what;
    }

    // Without a procedure the engine's file procedure reads through its file reference.
    const std::string path = folder.File("default");
    {
        std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "wb"), std::fclose);
        std::fputs("{\\rtf1}", out.get());
    }
    std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(path.c_str(), "rb"), std::fclose);
    GalleyTestMemory memory;
    FILE* file = in.get();
    // The engine memory holds a copy of the FILE pointer, not the stream itself, so disposing of
    // it leaves the closing to `in`.
    memory_ref holder = gal_new_memory_from(memory.get(), &file, sizeof(FILE*), 1);
    EXPECT_EQ(gal_verify_rtf(holder, nullptr, 0), 0);
    gal_dispose_memory(holder);
}

TEST(GalImportHelpersTest, PatternPrefixes)
{
    const struct {
        const char16_t* text;
        const char16_t* pattern;
        // The units of the pattern up to and including the '[' that ends the match: "ab" against
        // "ab[cd" gives 3. No match gives 0.
        int64_t expected;
    } cases[] = {
        {u"ab", u"ab[cd", 3},      // the text ends at '['
        {u"abc", u"ab[cd", 0},     // a '[' while the text goes on is an ordinary unit
        {u"a[b", u"a[b[", 4},
        {u"abcdef", u"abc*x[y", 6}, // '*' ends the walk: after the next '['
        {u"abq", u"ab*", 0},       // no '[' after the '*'
        {u"xbc", u"abc", 0},       // the first units differ
        {u"abd", u"abc[", 0},
        {u"ab", u"ab", 0},         // the pattern ends without a mark
        {u"", u"[", 0},            // the first units differ
        {u"", u"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gal_pattern_prefix(c.text, c.pattern), c.expected)
            << std::string(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern));
}

TEST(GalImportHelpersTest, MarkedTextBecomesBytes)
{
    GalleyTestDocument doc;
    doc.append(u"\uFEFFab\u00E9c");
    text_block copy = *doc.block(0);
    // The copied struct still refers to the document's own text; without a duplicate the
    // conversion would work on the document itself.
    copy.text = gal_duplicate_memory(copy.text);
    // Five units give four bytes: the leading U+FEFF is dropped and U+00E9 becomes the single byte
    // E9.
    EXPECT_EQ(gal_text_to_bytes(doc.rec(), &copy), 4);
    ASSERT_EQ(gal_get_byte_size(copy.text), 4);
    EXPECT_EQ(std::string(galley_record<char>(copy.text), 4), "ab\xE9" "c");
    gal_dispose_memory(copy.text);

    GalleyTestDocument plain;
    plain.append(u"abc");
    // No duplicate is needed here: without the mark the answer is -1 and the text stays as it was,
    // which the last check confirms on the document.
    text_block unmarked = *plain.block(0);
    EXPECT_EQ(gal_text_to_bytes(plain.rec(), &unmarked), -1);
    EXPECT_EQ(plain.text(), u"abc");
}

TEST(GalImportHelpersTest, ImportRecordsHoldTheDefaultFormats)
{
    GalleyTestEngine engine;
    const int64_t refs = engine.live_refs();
    gal_import_rec record;
    gal_new_import_record(engine.globals(), &record);
    // One reference for the text and one for the runs; disposal has to give back both.
    EXPECT_EQ(engine.live_refs(), refs + 2);
    EXPECT_EQ(gal_get_memory_size(record.text), gal_import_text_units);
    EXPECT_EQ(gal_get_record_size(record.text), 2);
    EXPECT_EQ(gal_get_memory_size(record.runs), 0);
    EXPECT_EQ(std::memcmp(&record.style, &engine.globals()->default_style, sizeof(style_info)), 0);
    EXPECT_EQ(std::memcmp(&record.par, &engine.globals()->default_par, sizeof(par_info)), 0);
    EXPECT_EQ(std::memcmp(&record.font, &engine.globals()->default_font, sizeof(font_rec)), 0);
    gal_dispose_import_record(&record);
    EXPECT_EQ(engine.live_refs(), refs);
    EXPECT_EQ(record.text, nullptr);
}

TEST(GalImportHelpersTest, BlocksFilesAndDeviceUnits)
{
    GalleyTestDocument doc;
    doc.globals()->block_limit = 16;
    // Eighty characters against a block limit of 16 are sure to need several blocks.
    for (int i = 0; i < 8; ++i)
        doc.append(u"paragraph\r");
    gal_normalise_blocks(doc.rec());
    ASSERT_GT(doc.block_count(), 2);
    EXPECT_EQ(gal_count_text_blocks(doc.ref()), doc.block_count());
    const text_block* second = doc.block(1);
    text_block copy{};
    EXPECT_EQ(gal_get_text_block(doc.ref(), second->begin, &copy, true), 1);
    EXPECT_EQ(std::make_pair(copy.begin, copy.end), std::make_pair(second->begin, second->end));
    EXPECT_EQ(gal_get_text_block(doc.ref(), 10000, &copy, false), doc.block_count() - 1) << "offsets are fixed";
    EXPECT_EQ(gal_get_document_file(doc.ref()), 0);

    EXPECT_EQ(gal_scale_to_device(doc.rec(), 10), 10) << "no resolution: points are device units";
    // At 144 units to the inch a point, 1/72 inch, is two units, so 10 becomes 20 and -3 becomes
    // -6.
    doc->port.v_resolution = 144;
    EXPECT_EQ(gal_scale_to_device(doc.rec(), 10), 20);
    EXPECT_EQ(gal_scale_from_device(doc.rec(), 20), 10);
    EXPECT_EQ(gal_scale_to_device(doc.rec(), -3), -6);
}

} // namespace
