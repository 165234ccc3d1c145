/*
 * Deletes ranges of a five-paragraph text and checks that undo and redo restore the characters
 * together with paragraph sheets, indents, bold and point size. Neighbouring paragraphs carry
 * different sheets, so a paragraph that comes back with its neighbour's format is noticed. The
 * table-driven tests use a helper that always returns to the fixture's text, while the random test
 * lets its deletions pile up and then walks back through the saved states.
 */
#include "model/galleytext/text/SVGalleyText.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// The text, the sheet and left indent of every paragraph (the empty one after a final break
// too) and the bold slot and point size of every character.
struct DeletedTextState {
    std::u16string text;
    std::vector<std::vector<int64_t>> paragraphs;
    std::vector<std::vector<int64_t>> characters;
    bool operator==(const DeletedTextState&) const = default;
};

// Prints each paragraph as its sheet and indent and each character as bold slot and point size, so
// a failure shows which part of the state went wrong.
void PrintTo(const DeletedTextState& state, std::ostream* out)
{
    for (char16_t c : state.text)
        *out << (c == u'\r' ? '|' : char(c));
    for (const auto& par : state.paragraphs)
        *out << " [sheet " << par[0] << " indent " << par[1] << ']';
    for (const auto& style : state.characters)
        *out << ' ' << style[0] << '/' << style[1];
}

DeletedTextState DeletedStateOf(const SVGalleyText& text)
{
    DeletedTextState state{wrappertest::TextOf(text), {}, {}};
    const gal_locked<galley_rec> doc(text.GetGalleyRef());
    // Reads the paragraph record covering an offset. The sheet id is kept without its sign, so -4
    // and 4 compare equal.
    const auto parAt = [&](int64_t offset) {
        const auto* par = static_cast<const par_info*>(
            gal_get_memory_record(doc->pars, gal_find_run(doc->par_runs, offset, nullptr)->index, false));
        state.paragraphs.push_back({par->par_sheet_id < 0 ? -par->par_sheet_id : par->par_sheet_id, par->left_indent});
    };
    // Taken before the loop, so even an empty text reports one paragraph. Deleting everything
    // therefore still compares a paragraph format.
    parAt(0);
    for (int64_t offset = 0; offset < doc->text_size; ++offset) {
        const auto* style = static_cast<const style_info*>(
            gal_get_memory_record(doc->styles, gal_find_run(doc->style_runs, offset, nullptr)->index, false));
        state.characters.push_back({style->styles[0], style->point});
        // A break opens a paragraph at the next offset, even when that offset is the text end:
        // "one\r" gives entries for 0 and 4. This is how the empty last paragraph gets into the
        // state.
        if (state.text[size_t(offset)] == u'\r')
            parAt(offset + 1);
    }
    return state;
}

// Five paragraphs with two sheets alternating (3, 4, 3, 4, 3) and a bold word in the third.
class SVGalleyTextDeleteUndoTest : public GalleyEngineFixture {
protected:
    SVGalleyTextDeleteUndoTest()
    {
        text.SetOwnerUndoMgr(&undo);
        wrappertest::SetPage(text, 500, 700, false);
        wrappertest::Insert(text, kChars);
        SVFontSpec font = SVFontSpec::DefaultGuiFont();
        font.SetName("Courier");
        font.SetSize(12);
        text.DefineStyle(font, SVParagraphSpec(SVStyleSheetID(3, 3, true), 0, 72, 450, 0, 0, 0, false, 0), false);
        font.SetSize(14);
        text.DefineStyle(font, SVParagraphSpec(SVStyleSheetID(4, 4, true), 0, 144, 400, 0, 0, 0, false, 0), false);
        // An empty range at a paragraph's start is enough to give the whole paragraph its sheet.
        for (int paragraph = 0; paragraph < 5; ++paragraph)
            text.SetStyleSheetID(SVStyleSheetID(paragraph % 2 ? 4 : 3, paragraph % 2 ? 4 : 3, true),
                SVRangeSpec(Start(paragraph), Start(paragraph)));
        // Covers [10, 13), the "ree" of "three", so ranges that cut through this paragraph also
        // meet a change of style inside it.
        text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(Start(2) + 2, Start(2) + 5), true);
        // Drops whatever the setup may have recorded, so that the first undo in a test takes back
        // a deletion and not the formatting.
        undo.ClearUndoStacks();
    }

    // Paragraph starts: 0, 4, 8, 14, 19; the text ends at 23.
    static int Start(int paragraph) { return kStarts[paragraph]; }

    // Deletes [start, end), then checks that undo gives back the start and redo the deletion.
    void ExpectDeleteUndoes(int start, int end)
    {
        const DeletedTextState before = DeletedStateOf(text);
        ASSERT_GT(text.DeleteText(SVRangeSpec(start, end), 0), 0);
        const DeletedTextState after = DeletedStateOf(text);
        // Without a visible change the undo check below would prove nothing.
        ASSERT_NE(after, before);
        undo.Undo();
        EXPECT_EQ(DeletedStateOf(text), before) << "undo";
        undo.Redo();
        EXPECT_EQ(DeletedStateOf(text), after) << "redo";
        // The second undo puts the text back, which lets callers run many ranges in a row with
        // offsets that all count in the original text. Clearing the stacks then keeps one range's
        // steps from reaching the next.
        undo.Undo();
        ASSERT_EQ(DeletedStateOf(text), before) << "undo again";
        undo.ClearUndoStacks();
    }

    static constexpr char16_t kChars[] = u"one\rtwo\rthree\rfour\rfive";
    // Has to match kChars: each entry is the offset just after a break, and changing a word's
    // length moves all later starts.
    static constexpr int kStarts[] = {0, 4, 8, 14, 19};
    // Outlives the text that holds a pointer to it, since members are destroyed in reverse order.
    SVUndoMgr undo;
    SVGalleyText text;
};

TEST_F(SVGalleyTextDeleteUndoTest, UndoOfWholeParagraphsKeepsTheirSheets)
{
    // Removes [8, 19), which leaves "two" with sheet 4 directly before "five" with sheet 3. Undo
    // has to bring back the sheets 3 and 4 between them.
    ExpectDeleteUndoes(Start(2), Start(4));
}

// Deletions starting and ending at paragraph starts, inside paragraphs and at their ends, over
// one to three paragraphs and at both ends of the text, in a plain and in a paginated page.
TEST_F(SVGalleyTextDeleteUndoTest, UndoAndRedoOfEveryKindOfRangeGiveBackBothStates)
{
    struct Case {
        const char* name;
        int start;
        int end;
    };
    // For example, "mid to mid" is [5, 16): it takes "wo", all of "three" and "fo", and joins the
    // rest into "tur". "last two paragraphs from a start" is [14, 23) and leaves the break at 13
    // as the last unit, so an empty paragraph follows it.
    const std::vector<Case> cases = {
        {"one paragraph from its start", Start(2), Start(3)},
        {"two paragraphs from a start", Start(1), Start(3)},
        {"three paragraphs from a start", Start(1), Start(4)},
        {"first paragraph", 0, Start(1)},
        {"first two paragraphs", 0, Start(2)},
        {"last paragraph with the break before it", Start(4) - 1, 23},
        {"last two paragraphs from a start", Start(3), 23},
        {"last paragraph's text", Start(4), 23},
        {"mid to mid", Start(1) + 1, Start(3) + 2},
        {"mid to a paragraph start", Start(2) + 2, Start(3)},
        {"mid to a paragraph end", Start(2) + 2, Start(3) - 1},
        {"a start to a paragraph end", Start(2), Start(3) - 1},
        {"a start to a later paragraph end", Start(1), Start(4) - 1},
        {"a paragraph end to a start", Start(2) - 1, Start(3)},
        {"one break", Start(3) - 1, Start(3)},
        {"everything", 0, 23},
    };
    // Both rounds start from the same text, because each deletion has been undone by the time the
    // page changes.
    for (bool paginated : {false, true}) {
        wrappertest::SetPage(text, 500, 700, paginated);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (paginated ? ", paginated" : ""));
            ExpectDeleteUndoes(c.start, c.end);
        }
    }
}

// Random deletions, each checked on its own, then all of them undone in one walk to the start.
TEST_F(SVGalleyTextDeleteUndoTest, RandomDeletionsUndoToTheStart)
{
    const DeletedTextState start = DeletedStateOf(text);
    // The fixed seed gives the same sequence of deletions on every run with the same standard
    // library, so a failure can be repeated.
    std::mt19937 random(20261217);
    std::vector<DeletedTextState> states{start};
    for (int round = 0; round < 12; ++round) {
        const int size = int(wrappertest::TextOf(text).size());
        // Stops before the text can become empty, where the bounds 0 and size - 1 would no longer
        // form a valid range for the distribution.
        if (size < 2)
            break;
        std::uniform_int_distribution<int> at(0, size - 1);
        const int from = at(random);
        // The end is at least one unit past the start and at most nine, cut off at the text end.
        // With size 23 and from 20 it is 21, 22 or 23, so no range is empty.
        const int to = std::uniform_int_distribution<int>(from + 1, std::min(size, from + 9))(random);
        SCOPED_TRACE("round " + std::to_string(round) + " [" + std::to_string(from) + ", " + std::to_string(to) + ")");
        ASSERT_GT(text.DeleteText(SVRangeSpec(from, to), 0), 0);
        states.push_back(DeletedStateOf(text));
        // Undo followed by redo leaves the deletion in place and its step on the stack. The stacks
        // are not cleared here, because the walk below needs every step.
        undo.Undo();
        ASSERT_EQ(DeletedStateOf(text), states[states.size() - 2]);
        undo.Redo();
        ASSERT_EQ(DeletedStateOf(text), states.back());
    }
    // The last entry is the current state, so each undo is compared with the entry before it.
    // After three deletions there are four states, and the undos must give states 2, 1 and 0.
    for (size_t step = states.size() - 1; step > 0; --step) {
        undo.Undo();
        ASSERT_EQ(DeletedStateOf(text), states[step - 1]) << "undo to state " << step - 1;
    }
    EXPECT_EQ(DeletedStateOf(text), start);
}

} // namespace
