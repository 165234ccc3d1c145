#include "galley/memory/gal_frame.h"
#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"
#include "galley/support/GalleyTestProcs.h"
#include "galley/keys/GalKeyTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

int64_t styles(const GalleyTestDocument& doc) { return gal_get_memory_size(doc->styles); }
int64_t pars(const GalleyTestDocument& doc) { return gal_get_memory_size(doc->pars); }

std::vector<int64_t> heard_reasons;
void record_duplicate(galley_rec*, galley_rec*, int64_t reason, memory_ref, style_info*) { heard_reasons.push_back(reason); }
void record_par_duplicate(galley_rec*, galley_rec*, int64_t reason, memory_ref, par_info*)
{
    heard_reasons.push_back(100 + reason);
}

TEST(GalFormatListsTest, AFormatIsKeptOnce)
{
    GalleyTestDocument doc;
    style_info bold = doc.plain_style();
    bold.styles[0] = -1;
    const int64_t first = doc.add_style(bold);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(doc.add_style(bold), first);
    style_info counted = bold;
    counted.used_ctr = 12;
    counted.maintenance = 0x4000;
    EXPECT_EQ(doc.add_style(counted), first) << "use count and maintenance are not part of the format";
    EXPECT_EQ(styles(doc), 2);
    EXPECT_EQ(galley_record<style_info>(doc->styles, first)->used_ctr, 0);
    EXPECT_GT(gal_test_style_init_calls(), 0) << "the format's init procedure made its metrics current";
    EXPECT_EQ(galley_record<style_info>(doc->styles, first)->ascent, 9);

    par_info indented = doc.plain_par();
    indented.left_indent = 36;
    EXPECT_EQ(doc.add_par(indented), 1);
    EXPECT_EQ(doc.add_par(indented), 1);
    EXPECT_EQ(pars(doc), 2);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalFormatListsTest, SheetIdsAreStoredAsDefinitionsOrAsBasedOn)
{
    GalleyTestDocument doc;
    style_info based = doc.plain_style();
    based.style_sheet_id = 3;
    const int64_t plain = doc.add_style(based);
    EXPECT_EQ(galley_record<style_info>(doc->styles, plain)->style_sheet_id, -3);
    style_info definition = doc.plain_style();
    definition.style_sheet_id = 3;
    definition.maintenance = 0x2 | 0x1;
    const int64_t sheet = doc.add_style(definition);
    EXPECT_NE(sheet, plain);
    EXPECT_EQ(galley_record<style_info>(doc->styles, sheet)->style_sheet_id, 3);
    EXPECT_EQ(galley_record<style_info>(doc->styles, sheet)->used_ctr, 1);
    EXPECT_EQ(galley_record<style_info>(doc->styles, sheet)->maintenance, 0) << "only bits 0xF000 are kept";
    int64_t found = -1;
    EXPECT_EQ(gal_find_style_by_id(doc.rec(), 3, &found), galley_record<style_info>(doc->styles, sheet));
    gal_unlock_memory(doc->styles);
    EXPECT_EQ(found, sheet);
    EXPECT_EQ(gal_find_style_by_id(doc.rec(), 0, nullptr), nullptr);
}

TEST(GalFormatListsTest, DuplicateProceduresHearTheReason)
{
    GalleyTestDocument doc;
    heard_reasons.clear();
    style_info style = doc.plain_style();
    style.procs.duplicate = record_duplicate;
    style.styles[3] = -1;
    gal_find_or_add_style(doc.rec(), doc.rec(), 8, &style);
    gal_find_or_add_style(doc.rec(), doc.rec(), 8, &style);
    EXPECT_EQ(heard_reasons, std::vector<int64_t>{8}) << "only an added record is duplicated";
}

TEST(GalFormatListsTest, CopiedListsAreDuplicatedWithReasonOne)
{
    GalleyTestDocument doc;
    style_info style = doc.plain_style();
    style.procs.duplicate = record_duplicate;
    style.styles[6] = -1;
    doc.add_style(style);
    par_info par = doc.plain_par();
    par.par_procs.par_duplicate_proc = record_par_duplicate;
    par.spacing_after = 6;
    doc.add_par(par);
    heard_reasons.clear();
    gal_duplicate_format_lists(doc.rec(), doc.rec(), doc->styles, doc->pars);
    EXPECT_EQ(heard_reasons, (std::vector<int64_t>{1, 101}));
}

TEST(GalFormatListsTest, RecordsAreReadByPositionAndBySheet)
{
    GalleyTestDocument doc;
    doc.insert(u"ab\rcd", 0);
    par_info sheet = doc.plain_par();
    sheet.par_sheet_id = 4;
    sheet.par_maintenance = 0x2;
    sheet.spacing_before = 12;
    doc.add_par(sheet);
    par_info later = doc.plain_par();
    later.spacing_before = 24;
    const int64_t second = doc.format_pars_as(3, 5, later);
    par_info* found = gal_find_par_by_id(doc.rec(), 4);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->spacing_before, 12);
    gal_unlock_memory(doc->pars);
    EXPECT_EQ(gal_find_par_by_id(doc.rec(), 5), nullptr);
    EXPECT_EQ(gal_par_info_at(doc.rec(), 4)->spacing_before, 24);
    gal_unlock_memory(doc->pars);
    int64_t position = -1;
    EXPECT_EQ(gal_find_par_run(doc.rec(), 4, &position)->index, second);
    EXPECT_EQ(position, 1);
    gal_unlock_memory(doc->par_runs);
    par_info copy;
    gal_copy_par_record(doc.ref(), second, &copy);
    EXPECT_EQ(copy.spacing_before, 24);
    gal_copy_par_record(doc.ref(), 999, &copy);
    EXPECT_EQ(copy.spacing_before, 0) << "a position past the list reads record 0";
    style_info style;
    gal_copy_style_record(doc.ref(), 0, &style);
    EXPECT_EQ(style.point, 12 << 16);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalFormatListsTest, ASheetDefinitionCountsItsCompanion)
{
    GalleyTestDocument doc;
    style_info definition = doc.plain_style();
    definition.styles[17] = -1;
    definition.style_sheet_id = 2;
    definition.maintenance = 0x2;
    const int64_t index = doc.add_style(definition);
    const int64_t companion = galley_record<style_info>(doc->styles, index)->small_caps_index;
    EXPECT_EQ(galley_record<style_info>(doc->styles, companion)->used_ctr, 1);
    EXPECT_EQ(gal_make_small_caps(doc.rec(), doc.rec(), 8, &definition), companion);
    EXPECT_EQ(galley_record<style_info>(doc->styles, companion)->used_ctr, 2) << "asked for again by a definition";
}

TEST(GalFormatListsTest, ReplacingTheDefaultFormatsKeepsFindOrAddTrue)
{
    GalleyTestDocument doc;
    style_info bigger = doc.plain_style();
    bigger.point = 14 << 16;
    doc.add_style(bigger);
    style_info replaced = *galley_record<style_info>(doc->styles, 0);
    replaced.styles[0] = -1;
    gal_set_default_style(doc.ref(), &replaced, 0);
    style_info again = replaced;
    again.used_ctr = 0;
    EXPECT_EQ(doc.add_style(again), 0) << "the record changed in place is found";
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalFormatListsTest, HidingTextRefreshesTheTypingFormat)
{
    GalleyTestDocument doc;
    doc.insert(u"ab", 0);
    style_info hidden = doc.plain_style();
    hidden.styles[10] = -1;
    doc.format_as(0, 2, hidden);
    doc.set_caret(2);
    gal_refresh_typing_style(doc.rec());
    EXPECT_NE(galley_record<style_info>(doc->styles, doc->insert_style)->styles[10], 0);
    gal_set_attributes(doc.ref(), doc->attributes | gal_attr_hide_hidden);
    EXPECT_EQ(galley_record<style_info>(doc->styles, doc->insert_style)->styles[10], 0);
}

TEST(GalFormatListsTest, SmallCapitalsGetACompanionAtTheReducedSize)
{
    struct companion_case {
        int16_t slot;
        int64_t points;
        int64_t companion_points;
    };
    for (const companion_case& c : {companion_case{-1, 12, 9}, companion_case{-1, 13, 9}, companion_case{50, 13, 6}}) {
        GalleyTestDocument doc;
        style_info caps = doc.plain_style();
        caps.styles[17] = c.slot;
        caps.styles[15] = -1;
        caps.point = c.points << 16;
        const int64_t index = doc.add_style(caps);
        const int64_t companion = galley_record<style_info>(doc->styles, index)->small_caps_index;
        const style_info* small = galley_record<style_info>(doc->styles, companion);
        EXPECT_EQ(small->point, c.companion_points << 16) << c.points << " points at " << c.slot;
        EXPECT_EQ(small->styles[15], 0);
        EXPECT_EQ(small->styles[17], 0);
        // The same format again finds its record, companion and all.
        EXPECT_EQ(doc.add_style(caps), index);
        EXPECT_EQ(styles(doc), 3);
    }
}

TEST(GalFormatListsTest, FontsAreFoundByName)
{
    GalleyTestDocument doc;
    font_rec empty;
    gal_fill_font_info(&empty, 0);
    EXPECT_EQ(gal_find_or_add_font(doc.rec(), &empty), -1);
    font_rec courier;
    gal_fill_font_info(&courier, 0);
    courier.font_name[0] = 7;
    std::memcpy(courier.font_name + 1, u"Courier", 14);
    EXPECT_EQ(gal_find_or_add_font(doc.rec(), &courier), 1);
    font_rec terminated;
    gal_fill_font_info(&terminated, 0);
    std::memcpy(terminated.font_name, u"Courier", 16);
    terminated.font_flags = 0x1;
    terminated.font_charset = 77;
    EXPECT_EQ(gal_find_or_add_font(doc.rec(), &terminated), 1) << "the same name in its other form";
    EXPECT_EQ(gal_get_memory_size(doc->fonts), 2);
}

TEST(GalFormatListsTest, ParagraphFormatsEnterTheListNormalised)
{
    GalleyTestDocument doc;
    par_info par = doc.plain_par();
    par.left_indent = -10;
    par.right_indent = -5;
    par.first_indent = -30;
    par.num_tabs = 300; // from a damaged file
    const par_info* added = galley_record<par_info>(doc->pars, doc.add_par(par));
    EXPECT_EQ(added->left_indent, 0);
    EXPECT_EQ(added->right_indent, 0);
    EXPECT_EQ(added->first_indent, 0);
    EXPECT_EQ(added->num_tabs, gal_max_tabs);

    par_info hanging = doc.plain_par();
    hanging.left_indent = 20;
    hanging.first_indent = -30;
    EXPECT_EQ(galley_record<par_info>(doc->pars, doc.add_par(hanging))->first_indent, -20);
}

TEST(GalFormatListsTest, OverlaySlotsToggleOrReplace)
{
    GalleyTestDocument doc;
    style_info sheet = doc.plain_style();
    sheet.style_sheet_id = 5;
    sheet.maintenance = 0x2;
    sheet.styles[5] = -1;
    sheet.styles[12] = -1;
    sheet.styles[3] = 4;
    sheet.point = 0x100000;
    sheet.fg_color = color_value{1, 0, 0, 0};
    doc.add_style(sheet);

    style_info format = doc.plain_style();
    format.styles[21] = 5;
    format.styles[12] = 3; // raised by 3 points
    style_info result;
    font_rec font;
    gal_apply_overlay_style(doc.rec(), &format, &result, &font, 0);
    EXPECT_EQ(result.styles[5], -1) << "a toggle turns an off slot on";
    EXPECT_EQ(result.styles[12], 0) << "and an amount off, not into its complement";
    EXPECT_EQ(result.styles[3], 4);
    EXPECT_EQ(result.styles[21], 0);
    EXPECT_EQ(result.point, 0x100000);
    EXPECT_EQ(result.fg_color.red, 1);
    EXPECT_EQ(result.ascent, 12) << "re-initialised at the sheet's 16 points";

    format.styles[5] = -1;
    gal_apply_overlay_style(doc.rec(), &format, &result, nullptr, 0);
    EXPECT_EQ(result.styles[5], 0);
    format.styles[21] = 0;
    gal_apply_overlay_style(doc.rec(), &format, &result, nullptr, 5);
    EXPECT_EQ(result.styles[5], 0) << "the sheet given";
    gal_apply_overlay_style(doc.rec(), &format, &result, nullptr, 0);
    EXPECT_EQ(result.styles[5], -1) << "no sheet: the format as it is";
}

TEST(GalFormatListsTest, FindInListStartsWhereAsked)
{
    GalleyTestDocument doc;
    style_info bold = doc.plain_style();
    bold.styles[0] = -1;
    const int64_t index = doc.add_style(bold);
    style_info key = *galley_record<style_info>(doc->styles, index);
    EXPECT_EQ(gal_find_in_list(doc->styles, &key, 0, gal_style_format_bytes), index + 1);
    EXPECT_EQ(gal_find_in_list(doc->styles, &key, index + 1, gal_style_format_bytes), 0);
}

TEST(GalFormatListsTest, ThousandsOfDistinctParagraphFormatsAreEachFoundAgain)
{
    // A list that grows as it goes, and one reserved for all of them first (as for a file's
    // paragraphs), whose index is sized for the reserve.
    for (const int64_t reserve : {int64_t(0), int64_t(3000)}) {
        SCOPED_TRACE(reserve);
        GalleyTestDocument doc;
        gal_set_memory_extra(doc->pars, reserve);
        constexpr int count = 3000;
        for (int i = 1; i <= count; ++i) {
            par_info par = doc.plain_par();
            std::memcpy(par.par_values8, &i, sizeof(i)); // a paragraph identity
            ASSERT_EQ(doc.add_par(par), i);
        }
        EXPECT_EQ(pars(doc), count + 1);
        EXPECT_EQ(gal_format_index_misses(doc.rec()), 0);
        for (int i = 1; i <= count; i += 97) {
            par_info par = doc.plain_par();
            std::memcpy(par.par_values8, &i, sizeof(i));
            EXPECT_EQ(doc.add_par(par), i);
        }
        EXPECT_EQ(pars(doc), count + 1);
    }
}

// Paragraph formats that differ only in their tab stops, in a slot past their tab count or in
// their tab count alone are each a record of their own, found again by the index where the
// list's linear search finds them.
TEST(GalFormatListsTest, ParagraphFormatsThatDifferOnlyInTabsAreEachFoundAgain)
{
    GalleyTestDocument doc;
    std::vector<par_info> formats;
    formats.push_back(doc.plain_par());
    for (const int16_t count : {1, 2, gal_max_tabs}) {
        for (const int64_t position : {36, 72}) {
            par_info par = doc.plain_par();
            par.num_tabs = count;
            for (int i = 0; i < count; ++i) {
                par.tabs[i].tab_kind = 1;
                par.tabs[i].tab_position = position * (i + 1);
            }
            formats.push_back(par);
        }
    }
    // Bytes left in a slot past the tab count are part of the format too.
    par_info stale = doc.plain_par();
    stale.num_tabs = 1;
    stale.tabs[0].tab_kind = 1;
    stale.tabs[0].tab_position = 36;
    stale.tabs[1].tab_position = 500;
    formats.push_back(stale);
    std::vector<int64_t> added;
    for (const par_info& par : formats)
        added.push_back(doc.add_par(par));
    const int64_t size = pars(doc);
    for (std::size_t i = 0; i < formats.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(doc.add_par(formats[i]), added[i]);
        EXPECT_EQ(gal_find_in_list(doc->pars, galley_record<par_info>(doc->pars, added[i]), 0, gal_par_format_bytes),
                  added[i] + 1);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(added[i], added[j]) << j;
    }
    EXPECT_EQ(pars(doc), size);
    EXPECT_EQ(gal_format_index_misses(doc.rec()), 0);
}

// A duplicate procedure may change the record it is handed: the index holds the record as the
// list keeps it, not as it was looked for.
void renumbering_par_duplicate(galley_rec*, galley_rec*, int64_t, memory_ref, par_info* record)
{
    record->par_values8[0] = static_cast<int16_t>(record->par_values8[0] + 1000);
}

TEST(GalFormatListsTest, ARecordChangedByItsDuplicateProcedureIsFoundByItsStoredFormat)
{
    GalleyTestDocument doc;
    par_info par = doc.plain_par();
    par.par_procs.par_duplicate_proc = renumbering_par_duplicate;
    par.par_values8[0] = 7;
    const int64_t added = doc.add_par(par);
    EXPECT_EQ(galley_record<par_info>(doc->pars, added)->par_values8[0], 1007);
    EXPECT_EQ(gal_format_index_misses(doc.rec()), 0);
    par_info stored = par;
    stored.par_values8[0] = 1007;
    const int64_t size = pars(doc);
    EXPECT_EQ(doc.add_par(stored), added);
    EXPECT_EQ(pars(doc), size);
    // The format looked for first is no record of the list: it is added (and changed) again.
    EXPECT_NE(doc.add_par(par), added);
    EXPECT_EQ(pars(doc), size + 1);
}

TEST(GalFormatListsTest, TheIndexFollowsListsChangedBehindIt)
{
    GalleyTestDocument doc;
    style_info italic = doc.plain_style();
    italic.styles[1] = -1;
    const int64_t index = doc.add_style(italic);
    // A record changed in place is found by its new format once the index is told.
    galley_record<style_info>(doc->styles, index)->styles[2] = -1;
    gal_forget_format_index(doc.rec());
    style_info changed = italic;
    changed.styles[2] = -1;
    EXPECT_EQ(doc.add_style(changed), index);
    // Records appended by others (a reader, a document sharing the list) are taken in.
    style_info appended = doc.plain_style();
    appended.styles[4] = -1;
    gal_test_style_init(doc.rec(), &appended, nullptr);
    auto* slot = static_cast<style_info*>(gal_append_memory(doc->styles, 1, false));
    gal_unlock_memory(doc->styles);
    *slot = appended;
    EXPECT_EQ(doc.add_style(appended), index + 1);
    EXPECT_EQ(styles(doc), index + 2);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

} // namespace

// Paragraphs that each have a format of their own, one of them given another format so that its
// old record goes: the index follows the records that stay, also where two of them were equal
// (the later of two equal records is found once the earlier has gone).
TEST(GalFormatListsTest, RemovedParagraphFormatsLeaveTheIndexSound)
{
    for (const bool with_equal : {false, true}) {
        SCOPED_TRACE(with_equal ? "with equal records" : "distinct records");
        GalleyTestDocument doc;
        constexpr int count = 12;
        std::u16string text;
        for (int i = 0; i < count; ++i)
            text += u"para\r";
        doc.insert(text, 0);
        const auto identity = [&](int i) {
            par_info par = doc.plain_par();
            std::memcpy(par.par_values8, &i, sizeof(i));
            return par;
        };
        for (int i = 0; i < count; ++i)
            doc.format_pars_as(5 * i, 5 * i + 5, identity(i + 1));
        if (with_equal) {
            // The record of the eighth paragraph made equal to that of the fourth, as an edit in
            // place does.
            par_info* eighth = galley_record<par_info>(doc->pars, doc.par_index_at(35));
            const par_info fourth = *galley_record<par_info>(doc->pars, doc.par_index_at(15));
            std::memcpy(eighth, &fourth, size_t(gal_par_format_bytes));
            gal_forget_format_index(doc.rec());
        }
        const int64_t before = pars(doc);
        // The fourth paragraph takes a new format; its old record is used no more.
        const par_info fresh = identity(100);
        par_info mask;
        gal_fill_par_info(&mask, 0xFF);
        const gal_select_pair caret{15, 15};
        gal_set_par_info(doc.ref(), &caret, &fresh, &mask, gal_draw_none);
        EXPECT_EQ(pars(doc), before) << "one record added, one gone";
        EXPECT_EQ(gal_format_index_misses(doc.rec()), 0);
        for (const int i : {1, 3, 5, 12, 100}) {
            par_info again = identity(i);
            const int64_t size = pars(doc);
            const int64_t found = doc.add_par(again);
            EXPECT_EQ(pars(doc), size) << "format " << i << " found, not added";
            EXPECT_EQ(std::memcmp(galley_record<par_info>(doc->pars, found), &again, size_t(gal_par_format_bytes)), 0);
        }
        if (with_equal) {
            const int64_t size = pars(doc);
            EXPECT_EQ(doc.add_par(identity(4)), doc.par_index_at(35));
            EXPECT_EQ(pars(doc), size);
        }
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
}

// Paragraphs with formats of their own, given other formats and their own back, once with unused
// records kept for reuse and once without: a change back finds the kept record, a record whose
// identity no paragraph carries any more goes at once, passing the limit or asking for it removes
// every unused record, and writing the file removes them: the paragraphs end with the formats of a
// document that kept none.
TEST(GalFormatListsTest, UnusedParagraphFormatsKeptForReuseAreFoundAgain)
{
    constexpr int count = 6;
    const auto run = [&](GalleyTestDocument& doc, int64_t limit, bool check) {
        std::u16string text;
        for (int i = 0; i < count; ++i)
            text += u"para\r";
        doc.insert(text, 0);
        const auto identity = [&](int i) {
            par_info par = doc.plain_par();
            par.par_procs.par_duplicate_proc = record_par_duplicate;
            std::memcpy(par.par_values8, &i, sizeof(i));
            return par;
        };
        for (int i = 0; i < count; ++i)
            doc.format_pars_as(5 * i, 5 * i + 5, identity(i + 1));
        gal_set_par_reuse_limit(doc.rec(), limit);
        const int64_t base = pars(doc);
        par_info justify_mask{};
        justify_mask.justification = -1;
        const auto justify = [&](int paragraph, int16_t how) {
            par_info value = doc.plain_par();
            value.justification = how;
            const gal_select_pair caret{5 * paragraph, 5 * paragraph};
            gal_set_par_info(doc.ref(), &caret, &value, &justify_mask, gal_draw_none);
        };
        const int64_t own = doc.par_index_at(10);
        justify(2, 1);
        if (check) {
            EXPECT_EQ(pars(doc), base + 1) << "the left-aligned record kept";
            EXPECT_EQ(gal_format_index_misses(doc.rec()), 0);
        }
        heard_reasons.clear();
        justify(2, 0);
        EXPECT_EQ(heard_reasons.size(), 1u) << "the record taken up again is told so as an added one is";
        if (check) {
            EXPECT_EQ(doc.par_index_at(10), own) << "the kept record found again";
            EXPECT_EQ(pars(doc), base + 1) << "nothing added; the centred record kept";
        }
        // A new identity: the old record carries one no paragraph has, and goes, with every other
        // unused record.
        par_info renamed = identity(40);
        par_info identity_mask{};
        std::memset(identity_mask.par_values8, 0xFF, sizeof(identity_mask.par_values8));
        const gal_select_pair fourth{15, 15};
        gal_set_par_info(doc.ref(), &fourth, &renamed, &identity_mask, gal_draw_none);
        if (check) {
            EXPECT_EQ(pars(doc), base);
        }
        justify(0, 2);
        justify(1, 2);
        if (check) {
            EXPECT_EQ(pars(doc), base + 2) << "two kept, the limit";
        }
        justify(4, 2);
        if (check) {
            EXPECT_EQ(pars(doc), base) << "past the limit every unused record goes";
            EXPECT_EQ(gal_format_index_misses(doc.rec()), 0);
        }
        justify(5, 1);
        if (check) {
            EXPECT_EQ(pars(doc), base + 1);
            EXPECT_TRUE(gal_remove_kept_pars(doc.rec()));
            EXPECT_EQ(pars(doc), base);
            EXPECT_FALSE(gal_remove_kept_pars(doc.rec()));
        }
        justify(5, 0);
        if (check) {
            EXPECT_EQ(pars(doc), base + 1);
        }
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    };
    GalleyTestDocument kept;
    run(kept, 2, true);
    GalleyTestDocument plain;
    run(plain, 0, false);
    if (kept->pars_kept > 0) {
        EXPECT_NE(pars(kept), pars(plain));
    }
    gal_key_test::save(kept.ref());
    EXPECT_EQ(pars(kept), pars(plain)) << "writing removes the kept records";
    for (int i = 0; i < count; ++i) {
        const auto* mine = galley_record<par_info>(kept->pars, kept.par_index_at(5 * i));
        const auto* theirs = galley_record<par_info>(plain->pars, plain.par_index_at(5 * i));
        EXPECT_EQ(std::memcmp(mine, theirs, size_t(gal_par_format_bytes)), 0) << "paragraph " << i;
    }
    EXPECT_GALLEY_DOCUMENT_SOUND(kept.ref());
}

// A style format looked up again and again, as a text's runs do, is found where the list's linear
// search finds it: the same format twice, one differing in one byte between, the same bytes in
// another document's list, more formats in turn than the lookups keep, and after a record of the
// list changed in place.
TEST(GalFormatListsTest, AStyleLookedUpAgainIsFoundWhereTheLinearSearchFindsIt)
{
    GalleyTestDocument first;
    GalleyTestDocument second;
    style_info bold = first.style_with(0);
    style_info italic = first.style_with(1);
    struct Step {
        GalleyTestDocument* doc;
        const style_info* format;
        int64_t point;
    };
    const Step steps[] = {{&first, &bold, 12}, {&first, &bold, 12}, {&first, &bold, 13}, {&first, &bold, 12},
        {&second, &bold, 12}, {&second, &bold, 12}, {&first, &italic, 12}, {&first, &bold, 12}, {&second, &italic, 12},
        {&first, &bold, 13}, {&second, &bold, 13}, {&first, &bold, 13}};
    // The format as looked for (initialised by the call) is first found by the linear search where
    // the call found or added it.
    const auto check = [](GalleyTestDocument& doc, style_info format) {
        const int64_t count = gal_get_memory_size(doc->styles);
        const int64_t found = gal_find_or_add_style(doc.rec(), doc.rec(), 0, &format);
        EXPECT_EQ(gal_find_in_list(doc->styles, &format, 0, gal_style_format_bytes), found + 1);
        EXPECT_LE(found, count);
        EXPECT_EQ(gal_format_index_misses(doc.rec()), 0);
        return found;
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        style_info format = *steps[i].format;
        format.point = steps[i].point << 16;
        check(*steps[i].doc, format);
    }
    // More formats in turn than the lookups keep, so that the ones kept give way to others.
    for (int round = 0; round < 3; ++round) {
        for (int64_t point = 6; point < 30; ++point) {
            SCOPED_TRACE(point);
            style_info sized = (point % 3 == 0) ? italic : bold;
            sized.point = point << 16;
            check(round == 1 && point % 2 == 0 ? second : first, sized);
        }
    }
    // A record changed in place (the index told), then the format it held and the one it holds.
    style_info format = bold;
    format.point = 12 << 16;
    const int64_t at = check(first, format);
    galley_record<style_info>(first->styles, at)->styles[2] = -1;
    gal_forget_format_index(first.rec());
    check(first, format);
    style_info changed = format;
    changed.styles[2] = -1;
    check(first, changed);
}
