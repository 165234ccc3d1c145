// The character and paragraph commands of a Galley text: validation over long selections, the
// style toggle, change of case with tracked changes, the size and space dialogs, copy, cut and
// paste through the clipboard, on real script texts.

#include "model/TrackedChangeBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/textcommands/TextCommandTestSupport.h"
#include "support/fakes/SVFakeClipboard.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/textcommands/SVScriptedInputDialogFactory.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/display/SVClipboard.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/textcommands/SVGalleyCmdHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

using textcommandtest::UndoableScript;

namespace {

// Each test that needs the bold item uses this id. Calls that name a style directly take its bit
// instead, and the table in the first test pairs 402 with bit 1.
constexpr int kBold = 402;

class SVGalleyCmdHandlerTest : public GalleyEngineFixture {
protected:
    // A new item has no enabled or state value until a handler writes one, so a test can tell an
    // item left alone from one set to false or 0.
    static std::shared_ptr<SVRecordingCommandUIObject> Item(int id = 1)
    {
        return std::make_shared<SVRecordingCommandUIObject>(id);
    }
};

// A command delegate that refuses every edit of the script text.
class RefusingDelegate : public SVSPTextCommandDelegate {
public:
    using SVSPTextCommandDelegate::SVSPTextCommandDelegate;
    bool AllowTokenRequest(SVSPTextTokenPublisher*) override { return false; }
};

// A text that makes no clipboard scrap.
class ScraplessText : public SVGalleyText {
public:
    // With no scrap to put on the clipboard, Copy has to report failure, which is the case Cut
    // must notice before it deletes anything.
    std::unique_ptr<SVGalleyScrapText> CreateScrap(const SVGalleyScrapText* = nullptr) const override { return nullptr; }
};

} // namespace

TEST(SVGalleyCmdHandlerStyles, StyleBitsFollowTheirCommands)
{
    // The bits can't be worked out from the ids by shifting: 1902 gives 512 but 1903 gives 2048,
    // and 1905 gives 8192 but 1906 gives 32768. An id without a style of its own, such as 1909 or
    // 405, gives 0.
    const std::pair<int, std::uint64_t> table[] = {{402, 1},     {403, 2},     {404, 4},      {1900, 128},
                                                   {1901, 256},  {1902, 512},  {1903, 2048},  {1904, 4096},
                                                   {1905, 8192}, {1906, 32768}, {1907, 65536}, {1908, 131072},
                                                   {1909, 0},    {405, 0}};
    for (const auto& [id, bit] : table)
        EXPECT_EQ(SVGalleyCmdHandler::StyleBitForCommand(id), bit) << id;
}

// A selection of 25,000 characters is sampled over its first 10,000: bold after them is not seen,
// and the items over the selection answer by that sample.
TEST_F(SVGalleyCmdHandlerTest, ValidationOfALongSelectionReadsItsFirstTenThousandCharacters)
{
    UndoableScript script({{"A", std::string(25000, 'x')}});
    SVSPText& text = script.Text();
    text.SetFontDesc(SVFontDesc::StylesOn(1), SVRangeSpec(12000, 25000), false);
    script.Select(0, 25000);
    SVGalleyCmdHandler handler(&text);

    // An empty optional means that the handler must leave that field unset, not that the test
    // ignores it: the comparison fails if a value was written.
    struct Case {
        const char* name;
        int id;
        std::function<void(SVCommandUIObjectImp*)> update;
        std::optional<bool> enabled;
        std::optional<int> state;
    };
    // The methods that take a second argument answer for that value, not for the id, so id 5006 is
    // on for no colour and off for red. Style 0 asks for plain text, which is on here although
    // 13,000 of the 25,000 selected characters are bold.
    const Case cases[] = {
        {"bold", kBold, [&](SVCommandUIObjectImp* ui) { handler.UpdateCommand(ui); }, true, 0},
        {"italic", 403, [&](SVCommandUIObjectImp* ui) { handler.UpdateStyleCommand(ui, 2); }, true, 0},
        {"plain", 1, [&](SVCommandUIObjectImp* ui) { handler.UpdateStyleCommand(ui, 0); }, true, 1},
        {"selection", 1405, [&](SVCommandUIObjectImp* ui) { handler.UpdateCommand(ui); }, true, std::nullopt},
        {"edit", 5012, [&](SVCommandUIObjectImp* ui) { handler.UpdateCommand(ui); }, true, std::nullopt},
        {"insert image", 5013, [&](SVCommandUIObjectImp* ui) { handler.UpdateCommand(ui); }, false, std::nullopt},
        {"no colour is black", 5006,
         [&](SVCommandUIObjectImp* ui) { handler.UpdateTextColorCommand(ui, SVColor::NoColor()); }, true, 1},
        {"red text", 5006, [&](SVCommandUIObjectImp* ui) { handler.UpdateTextColorCommand(ui, SVColor::Red()); },
         true, 0},
        {"no highlight is white", 5010,
         [&](SVCommandUIObjectImp* ui) { handler.UpdateHighlightColorCommand(ui, SVColor::NoColor()); }, true, 1},
        {"left", 412, [&](SVCommandUIObjectImp* ui) { handler.UpdateAlignmentCommand(ui, 0); }, true, 1},
        {"centre", 413, [&](SVCommandUIObjectImp* ui) { handler.UpdateAlignmentCommand(ui, 1); }, true, 0},
        {"single space", 2000, [&](SVCommandUIObjectImp* ui) { handler.UpdateLineSpacingCommand(ui, 0); }, true, 1},
        {"page break", 1413, [&](SVCommandUIObjectImp* ui) { handler.UpdatePageBreakCommand(ui); }, true, 0},
    };
    for (const Case& c : cases) {
        // Each case gets its own item, so a value written by an earlier case can't pass for an
        // answer.
        const auto item = Item(c.id);
        c.update(item.get());
        EXPECT_EQ(item->enabled, c.enabled) << c.name;
        EXPECT_EQ(item->state, c.state) << c.name;
    }
    // For an id it doesn't handle, UpdateCommand returns false and leaves the item untouched
    // rather than disabling it.
    const auto other = Item(9999);
    EXPECT_FALSE(handler.UpdateCommand(other.get()));
    EXPECT_FALSE(other->enabled.has_value());

    // A sample all bold shows the item on; a mixed sample shows neither bold nor plain text on.
    // (A handler samples once: each selection gets its own, as each menu opening does.)
    script.Select(12000, 25000);
    const auto bold = Item(kBold);
    SVGalleyCmdHandler(&text).UpdateCommand(bold.get());
    EXPECT_EQ(bold->state, 1);
    script.Select(11000, 25000);
    // The sample now runs from 11000 to 21000: 1,000 plain characters, then 9,000 bold ones. The
    // bold item still holds 1 from the check before, so reading 0 shows that this handler wrote
    // it.
    SVGalleyCmdHandler mixed(&text);
    mixed.UpdateCommand(bold.get());
    EXPECT_EQ(bold->state, 0);
    const auto plain = Item(1);
    mixed.UpdateStyleCommand(plain.get(), 0);
    EXPECT_EQ(plain->state, 0);
}

// The selection isn't empty, so the read-only flag alone disables the items. Their state must stay
// unset as well: a disabled item here doesn't report the style, font or size of the text.
TEST_F(SVGalleyCmdHandlerTest, AReadOnlyTextDisablesStyleFontSizeAndEditItems)
{
    UndoableScript script({{"A", "Rain falls."}});
    script.Select(0, 4);
    script.Text().SetReadOnly(true);
    SVGalleyCmdHandler handler(&script.Text());
    const auto style = Item(kBold);
    handler.UpdateStyleCommand(style.get(), 1);
    const auto font = Item(50001);
    handler.UpdateFontCommand(font.get(), "Courier");
    const auto size = Item(1800);
    handler.UpdateFontSizeCommand(size.get(), 12);
    const auto edit = Item(5012);
    handler.UpdateCommand(edit.get());
    for (const auto& item : {style, font, size, edit}) {
        EXPECT_EQ(item->enabled, false) << item->GetCommandID();
        EXPECT_FALSE(item->state.has_value()) << item->GetCommandID();
    }
    script.Text().SetReadOnly(false);
}

TEST_F(SVGalleyCmdHandlerTest, BoldFollowsTheSampledStyleWordAndUndoesInOneStep)
{
    UndoableScript script({{"A", "Rain falls hard."}});
    SVSPText& text = script.Text();
    // This direct change leaves no undo step of its own; the count of 1 after the first Bold below
    // relies on that.
    text.SetFontDesc(SVFontDesc::StylesOn(1), SVRangeSpec(0, 4), false);
    SVGalleyCmdHandler handler(&text);
    // The sample starts bold: bold goes from the whole selection.
    script.Select(0, 10);
    // Characters 0 to 4 are bold and 4 to 10 plain. The start of the sample decides for the whole
    // range, so this mixed selection loses its bold instead of becoming bold throughout.
    handler.Bold();
    EXPECT_EQ(text.GetCommonStyleBit(1, SVRangeSpec(0, 10)), std::optional<bool>(false));
    EXPECT_EQ(script.Undo().GetUndoCount(), 1u);
    // Otherwise bold comes on over all of it, and the handler's item sees the change.
    const auto item = Item(kBold);
    handler.UpdateCommand(item.get());
    EXPECT_EQ(item->state, 0);
    // The handler keeps its sample between calls, so the first Bold has to make it out of date.
    // With the old sample this call would still see bold at the start and switch it off again.
    handler.Bold();
    EXPECT_EQ(text.GetCommonStyleBit(1, SVRangeSpec(0, 10)), std::optional<bool>(true));
    handler.UpdateCommand(item.get());
    EXPECT_EQ(item->state, 1);
    // One undo for each Bold. The mixed start must come back, bold on 0 to 4 and plain on 4 to 10,
    // so a step has to restore the separate runs and not one value for the range.
    script.Undo().Undo();
    script.Undo().Undo();
    EXPECT_EQ(text.GetCommonStyleBit(1, SVRangeSpec(0, 4)), std::optional<bool>(true));
    EXPECT_EQ(text.GetCommonStyleBit(1, SVRangeSpec(4, 10)), std::optional<bool>(false));
}

// Only ASCII letters change case; the units of other characters are left as they are.
TEST_F(SVGalleyCmdHandlerTest, ChangeOfCaseSwapsAsciiLettersOnlyInOneUndoStep)
{
    // The last letter follows a four-byte character that takes two UTF-16 units, so a wrong count
    // of positions would miss it. A hex escape in a literal runs on through every hex digit: the z
    // ends the one before it, but a letter from a to f there would become part of the escape.
    UndoableScript script({{"A", "aBc 1 \xC5\xA1\xC3\xA9 \xF0\x9F\x98\x80z"}});
    const std::string start = script.Plain();
    script.Select(0, script.Text().GetTextSize());
    SVGalleyCmdHandler(&script.Text()).ToggleCase();
    EXPECT_EQ(script.Plain(), "AbC 1 \xC5\xA1\xC3\xA9 \xF0\x9F\x98\x80Z");
    EXPECT_EQ(script.Undo().GetUndoCount(), 1u);
    script.Undo().Undo();
    EXPECT_EQ(script.Plain(), start);
}

// The change of case is an edit of the script text like any other: a refused edit changes nothing.
TEST_F(SVGalleyCmdHandlerTest, ChangeOfCasePassesTheScriptTextsEdits)
{
    UndoableScript script({{"A", "Rain falls."}});
    script.Select(0, 4);
    RefusingDelegate refusing(script.Text());
    script.Text().SetCommandDelegate(&refusing);
    SVGalleyCmdHandler(&script.Text()).ToggleCase();
    // The delegate is declared after the script and so is destroyed before it; it is taken off
    // while both exist. The same call then succeeds on the same selection, which shows that the
    // delegate caused the refusal.
    script.Text().SetCommandDelegate(nullptr);
    EXPECT_EQ(script.Plain(), "Rain falls.");
    SVGalleyCmdHandler(&script.Text()).ToggleCase();
    EXPECT_EQ(script.Plain(), "rAIN falls.");
}

// Tracked deletions and insertions inside the selection keep their marks, and the change of case
// itself is not tracked.
TEST_F(SVGalleyCmdHandlerTest, ChangeOfCaseKeepsTrackedChangesAndTracksNothing)
{
    UndoableScript script({{"A", "walks home now"}});
    SVSPText& text = script.Text();
    TrackedChangeBuilder changes;
    changes.Attach(text);
    // Positions 0 to 5 are "walks" and 6 to 10 are "home"; "now" stays unmarked. If the change of
    // case were tracked, marks would appear around that last word too.
    TrackedChangeBuilder::Insert(text, 0, 5, TrackedChangeBuilder::kAnn);
    TrackedChangeBuilder::Delete(text, 6, 10, TrackedChangeBuilder::kAnn);
    script.Select(0, text.GetTextSize());
    SVGalleyCmdHandler(&text).ToggleCase();
    EXPECT_EQ(TrackedChangeBuilder::Dump(text), "{+1:WALKS} {-1:HOME} NOW");
    // Whatever keeps the edit from being recorded, tracking must be on afterwards, or the user's
    // next edits would go unmarked.
    EXPECT_EQ(changes.GetState(), SVChangeTracker::kTrackingOn);
    EXPECT_EQ(SelectionOf(text), (SVGenericRange<int>{0, text.GetTextSize(), false}));
    // The builder is declared after the script and is destroyed first, so the text gives up its
    // tracker before that.
    text.SetChangeTracker(nullptr);
}

TEST_F(SVGalleyCmdHandlerTest, SizesFromTheDialogAreClampedAndNumberlessEntriesChangeNothing)
{
    struct Case {
        const char* answer;
        bool cancel;
        int size; // 0: unchanged
    };
    // Sizes are held between 1 and 200. The cancelled case carries a valid number, so only the
    // cancelling can explain an unchanged size.
    const Case cases[] = {{"500", false, 200}, {"0", false, 1}, {"18", false, 18}, {"", false, 0},
                          {"abc", false, 0},   {"24", true, 0}};
    for (const Case& c : cases) {
        UndoableScript script({{"A", "Rain falls."}});
        script.Select(0, 4);
        const int before = script.Text().GetFontDesc(SVRangeSpec(0, 4)).GetSize();
        // A new factory for each case starts with an empty log, so one entry in it means that this
        // call asked exactly once.
        SVScopedDialogFactory<SVScriptedInputDialogFactory> dialogs;
        dialogs->answer = c.answer;
        dialogs->cancel = c.cancel;
        SVGalleyCmdHandler(&script.Text()).SetOtherFontSize();
        ASSERT_EQ(dialogs->asked.size(), 1u);
        EXPECT_EQ(dialogs->asked[0].initialText, std::to_string(before)) << c.answer;
        EXPECT_EQ(script.Text().GetFontDesc(SVRangeSpec(0, 4)).GetSize(), c.size ? c.size : before) << c.answer;
        // An entry that changes nothing must not leave an empty step in the undo list either.
        EXPECT_EQ(script.Undo().GetUndoCount(), c.size ? 1u : 0u) << c.answer;
    }
    // A size item whose title gives no number changes nothing.
    UndoableScript script({{"A", "Rain falls."}});
    script.Select(0, 4);
    const int before = script.Text().GetFontDesc(SVRangeSpec(0, 4)).GetSize();
    SVGalleyCmdHandler handler(&script.Text());
    handler.SetFontSize("Other...");
    handler.SetFontSize("");
    EXPECT_EQ(script.Text().GetFontDesc(SVRangeSpec(0, 4)).GetSize(), before);
    // The number is read out of the title and the text after it is ignored, so "14 pt" gives 14.
    handler.SetFontSize("14 pt");
    EXPECT_EQ(script.Text().GetFontDesc(SVRangeSpec(0, 4)).GetSize(), 14);
}

TEST_F(SVGalleyCmdHandlerTest, SpaceBeforeFromTheDialogIsClampedToThirtyLines)
{
    struct Case {
        const char* answer;
        int lines;
    };
    for (const Case& c : {Case{"45", 30}, Case{"-3", 0}, Case{"2", 2}}) {
        UndoableScript script({{"A", "Rain."}, {"A", "Wind."}});
        // "Rain." fills positions 0 to 4 and its paragraph ends at 5, so 6 is the start of
        // "Wind.".
        script.Select(6, 8);
        SVScopedDialogFactory<SVScriptedInputDialogFactory> dialogs;
        dialogs->answer = c.answer;
        SVGalleyCmdHandler handler(&script.Text());
        handler.SetOtherSpaceBefore();
        EXPECT_EQ(script.Text().GetSpacingInLines(SVPositionSpec(6)), c.lines) << c.answer;
        const auto menu = Item(50051);
        handler.UpdateSpaceBeforeCommand(menu.get(), c.lines);
        EXPECT_EQ(menu->checked, true) << c.answer;
        const auto other = Item(2101);
        handler.UpdateOtherSpaceBeforeCommand(other.get());
        // The item for other values is on only above three lines: 30 turns it on, while 0 and 2
        // leave it off.
        EXPECT_EQ(other->state, c.lines > 3 ? 1 : 0) << c.answer;
    }
}

TEST_F(SVGalleyCmdHandlerTest, APageBreakTogglesOnTheParagraphOfTheSelection)
{
    UndoableScript script({{"A", "Rain."}, {"A", "Wind."}});
    // A caret inside the second paragraph, which starts at 6, is enough: the break belongs to the
    // whole paragraph, and the first one must stay without it.
    script.Select(7, 7);
    SVGalleyCmdHandler handler(&script.Text());
    handler.InsertPageBreak();
    EXPECT_TRUE(script.Text().GetParagraphDesc(SVRangeSpec(7, 7)).GetNewPage());
    EXPECT_FALSE(script.Text().GetParagraphDesc(SVRangeSpec(1, 1)).GetNewPage());
    const auto item = Item(1413);
    handler.UpdatePageBreakCommand(item.get());
    EXPECT_EQ(item->state, 1);
    handler.InsertPageBreak();
    EXPECT_FALSE(script.Text().GetParagraphDesc(SVRangeSpec(7, 7)).GetNewPage());
    EXPECT_EQ(script.Undo().GetUndoCount(), 2u);
}

TEST_F(SVGalleyCmdHandlerTest, CutDeletesWhatReachedTheClipboardInOneStep)
{
    SVScopedFakeClipboard clipboard;
    UndoableScript script({{"A", "Rain falls hard."}});
    script.Select(5, 10);
    SVGalleyCmdHandler(&script.Text()).Cut();
    // Removing just positions 5 to 10 would leave two spaces between the words. Cut takes one of
    // them along, within the same undo step.
    EXPECT_EQ(script.Plain(), "Rain hard.");
    EXPECT_TRUE(SVClipboard::HasData(sv::pasteboard::kScrap));
    EXPECT_EQ(script.Undo().GetUndoCount(), 1u);
    script.Undo().Undo();
    EXPECT_EQ(script.Plain(), "Rain falls hard.");

    // A text that gives no scrap keeps what it could not put on the clipboard.
    SVClipboard::Clear();
    ScraplessText plain;
    plain.InsertString("Rain falls.", SVRangeSpec(0, 0));
    plain.SetSelection(SVRangeSpec(0, 4), false);
    SVGalleyCmdHandler handler(&plain);
    EXPECT_FALSE(handler.Copy());
    // Cut must not delete when its copy failed, or the selected words would be lost with nothing
    // on the clipboard to paste back.
    handler.Cut();
    EXPECT_EQ(PlainTextOf(plain), "Rain falls.");
}

TEST_F(SVGalleyCmdHandlerTest, PasteTakesTheScrapThenPlainTextAndADamagedScrapChangesNothing)
{
    SVScopedFakeClipboard clipboard;
    UndoableScript source({{"A", "Thunder."}});
    source.Select(0, 7);
    ASSERT_TRUE(SVGalleyCmdHandler(&source.Text()).Copy());

    UndoableScript script({{"A", "Rain."}});
    script.Select(5, 5);
    SVGalleyCmdHandler handler(&script.Text());
    // The selection copied was "Thunder" without its full stop. Pasting it after "Rain." adds a
    // space, and that space belongs to the same undo step as the word.
    const SVGenericRange<int> pasted = handler.Paste();
    // The copied word lands apart from the sentence before it.
    EXPECT_EQ(script.Plain(), "Rain. Thunder");
    EXPECT_EQ(pasted.start, 5);
    EXPECT_EQ(script.Undo().GetUndoCount(), 1u);

    // A truncated scrap: an error, and the text as it was.
    const std::unique_ptr<SVMemObject> whole = SVClipboard::GetData(sv::pasteboard::kScrap);
    ASSERT_TRUE(whole);
    SVMemObject truncated;
    // Half of the scrap's bytes keep its beginning but not its end, so reading fails partway. Both
    // paste calls must report that by throwing, with no part of the scrap left in the text.
    truncated.Write(whole->GetData(), static_cast<int>(whole->GetSize() / 2));
    SVClipboard::Clear();
    SVClipboard::PutData(sv::pasteboard::kScrap, truncated);
    const std::string before = script.Plain();
    EXPECT_THROW(handler.Paste(), std::exception);
    EXPECT_THROW(handler.PasteScrap(), std::exception);
    EXPECT_EQ(script.Plain(), before);

    // Plain text alone is inserted; with nothing usable nothing changes.
    SVClipboard::Clear();
    SVClipboard::PutText(" Wind");
    script.Select(0, 0);
    handler.Paste();
    // Plain text goes in exactly as it is: unlike the scrap, it gets no space between "Wind" and
    // "Rain".
    EXPECT_EQ(script.Plain(), " WindRain. Thunder");
    SVClipboard::Clear();
    // When nothing was pasted the returned range starts at the largest 32-bit int, which a caller
    // has to check for before using the range as a position.
    EXPECT_EQ(handler.Paste().start, 0x7fffffff);
    EXPECT_EQ(handler.PasteScrap().start, 0x7fffffff);
    EXPECT_EQ(script.Plain(), " WindRain. Thunder");
}

TEST_F(SVGalleyCmdHandlerTest, InvisiblesAndOutlineTitlesFollowTheText)
{
    UndoableScript script({{"A", "Rain."}});
    SVGalleyCmdHandler handler(&script.Text());
    const auto invisibles = Item(1450);
    handler.UpdateInvisiblesCommand(invisibles.get());
    // The title names what the next toggle will do, not what is shown now, so it changes to "Hide"
    // once invisibles are on.
    EXPECT_EQ(invisibles->title, "Show Invisibles");
    handler.ToggleInvisibles();
    handler.UpdateInvisiblesCommand(invisibles.get());
    EXPECT_EQ(invisibles->title, "Hide Invisibles");

    const auto outline = Item(1460);
    handler.UpdateOutlineInScriptCommand(outline.get());
    EXPECT_EQ(outline->enabled, true);
    // The title is copied because the next update writes to the same item.
    const std::string first = *outline->title;
    handler.ToggleOutlineInScript();
    handler.UpdateOutlineInScriptCommand(outline.get());
    EXPECT_NE(*outline->title, first);

    // Without a text nothing is enabled and nothing happens.
    SVGalleyCmdHandler none(nullptr);
    none.ToggleOutlineInScript();
    none.Bold();
    none.ToggleCase();
    // With a text, 402, 1405 and 5012 were enabled in the long selection test, so here the missing
    // text is what disables them.
    for (int id : {kBold, 1405, 5012, 5013}) {
        const auto item = Item(id);
        none.UpdateCommand(item.get());
        EXPECT_EQ(item->enabled, false) << id;
    }
}
