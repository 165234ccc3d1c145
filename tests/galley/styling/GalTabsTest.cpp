/*
 * Covers the tabs of paragraphs: setting and removing them by position, the limit for one
 * paragraph, their state bits, and the tabs of a whole selection. Tabs are stored inside the
 * paragraph format record, so changing them for one paragraph must move it to another record while
 * its neighbours stay on the shared one. Lists of tabs and flags pass through memory blocks that
 * gal_owned_ref holds for the length of a test.
 */
#include "galley/memory/gal_frame.h"
#include "galley/selection/GalSelectionFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The kind defaults to 1. Kind 0 stands for no tab and asks gal_set_tab to remove the one at this
// position.
tab_rec tab(int64_t position, int64_t kind = 1) { return tab_rec{kind, 0, position, 0}; }

// Lists the tabs in stored order, which is the order of adding and not of position: 72 and then 36
// stay that way round.
std::vector<int64_t> positions_at(GalleyTestDocument& doc, int64_t offset)
{
    const par_info* par = galley_record<par_info>(doc->pars, doc.par_index_at(offset));
    std::vector<int64_t> out;
    for (int64_t i = 0; i < par->num_tabs; ++i)
        out.push_back(par->tabs[i].tab_position);
    return out;
}

// The tabs go into the record's fixed array, so a caller may pass no more than it has room for.
par_info with_tabs(GalleyTestDocument& doc, std::initializer_list<tab_rec> tabs)
{
    par_info par = doc.plain_par();
    for (const tab_rec& t : tabs)
        par.tabs[par.num_tabs++] = t;
    return par;
}

int64_t set_one(GalleyTestDocument& doc, const gal_select_pair& range, tab_rec given)
{
    return gal_set_tab(doc.ref(), &range, &given, 0);
}

// No two records of the paragraph list describe the same format.
bool distinct_pars(GalleyTestDocument& doc)
{
    // The comparison stops after gal_par_format_bytes, so records that differ only beyond that
    // point count as the same format.
    const int64_t count = gal_get_memory_size(doc->pars);
    for (int64_t i = 0; i < count; ++i)
        for (int64_t j = i + 1; j < count; ++j)
            if (std::memcmp(galley_record<par_info>(doc->pars, i), galley_record<par_info>(doc->pars, j),
                    gal_par_format_bytes) == 0)
                return false;
    return true;
}

TEST(GalTabsTest, TabsAreAddedReplacedAndRemovedByPosition)
{
    SelectionDocument doc(u"ab\rcd");
    const gal_select_pair first{0, 1};
    EXPECT_EQ(set_one(doc, first, tab(72)), 1);
    EXPECT_EQ(set_one(doc, first, tab(36, 2)), 1);
    EXPECT_EQ(positions_at(doc, 0), (std::vector<int64_t>{72, 36}));
    EXPECT_TRUE(positions_at(doc, 4).empty());
    EXPECT_EQ(set_one(doc, first, tab(72)), 0);   // identical: nothing
    EXPECT_EQ(set_one(doc, first, tab(72, 3)), 1); // replaced in place
    EXPECT_EQ(galley_record<par_info>(doc->pars, doc.par_index_at(0))->tabs[0].tab_kind, 3);
    EXPECT_EQ(set_one(doc, first, tab(72, 0)), 1); // kind 0 removes
    EXPECT_EQ(positions_at(doc, 0), (std::vector<int64_t>{36}));
    // The remaining tab moved down to slot 0, and the slot it left must be zeroed. Formats are
    // compared as bytes here, so leftovers would make equal ones look different.
    EXPECT_EQ(galley_record<par_info>(doc->pars, doc.par_index_at(0))->tabs[1].tab_position, 0);
    EXPECT_EQ(set_one(doc, first, tab(500, 0)), 0); // nothing to remove

    // Flags choose the tabs of a list.
    const tab_rec list[] = {tab(10), tab(20), tab(30)};
    const int64_t flags[] = {1, 0, 1};
    gal_owned_ref tabs(gal_new_memory_from(doc.globals()->manager, list, sizeof(tab_rec), 3));
    gal_owned_ref chosen(gal_new_memory_from(doc.globals()->manager, flags, sizeof(int64_t), 3));
    const gal_select_pair both{0, 5};
    EXPECT_EQ(gal_set_tabs(doc.ref(), &both, tabs.get(), chosen.get(), 0), 2);
    // The flags pick 10 and 30. They go behind the 36 that the first paragraph already had, while
    // the second paragraph had no tabs.
    EXPECT_EQ(positions_at(doc, 0), (std::vector<int64_t>{36, 10, 30}));
    EXPECT_EQ(positions_at(doc, 4), (std::vector<int64_t>{10, 30}));
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalTabsTest, AFullParagraphTakesNoNewPositionButStillLosesOrChangesItsOwn)
{
    SelectionDocument doc(u"ab");
    par_info full = doc.plain_par();
    for (int64_t i = 0; i < gal_max_tabs; ++i)
        full.tabs[full.num_tabs++] = tab(10 * (i + 1));
    doc.format_pars_as(0, 2, full);
    const gal_select_pair all{0, 2};
    // A new position needs a free slot and there is none, so nothing changes. Replacing the tab at
    // 20 and removing the one at 10 need no extra slot and still work.
    EXPECT_EQ(set_one(doc, all, tab(1000)), 0);
    EXPECT_EQ(positions_at(doc, 0).size(), size_t(gal_max_tabs));
    EXPECT_EQ(set_one(doc, all, tab(20, 2)), 1);
    EXPECT_EQ(set_one(doc, all, tab(10, 0)), 1);
    EXPECT_EQ(positions_at(doc, 0).size(), size_t(gal_max_tabs - 1));
    EXPECT_EQ(positions_at(doc, 0).front(), 20);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalTabsTest, TabStatesChangeOnlyTheParagraphsOfTheFirstRange)
{
    // Three paragraphs share one format with two tabs.
    SelectionDocument doc(u"ab\rcd\ref");
    const int64_t shared = doc.format_pars_as(0, 8, with_tabs(doc, {tab(72), tab(144, 3)}));
    ASSERT_EQ(doc.par_index_at(3), shared);
    // States are matched to tabs by place in the list, so their positions are 0. The first two are
    // added to the kinds, 1 | 0x1000 and 3 | 0x2000, and the third has no tab to go to.
    const tab_rec states[] = {tab(0, 0x1000), tab(0, 0x2000), tab(0, 0x4000)};
    gal_owned_ref list(gal_new_memory_from(doc.globals()->manager, states, sizeof(tab_rec), 3));
    const gal_select_pair middle{3, 4};
    EXPECT_EQ(gal_set_tab_state(doc.ref(), &middle, list.get(), true, 0), 1);
    const par_info* changed = galley_record<par_info>(doc->pars, doc.par_index_at(3));
    EXPECT_EQ(changed->tabs[0].tab_kind, 0x1001);
    EXPECT_EQ(changed->tabs[1].tab_kind, 0x2003);
    // The other paragraphs name the record that the middle one used, so a change made in place
    // would show up here.
    EXPECT_EQ(galley_record<par_info>(doc->pars, doc.par_index_at(0))->tabs[0].tab_kind, 1);
    EXPECT_EQ(galley_record<par_info>(doc->pars, doc.par_index_at(7))->tabs[0].tab_kind, 1);
    EXPECT_TRUE(distinct_pars(doc));
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    // Cleared, the paragraph is back on the shared format: one record again.
    EXPECT_EQ(gal_clear_tab_state(doc.ref(), &middle, true, 0), 1);
    EXPECT_EQ(doc.par_runs().size(), 1u);
    EXPECT_TRUE(distinct_pars(doc));
    // No state bits are left after the first call, so the second finds nothing to change and
    // answers 0.
    EXPECT_EQ(gal_clear_tab_state(doc.ref(), &middle, true, 0), 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalTabsTest, SelectionTabsListEachPositionOnceWithWhatEveryParagraphShares)
{
    SelectionDocument doc(u"ab\rcd\ref");
    doc.format_pars_as(0, 3, with_tabs(doc, {tab(72)}));
    doc.format_pars_as(3, 6, with_tabs(doc, {tab(72), tab(144, 3)}));
    gal_owned_ref tabs(gal_alloc_memory(doc.globals()->manager, sizeof(tab_rec), 0, 0, true));
    gal_owned_ref common(gal_alloc_memory(doc.globals()->manager, sizeof(int64_t), 0, 0, true));
    // Starts at a value that is not expected, so that a base left unwritten cannot pass for 0.
    int64_t base = -5;
    const gal_select_pair all{0, 8}; // the last paragraph has no tabs and does not count
    gal_get_selection_runs(doc.ref(), &all, tabs.get(), common.get(), &base);
    ASSERT_EQ(gal_get_memory_size(tabs.get()), 2);
    EXPECT_EQ(galley_record<tab_rec>(tabs.get(), 0)->tab_position, 72);
    EXPECT_EQ(galley_record<tab_rec>(tabs.get(), 1)->tab_position, 144);
    // Both paragraphs with tabs have one at 72, which gives -1. The tab at 144 is in one of them,
    // which gives 0.
    EXPECT_EQ(*galley_record<int64_t>(common.get(), 0), -1);
    EXPECT_EQ(*galley_record<int64_t>(common.get(), 1), 0);
    EXPECT_EQ(base, 0); // the page area's left edge

    gal_set_tab_base(doc.ref(), 30);
    EXPECT_EQ(gal_get_tab_base(doc.ref()), 30);
    // A caller that does not need the common values may pass null for their list.
    gal_get_selection_runs(doc.ref(), &all, tabs.get(), nullptr, &base);
    EXPECT_EQ(base, 30);
}

} // namespace
