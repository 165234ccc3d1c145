// The find-or-add index answers as the list's linear search does, over lists short enough to be
// searched record by record, lists growing past that length and past the index's room, and lists
// renewed from another document's, whose index they take (the renewed lists those a copy into a new
// document takes): every record is found where its first equal record lies, a format the list lacks
// is not found, and an index built cold over the same list agrees.
#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/support/GalleyTestDocument.h"
#include "galley/support/GalleyTestProcs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace format_index_answers_test {

using gal_formats_internal::index_find;
using gal_formats_internal::index_forget;
using gal_formats_internal::scanned_records;

struct Side {
    gal_format_index* index;
    memory_ref list;
    int64_t length;
};

Side styles_of(galley_rec* doc) { return {&doc->style_index, doc->styles, gal_style_format_bytes}; }
Side pars_of(galley_rec* doc) { return {&doc->par_index, doc->pars, gal_par_format_bytes}; }

// Every record of the list and one format it lacks are found where the linear search finds them,
// through the index as it stands and through one built cold over the list.
void expect_answers_as_linear_search(galley_rec* doc, const Side& side, const void* missing)
{
    const int64_t count = gal_get_memory_size(side.list);
    std::vector<int64_t> answers;
    for (int64_t i = 0; i < count; ++i) {
        const void* record = gal_get_memory_record(side.list, i, false);
        answers.push_back(index_find(doc, side.index, side.list, record, side.length));
        EXPECT_EQ(answers.back(), gal_find_in_list(side.list, record, 0, side.length) - 1) << "record " << i;
    }
    EXPECT_EQ(gal_find_in_list(side.list, missing, 0, side.length), 0);
    EXPECT_EQ(index_find(doc, side.index, side.list, missing, side.length), -1);
    EXPECT_EQ(gal_format_index_misses(doc), 0);
    index_forget(side.index);
    for (int64_t i = 0; i < count; ++i)
        EXPECT_EQ(index_find(doc, side.index, side.list, gal_get_memory_record(side.list, i, false), side.length),
                  answers[size_t(i)])
            << "record " << i << " through a cold index";
}

// The plain style at a size of its own for each number (the plain style's own is far smaller).
style_info numbered_style(const GalleyTestDocument& doc, int number)
{
    style_info style = doc.plain_style();
    style.point = int64_t(100 + number) << 16;
    return style;
}

par_info numbered_par(const GalleyTestDocument& doc, int number)
{
    par_info par = doc.plain_par();
    std::memcpy(par.par_values8, &number, sizeof(number)); // a paragraph identity
    return par;
}

// What is done to a list as it grows: a format added or looked up again, a record appended past
// the find-or-add (as a reader does), or a record given the format of the one before it in place
// (the index told of it), so that two records are equal.
enum class Step { add, add_again, append_behind, make_equal };

struct GrowthCase {
    const char* what;
    std::vector<Step> steps;
};

TEST(GalFormatIndexAnswersTest, ListsGrowingPastTheScannedLengthAnswerAsTheirLinearSearch)
{
    std::vector<Step> plain(size_t(scanned_records + 6), Step::add);
    std::vector<Step> mixed;
    for (int i = 0; i < scanned_records + 6; ++i)
        mixed.push_back(i % 4 == 3 ? Step::add_again : i % 5 == 4 ? Step::append_behind : Step::add);
    std::vector<Step> equal_early = plain;
    equal_early[2] = Step::make_equal;
    std::vector<Step> equal_at_the_edge = plain;
    equal_at_the_edge[size_t(scanned_records - 1)] = Step::make_equal;
    equal_at_the_edge[size_t(scanned_records)] = Step::append_behind;
    // Lists that outgrow the room of their index more than once, which then takes its records in
    // again.
    std::vector<Step> long_plain(size_t(scanned_records + 60), Step::add);
    std::vector<Step> long_mixed;
    for (int i = 0; i < scanned_records + 60; ++i)
        long_mixed.push_back(i % 4 == 3 ? Step::add_again : i % 5 == 4 ? Step::append_behind : Step::add);
    std::vector<Step> long_equal = long_plain;
    long_equal[size_t(scanned_records + 20)] = Step::make_equal;
    const GrowthCase cases[] = {
        {"distinct formats one after another", plain},
        {"formats looked up again and records appended behind the index", mixed},
        {"two equal records while the list is short", equal_early},
        {"an equal record and one appended behind it where the index is first built", equal_at_the_edge},
        {"distinct formats past the index's room", long_plain},
        {"formats looked up again and records appended behind an index outgrown", long_mixed},
        {"two equal records in a long list", long_equal},
    };
    for (const GrowthCase& c : cases) {
        SCOPED_TRACE(c.what);
        GalleyTestDocument doc;
        int next = 1;
        for (size_t k = 0; k < c.steps.size(); ++k) {
            SCOPED_TRACE(k);
            const Step step = c.steps[k];
            if (step == Step::add || step == Step::add_again) {
                const int number = step == Step::add ? next++ : (next - 1) / 2 + 1;
                style_info style = numbered_style(doc, number);
                par_info par = numbered_par(doc, number);
                const int64_t style_count = gal_get_memory_size(doc->styles);
                // The formats as looked for (made ready by the calls) are first found by the
                // linear search where the calls found or added them.
                const int64_t found = gal_find_or_add_style(doc.rec(), doc.rec(), 9, &style);
                EXPECT_EQ(gal_find_in_list(doc->styles, &style, 0, gal_style_format_bytes), found + 1);
                EXPECT_EQ(found == style_count, step == Step::add);
                const int64_t found_par = gal_find_or_add_par(doc.rec(), doc.rec(), 9, &par);
                EXPECT_EQ(gal_find_in_list(doc->pars, &par, 0, gal_par_format_bytes), found_par + 1);
            } else if (step == Step::append_behind) {
                const int number = next++;
                style_info style = numbered_style(doc, number);
                gal_test_style_init(doc.rec(), &style, nullptr);
                auto* slot = static_cast<style_info*>(gal_append_memory(doc->styles, 1, false));
                gal_unlock_memory(doc->styles);
                *slot = style;
                const par_info par = numbered_par(doc, number);
                auto* par_slot = static_cast<par_info*>(gal_append_memory(doc->pars, 1, false));
                gal_unlock_memory(doc->pars);
                *par_slot = par;
            } else {
                const int64_t last = gal_get_memory_size(doc->styles) - 1;
                ASSERT_GE(last, 1);
                std::memcpy(galley_record<style_info>(doc->styles, last), galley_record<style_info>(doc->styles, last - 1),
                    size_t(gal_style_format_bytes));
                const int64_t last_par = gal_get_memory_size(doc->pars) - 1;
                std::memcpy(galley_record<par_info>(doc->pars, last_par), galley_record<par_info>(doc->pars, last_par - 1),
                    size_t(gal_par_format_bytes));
                gal_forget_format_index(doc.rec());
            }
        }
        const style_info missing_style = numbered_style(doc, 9999);
        const par_info missing_par = numbered_par(doc, 9999);
        expect_answers_as_linear_search(doc.rec(), styles_of(doc.rec()), &missing_style);
        expect_answers_as_linear_search(doc.rec(), pars_of(doc.rec()), &missing_par);
    }
}

// A style duplicate procedure that changes the copies of a renewal: the renewed list is not the
// source's.
void changing_duplicate(galley_rec*, galley_rec*, int64_t reason, memory_ref, style_info* style)
{
    if (reason == 1)
        style->char_extra += 1;
}

// A style duplicate procedure of its own that leaves the copies as they are.
void keeping_duplicate(galley_rec*, galley_rec*, int64_t, memory_ref, style_info*) {}

// A style duplicate procedure that changes every record appended by a find-or-add.
void changing_appended(galley_rec*, galley_rec*, int64_t reason, memory_ref, style_info* style)
{
    if (reason == 9)
        style->char_extra += 1;
}

void changing_appended_par(galley_rec*, galley_rec*, int64_t reason, memory_ref, par_info* par)
{
    if (reason == 9)
        par->par_values8[1] += 1;
}

void keeping_appended_par(galley_rec*, galley_rec*, int64_t, memory_ref, par_info*) {}

struct AppendCase {
    const char* what;
    gal_style_duplicate_fn duplicate;
    gal_par_duplicate_proc par_duplicate;
};

// Records appended by find-or-add under the engine's own duplicate procedures, under procedures of
// their own that leave them as they are and under ones that change them, each format added twice:
// the lists answer as their linear search, and the second lookup finds the first record where the
// appended record is the format looked for.
TEST(GalFormatIndexAnswersTest, RecordsAppendedUnderTheirDuplicateProceduresAnswerAsTheLinearSearch)
{
    const AppendCase cases[] = {
        {"the engine's own procedures", gal_default_duplicate_style, gal_default_par_duplicate},
        {"procedures that leave the records", keeping_duplicate, keeping_appended_par},
        {"procedures that change the records", changing_appended, changing_appended_par},
    };
    for (const AppendCase& c : cases) {
        SCOPED_TRACE(c.what);
        GalleyTestDocument doc;
        const bool changing = c.duplicate == changing_appended;
        for (int number = 1; number <= scanned_records + 40; ++number) {
            SCOPED_TRACE(number);
            for (int again = 0; again < 2; ++again) {
                style_info style = numbered_style(doc, number);
                style.procs.duplicate = c.duplicate;
                par_info par = numbered_par(doc, number);
                par.par_procs.par_duplicate_proc = c.par_duplicate;
                const int64_t style_count = gal_get_memory_size(doc->styles);
                const int64_t par_count = gal_get_memory_size(doc->pars);
                const int64_t found = gal_find_or_add_style(doc.rec(), doc.rec(), 9, &style);
                const int64_t found_par = gal_find_or_add_par(doc.rec(), doc.rec(), 9, &par);
                EXPECT_EQ(found, again == 1 && !changing ? style_count - 1 : style_count);
                EXPECT_EQ(found_par, again == 1 && !changing ? par_count - 1 : par_count);
            }
        }
        const style_info missing_style = numbered_style(doc, 9999);
        const par_info missing_par = numbered_par(doc, 9999);
        expect_answers_as_linear_search(doc.rec(), styles_of(doc.rec()), &missing_style);
        expect_answers_as_linear_search(doc.rec(), pars_of(doc.rec()), &missing_par);
    }
}

// A paragraph duplicate procedure that changes the copies of a renewal.
void changing_par_duplicate(galley_rec*, galley_rec*, int64_t reason, memory_ref, par_info* par)
{
    if (reason == 1)
        par->par_values8[2] += 1;
}

// A paragraph duplicate procedure of its own that leaves the copies as they are.
void keeping_par_duplicate(galley_rec*, galley_rec*, int64_t, memory_ref, par_info*) {}

struct RenewalCase {
    const char* what;
    int source_formats;      // added to the source past its first records
    int added_between;       // added to the target after it took the source's formats
    // The duplicate procedure of every third style added to the source; null for the default.
    gal_style_duplicate_fn duplicate;
    // The same for the paragraph formats, and the procedure the globals name as keeping copies.
    gal_par_duplicate_proc par_duplicate = nullptr;
    gal_par_duplicate_proc keeping_copies = nullptr;
};

// The bytes of a list's records.
std::vector<unsigned char> bytes_of(memory_ref list)
{
    const auto* at = static_cast<const unsigned char*>(gal_get_memory_record(list, 0, false));
    return {at, at + gal_get_byte_size(list)};
}

TEST(GalFormatIndexAnswersTest, AListRenewedFromAnotherDocumentAnswersAsItsLinearSearch)
{
    const RenewalCase cases[] = {
        {"a long source, the target as it was left", 20, 0, nullptr},
        {"a long source, the target grown past it before", 20, 7, nullptr},
        {"a source short enough to be searched record by record", 3, 12, nullptr},
        {"a source whose index is first built as the target grows past the scanned length",
            int(scanned_records) - 1, 4, nullptr},
        {"a long source whose copies a duplicate procedure changes", 20, 3, changing_duplicate},
        {"a long source whose copies a duplicate procedure of its own leaves as they are", 20, 3,
            keeping_duplicate},
        {"a long source whose paragraph copies a duplicate procedure changes", 20, 3, nullptr,
            changing_par_duplicate},
        {"the same, the globals naming another procedure as keeping copies", 20, 3, nullptr,
            changing_par_duplicate, keeping_par_duplicate},
        {"a long source whose paragraph copies a procedure of its own leaves", 20, 3, nullptr,
            keeping_par_duplicate},
        {"the same, the globals naming that procedure as keeping copies", 20, 3, nullptr,
            keeping_par_duplicate, keeping_par_duplicate},
        {"a source short enough to be searched, its paragraph procedure named as keeping copies", 3, 12,
            nullptr, keeping_par_duplicate, keeping_par_duplicate},
    };
    for (const RenewalCase& c : cases) {
        SCOPED_TRACE(c.what);
        GalleyTestDocument source;
        source.globals()->par_duplicate_keeping_copies = c.keeping_copies;
        for (int i = 1; i <= c.source_formats; ++i) {
            style_info style = numbered_style(source, i);
            if (c.duplicate && i % 3 == 0)
                style.procs.duplicate = c.duplicate;
            source.add_style(style);
            par_info par = numbered_par(source, i);
            if (c.par_duplicate && i % 3 == 0)
                par.par_procs.par_duplicate_proc = c.par_duplicate;
            source.add_par(par);
        }
        memory_ref target_ref = gal_new(source.globals(), gal_shared_port, nullptr, nullptr, nullptr, 0);
        ASSERT_TRUE(gal_copy_empty_formats(source.ref(), target_ref));
        {
            gal_locked<galley_rec> target(target_ref);
            // An object's read adds formats of its own, and may look the source's up.
            for (int i = 1; i <= c.added_between; ++i) {
                style_info style = numbered_style(source, 60 + i);
                gal_find_or_add_style(target.get(), target.get(), 0, &style);
                par_info par = numbered_par(source, 600 + i);
                gal_find_or_add_par(target.get(), target.get(), 0, &par);
            }
            style_info known = numbered_style(source, 1);
            gal_find_or_add_style(target.get(), target.get(), 0, &known);
        }
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(gal_renew_empty_formats(source.ref(), target_ref));
            // The renewed lists are those a copy into a new document takes.
            memory_ref plain_ref = gal_new(source.globals(), gal_shared_port, nullptr, nullptr, nullptr, 0);
            ASSERT_TRUE(gal_copy_empty_formats(source.ref(), plain_ref));
            {
                gal_locked<galley_rec> plain(plain_ref);
                gal_locked<galley_rec> renewed(target_ref);
                EXPECT_EQ(bytes_of(renewed->styles), bytes_of(plain->styles));
                EXPECT_EQ(bytes_of(renewed->pars), bytes_of(plain->pars));
            }
            gal_dispose(plain_ref);
            gal_locked<galley_rec> target(target_ref);
            const style_info missing_style = numbered_style(source, 9999);
            const par_info missing_par = numbered_par(source, 9999);
            // Formats added after the renewal go through the index it left.
            for (int i = 1; i <= 3; ++i) {
                style_info style = numbered_style(source, 80 + i);
                const int64_t found = gal_find_or_add_style(target.get(), target.get(), 0, &style);
                EXPECT_EQ(gal_find_in_list(target->styles, &style, 0, gal_style_format_bytes), found + 1);
                par_info par = numbered_par(source, 800 + i);
                const int64_t found_par = gal_find_or_add_par(target.get(), target.get(), 0, &par);
                EXPECT_EQ(gal_find_in_list(target->pars, &par, 0, gal_par_format_bytes), found_par + 1);
            }
            expect_answers_as_linear_search(target.get(), styles_of(target.get()), &missing_style);
            expect_answers_as_linear_search(target.get(), pars_of(target.get()), &missing_par);
            expect_answers_as_linear_search(source.rec(), styles_of(source.rec()), &missing_style);
            expect_answers_as_linear_search(source.rec(), pars_of(source.rec()), &missing_par);
            // The second round renews the target grown past the source again, from the source's
            // index the checks left built cold.
        }
        gal_dispose(target_ref);
    }
}

} // namespace format_index_answers_test
