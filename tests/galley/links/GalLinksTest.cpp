/*
 * Drives source and target links through the editing, mouse, lookup and scrolling calls and checks
 * ranges, names, styles and procedure calls. source_link makes a link, link_holding fetches a copy
 * of the one at an offset, ranges_of gives the ranges of a whole list, and overlay_at asks which
 * style the walk lays over an offset. Calls to recording_proc collect in heard(), which outlives a
 * single test, so a test clears it before the step it watches. Ranges are half-open: a link from 2
 * to 4 holds 2 and 3 but not 4.
 */
#include "galley/selection/GalSelectionFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int64_t wide = 400;
// Seventy units, enough to need a separate reference; the digits at the end show whether the tail
// of the name survived.
const std::u16string links_seventy = std::u16string(60, u'n') + u"0123456789";

struct heard_call {
    int64_t verb;
    int64_t start;
    std::u16string name;
    bool operator==(const heard_call&) const = default;
};
std::vector<heard_call>& heard()
{
    static std::vector<heard_call> calls;
    return calls;
}
void recording_proc(galley_rec*, link_rec*, int64_t verb, int64_t start, const char16_t* name)
{
    // Storing the name as a u16string copies its units, so a record can still be read after the
    // link and its name are gone.
    heard().push_back({verb, start, name});
}

// The window point of an offset's caret on a single-line document.
co_ordinate at(int64_t offset) { return co_ordinate{5, int64_t(offset * 7.25) + 2}; }

void click(SelectionDocument& doc, int64_t offset, int16_t modifiers = 0)
{
    // Offset 5 gives 5 * 7.25 = 36.25, cut to 36, plus 2: 38, a little past the caret position.
    co_ordinate point = at(offset);
    gal_mouse_select(doc.ref(), &point, gal_mouse_down, modifiers, nullptr, false);
    gal_mouse_select(doc.ref(), &point, gal_mouse_up, modifiers, nullptr, false);
}

void source_link(GalleyTestDocument& doc, int64_t start, int64_t end, const std::u16string& name,
    gal_link_proc proc = nullptr)
{
    const gal_select_pair range{start, end};
    // Null text leaves the document's text alone, and zero styles ask for the default state
    // sheets.
    gal_new_source_link(doc.ref(), &range, name.c_str(), nullptr, proc, 0, 0, 0, false);
}

link_rec link_holding(GalleyTestDocument& doc, int64_t which, int64_t offset)
{
    link_rec link{};
    // EXPECT and not ASSERT, because a fatal assertion cannot stand in a function that returns a
    // value. The record returned is a copy that keeps its old styles and range when the link
    // changes later, but its long_name still refers to the document's own block.
    EXPECT_EQ(gal_get_link(doc.ref(), which, offset, 0, &link), 1) << "a link holds " << offset;
    return link;
}

std::vector<std::pair<int64_t, int64_t>> ranges_of(memory_ref list)
{
    std::vector<std::pair<int64_t, int64_t>> out;
    // Comparing i + 1 stops short of the terminator, so a list without links gives an empty
    // vector.
    for (int64_t i = 0; i + 1 < gal_get_memory_size(list); ++i)
        out.emplace_back(galley_record<link_rec>(list, i)->start, galley_record<link_rec>(list, i)->end);
    return out;
}

int16_t overlay_at(GalleyTestDocument& doc, int64_t offset)
{
    style_walk walk{};
    gal_prepare_style_walk(doc.rec(), offset, &walk, false);
    const int16_t overlay = walk.overlay;
    gal_prepare_style_walk(doc.rec(), 0, nullptr, false);
    return overlay;
}

bool same_color(const color_value& a, const color_value& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

TEST(GalLinksTest, NewLinksGetDefaultStateSheetsThatTheWalkOverlays)
{
    GalleyTestDocument doc;
    doc.append(u"click here and there");
    // Counted before the first link, so that the three sheets added for the source states, and
    // later the one for target links, can be told from those the document had.
    const int64_t sheets = gal_count_styles(doc.ref());
    source_link(doc, 6, 10, u"dest");
    EXPECT_EQ(gal_count_styles(doc.ref()), sheets + 3);

    const link_rec link = link_holding(doc, gal_source_list, 7);
    EXPECT_EQ(std::make_pair(link.start, link.end), std::make_pair(int64_t(6), int64_t(10)));
    EXPECT_EQ(link.current_style, link.state0_style);
    EXPECT_EQ(link.procedure, gal_default_source_link_proc);
    const struct {
        int16_t id;
        color_value color;
    } states[] = {{link.state0_style, {0, 0, 0xE000, 0}}, {link.state1_style, {0xE000, 0, 0, 0}},
        {link.state2_style, {0x80, 0x80, 0x80, 0}}};
    for (const auto& state : states) {
        style_info sheet{};
        ASSERT_EQ(gal_find_style_info(doc.ref(), state.id, &sheet), 1);
        EXPECT_EQ(sheet.styles[2], 1) << "underlined";
        EXPECT_TRUE(same_color(sheet.fg_color, state.color)) << state.id;
    }
    EXPECT_EQ(overlay_at(doc, 7), link.state0_style) << "the walk over the link shows state 0";
    EXPECT_EQ(overlay_at(doc, 2), 0);
    EXPECT_EQ(overlay_at(doc, 10), 0);

    // Further links share the default sheets.
    source_link(doc, 0, 5, u"other");
    EXPECT_EQ(gal_count_styles(doc.ref()), sheets + 3);
    EXPECT_EQ(link_holding(doc, gal_source_list, 1).state1_style, link.state1_style);

    // A target link shows nothing until a state is set; then its yellow background.
    const gal_select_pair there{15, 20};
    gal_new_target_link(doc.ref(), &there, u"there", nullptr, 0, false);
    EXPECT_EQ(gal_count_styles(doc.ref()), sheets + 4);
    const link_rec target = link_holding(doc, gal_target_list, 16);
    // A style of 0 means no overlay, which is how a target link begins; a source link begins with
    // its state 0 sheet showing.
    EXPECT_EQ(target.current_style, 0);
    EXPECT_EQ(overlay_at(doc, 16), 0);
    gal_set_link_state(doc.ref(), gal_target_list, 16, 0, false);
    EXPECT_EQ(overlay_at(doc, 16), target.state0_style);
    style_info yellow{};
    gal_find_style_info(doc.ref(), target.state0_style, &yellow);
    EXPECT_TRUE(same_color(yellow.bk_color, {0xFFFF, 0xFFFF, 0, 0}));

    // Given states are used as they are; a link over no text is not made.
    const gal_select_pair own{11, 14};
    gal_new_source_link(doc.ref(), &own, u"own", nullptr, nullptr, 41, 42, 43, false);
    const link_rec given = link_holding(doc, gal_source_list, 12);
    EXPECT_EQ(given.current_style, 41);
    EXPECT_EQ(given.state2_style, 43);
    const gal_select_pair empty{3, 3};
    gal_new_source_link(doc.ref(), &empty, u"none", nullptr, nullptr, 0, 0, 0, false);
    // Three source links and the terminator; the target link sits in its own list and the empty
    // range added nothing.
    EXPECT_EQ(gal_get_memory_size(doc->source_links), 4);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalLinksTest, LinksMoveWithEditsAndGoWithTheirText)
{
    // The link under test covers 4 to 8. An insertion puts two units at the field at and does not
    // use end; a deletion takes the text from at to end. Deleting 2 to 6 removes two units before
    // the link and its first two, so what is left moves from 6..8 to 2..4.
    const struct {
        const char* what;
        bool insert;
        int64_t at;
        int64_t end;
        std::pair<int64_t, int64_t> expected; // {-1, -1}: removed
    } cases[] = {
        {"typing where the link starts moves it", true, 4, 0, {6, 10}},
        {"typing at its end does not extend it", true, 8, 0, {4, 8}},
        {"typing inside it widens it", true, 6, 0, {4, 10}},
        {"typing before it moves it", true, 1, 0, {6, 10}},
        {"deleting over its start keeps the rest from the deletion point", false, 2, 6, {2, 4}},
        {"deleting over its end", false, 6, 10, {4, 6}},
        {"deleting inside it", false, 5, 7, {4, 6}},
        {"deleting after it", false, 9, 12, {4, 8}},
        {"deleting all its text removes it", false, 4, 8, {-1, -1}},
        {"deleting more than its text removes it", false, 0, 12, {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GalleyTestDocument doc;
        doc.append(u"0123456789abcdef");
        source_link(doc, 4, 8, links_seventy, recording_proc);
        // This second link keeps the list from running empty, so a count of 1 shows that the first
        // link went and nothing else did.
        source_link(doc, 12, 14, u"later", recording_proc);
        heard().clear();
        if (c.insert) {
            gal_insert(doc.ref(), u"XY", 2, c.at, gal_insert_data, 0, gal_draw_none);
        } else {
            const gal_select_pair range{c.at, c.end};
            gal_delete(doc.ref(), &range, gal_draw_none);
        }
        const auto links = ranges_of(doc->source_links);
        ASSERT_FALSE(links.empty());
        if (c.expected.first < 0) {
            EXPECT_EQ(links.size(), 1u);
            // The start reported is where the deletion began, not where the link was: deleting 0
            // to 12 gives 0 although the link started at 4.
            EXPECT_EQ(heard(), (std::vector<heard_call>{{gal_link_removed, c.at, links_seventy}}))
                << "the removed link's procedure hears of it, with its whole name";
        } else {
            EXPECT_EQ(links.front(), c.expected);
            EXPECT_TRUE(heard().empty());
        }
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
}

TEST(GalLinksTest, LongNamesLiveInTheirOwnReference)
{
    GalleyTestDocument doc;
    doc.append(u"0123456789");
    source_link(doc, 2, 6, links_seventy);
    // Counted while the long name exists, so refs - 1 further down means that its block has gone.
    const int64_t refs = doc.engine().live_refs();
    const link_rec link = link_holding(doc, gal_source_list, 3);
    ASSERT_NE(link.long_name, nullptr);
    EXPECT_EQ(gal_get_memory_id(link.long_name), doc->memory_id);

    std::vector<char16_t> name(100, u'?');
    EXPECT_EQ(gal_get_link_name(doc.ref(), gal_source_list, 3, name.data(), 100), 1);
    EXPECT_EQ(std::u16string(name.data()), links_seventy);
    // Room for 10 units holds 9 and the terminator, and the call still answers 1. The buffer has
    // an n at index 9 from the call before, so a missing terminator would show.
    EXPECT_EQ(gal_get_link_name(doc.ref(), gal_source_list, 3, name.data(), 10), 1);
    EXPECT_EQ(std::u16string(name.data()), links_seventy.substr(0, 9)) << "cut to the room, terminated";
    EXPECT_EQ(gal_get_link_name(doc.ref(), gal_source_list, 7, name.data(), 100), 0);

    // A short new name frees the long one; deleting the link leaves nothing behind.
    gal_change_source_link(doc.ref(), 3, nullptr, u"short", nullptr, nullptr, 0, 0, 0, false);
    EXPECT_EQ(link_holding(doc, gal_source_list, 3).long_name, nullptr);
    EXPECT_EQ(doc.engine().live_refs(), refs - 1);
    gal_delete_link(doc.ref(), gal_source_list, 3, false);
    EXPECT_EQ(gal_get_memory_size(doc->source_links), 1);
    EXPECT_EQ(doc.text(), u"0123456789") << "the text stays";
    EXPECT_EQ(doc.engine().live_refs(), refs - 1);
    source_link(doc, 2, 6, links_seventy);
    gal_delete_link(doc.ref(), gal_source_list, 3, false);
    EXPECT_EQ(doc.engine().live_refs(), refs - 1) << "the long name went with its link";
}

TEST(GalLinksTest, LinksAreFoundByPositionAndKeptInOrderOfTheirEnds)
{
    GalleyTestDocument doc;
    doc.append(u"0123456789abcdefghijklmn");
    source_link(doc, 2, 4, u"a");
    source_link(doc, 8, 10, u"b");
    link_rec link{};
    EXPECT_EQ(gal_get_link(doc.ref(), gal_source_list, 5, 0, &link), 0) << "between two links";
    // With the fourth argument 1 a miss falls forward to the next link: 5 gives the link at 8,
    // while 12 has nothing after it.
    EXPECT_EQ(gal_get_link(doc.ref(), gal_source_list, 5, 1, &link), 1) << "any: the next one";
    EXPECT_EQ(link.start, 8);
    EXPECT_EQ(gal_get_link(doc.ref(), gal_source_list, 12, 1, &link), 0) << "none after it";
    const std::pair<int64_t, int64_t> inside[] = {{1, 0}, {2, 1}, {3, 1}, {4, 0}, {9, 1}, {10, 0}};
    for (const auto& [offset, expected] : inside)
        EXPECT_EQ(gal_in_source_link(doc.ref(), offset), expected) << offset;
    EXPECT_EQ(gal_in_target_link(doc.ref(), 3), 0);

    // A long link made over both goes after them, so that lookups by end find every link.
    source_link(doc, 0, 20, u"all");
    source_link(doc, 12, 14, u"c");
    // Sorted by end the list runs 4, 10, 14, 20, though the last two were made in the other order.
    // Offset 13 lies in both 12..14 and 0..20, and the earlier end wins. For offset 6 the search
    // must go on past 8..10, which starts after it, to reach 0..20.
    EXPECT_EQ(ranges_of(doc->source_links),
        (std::vector<std::pair<int64_t, int64_t>>{{2, 4}, {8, 10}, {12, 14}, {0, 20}}));
    EXPECT_EQ(link_holding(doc, gal_source_list, 13).start, 12);
    EXPECT_EQ(link_holding(doc, gal_source_list, 6).start, 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalLinksTest, LinksAreFoundByName)
{
    GalleyTestDocument doc;
    doc.append(u"Scene 12 .. Scene .. other .. Scene 3");
    source_link(doc, 0, 8, u"Scene 12");
    source_link(doc, 12, 17, u"Scene");
    source_link(doc, 21, 26, u"other");
    source_link(doc, 30, 37, u"Scene 3");
    // The from offset is compared with a link's start: from 13 the link covering 12 to 17 is
    // passed over although it holds 13. With prefix set, the name sought must begin the link's
    // name, not the reverse, so "Scene 12 13" finds nothing. Without prefix the names must match
    // whole, so "Scene" skips "Scene 12" and lands on offset 12.
    const struct {
        const char16_t* name;
        bool ignore_case;
        bool prefix;
        int64_t from;
        int64_t expected;
    } cases[] = {
        {u"Scene", false, false, 0, 12},
        {u"SCENE", true, false, 0, 12},
        {u"SCENE", false, false, 0, -1},
        {u"Scene", false, true, 0, 0},
        {u"scene 1", true, true, 0, 0},
        {u"Scene", false, true, 1, 12},
        {u"Scene", false, true, 13, 30},
        {u"Scene 12 13", false, true, 0, -1},
        {u"OTHER", true, false, 0, 21},
        {u"0ther", true, false, 0, -1},
    };
    for (const auto& c : cases) {
        int64_t end = -1;
        EXPECT_EQ(gal_find_link(doc.ref(), gal_source_list, c.from, &end, c.name, c.ignore_case, c.prefix, false),
            c.expected)
            << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)) << " from " << c.from;
        if (c.expected == 12) {
            EXPECT_EQ(end, 17);
        }
    }
    EXPECT_EQ(gal_find_link(doc.ref(), gal_target_list, 0, nullptr, u"Scene", false, true, false), -1);
}

TEST(GalLinksTest, ClicksThroughTheMouseSetTheClickedLinksState)
{
    SelectionDocument doc(u"one two three four", wide);
    source_link(doc, 4, 7, u"two");
    source_link(doc, 14, 18, u"four");
    const link_rec two = link_holding(doc, gal_source_list, 5);
    co_ordinate point = at(5);
    // The value of ~4 is -5: the down answers with the complement of the link's start, which as a
    // negative number cannot be taken for an offset.
    EXPECT_EQ(gal_mouse_select(doc.ref(), &point, gal_mouse_down, 0, nullptr, false), ~int64_t(4));
    gal_mouse_select(doc.ref(), &point, gal_mouse_up, 0, nullptr, false);
    EXPECT_EQ(link_holding(doc, gal_source_list, 5).current_style, two.state1_style) << "the clicked link";
    EXPECT_EQ(link_holding(doc, gal_source_list, 15).current_style, two.state0_style);
    EXPECT_EQ(overlay_at(doc, 5), two.state1_style);
    click(doc, 15);
    EXPECT_EQ(link_holding(doc, gal_source_list, 5).current_style, two.state0_style) << "the others go back to state 0";
    EXPECT_EQ(link_holding(doc, gal_source_list, 15).current_style, two.state1_style);

    const co_ordinate over_two = at(5);
    const co_ordinate between = at(10);
    EXPECT_EQ(gal_link_at_point(doc.ref(), gal_source_list, &over_two), 4);
    EXPECT_EQ(gal_link_at_point(doc.ref(), gal_source_list, &between), -1);
    EXPECT_EQ(gal_link_at_point(doc.ref(), gal_target_list, &over_two), -1);

    // Installed procedures hear the clicks, with the link's name; null brings the default back.
    gal_change_source_link(doc.ref(), 15, nullptr, links_seventy.c_str(), nullptr, nullptr, 0, 0, 0, false);
    // This reaches links that already exist, so the one at 14 reports through recording_proc from
    // here on.
    gal_set_link_procs(doc.ref(), recording_proc, nullptr);
    heard().clear();
    click(doc, 16);
    EXPECT_EQ(heard(), (std::vector<heard_call>{{gal_link_down, 14, links_seventy}, {gal_link_up, 14, links_seventy}}));
    click(doc, 16, gal_mod_word);
    // The record was not cleared after the first click, whose down and up are entries 0 and 1, so
    // entry 2 is the down made with the modifier.
    EXPECT_EQ(heard()[2].verb, gal_link_word_down);
    gal_set_link_procs(doc.ref(), nullptr, nullptr);
    EXPECT_EQ(link_holding(doc, gal_source_list, 5).procedure, gal_default_source_link_proc);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalLinksTest, StatesChangeForOneLinkOrAll)
{
    GalleyTestDocument doc;
    doc.append(u"aaaa bbbb cccc");
    source_link(doc, 0, 4, u"a");
    source_link(doc, 5, 9, u"b");
    const link_rec a = link_holding(doc, gal_source_list, 0);
    // An offset of -1 addresses all links. Both use the default sheets, so the ids in a also serve
    // to check b.
    gal_set_link_state(doc.ref(), gal_source_list, -1, 2, false);
    EXPECT_EQ(link_holding(doc, gal_source_list, 0).current_style, a.state2_style);
    EXPECT_EQ(link_holding(doc, gal_source_list, 6).current_style, a.state2_style);
    gal_set_link_state(doc.ref(), gal_source_list, 6, 1, false);
    EXPECT_EQ(link_holding(doc, gal_source_list, 6).current_style, a.state1_style);
    EXPECT_EQ(link_holding(doc, gal_source_list, 0).current_style, a.state2_style);
    // States run from 0 to 2; another number, like an offset without a link, changes nothing.
    gal_set_link_state(doc.ref(), gal_source_list, 6, 3, false);
    EXPECT_EQ(link_holding(doc, gal_source_list, 6).current_style, a.state1_style) << "no state 3";
    gal_set_link_state(doc.ref(), gal_source_list, 12, 0, false);
    EXPECT_EQ(link_holding(doc, gal_source_list, 6).current_style, a.state1_style) << "no link there";
}

TEST(GalLinksTest, ChangingALinkReplacesWhatIsGiven)
{
    GalleyTestDocument doc;
    doc.append(u"one two three");
    source_link(doc, 4, 7, u"two");
    source_link(doc, 8, 13, u"three");
    const style_info italic = doc.style_with(3);
    const int64_t sheet = gal_add_style(doc.ref(), &italic, nullptr);

    // Offset 5 picks the link; null and zero arguments leave their part as it is. Three units
    // become four, so the link ends at 8 and the one after it starts at 9 instead of 8.
    gal_change_source_link(doc.ref(), 5, nullptr, nullptr, u"TWO!", nullptr, sheet, 0, 0, false);
    EXPECT_EQ(doc.text(), u"one TWO! three");
    const link_rec changed = link_holding(doc, gal_source_list, 5);
    EXPECT_EQ(std::make_pair(changed.start, changed.end), std::make_pair(int64_t(4), int64_t(8)));
    EXPECT_EQ(std::u16string(gal_link_name(&changed)), u"two") << "the name stays";
    EXPECT_EQ(changed.current_style, sheet) << "a new state 0 is shown at once";
    EXPECT_EQ(link_holding(doc, gal_source_list, 10).start, 9) << "the link after it moved";

    const gal_select_pair range{0, 3};
    // A given range moves the link away from the offset that picked it, so it must be looked up at
    // its new place, here offset 1.
    gal_change_source_link(doc.ref(), 5, &range, u"one", nullptr, recording_proc, 0, 0, 0, false);
    const link_rec moved = link_holding(doc, gal_source_list, 1);
    EXPECT_EQ(std::make_pair(moved.start, moved.end), std::make_pair(int64_t(0), int64_t(3)));
    EXPECT_EQ(std::u16string(gal_link_name(&moved)), u"one");
    EXPECT_EQ(moved.procedure, recording_proc);
    EXPECT_EQ(moved.state1_style, changed.state1_style);
    EXPECT_EQ(gal_in_source_link(doc.ref(), 5), 0);

    const gal_select_pair target{4, 8};
    gal_new_target_link(doc.ref(), &target, u"t", nullptr, 0, false);
    gal_change_target_link(doc.ref(), 5, nullptr, u"renamed", nullptr, sheet, false);
    std::vector<char16_t> name(20);
    gal_get_link_name(doc.ref(), gal_target_list, 5, name.data(), 20);
    EXPECT_EQ(std::u16string(name.data()), u"renamed");
    EXPECT_EQ(link_holding(doc, gal_target_list, 5).current_style, sheet);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalLinksTest, NewTextBecomesTheLinksText)
{
    GalleyTestDocument doc;
    doc.append(u"see  now");
    // An empty range works here because text comes with it: the four units of "here" go in at 4
    // and the link takes 4 to 8. Without text an empty range makes no link.
    const gal_select_pair at_four{4, 4};
    gal_new_source_link(doc.ref(), &at_four, u"dest", u"here", nullptr, 0, 0, 0, false);
    EXPECT_EQ(doc.text(), u"see here now");
    const link_rec link = link_holding(doc, gal_source_list, 4);
    EXPECT_EQ(std::make_pair(link.start, link.end), std::make_pair(int64_t(4), int64_t(8)));

    // Without a range the selection is used.
    doc.set_caret(0);
    // The word "now" has moved from 5 to 9 with the insertion, and selecting 9 to 12 gives the
    // call its range.
    gal_set_selection(doc.ref(), 9, 12, 0, gal_draw_none);
    gal_new_source_link(doc.ref(), nullptr, u"now", nullptr, nullptr, 0, 0, 0, false);
    EXPECT_EQ(link_holding(doc, gal_source_list, 10).start, 9);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalLinksTest, FindingALinkCanScrollItIntoView)
{
    std::u16string text;
    for (int i = 0; i < 40; ++i)
        text += u"line " + std::u16string(1, char16_t(u'A' + i % 26)) + u"...\r";
    SelectionDocument doc(text);
    const rectangle view{{0, 0}, {100, SelectionDocument::ten_chars}};
    gal_set_shape(doc->visible_area, &view);
    gal_refresh_doc_sides(doc.rec());
    source_link(doc, 300, 305, u"far");

    EXPECT_EQ(gal_find_link(doc.ref(), gal_source_list, 0, nullptr, u"far", false, false, false), 300);
    EXPECT_EQ(doc->scroll_origin.v, 0) << "only asked to find";
    EXPECT_EQ(gal_find_link(doc.ref(), gal_source_list, 0, nullptr, u"far", false, false, true), 300);
    EXPECT_GT(doc->scroll_origin.v, 0);
    rectangle shown;
    gal_char_rect(doc.ref(), 300, false, false, &shown);
    // The found character has to lie wholly in the view, with at least 8 to spare above and below.
    EXPECT_GE(shown.top_left.v, view.top_left.v + 8);
    EXPECT_LE(shown.bot_right.v, view.bot_right.v - 8);
}

} // namespace
