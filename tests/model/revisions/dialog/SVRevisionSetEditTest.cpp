/*
 * Checks the values behind a revision set editor: how they are filled from a set and how they are
 * written back. Edit::Of takes a picture of the set; a test changes a copy of it, and ApplyTo
 * compares the copy with the untouched picture to decide what to write. Each written change also
 * leaves a usage code in the analytics object. The tests therefore check both the fields that
 * should change and those that must stay, such as style bits the editor does not show.
 */
#include "model/revisions/SVRevisionObject.h"
#include "model/revisions/dialog/SVRevDlgAnalytics.h"
#include "model/revisions/dialog/SVRevisionSetEdit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>

namespace {

using Edit = SVRevisionSetEdit;

// Neither this bit nor the next belongs to a choice in the editor; they stand in the cases for
// style bits that must survive an edit.
constexpr std::int32_t kItalic = 0x2;
constexpr std::int32_t kOtherFileBit = 0x1000;

// Name, mark and ID are the same for each set, so a test can tell whether an edit to the style or
// colour disturbed them.
SVRevisionObject Set(std::int32_t style, const SVColor& color)
{
    SVRevisionObject set;
    set.SetName("Blue");
    set.SetMark("*");
    set.SetID(2);
    set.SetStyle(style);
    set.SetColor(color);
    return set;
}

// The writer's choices go into the set as the editor's OK writes them: the style and the colour
// only when changed, the bits the editor does not show always kept, and one usage code per kind
// of change.
TEST(SVRevisionSetEditTest, OkWritesOnlyWhatChangedAndKeepsTheOtherBits)
{
    const SVColor red = SVColor::Red();
    struct Case {
        const char* what;
        std::int32_t style;
        SVColor color;
        std::function<void(Edit&)> change;
        std::int32_t expectedStyle;
        SVColor expectedColor;
        std::set<std::int32_t> codes;
    };
    // The codes follow the kind of change: 18 for bold, 19 for underline on or off, 20 for
    // strike-through, 21 for the colour and 22 for the underline kind. Turning underline on as
    // regular gives 19 alone, because regular is already the kind shown. A kind chosen while
    // underline is off gives no code and no style bit. With two stored kinds, both bits stay until
    // another kind is really chosen, which then replaces them both.
    const Case cases[] = {
        {"nothing touched keeps no colour", kItalic, SVColor::NoColor(), [](Edit&) {}, kItalic, SVColor::NoColor(), {}},
        {"only the underline kind", kItalic | Edit::kBold | Edit::kUnderline, red,
         [](Edit& e) { e.underlineKind = Edit::kDotted; }, kItalic | Edit::kBold | Edit::kDottedUnderline, red, {22}},
        {"underline on, regular", 0, red, [](Edit& e) { e.underline = true; }, Edit::kUnderline, red, {19}},
        {"underline on, dotted", 0, red,
         [](Edit& e) {
             // Two values differ from the picture here, on or off and the kind, so both 19 and 22
             // are expected, but a single style bit for the dotted line.
             e.underline = true;
             e.underlineKind = Edit::kDotted;
         },
         Edit::kDottedUnderline, red, {19, 22}},
        {"underline on, word", 0, red,
         [](Edit& e) {
             e.underline = true;
             e.underlineKind = Edit::kWord;
         },
         Edit::kWordUnderline, red, {19, 22}},
        {"dotted to word", Edit::kDottedUnderline, red, [](Edit& e) { e.underlineKind = Edit::kWord; },
         Edit::kWordUnderline, red, {22}},
        {"underline off", Edit::kWordUnderline | kItalic, red, [](Edit& e) { e.underline = false; }, kItalic, red, {19}},
        {"a kind chosen while underline is off", 0, red, [](Edit& e) { e.underlineKind = Edit::kWord; }, 0, red, {}},
        {"bold on keeps the file's bits", kItalic | kOtherFileBit, SVColor::NoColor(), [](Edit& e) { e.bold = true; },
         kItalic | kOtherFileBit | Edit::kBold, SVColor::NoColor(), {18}},
        {"strike-through on", 0, red, [](Edit& e) { e.strikeThrough = true; }, Edit::kStrikeThrough, red, {20}},
        {"strike-through off", Edit::kStrikeThrough | Edit::kBold, red, [](Edit& e) { e.strikeThrough = false; },
         Edit::kBold, red, {20}},
        {"two stored kinds untouched", Edit::kUnderline | Edit::kDottedUnderline, red, [](Edit&) {},
         Edit::kUnderline | Edit::kDottedUnderline, red, {}},
        {"two stored kinds, changed and changed back", Edit::kUnderline | Edit::kDottedUnderline, red,
         [](Edit& e) {
             // The set stores regular and dotted, and regular is the kind shown. Going to word and
             // back ends at the value first shown, so neither the style nor the codes may change:
             // the end state counts, not the steps.
             e.underlineKind = Edit::kWord;
             e.underlineKind = Edit::kRegular;
         },
         Edit::kUnderline | Edit::kDottedUnderline, red, {}},
        {"two stored kinds, one chosen", Edit::kUnderline | Edit::kDottedUnderline, red,
         [](Edit& e) { e.underlineKind = Edit::kDotted; }, Edit::kDottedUnderline, red, {22}},
        {"a colour for a set without one", kItalic, SVColor::NoColor(), [red](Edit& e) { e.color = red; }, kItalic, red,
         {21}},
        {"no colour for a coloured set", 0, red, [](Edit& e) { e.color = SVColor::NoColor(); }, 0, SVColor::NoColor(),
         {21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVRevisionObject set = Set(c.style, c.color);
        // `shown` must be taken before the change and stay untouched, since it is what ApplyTo
        // measures the edit against.
        const Edit shown = Edit::Of(set);
        Edit edit = shown;
        c.change(edit);
        // A new analytics object for each case keeps the codes of earlier cases out of the
        // comparison.
        SVRevDlgAnalytics analytics;
        edit.ApplyTo(set, shown, analytics);
        EXPECT_EQ(set.GetStyle(), c.expectedStyle);
        EXPECT_EQ(set.GetColor(), c.expectedColor);
        EXPECT_EQ(analytics.GetCodes(), c.codes);
        EXPECT_EQ(set.GetName(), "Blue");
        EXPECT_EQ(set.GetMark(), "*");
        EXPECT_EQ(set.GetID(), 2);
    }
}

// Name, page colour, full draft and mark each change and record their own code; the controls show
// the set's page colour by its index in the table.
TEST(SVRevisionSetEditTest, NamePageColourFullDraftAndMark)
{
    SVRevisionObject set = Set(0, SVColor::NoColor());
    set.SetPageColor(SVRevisionObject::GetPageColorAt(4));
    const Edit shown = Edit::Of(set);
    // The colour was stored by value from entry 4 of the table, and filling must find its way back
    // to that index.
    EXPECT_EQ(shown.pageColorIndex, 4);
    EXPECT_FALSE(shown.fullDraft);
    Edit edit = shown;
    edit.name = "Pink";
    edit.pageColorIndex = 2;
    edit.fullDraft = true;
    edit.mark = "**";
    SVRevDlgAnalytics analytics;
    edit.ApplyTo(set, shown, analytics);
    EXPECT_EQ(set.GetName(), "Pink");
    // The index chosen in the edit is turned back into a colour through the table, whose entries
    // hold the colour as the second of a pair.
    EXPECT_EQ(set.GetPageColor(), SVRevisionObject::GetPageColors()[2].second);
    EXPECT_TRUE(set.IsFullRevision());
    EXPECT_EQ(set.GetMark(), "**");
    EXPECT_EQ(analytics.GetCodes(), (std::set<std::int32_t>{15, 16, 17, 23}));
    // The set began without a colour or style bits, and edits to other fields must not write
    // either.
    EXPECT_EQ(set.GetColor(), SVColor::NoColor());
    EXPECT_EQ(set.GetStyle(), 0);
}

// Filling shows underline on for any kind, the first stored kind in the order regular, dotted,
// word, and keeps the control's kind when the set has no underline.
TEST(SVRevisionSetEditTest, FillingShowsTheStoredUnderlineKind)
{
    struct Case {
        std::int32_t style;
        bool underline;
        int kind;
    };
    const Case cases[] = {
        {0, false, Edit::kWord},
        {Edit::kUnderline | Edit::kWordUnderline, true, Edit::kRegular},
        {Edit::kDottedUnderline | Edit::kWordUnderline, true, Edit::kDotted},
        {Edit::kWordUnderline, true, Edit::kWord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // The second argument is the kind the control has at the moment. It is word in each case,
        // so the first case shows it being kept, while the regular and dotted cases show a stored
        // kind winning over it.
        const Edit edit = Edit::Of(Set(c.style, SVColor::NoColor()), Edit::kWord);
        EXPECT_EQ(edit.underline, c.underline);
        EXPECT_EQ(edit.underlineKind, c.kind);
    }
}

} // namespace
