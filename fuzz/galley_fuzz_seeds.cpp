// Writes the seed corpus of the engine file reader: small documents saved by the engine's own
// writer, one file each, into the folder named on the command line.

#include "galley_fuzz_engine.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct seed {
    const char* name;
    std::u16string text;
    bool styled;
    bool selection;
    bool objects = false;
    bool links = false;
};

// Blocks of at most this many characters for the seed of several blocks, so that it stays small.
constexpr int64_t small_block_limit = 1024;

// Text over several small blocks: screenplay paragraphs.
std::u16string long_text()
{
    std::u16string text;
    while (text.size() < 4 * small_block_limit)
        text += u"INT. HOUSE - NIGHT\rShe crosses to the window and listens for the car.\rBOB\r(quietly)\rStill there?\r";
    return text;
}

// A data object, a label object and a small-capitals run, so that key 20 and the companion
// formats are in the corpus.
void add_objects(memory_ref doc)
{
    galley_fuzz_engine& engine = galley_fuzz_engine::get();
    static const char data[] = "picture stream bytes";
    memory_ref block = gal_new_embed_ref(&engine.manager, gal_embed_data_block, data, sizeof data, 0, 0, 77, false);
    gal_insert_embed_ref(doc, block, 2, 0, gal_default_embed_callback, 0, gal_draw_none);
    memory_ref shared = gal_new_embed_ref(&engine.manager, gal_embed_data_block, data, 8, 0, 0, 5, false);
    gal_insert_embed_ref(doc, shared, 9, 0, gal_default_embed_callback, 0, gal_draw_none);
    style_info value{};
    style_info mask{};
    value.styles[17] = -1;
    mask.styles[17] = -1;
    const gal_select_pair range{12, 20};
    gal_set_style_info(doc, &range, &value, &mask, gal_draw_none);
}

void add_links(memory_ref doc)
{
    const gal_select_pair source{4, 12};
    gal_new_source_link(doc, &source, u"https://example.org/", nullptr, nullptr, 0, 0, 0, false);
    const gal_select_pair target{20, 26};
    gal_new_target_link(doc, &target, u"note", nullptr, 0, false);
}

bool save(memory_ref doc, const std::string& path)
{
    galley_fuzz_engine& engine = galley_fuzz_engine::get();
    memory_ref out = gal_alloc_memory(&engine.manager, 1, 0, 0, true);
    int64_t position = 0;
    bool saved = gal_write_doc(doc, &position, nullptr, 0, gal_memory_write_proc, out, 0) == 0
                 && gal_write_doc_data(doc, &position, gal_memory_write_proc, out) == 0;
    if (saved) {
        FILE* file = std::fopen(path.c_str(), "wb");
        const auto size = size_t(gal_get_byte_size(out));
        saved = file && std::fwrite(gal_get_memory_record(out, 0, false), 1, size, file) == size;
        if (file)
            saved = std::fclose(file) == 0 && saved;
    }
    gal_dispose_memory(out);
    return saved;
}

// A key of the application's own, as a legacy body carries: values, a repeat run, a byte block and
// 16-bit text, so that the corpus holds every kind of packed item.
int64_t write_custom_key(galley_rec*, int64_t, memory_ref output, int64_t* extra, void*, int64_t* size)
{
    gal_pack_state state;
    gal_unpack_init(&state, output, 0);
    for (int64_t value : {0, -1, 4660, 65536, 65536, 65536, 65536, 65536})
        gal_pack_value(&state, gal_pack_long, value);
    static const uint8_t bytes[] = {0x00, 0x03, 0x81, 0xC1, ',', '-', 'F'};
    gal_pack_bytes(&state, bytes, sizeof bytes);
    static const char16_t name[] = u"Scene";
    gal_pack_text_bytes(&state, name, 10);
    gal_pack_end(&state);
    *extra = 3;
    *size = 0;
    return 1;
}

constexpr int64_t custom_key = 1797;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    galley_fuzz_engine& engine = galley_fuzz_engine::get();
    const std::vector<seed> seeds{
        {"empty", u"", false, false},
        {"hello", u"Hello", false, false},
        {"paragraphs", u"INT. HOUSE - DAY\rShe looks up.\rBOB\rHello there.\r", true, true},
        {"tabs-and-breaks", u"one\ttwo\fthree\u2028four \u00E9\u4E2D\U0001F600\r", true, false},
        {"custom-key", u"Legacy body", false, true},
        {"objects", u"A picture here and a shared one, in small capitals.\rNext.\r", true, false, true, false},
        {"links", u"See the site for the note about it.\r", false, true, false, true},
        {"blocks", long_text(), true, true, true, true},
    };
    int failures = 0;
    const int64_t block_limit = engine.globals.block_limit;
    for (const seed& s : seeds) {
        engine.globals.block_limit = std::string(s.name) == "blocks" ? small_block_limit : block_limit;
        memory_ref doc = gal_new(&engine.globals, gal_shared_port, nullptr, nullptr, nullptr, 0);
        if (!s.text.empty())
            gal_insert(doc, s.text.data(), int64_t(s.text.size()), 0, 0, 0, gal_draw_none);
        if (s.styled) {
            style_info value{};
            style_info mask{};
            value.styles[0] = 1;
            mask.styles[0] = -1;
            const gal_select_pair range{0, int64_t(s.text.size()) / 2};
            gal_set_style_info(doc, &range, &value, &mask, gal_draw_none);
        }
        if (s.objects)
            add_objects(doc);
        if (s.links)
            add_links(doc);
        if (s.selection)
            gal_set_selection(doc, 3, 9, 0, gal_draw_none);
        const bool custom = std::string(s.name) == "custom-key";
        if (custom)
            gal_set_file_handler(&engine.globals, custom_key, nullptr, write_custom_key, nullptr, nullptr);
        const std::string path = std::string(argv[1]) + "/" + s.name + ".gal";
        if (!save(doc, path)) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            ++failures;
        }
        if (custom)
            gal_remove_file_handler(&engine.globals, custom_key);
        gal_dispose(doc);
    }
    engine.globals.block_limit = block_limit;
    return failures ? 1 : 0;
}
