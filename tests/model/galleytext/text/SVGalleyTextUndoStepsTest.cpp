/*
 * Runs editing and formatting calls on a small text and compares complete snapshots of it before
 * the call, after it, after undo and after redo. The first test expects one undo step from each
 * call in a table; the second puts several calls inside one open recording scope and looks at the
 * atoms of the single step that results. Both rely on the fixture, which attaches the undo
 * manager, fills in the text and defines the style sheet that the calls refer to. Snapshots are
 * read straight from the document's runs, so a format that undo fails to restore shows up even
 * where the characters match.
 */
#include "model/galleytext/text/SVGalleyText.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"
#include "model/galleytext/undo/SVGalleyUndo.h"
#include "model/galleytext/undo/SVGalleyUndoAtom.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// What a change of the text can alter: the text, and for every character its bold and italic
// slots, its point size and the alignment, indents, space before, tab count and sheet of its
// paragraph.
struct TextState {
    std::u16string text;
    std::vector<std::vector<int64_t>> formats;
    bool operator==(const TextState&) const = default;
};

// Lets a failed comparison print readably: a paragraph end appears as '|' and a line break as '/'.
// Other units are narrowed to char, so the curly quotes of the fixture's text do not print as
// themselves.
void PrintTo(const TextState& state, std::ostream* out)
{
    for (char16_t c : state.text)
        *out << (c == u'\r' ? '|' : c == u'\n' ? '/' : char(c));
    for (const std::vector<int64_t>& format : state.formats) {
        *out << " [";
        for (int64_t v : format)
            *out << v << ' ';
        *out << ']';
    }
}

// Finds the style run and the paragraph run that cover each offset and follows their index into
// the record tables. Formats are stored per character, so the comparison does not depend on how
// the document splits its runs. An empty text gives no formats at all.
TextState StateOf(const SVGalleyText& text)
{
    TextState state{wrappertest::TextOf(text), {}};
    const gal_locked<galley_rec> doc(text.GetGalleyRef());
    for (int64_t offset = 0; offset < doc->text_size; ++offset) {
        const auto* style = static_cast<const style_info*>(
            gal_get_memory_record(doc->styles, gal_find_run(doc->style_runs, offset, nullptr)->index, false));
        const auto* par = static_cast<const par_info*>(
            gal_get_memory_record(doc->pars, gal_find_run(doc->par_runs, offset, nullptr)->index, false));
        // The sheet id goes in without its sign, so -3 and 3 count as the same sheet and a change
        // of sign alone is not seen as a difference.
        state.formats.push_back({style->styles[0], style->styles[1], style->point, par->justification,
            par->left_indent, par->spacing_before, par->num_tabs, par->par_sheet_id < 0 ? -par->par_sheet_id : par->par_sheet_id});
    }
    return state;
}

struct ChangeCase {
    const char* name;
    std::function<void(SVGalleyText&)> change;
    // What the text holds before the change, set up without recording.
    std::function<void(SVGalleyText&)> prepare = [](SVGalleyText&) {};
};

class SVGalleyTextUndoStepsTest : public GalleyEngineFixture {
protected:
    // The tests count on this setup leaving no undo step behind: the second one expects exactly
    // one step without clearing the stacks first.
    SVGalleyTextUndoStepsTest()
    {
        text.SetOwnerUndoMgr(&undo);
        wrappertest::SetPage(text, 500, 700, false);
        // Offsets for the ranges below: the quotes are units 6 and 11, the paragraph ends 12, 24
        // and 34, the soft break 19. Paragraphs start at 0, 13 and 25, and the text is 35 units
        // long.
        wrappertest::Insert(text, u"First \u201Cline\u201D\rSecond\nsoft\rThird one\r");
        SVParagraphSpec sheet(SVStyleSheetID(3, 3, true), 0, 72, 450, 0, 0, 0, false, 0);
        SVFontSpec font = SVFontSpec::DefaultGuiFont();
        font.SetName("Courier");
        font.SetSize(12);
        text.DefineStyle(font, sheet, false);
        wrappertest::Select(text, 2, 4);
    }

    // Declared before the text, so it is destroyed after it and the pointer handed to the text
    // stays valid for the text's whole life.
    SVUndoMgr undo;
    SVGalleyText text;
};

} // namespace

// Every call that changes the text or its formats records one undo step of its own, and undoing it
// gives back the text as it was, formats included.
TEST_F(SVGalleyTextUndoStepsTest, EachChangingCallIsOneStepThatUndoesIt)
{
    // The ranges are offsets into the fixture's text. SetText over [3, 16) crosses the paragraph
    // end at 12, RemoveText over [12, 13) takes just that end and so joins two paragraphs, and
    // [15, 16) reaches the second paragraph from a single unit inside it.
    const std::vector<ChangeCase> cases = {
        {"SetText", [](SVGalleyText& t) { t.SetText("new\rwords", SVRangeSpec(3, 16), false, false); }},
        {"InsertText", [](SVGalleyText& t) { t.InsertText("more", SVRangeSpec(20), false, false); }},
        {"TypeText", [](SVGalleyText& t) { t.TypeText("typed"); }},
        {"DeleteText", [](SVGalleyText& t) { t.DeleteText(SVRangeSpec(10, 21), 0); }},
        {"RemoveText", [](SVGalleyText& t) { t.RemoveText(SVRangeSpec(12, 13)); }},
        {"SetAttributedText", [](SVGalleyText& t) { t.SetAttributedText(SVAttributedString("all new\r")); }},
        {"StraightenQuotes", [](SVGalleyText& t) { t.StraightenQuotes(SVRangeSpec(0, 13)); }},
        {"PasteText",
            [](SVGalleyText& t) {
                // The source dies when this call returns, before undo and redo run, so the
                // recorded step has to work without it.
                SVGalleyText source;
                wrappertest::Insert(source, u"pasted\rtext");
                t.PasteText(&source, SVRangeSpec(4, 15), false, false, 0);
            }},
        {"ScrapPaste",
            [](SVGalleyText& t) {
                SVGalleyText source;
                wrappertest::Insert(source, u"scrap\r");
                std::unique_ptr<SVGalleyScrapText> scrap;
                source.CopyRangeToScrap(scrap, SVRangeSpec(0, 6), 0);
                // A failed ASSERT leaves only this lambda. The loop then stops at its own check
                // that the text has changed.
                ASSERT_NE(scrap, nullptr);
                t.ScrapPaste(*scrap, SVRangeSpec(14, 14), false, false);
            }},
        {"SetFontDesc", [](SVGalleyText& t) { t.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(1, 9), true); }},
        {"ClearFormatting", [](SVGalleyText& t) { t.ClearFormatting(SVRangeSpec(2, 20)); },
            [](SVGalleyText& t) { t.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kItalic), SVRangeSpec(0, 30), false); }},
        {"SetParagraphDesc",
            [](SVGalleyText& t) {
                t.SetParagraphDesc(SVParagraphDesc::OnlyAlignment(SVParagraphSpec::kAlignCenter), SVRangeSpec(15, 16));
            }},
        {"SetParagraphDesc to a sheet",
            [](SVGalleyText& t) {
                SVParagraphDesc desc;
                desc.SetStyleSheetID(SVStyleSheetID(3, 3, true));
                t.SetParagraphDesc(desc, SVRangeSpec(0, 16));
            }},
        {"SetStyleSheetID", [](SVGalleyText& t) { t.SetStyleSheetID(SVStyleSheetID(3, 3, true), SVRangeSpec(14, 30)); }},
        {"ApplyStyleSheetAt", [](SVGalleyText& t) { t.ApplyStyleSheetAt(SVStyleSheetID(3), SVPositionSpec(16), false); }},
        {"SetTabStop", [](SVGalleyText& t) { t.SetTabStop(SVTabStop(144, SVTabStop::kDecimal, true), SVRangeSpec(0, 20)); }},
        {"SetSpacingInLines", [](SVGalleyText& t) { t.SetSpacingInLines(2, SVPositionSpec(3)); }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Preparation comes before the stacks are cleared and the first snapshot is taken, so it
        // belongs to the starting state and not to the step. Undo does not take it back: the
        // italics set for ClearFormatting stay for the cases after it.
        c.prepare(text);
        undo.ClearUndoStacks();
        const TextState before = StateOf(text);
        c.change(text);
        const TextState after = StateOf(text);
        // A call that did nothing would pass the undo comparison trivially, so a real difference
        // is required first.
        ASSERT_NE(after, before);
        ASSERT_EQ(undo.GetUndoCount(), 1u);
        undo.Undo();
        EXPECT_EQ(StateOf(text), before);
        undo.Redo();
        EXPECT_EQ(StateOf(text), after);
        // Going back once more shows that redo left a step that can be undone, and it returns the
        // text to the state the next case's offsets count on. That is why the last check is an
        // ASSERT.
        undo.Undo();
        ASSERT_EQ(StateOf(text), before);
    }
}

// Inside a step the caller opened on the text, the calls join that step: one Undo takes back all
// of them, formats included, and Redo brings back the end. Format changes of many paragraphs in a
// row keep one copy of the formats: the step holds a formats record only where a text edit came
// between.
TEST_F(SVGalleyTextUndoStepsTest, CallsInsideAnOpenStepJoinIt)
{
    const TextState before = StateOf(text);
    {
        // The step is open for as long as this scope lives. The closing brace ends it, so the
        // count and the atoms are read only after the block.
        SVUndoRecordingScope step(&text, SVGalleyUndoCodes::kActionFormat);
        text.SetStyleSheetID(SVStyleSheetID(3, 3, true), SVRangeSpec(0, text.GetTextSize()));
        text.SetParagraphDesc(SVParagraphDesc::OnlyLeftIndent(40), SVRangeSpec(0, 5));
        text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(3, 20), true);
        // Replaces one unit with three and adds a paragraph, so the ranges in the calls after it
        // count in a text two units longer. It is also the one text edit among the format calls.
        text.SetText("x\ry", SVRangeSpec(1, 2), false, false);
        text.SetSpacingInLines(1, SVPositionSpec(0));
        text.SetParagraphDesc(SVParagraphDesc::OnlyAlignment(SVParagraphSpec::kAlignCenter), SVRangeSpec(0, 30));
        text.SetStyleSheetID(SVStyleSheetID(3, 3, true), SVRangeSpec(2, 25));
    }
    const TextState after = StateOf(text);
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    const auto* recorded = dynamic_cast<const SVGalleyUndo*>(undo.GetTopUndoObject());
    ASSERT_NE(recorded, nullptr);
    std::vector<int64_t> verbs;
    for (const std::shared_ptr<SVUndoObject>& atom : recorded->GetAtoms()) {
        // Atoms of other classes and empty ones are left out, so that neither can hide two formats
        // records that follow each other.
        if (const auto* own = dynamic_cast<const SVGalleyUndoAtom*>(atom.get()); own && !own->IsEmpty())
            verbs.push_back(own->GetVerb());
    }
    const auto formatsRecords = std::count(verbs.begin(), verbs.end(), SVGalleyUndoAtom::kFormatsVerb);
    // Three format calls come before the SetText and three after it. Each group shares one record,
    // which makes two.
    EXPECT_EQ(formatsRecords, 2) << ::testing::PrintToString(verbs);
    EXPECT_EQ(std::adjacent_find(verbs.begin(), verbs.end(),
                  [](int64_t a, int64_t b) { return a == b && a == SVGalleyUndoAtom::kFormatsVerb; }),
        verbs.end())
        << ::testing::PrintToString(verbs);
    undo.Undo();
    EXPECT_EQ(StateOf(text), before);
    undo.Redo();
    EXPECT_EQ(StateOf(text), after);
    undo.Undo();
    EXPECT_EQ(StateOf(text), before);
}
