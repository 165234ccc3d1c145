// The typing format and the format set-up over the text of a script read from its file: the caret's
// typing format refreshed at paragraph starts and ends against the road that set the changed
// format up before its lookup set it up again, every format of the read set up once and twice, and
// the paragraph record of every offset against the paragraph bounds' search.
#include "model/documents/DocumentsTestSupport.h"

#include "galley/fonts/gal_font_state.h"
#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/styling/gal_append_paragraph.h"
#include "model/LongScreenplay.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "support/SVBuildTreePaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The empty class gives each test here the set-up of GalleyEngineFixture, which has to have run
// before a script document is made.
class SVSPXMLDocumentTypingFormatTest : public GalleyEngineFixture {};

// A script document owned by a recording platform document, read from bytes.
struct TypingFormatScript {
    // Leaves the document without any XML loaded, for a caller that puts in a script of its own
    // through SetScript.
    TypingFormatScript() : platform(std::make_unique<SVSPDocument>()) {}
    // Parses the bytes and loads them into the document that the platform document already holds,
    // so two objects built from the same bytes are two separate reads that share no text.
    explicit TypingFormatScript(const std::string& bytes) : platform(std::make_unique<SVSPDocument>()) {
        std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(bytes);
        // A constructor cannot use the ASSERT macros, which return from the function. A failed
        // parse is therefore recorded here and the load is skipped, since it dereferences the
        // pointer.
        EXPECT_NE(xml, nullptr);
        if (xml)
            Document().LoadXMLDocument(*xml, "test");
    }
    // The cast is unchecked and relies on both constructors handing the platform document an
    // SVSPDocument.
    SVSPDocument& Document() const { return static_cast<SVSPDocument&>(*platform.GetDocument()); }
    SVSPText& Text() const { return *Document().GetScript()->GetText(); }
    memory_ref Galley() const { return Text().GetGalleyRef(); }
    SVFakePlatformDocument platform;
};

// Small scripts: an empty one, one ending in an empty paragraph, runs whose formats differ only in
// their font or its size, an object's run and an adorned one, and revision marks.
const char* const kTypingEmpty = R"(<?xml version="1.0" encoding="UTF-8"?>
<Scrivora DocumentType="Script" Template="No" Version="6">
  <Content />
</Scrivora>
)";

const char* const kTypingEndsEmpty = R"(<?xml version="1.0" encoding="UTF-8"?>
<Scrivora DocumentType="Script" Template="No" Version="6">
  <Content>
    <Paragraph Type="Scene Heading" id="66666666-5555-4666-8777-888888888801">
      <Text>INT. HALL - DAY</Text>
    </Paragraph>
    <Paragraph Type="Action" id="66666666-5555-4666-8777-888888888802">
      <Text Style="Bold">Loud.</Text>
    </Paragraph>
    <Paragraph Type="Character" id="66666666-5555-4666-8777-888888888803" />
  </Content>
</Scrivora>
)";

const char* const kTypingFonts = R"(<?xml version="1.0" encoding="UTF-8"?>
<Scrivora DocumentType="Script" Template="No" Version="6">
  <Content>
    <Paragraph Type="Action" id="77777777-5555-4666-8777-888888888801">
      <Text>Plain </Text>
      <Text Font="DejaVu Sans">sans</Text>
      <Text Font="DejaVu Sans Mono">mono</Text>
      <Text Font="DejaVu Sans" Size="14">bigger sans</Text>
      <Text Size="14">bigger</Text>
      <Text Font="Courier Prime">the face</Text>
    </Paragraph>
    <Paragraph Type="Dialogue" id="77777777-5555-4666-8777-888888888802">
      <Text Font="DejaVu Sans">Sans </Text>
      <Text Font="DejaVu Sans" Style="Bold">and bold</Text>
    </Paragraph>
    <Paragraph Type="Action" id="77777777-5555-4666-8777-888888888803">
      <Text Font="DejaVu Sans Mono" Size="10">last</Text>
    </Paragraph>
  </Content>
</Scrivora>
)";

// Pairs a label with the bytes of a script. The label goes into the failure messages, and every
// test below runs over the whole list.
std::vector<std::pair<std::string, std::string>> TypingFormatScriptFiles() {
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* name : {"script-v5.svx", "script-v6-embedded.svx", "script-v6-settings.svx", "script-v6-styled.svx"})
        files.emplace_back(name, ReadDocumentBytes(DocumentFixturePath(name)));
    files.emplace_back("sample", ReadDocumentBytes(sv::buildtree::SourceResources() + "/Samples/Sample Script.svx"));
    files.emplace_back("empty", kTypingEmpty);
    files.emplace_back("ends empty", kTypingEndsEmpty);
    files.emplace_back("fonts", kTypingFonts);
    // The long script is built in memory, handed to a document and saved to a string, so the tests
    // read it back from XML like the others.
    LongScreenplay play;
    TypingFormatScript source;
    source.Document().SetScript(play.Builder().ReleaseScript());
    files.emplace_back("120 pages", SVSPXMLDocument(source.Document()).SaveToString());
    return files;
}

// The paragraph starts and the paragraph ends of a text, and its end.
std::vector<std::int64_t> TypingCarets(galley_rec* doc) {
    std::vector<std::int64_t> carets;
    std::int64_t at = 0;
    // The end of the text is included, so an empty text and an empty last paragraph still give a
    // caret. With a text size of 0 the loop runs once, at 0.
    while (at <= doc->text_size) {
        std::int64_t end = 0;
        gal_find_par_bounds(doc->own_ref, at, nullptr, &end);
        carets.push_back(at);
        // A paragraph from 0 to 16 gives the carets 0 and 15. One from 16 to 17 gives only 16,
        // because its end less one is its start again.
        if (end > at + 1)
            carets.push_back(end - 1);
        // An empty paragraph at the end has its end at its start. Without this stop the walk would
        // stay at the same offset for ever.
        if (end <= at)
            break;
        at = end;
    }
    // This can repeat a caret already listed, as it does for an empty text. The repeat does no
    // harm, since both documents get the same refreshes in the same order.
    carets.push_back(doc->text_size);
    return carets;
}

// The installed font state and where the document's port points.
std::string TypingFontState(const galley_rec* doc) {
    // The installed state is shared by all documents, so the string has to be taken straight after
    // the step it describes. The font goes in by address, which matches between two documents only
    // when both got the same font object, and the colour goes in as raw bytes, so the string is
    // for comparing and not for reading.
    const gal_font_state* state = gal_current_font_state();
    return std::to_string(reinterpret_cast<std::uintptr_t>(state->font.get())) + " " +
           std::to_string(state->style_key) + " " +
           std::string(reinterpret_cast<const char*>(&state->color), sizeof(state->color)) + " " +
           std::to_string(doc->port.font_state == state);
}

// The typing format, the records and their use counts, one line each; an object's record as
// whether there is one (it is a block of each document's own).
std::vector<std::string> TypingFormats(const galley_rec* doc) {
    std::vector<std::string> lines{"typing " + std::to_string(doc->insert_style)};
    for (std::int64_t i = 0; i < gal_get_memory_size(doc->styles); ++i) {
        // Works on a copy, so turning the object field into 0 or 1 leaves the document's record
        // alone.
        style_info style = *static_cast<const style_info*>(gal_get_memory_record(doc->styles, i, false));
        style.embed_object = style.embed_object != 0;
        // The string is built with an explicit length, because the bytes of a format may hold
        // zeros that would otherwise end it early.
        lines.push_back(std::to_string(style.used_ctr) + " " + std::to_string(style.maintenance) + " " +
                        std::string(reinterpret_cast<const char*>(&style), gal_style_format_bytes));
    }
    return lines;
}

// The refresh as it was made with the changed format set up before the lookup, which sets it up.
void RefreshSettingUpTwice(galley_rec* doc) {
    // With a selection there is no caret to refresh for, and the typing format stays as it was.
    if (doc->select_count > 0)
        return;
    const std::int64_t index = gal_typing_style_at_caret(doc);
    // Stored before insert_proc is called, so it is already in place when the procedure gets the
    // document, and it stays as the result when there is no procedure or it returns false.
    doc->insert_style = static_cast<std::uint16_t>(index);
    // The procedure gets a copy to change. Other text may use the record in the table, so that
    // record must not be altered.
    style_info offered = *static_cast<const style_info*>(gal_get_memory_record(doc->styles, index, false));
    if (!offered.procs.insert_proc || !offered.procs.insert_proc(doc, &offered))
        return;
    // This is the extra set-up that the test measures. The lookup on the next line then gets a
    // format already set up.
    gal_formats_internal::init_style(doc, &offered);
    doc->insert_style = static_cast<std::uint16_t>(gal_find_or_add_style(doc, doc, 7, &offered));
}

TEST_F(SVSPXMLDocumentTypingFormatTest, TheTypingFormatAtACaretIsTheOneSettingTheChangedFormatUpTwiceGives) {
    // Guards against an empty pass: if no caret led to a changed format, both roads would do the
    // same work and their agreement would show nothing.
    int changedFormats = 0;
    for (const auto& [name, bytes] : TypingFormatScriptFiles()) {
        // Each road needs its own read, since a refresh can add formats and alter use counts that
        // later carets then meet.
        TypingFormatScript once(bytes);
        TypingFormatScript twice(bytes);
        const gal_locked<galley_rec> a(once.Galley());
        const gal_locked<galley_rec> b(twice.Galley());
        // The tables must agree before the first refresh, or a later difference could not be put
        // down to the refresh.
        ASSERT_EQ(FirstLineDifference(TypingFormats(a.get()), TypingFormats(b.get())), "") << name;
        int compared = 0;
        for (const std::int64_t caret : TypingCarets(a.get())) {
            gal_set_insertion_point(a.get(), caret);
            gal_set_insertion_point(b.get(), caret);
            // Taken before the refresh, this is the format the caret has by itself. A different
            // insert_style afterwards means that insert_proc changed the format.
            const std::int64_t atCaret = gal_typing_style_at_caret(a.get());
            gal_with_frame(a->globals->manager, once.Galley(), [&] { gal_refresh_typing_style(a.get()); });
            // Read before the second document is refreshed, because that refresh may install
            // another font state over this one.
            const std::string stateOnce = TypingFontState(a.get());
            gal_with_frame(b->globals->manager, twice.Galley(), [&] { RefreshSettingUpTwice(b.get()); });
            const std::string stateTwice = TypingFontState(b.get());
            ASSERT_EQ(a->insert_style, b->insert_style) << name << ", caret " << caret;
            ASSERT_EQ(stateOnce, stateTwice) << name << ", caret " << caret;
            changedFormats += a->insert_style != atCaret;
            ++compared;
        }
        // Compared once all carets are done, so it covers everything the refreshes added to the
        // table and the order and use counts of the records.
        EXPECT_EQ(FirstLineDifference(TypingFormats(a.get()), TypingFormats(b.get())), "")
            << name << " after " << compared << " carets";
    }
    // The changed formats are set up and looked up at the carets where the typed text's element,
    // revision or writer differs from the text's.
    EXPECT_GT(changedFormats, 0);
}

TEST_F(SVSPXMLDocumentTypingFormatTest, TextRestyledAsTypedAtTheEndIsTextRestyledWithACopyOfTheTypingFormat) {
    // Paragraphs appended at the end of each read, one with each of its paragraph formats, break
    // and text going in together as a read's held paragraph puts them.
    const std::u16string inserted = u"\rTyped text";
    for (const auto& [name, bytes] : TypingFormatScriptFiles()) {
        TypingFormatScript asTyped(bytes);
        TypingFormatScript copied(bytes);
        // The test keeps references and locks only for one expression or block at a time, so it
        // holds no lock of its own while text is appended or restyled.
        const memory_ref aRef = asTyped.Galley();
        const memory_ref bRef = copied.Galley();
        // Counted once before the loop, because the appends may add paragraph formats. A read with
        // 55 formats tries the first 40, and one with 12 tries all 12.
        const std::int64_t formats = std::min<std::int64_t>(gal_get_memory_size(gal_locked<galley_rec>(aRef)->pars), 40);
        for (std::int64_t i = 0; i < formats; ++i) {
            par_info par = *static_cast<const par_info*>(gal_get_memory_record(gal_locked<galley_rec>(aRef)->pars, i, false));
            // The counts belong to the record's use in the table. Clearing them passes on the
            // format alone.
            par.par_used_ctr = 0;
            par.par_maintenance = 0;
            // Adding 1 steps over the paragraph break that leads the inserted text. If the break
            // goes in at 22, the typed text starts at 23 and its 10 characters end at 33.
            const std::int64_t start =
                gal_append_new_paragraph(aRef, inserted.data(), static_cast<std::int64_t>(inserted.size()), &par) + 1;
            ASSERT_EQ(gal_append_new_paragraph(bRef, inserted.data(), static_cast<std::int64_t>(inserted.size()), &par) + 1, start);
            const std::int64_t a = gal_restyle_end_as_typed(aRef, start);
            const std::string stateAsTyped = TypingFontState(gal_locked<galley_rec>(aRef).get());
            const std::int64_t size = gal_text_size(bRef);
            // The other road has to put the caret at the end itself, because insert_style is read
            // from the document just below.
            gal_set_selection(bRef, size, size, 0, gal_draw_none);
            // Without a typing format this value stands, and the comparison then holds only if
            // gal_restyle_end_as_typed returned -2 as well.
            std::int64_t b = -2;
            style_info typing{};
            bool typed = false;
            {
                const gal_locked<galley_rec> doc(bRef);
                // The index is checked against the table before use, and the record is copied out
                // while the lock is held, since the restyling comes after the lock has ended.
                typed = doc->insert_style != gal_no_style && doc->insert_style < gal_get_memory_size(doc->styles);
                if (typed)
                    typing = *static_cast<const style_info*>(gal_get_memory_record(doc->styles, doc->insert_style, false));
            }
            if (typed)
                b = gal_restyle_end(bRef, start, &typing);
            ASSERT_EQ(a, b) << name << ", paragraph format " << i;
            ASSERT_EQ(stateAsTyped, TypingFontState(gal_locked<galley_rec>(bRef).get())) << name << ", paragraph format " << i;
            std::vector<std::string> aLines = TypingFormats(gal_locked<galley_rec>(aRef).get());
            std::vector<std::string> bLines = TypingFormats(gal_locked<galley_rec>(bRef).get());
            for (const memory_ref ref : {aRef, bRef}) {
                const gal_locked<galley_rec> doc(ref);
                std::string runs;
                // Writes each run as its offset and format index, such as "0:1 23:4 ", so that
                // equal tables laid over the text differently still show up as a difference.
                for (std::int64_t r = 0; r < gal_get_memory_size(doc->style_runs); ++r) {
                    const auto* run = static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, r, false));
                    runs += std::to_string(run->offset) + ":" + std::to_string(run->index) + " ";
                }
                (ref == aRef ? aLines : bLines).push_back(runs + std::to_string(doc->attributes));
            }
            // Checked after every paragraph, since both texts keep growing: a failure names the
            // first paragraph format at which they part.
            ASSERT_EQ(FirstLineDifference(aLines, bLines), "") << name << ", paragraph format " << i;
        }
    }
}

// Setting up a format that is already set up must change neither the record nor the installed font
// state. The single set-up in the refresh depends on this.
TEST_F(SVSPXMLDocumentTypingFormatTest, EveryFormatOfAReadIsSetUpTwiceAsItIsSetUpOnce) {
    for (const auto& [name, bytes] : TypingFormatScriptFiles()) {
        TypingFormatScript read(bytes);
        const gal_locked<galley_rec> doc(read.Galley());
        for (std::int64_t i = 0; i < gal_get_memory_size(doc->styles); ++i) {
            style_info once = *static_cast<const style_info*>(gal_get_memory_record(doc->styles, i, false));
            // A record without an init procedure has nothing to set up and is passed over.
            if (!once.procs.init)
                continue;
            gal_formats_internal::init_style(doc.get(), &once);
            const std::string stateOnce = TypingFontState(doc.get());
            // Copied after the first set-up, so the second one starts from its result and not from
            // the record in the table.
            style_info twice = once;
            gal_formats_internal::init_style(doc.get(), &twice);
            EXPECT_EQ(std::memcmp(&once, &twice, sizeof(once)), 0) << name << ", record " << i;
            EXPECT_EQ(stateOnce, TypingFontState(doc.get())) << name << ", record " << i;
        }
    }
}

TEST_F(SVSPXMLDocumentTypingFormatTest, TheParagraphRecordAtEveryOffsetIsTheOneAtItsParagraphsStart) {
    for (const auto& [name, bytes] : TypingFormatScriptFiles()) {
        TypingFormatScript read(bytes);
        const memory_ref ref = read.Galley();
        const std::int64_t size = gal_text_size(ref);
        // Runs up to and including the size, because the end of the text is also a place where a
        // caret can ask for its paragraph.
        for (std::int64_t offset = 0; offset <= size; ++offset) {
            std::int64_t start = 0;
            // The expected record comes the long way round: for offset 19 in a paragraph from 16
            // to 22, the search gives 16, and the paragraph run covering 16 names the record.
            gal_find_par_bounds(ref, offset, &start, nullptr);
            std::int64_t expected = 0;
            {
                const gal_locked<galley_rec> doc(ref);
                expected = gal_find_run(doc->par_runs, start, nullptr)->index;
            }
            ASSERT_EQ(gal_paragraph_record_at(ref, offset), expected) << name << ", offset " << offset;
        }
    }
}

} // namespace
