// Files the engine's own writer made for a few documents, checked in: each document must still
// write exactly its file, and the file must read back into a document that writes it again byte
// for byte. SCRIVORA_REGENERATE_GOLDEN=1 writes the files anew instead of comparing.

#include "galley/keys/GalKeyTestSupport.h"
#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"
#include "support/SVBuildTreePaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

using namespace gal_key_test;

namespace {

// Both the rewriting of the files and the two tests that compare against them build their paths
// from here, so files written anew land in the source tree, where the next run reads them.
std::filesystem::path golden_folder()
{
    return std::filesystem::path(sv::buildtree::TestSources()) / "galley" / "keys" / "golden";
}

bool regenerating()
{
    const char* value = std::getenv("SCRIVORA_REGENERATE_GOLDEN");
    // An unset variable gives a null pointer, which must be tested before the string is made from
    // it. Only the exact value "1" counts: "true" or "01" leaves the tests comparing.
    return value && std::string(value) == "1";
}

// Gives an empty result for a file that can't be opened, since the iterator of a failed stream is
// at its end at once. A caller must therefore tell a missing file from an empty one itself. Binary
// mode keeps line ends from being translated.
bytes_t read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return bytes_t(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void set_selection(GalleyTestDocument& doc, int64_t start, int64_t end)
{
    gal_set_memory_size(doc->selection, 2);
    auto* points = galley_record<t_select>(doc->selection, 0);
    points[0] = t_select{};
    points[1] = t_select{};
    points[0].offset = start;
    points[1].offset = end;
    // Not yet placed on their lines, as after an edit.
    points[0].flags = points[1].flags = gal_select_stale;
    // A caret still has two points, both at the same offset, but counts as no range: 10, 10 gives
    // 0, and 9, 14 gives 1.
    doc->select_count = start == end ? 0 : 1;
}

void plain(GalleyTestDocument& doc) { doc.append(u"Plain text.\rA second paragraph."); }

void styled(GalleyTestDocument& doc)
{
    doc.append(u"Bold words, then plain.\rTabbed\tleft\tcentre\tright");
    // Offsets count UTF-16 units. 0 to 10 is "Bold words", 17 to 22 is "plain", and the second
    // paragraph starts at 24, after the \r at 23. ReadDocumentsHoldWhatWasWritten looks up offsets
    // 18 and 26 in these stretches, so changing the text means moving them too.
    doc.format_as(0, 10, doc.style_with(1));
    style_info large = doc.plain_style();
    large.point = 0x180000;
    large.fg_color = color_value{0xFFFF, 0, 0, 0xFFFF};
    doc.format_as(17, 22, large);
    par_info par = doc.plain_par();
    par.left_indent = 36;
    par.first_indent = -18;
    par.spacing_before = 6;
    const int64_t positions[] = {72, 144, 216};
    for (int i = 0; i < 3; ++i) {
        par.tabs[i].tab_kind = i + 1;
        par.tabs[i].tab_position = positions[i];
    }
    par.num_tabs = 3;
    par.par_values8[0] = 0x1234;
    doc.format_pars_as(24, 30, par);
}

void caret(GalleyTestDocument& doc)
{
    doc.append(u"The caret sits here.");
    set_selection(doc, 10, 10);
}

void range(GalleyTestDocument& doc)
{
    doc.append(u"Select a range of words.");
    // Offsets 9 to 14 cover the word "range".
    set_selection(doc, 9, 14);
}

void named(GalleyTestDocument& doc)
{
    doc.append(u"Heading\rBody text.");
    style_info style = doc.style_with(1);
    // A copy of the record, not a pointer into the font list, so it stays good whatever the calls
    // below do to that list.
    const font_rec font = *galley_record<font_rec>(doc->fonts, 0);
    par_info par = doc.plain_par();
    par.justification = 1;
    const int64_t heading = gal_add_named_style(doc.ref(), u"Heading", &style, &font, &par);
    style = doc.plain_style();
    par = doc.plain_par();
    gal_add_named_style(doc.ref(), u"Body", &style, &font, &par);
    const gal_select_pair first{0, 7};
    gal_apply_named_style(doc.ref(), &first, heading, gal_draw_none);
}

void links(GalleyTestDocument& doc)
{
    doc.append(u"See the example site and the note.");
    // 8 to 20 covers "example site", and 29 to 33 below covers "note".
    const gal_select_pair source{8, 20};
    gal_new_source_link(doc.ref(), &source, u"https://example.org/", nullptr, nullptr, 0, 0, 0, false);
    const gal_select_pair target{29, 33};
    gal_new_target_link(doc.ref(), &target, u"note", nullptr, 0, false);
}

// Shared by the document that is written and the one that reads it. If the two differed, the
// reader's second save could not match the file.
const rectangle shapes_visible{{0, 0}, {300, 200}};

// The visible area is the document's own: a reader keeps the one it has.
void shapes_reader(GalleyTestDocument& doc)
{
    memory_ref visible = gal_rect_to_shape(doc.engine().get(), &shapes_visible);
    gal_set_areas(doc.ref(), visible, nullptr, nullptr);
    gal_dispose_shape(visible);
}

void shapes(GalleyTestDocument& doc)
{
    doc.append(u"Text laid out over two page rectangles around an exclusion.");
    const rectangle first = shapes_visible;
    // Both page rectangles run from 0 to 300 in the first coordinate. In the second, one ends at
    // 200 and the other starts at 220, which leaves a gap of 20. The hole lies wholly inside the
    // first rectangle.
    const rectangle second{{0, 220}, {300, 420}};
    const rectangle hole{{40, 60}, {80, 140}};
    memory_ref page = gal_rect_to_shape(doc.engine().get(), &first);
    gal_add_rect_to_shape(page, &second);
    memory_ref exclusion = gal_rect_to_shape(doc.engine().get(), &hole);
    memory_ref visible = gal_rect_to_shape(doc.engine().get(), &first);
    gal_set_areas(doc.ref(), visible, page, exclusion);
    for (memory_ref shape : {page, exclusion, visible})
        gal_dispose_shape(shape);
    gal_offset_entry entry{12, 1};
    *static_cast<gal_offset_entry*>(gal_append_memory(doc->offset_list, 1, false)) = entry;
    doc->doc_info.info_flags |= 0x1;
    doc->doc_info.page_gap_v = 12;
}

// One document and its file: `name` is both the trace label and the file's name without ".gal",
// `build` fills the document to be written, and `prepare_reader` sets up an empty document before
// the file is loaded into it. A new entry needs its file written before the comparing tests can
// pass.
struct golden_case {
    const char* name;
    std::function<void(GalleyTestDocument&)> build;
    std::function<void(GalleyTestDocument&)> prepare_reader;
};

void nothing(GalleyTestDocument&) {}

const golden_case golden_cases[] = {
    {"plain", plain, nothing}, {"styled", styled, nothing}, {"caret", caret, nothing}, {"range", range, nothing},
    {"named", named, nothing}, {"links", links, nothing}, {"shapes", shapes, shapes_reader},
};

// Documents use a named font, as the program's documents do.
void name_font(GalleyTestDocument& doc)
{
    // Unit 0 holds the length, 7 for "Courier", so eight units are copied. The escape takes
    // exactly four hex digits and so can't swallow the "C" after it.
    const std::u16string name = u"\u0007Courier";
    font_rec* font = galley_record<font_rec>(doc->fonts, 0);
    std::copy(name.begin(), name.end(), font->font_name);
    doc->hooks.font_init(doc.rec(), font);
}

bytes_t written(const golden_case& c)
{
    GalleyTestDocument doc;
    // Has to come before the build: named() copies font record 0 into its named styles, and would
    // otherwise take the font without this name.
    name_font(doc);
    c.build(doc);
    return save(doc.ref());
}

} // namespace

TEST(GalGoldenFileTest, DocumentsWriteTheirCheckedInFiles)
{
    for (const golden_case& c : golden_cases) {
        SCOPED_TRACE(c.name);
        const bytes_t file = written(c);
        const std::filesystem::path path = golden_folder() / (std::string(c.name) + ".gal");
        if (regenerating()) {
            std::ofstream(path, std::ios::binary) << file;
            continue;
        }
        // read_file gives the same empty result for a missing file as for an empty one, so the
        // missing file is reported here by its path.
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(file, read_file(path));
    }
}

TEST(GalGoldenFileTest, CheckedInFilesReadBackAndWriteAgainByteForByte)
{
    for (const golden_case& c : golden_cases) {
        SCOPED_TRACE(c.name);
        const bytes_t file = read_file(golden_folder() / (std::string(c.name) + ".gal"));
        ASSERT_FALSE(file.empty());
        GalleyTestDocument doc;
        // The reader gets no name_font call: the font's name has to come out of the file, or the
        // save below would differ.
        c.prepare_reader(doc);
        EXPECT_EQ(load(doc.ref(), file), 0);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
        EXPECT_EQ(save(doc.ref()), file);
    }
}

TEST(GalGoldenFileTest, ReadDocumentsHoldWhatWasWritten)
{
    GalleyTestDocument source;
    name_font(source);
    styled(source);
    GalleyTestDocument doc;
    ASSERT_EQ(load(doc.ref(), save(source.ref())), 0);
    // Looks at the values themselves, since equal bytes alone don't show which field a value was
    // read into.
    EXPECT_EQ(doc.text(), source.text());
    EXPECT_EQ(doc.style_runs(), source.style_runs());
    EXPECT_EQ(doc.par_runs(), source.par_runs());
    const par_info* par = galley_record<par_info>(doc->pars, doc.par_index_at(26));
    EXPECT_EQ(par->num_tabs, 3);
    EXPECT_EQ(par->tabs[2].tab_position, 216);
    EXPECT_EQ(par->par_values8[0], 0x1234);
    EXPECT_EQ(galley_record<style_info>(doc->styles, doc.style_index_at(18))->point, 0x180000);
    EXPECT_EQ(doc->attributes & gal_attr_reading, 0);

    GalleyTestDocument selected;
    range(selected);
    GalleyTestDocument other;
    ASSERT_EQ(load(other.ref(), save(selected.ref())), 0);
    EXPECT_EQ(other->select_count, 1);
    EXPECT_EQ(galley_record<t_select>(other->selection, 1)->offset, 14);
}

TEST(GalGoldenFileTest, FilesDoNotDependOnWhereThingsLieInMemory)
{
    for (const golden_case& c : golden_cases) {
        SCOPED_TRACE(c.name);
        const bytes_t first = written(c);
        // Another engine, with its memory laid out differently.
        GalleyTestEngine padding;
        std::vector<memory_ref> refs;
        // Record sizes run from 24 to 60. The blocks stay allocated during the second write, so an
        // address that found its way into the file would be likely to change its bytes.
        for (int i = 0; i < 37; ++i)
            refs.push_back(gal_alloc_memory(padding.get(), 24 + i, 3, 0, true));
        EXPECT_EQ(written(c), first);
        for (memory_ref ref : refs)
            gal_dispose_memory(ref);
    }
}

