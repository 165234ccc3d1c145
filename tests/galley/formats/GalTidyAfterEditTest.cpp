// The tidy-up after a deletion or a paste looks for redundant runs only around the edit: over a
// long text of paragraphs with formats of their own and words in other character formats, edited
// at random (typing, format changes, deletions that free formats and keep them, pastes of pieces
// carrying both kinds of format), the runs and format records it leaves are those the whole
// tidy-up leaves.
#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace tidy_after_edit_test {

// The runs and the bytes of every format record of a document.
struct Formats {
    std::vector<std::pair<int64_t, int64_t>> style_runs;
    std::vector<std::pair<int64_t, int64_t>> par_runs;
    std::string styles;
    std::string pars;
    bool operator==(const Formats& other) const
    {
        return style_runs == other.style_runs && par_runs == other.par_runs && styles == other.styles && pars == other.pars;
    }
};

std::string bytes_of(memory_ref list)
{
    const int64_t size = gal_get_memory_size(list) * gal_get_record_size(list);
    return size > 0 ? std::string(static_cast<const char*>(gal_get_memory_record(list, 0, false)), size_t(size)) : std::string();
}

Formats formats_of(const GalleyTestDocument& doc)
{
    return {doc.style_runs(), doc.par_runs(), bytes_of(doc->styles), bytes_of(doc->pars)};
}

memory_ref copy_of(GalleyTestDocument& doc, int64_t start, int64_t end)
{
    const memory_ref ranges = gal_alloc_memory(doc->globals->manager, sizeof(gal_select_pair), 1, 0, true);
    *galley_record<gal_select_pair>(ranges) = gal_select_pair{start, end};
    const memory_ref copy = gal_copy(doc.ref(), nullptr, ranges);
    gal_dispose_memory(ranges);
    return copy;
}

TEST(GalTidyAfterEditTest, DeletionsAndPastesLeaveTheRunsAndRecordsTheWholeTidyUpLeaves)
{
    GalleyTestDocument doc;
    std::u16string text;
    constexpr int paragraphs = 300;
    for (int i = 0; i < paragraphs; ++i)
        text += u"A line of words for paragraph " + std::u16string(1, char16_t(u'A' + i % 26)) + u" of the text\r";
    doc.insert(text, 0);
    const auto identity = [&](int i) {
        par_info par = doc.plain_par();
        std::memcpy(par.par_values8, &i, sizeof(i));
        par.left_indent = 12 * (i % 3);
        return par;
    };
    const int64_t length = int64_t(text.size()) / paragraphs;
    for (int i = 0; i < paragraphs; ++i)
        doc.format_pars_as(length * i, length * (i + 1), identity(i + 1));
    // A style's record is found (or made) at each use: removing unused records renumbers them.
    const auto style = [&](int k) { return doc.add_style(doc.style_with(k)); };
    for (int i = 0; i < paragraphs; i += 3)
        doc.format(length * i + 2, length * i + 9, style(i % 3));

    std::mt19937 random(55);
    const auto pick = [&](int64_t n) { return int64_t(random() % uint32_t(std::max<int64_t>(n, 1))); };
    int next_identity = 1000;
    int checked = 0;
    for (int step = 0; step < 400; ++step) {
        const int64_t size = doc->text_size;
        const int64_t at = pick(size);
        std::string what;
        switch (pick(6)) {
        case 0:
            doc.insert(pick(2) ? u"word " : u"x\r", at);
            continue;
        case 1: {
            const int64_t end = std::min(size, at + 1 + pick(40));
            doc.format(at, end, style(int(pick(3))));
            continue;
        }
        case 2: {
            int64_t start = 0;
            int64_t end = 0;
            gal_find_par_bounds(doc.ref(), at, &start, &end);
            // Back to an earlier paragraph's format now and then, so that a record is found again.
            doc.format_pars_as(start, std::max(end, start + 1), identity(pick(3) == 0 ? int(1 + pick(paragraphs)) : ++next_identity));
            continue;
        }
        case 3:
        case 4: {
            // Within a paragraph, across paragraph ends, whole paragraphs; the last character stays.
            const int64_t end = std::min(size - 1, at + 1 + pick(pick(2) ? 8 : 200));
            if (end <= at)
                continue;
            what = "delete " + std::to_string(at) + "-" + std::to_string(end);
            doc.remove(at, end);
            break;
        }
        default: {
            const int64_t end = std::min(size, at + 1 + pick(pick(2) ? 10 : 150));
            const memory_ref copy = copy_of(doc, at, end);
            ASSERT_NE(copy, nullptr);
            const int64_t to = pick(doc->text_size);
            what = "paste " + std::to_string(at) + "-" + std::to_string(end) + "@" + std::to_string(to);
            gal_paste_doc(doc.ref(), copy, to, 0, gal_draw_none);
            gal_dispose(copy);
            break;
        }
        }
        const Formats after = formats_of(doc);
        gal_tidy_runs(doc.rec(), true, true);
        ASSERT_EQ(formats_of(doc), after) << "step " << step << ": " << what;
        ASSERT_EQ(GalleyDocumentProblems(doc.ref()), "") << "step " << step << ": " << what;
        ++checked;
    }
    EXPECT_GT(checked, 150);
}

} // namespace tidy_after_edit_test
