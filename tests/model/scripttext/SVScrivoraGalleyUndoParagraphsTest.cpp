#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SceneTestSupport.h"

#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"
#include "model/runs/SVParDataInfo.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

// Undo and redo of the script text's edits give every paragraph back exactly: its element (not
// another of the element's class type), its paragraph format, its scene number and its identity.

namespace undo_paragraphs_test {

namespace codes = SVGalleyUndoCodes;

SVKeyEvent NamedKey(std::uint32_t code)
{
    return SVKeyEvent(false, false, false, SVEvent::GetCurrentTicks(), std::string(), false, SVKey(code));
}

SVKeyEvent CharKey(const std::string& text)
{
    return SVKeyEvent(false, false, false, SVEvent::GetCurrentTicks(), text, false, SVKey(text));
}

// One line per paragraph: element, text, scene number, paragraph style, indents, spacing,
// alignment and identity.
std::vector<std::string> Paragraphs(const ScriptBuilder& script)
{
    SVSPText& text = script.Text();
    SVSPParagraphDataMgr& runs = *text.GetScriptParagraphDataMgr();
    std::vector<std::string> lines;
    for (int start = 0;;) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 1);
        const SVElement* element = text.GetElementPtrAt(SVRangeSpec(paragraph.start));
        const SVParagraphDesc desc = text.GetParagraphDesc(SVRangeSpec(paragraph.start, paragraph.start));
        lines.push_back((element ? element->GetName() : std::string("?")) + "|" +
                        text.GetText(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0) + " #" +
                        SVParDataInfo::GetParagraphDataString(runs, SVParDataInfo::kNumber, paragraph.start) +
                        " style " + std::to_string(desc.GetStyleSheetID().GetParagraphStyleID()) + " indents " +
                        std::to_string(desc.GetFirstIndent()) + "/" + std::to_string(desc.GetLeftIndent()) + "/" +
                        std::to_string(desc.GetRightIndent()) + " space " + std::to_string(desc.GetSpaceBefore()) +
                        "/" + std::to_string(desc.GetSpacing()) + " align " + std::to_string(desc.GetAlignment()) +
                        " id " + desc.GetIdentifier().ToString());
        const int next = SVParagraphRangeSpec::ParagraphAt(&text, start, 0).end;
        if (next <= start || next > text.GetTextSize() || paragraph.end >= text.GetTextSize())
            break;
        start = next;
    }
    return lines;
}

// Empty when the paragraph lists are equal, else the first pair that differs.
std::string Difference(const std::vector<std::string>& found, const std::vector<std::string>& expected)
{
    for (std::size_t i = 0; i < std::max(found.size(), expected.size()); ++i) {
        const std::string a = i < found.size() ? found[i] : "(none)";
        const std::string b = i < expected.size() ? expected[i] : "(none)";
        if (a != b)
            return "paragraph " + std::to_string(i) + " of " + std::to_string(found.size()) + ": \"" + a +
                   "\", expected \"" + b + "\"";
    }
    return {};
}

class SVScrivoraGalleyUndoParagraphsTest : public GalleyEngineFixture {
protected:
    SVScrivoraGalleyUndoParagraphsTest()
    {
        scene_test::AddUserElements(script, {"Montage"});
        Build(kRows);
    }

    void Build(const std::vector<ScriptRow>& rows)
    {
        Text().SetOwnerUndoMgr(nullptr);
        script.SetRows(rows);
        SVSPParagraphDataMgr& runs = *Text().GetScriptParagraphDataMgr();
        int number = 12;
        for (int paragraph = 0; paragraph < static_cast<int>(rows.size()); ++paragraph) {
            if (rows[static_cast<std::size_t>(paragraph)].element == "SH")
                SVParDataInfo::SetParagraphData(runs, SVParDataInfo::kNumber, std::to_string(number++) + "A",
                                                script.ParagraphStart(paragraph));
        }
        // A Summary after an Action stands at the Action's indent plus its own.
        for (int paragraph = 1; paragraph < static_cast<int>(rows.size()); ++paragraph) {
            if (rows[static_cast<std::size_t>(paragraph)].element == "SU")
                Text().SetParagraphDesc(SVParagraphDesc::OnlyLeftIndent(63), SVRangeSpec(script.ParagraphStart(paragraph)));
        }
        Text().SetOwnerUndoMgr(&undo);
        undo.ClearUndoStacks();
    }

    SVSPText& Text() const { return script.Text(); }
    int Start(int paragraph) const { return script.ParagraphStart(paragraph); }
    void Select(int start, int end) { Text().SetSelection(SVRangeSpec(start, end), false); }
    void Paste(const std::unique_ptr<SVGalleyScrapText>& scrap)
    {
        const SVUndoRecordingScope step(&Text(), codes::kActionPaste);
        Text().ScrapPaste(*scrap, SVRangeSpec(Text().GetSelectionRange().start), true, true);
    }

    // Undo gives back the paragraphs before the edit, redo those after it, twice over.
    void ExpectUndoAndRedoRestore(const std::vector<std::string>& before, const std::string& what)
    {
        const std::vector<std::string> after = Paragraphs(script);
        ASSERT_NE(after, before) << what;
        for (int round = 0; round < 2; ++round) {
            undo.Undo();
            EXPECT_EQ(Difference(Paragraphs(script), before), "") << what << ": undo";
            undo.Redo();
            EXPECT_EQ(Difference(Paragraphs(script), after), "") << what << ": redo";
        }
    }

    // Every element the undo must tell apart: Outline 3, Note and Montage have Outline 2's class
    // type; the headings carry locked numbers; the Summary follows an Action.
    inline static const std::vector<ScriptRow> kRows{
        {"SH", "INT. HOUSE - DAY"}, {"A", "John walks in."}, {"SU", "He is home."}, {"C", "JOHN"}, {"P", "(wet)"},
        {"D", "It rains."}, {"O1", "Act one"}, {"O2", "Arrival"}, {"O3", "The door"}, {"N", "Check the rain."},
        {"Montage", "Clouds pass."}, {"T", "CUT TO:"}, {"SH", "EXT. YARD - NIGHT"}, {"S", "ON THE DOG"},
        {"G", "Plain words."}, {"CL", "JOHN"}, {"NA", "ACT TWO"}, {"SQ", "The chase"}, {"EA", "END OF ACT"}};

    SVUndoMgr undo;
    ScriptBuilder script;
};

// A key typed into a paragraph of every element, undone and redone: the paragraph keeps its own
// element, its format (a Summary after an Action its indent) and a heading its locked number.
TEST_F(SVScrivoraGalleyUndoParagraphsTest, TypingInEveryElementIsUndoneToItsOwnElementFormatAndNumber)
{
    for (int paragraph = 0; paragraph < static_cast<int>(kRows.size()); ++paragraph) {
        SCOPED_TRACE(kRows[static_cast<std::size_t>(paragraph)].element);
        const std::vector<std::string> before = Paragraphs(script);
        Select(Start(paragraph) + 2, Start(paragraph) + 2);
        Text().CharTyped(CharKey("x"));
        ExpectUndoAndRedoRestore(before, "typing");
        undo.Undo();
        undo.ClearUndoStacks();
    }
}

// A heading's locked number survives typing, Enter, Delete and paste in the heading, and their
// undo and redo.
TEST_F(SVScrivoraGalleyUndoParagraphsTest, AHeadingKeepsItsLockedNumberThroughEditsAndTheirUndo)
{
    const auto number = [this] {
        return SVParDataInfo::GetParagraphDataString(*Text().GetScriptParagraphDataMgr(), SVParDataInfo::kNumber, 0);
    };
    std::unique_ptr<SVGalleyScrapText> words;
    Text().CopyRangeToScrap(words, SVRangeSpec(Start(1), Start(1) + 4), 0);
    const int headingEnd = Start(1) - 1;
    struct Case {
        const char* name;
        int start;
        int end;
        std::function<void()> edit;
    };
    const std::vector<Case> cases{
        {"typing", 5, 5, [this] { Text().CharTyped(CharKey("X")); }},
        {"typing over a word", 5, 10, [this] { Text().CharTyped(CharKey("X")); }},
        {"Enter at the end", headingEnd, headingEnd, [this] { Text().CharTyped(NamedKey(SVKey::kEnter)); }},
        {"Delete", 6, 6, [this] { Text().CharTyped(NamedKey(SVKey::kDelete)); }},
        {"forward delete", 6, 6, [this] { Text().CharTyped(NamedKey(SVKey::kFwdDelete)); }},
        {"paste", 5, 5, [&] { Paste(words); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(number(), "12A");
        const std::vector<std::string> before = Paragraphs(script);
        Select(c.start, c.end);
        c.edit();
        EXPECT_EQ(number(), "12A");
        ExpectUndoAndRedoRestore(before, c.name);
        EXPECT_EQ(number(), "12A");
        undo.Undo();
        undo.ClearUndoStacks();
    }
}

// A keystroke over a selection across paragraphs is one step: one undo gives back the start.
TEST_F(SVScrivoraGalleyUndoParagraphsTest, OneKeyOverParagraphsIsOneStep)
{
    struct Case {
        const char* name;
        int start;
        int end;
        SVKeyEvent key;
    };
    const std::vector<Case> cases{
        {"typing from inside a cue into dialogue", Start(3) + 2, Start(5) + 3, CharKey("x")},
        {"typing from inside an action to a summary's end", Start(1) + 4, Start(3) - 1, CharKey("x")},
        {"Delete from inside a heading into an action", 5, Start(1) + 4, NamedKey(SVKey::kDelete)},
        {"typing from a heading's end into a summary", Start(1) - 1, Start(2) + 2, CharKey("x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> before = Paragraphs(script);
        Select(c.start, c.end);
        Text().CharTyped(c.key);
        EXPECT_EQ(undo.GetUndoCount(), 1u);
        ExpectUndoAndRedoRestore(before, c.name);
        undo.Undo();
        undo.ClearUndoStacks();
    }
}

// Two roads to one answer: random keystrokes, selections typed over, Enter, Delete and pastes
// over every element, then every step undone gives the start and every step redone the end,
// paragraph for paragraph.
TEST_F(SVScrivoraGalleyUndoParagraphsTest, RandomEditsUndoToTheStartAndRedoToTheEnd)
{
    Text().SetPageView();
    for (const unsigned seed : {20261228u, 7u, 1234567u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Build(kRows);
        std::mt19937 random(seed);
        const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        const std::vector<std::string> start = Paragraphs(script);
        // Each edit as its kind (0 and 1 typing, 2 Enter, 3 Delete, 4 forward delete, 5 paste)
        // and the selection it was made over.
        std::string edits;
        for (int round = 0; round < 24; ++round) {
            const int size = Text().GetTextSize();
            const int at = pick(0, size);
            const int end = std::min(size, at + (pick(0, 2) == 0 ? pick(1, 40) : 0));
            Select(at, end);
            const int kind = pick(0, 5);
            edits += std::to_string(kind) + "@[" + std::to_string(at) + ", " + std::to_string(end) + ") ";
            switch (kind) {
            case 0:
            case 1:
                Text().CharTyped(CharKey(std::string(1, static_cast<char>('a' + pick(0, 25)))));
                break;
            case 2:
                Text().CharTyped(NamedKey(SVKey::kEnter));
                break;
            case 3:
                Text().CharTyped(NamedKey(SVKey::kDelete));
                break;
            case 4:
                Text().CharTyped(NamedKey(SVKey::kFwdDelete));
                break;
            default: {
                const int from = pick(0, size - 1);
                std::unique_ptr<SVGalleyScrapText> scrap;
                Text().CopyRangeToScrap(scrap, SVRangeSpec(from, std::min(size, from + pick(1, 60))), 0);
                Select(at, end);
                Paste(scrap);
                break;
            }
            }
        }
        const std::vector<std::string> end = Paragraphs(script);
        ASSERT_NE(end, start) << edits;
        while (undo.CanUndo())
            undo.Undo();
        EXPECT_EQ(Difference(Paragraphs(script), start), "") << "undo all after " << edits;
        while (undo.CanRedo())
            undo.Redo();
        EXPECT_EQ(Difference(Paragraphs(script), end), "") << "redo all after " << edits;
    }
}

} // namespace undo_paragraphs_test
