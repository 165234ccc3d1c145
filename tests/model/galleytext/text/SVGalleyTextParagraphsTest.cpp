/*
 * Checks the paragraph side of a galley text: formats, style sheets, spacing in lines and tab
 * stops are set over a range, read back, redefined, copied to another text, and followed through
 * changes of page width. The small texts are written so that offsets can be counted by hand, with
 * a carriage return ending each paragraph. Several tests reach one result by two ways, either two
 * reads of one text or the same edits on two texts, and some repeat this over a long screenplay.
 * Agreement is judged by the format read, the engine's change count, or the bytes of its format
 * lists.
 */
#include "model/galleytext/text/FormatTestText.h"
#include "model/LongScreenplay.h"
#include "model/SaveReadRoads.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"
#include "galley/support/GalleyDocumentCheck.h"
#include "support/recording/SVRecordingObserver.h"

#include <stdexcept>

namespace {

class SVGalleyTextParagraphsTest : public FormatTextFixture {
protected:
    // A page 500 wide is in place before each test body runs, so a paragraph without a right
    // indent of its own or of a style ends at 500 until a test sets another page.
    SVGalleyTextParagraphsTest() { wrappertest::SetPage(text, 500, 700, false); }

    // Style n: left indent 36 × n, bold for style 2.
    void Define(int n, bool relayout = false) {
        // The third and fourth arguments are the left and right indent, so Define(2) gives 72 and
        // 450. The id is built with the same number for its character and its paragraph part.
        SVParagraphSpec paragraph(SVStyleSheetID(n, n, true), 0, 36 * n, 450, 0, 0, 0, false, 0);
        SVFontSpec font = SVFontSpec::DefaultGuiFont();
        font.SetName("Courier");
        font.SetSize(12);
        font.SetStyle(n == 2 ? SVFontSpec::kBold : 0);
        text.DefineStyle(font, paragraph, relayout);
    }

    // One offset stands for the whole paragraph it lies in: in a text that begins with "one" and a
    // break, At(5) reads the paragraph that starts at 4.
    SVParagraphDesc At(int offset) { return text.GetParagraphDesc(SVRangeSpec(offset)); }
};

TEST_F(SVGalleyTextParagraphsTest, TheSummaryReportsTheRightIndentFromTheLeftAndOnlyWhatAgrees)
{
    Fill(u"one\rtwo\rthree");
    // Paragraphs start at 0, 4 and 8. The end of a range is exclusive, so 0 to 8 formats the first
    // two and leaves the third, which the next call centres through offset 9.
    text.SetParagraphDesc(SVParagraphDesc::OnlyIndents(-10, 20, 400), SVRangeSpec(0, 8));
    text.SetParagraphDesc(SVParagraphDesc::OnlyAlignment(SVParagraphSpec::kAlignCenter), SVRangeSpec(9));

    const SVParagraphDesc first = At(0);
    EXPECT_EQ(first.GetFirstIndent(), -10);
    EXPECT_EQ(first.GetLeftIndent(), 20);
    EXPECT_EQ(first.GetRightIndent(), 400);
    EXPECT_TRUE(first.IsRightIndentValid());
    EXPECT_EQ(first.GetOutlineLevel(), 1);
    EXPECT_EQ(first.IsIdentifierValid(), !first.GetIdentifier().is_nil());

    // Over the whole text the left indents are 20, 20 and the third paragraph's own value, and one
    // alignment differs, so both fields are marked not valid. Space before was not touched and
    // still agrees. Ending the range at 8 leaves the third paragraph out, and the left indent is
    // valid again.
    const SVParagraphDesc all = text.GetParagraphDesc(SVRangeSpec(0, text.SVGalleyWrapper::GetTextSize()));
    EXPECT_FALSE(all.IsLeftIndentValid());
    EXPECT_FALSE(all.IsAlignmentValid());
    EXPECT_TRUE(all.IsSpaceBeforeValid());
    EXPECT_TRUE(text.GetParagraphDesc(SVRangeSpec(0, 8)).IsLeftIndentValid());
    EXPECT_EQ(At(9).GetAlignment(), SVParagraphSpec::kAlignCenter);
}

TEST_F(SVGalleyTextParagraphsTest, EveryFieldGoesToTheParagraphAndBack)
{
    Fill(u"one\rtwo");
    SVParagraphDesc desc;
    desc.SetSpaceBefore(6);
    desc.SetSpacing(SVParagraphSpec::kDoubleSpacing);
    desc.SetLeading(SVParagraphSpec::kLeadingTight);
    desc.SetNewPage(true);
    // Level 0 differs from the level 1 that an unformatted paragraph reports, so a value lost on
    // the way would show. The same holds for the two flags set to true.
    desc.SetOutlineLevel(0);
    desc.SetCanHide(true);
    text.SetParagraphDesc(desc, SVRangeSpec(4));
    // Written at offset 4 and read at 5: both lie in the second paragraph, while the read at 0
    // shows that the first was left alone.
    const SVParagraphDesc read = At(5);
    EXPECT_EQ(read.GetSpaceBefore(), 6);
    EXPECT_EQ(read.GetSpacing(), SVParagraphSpec::kDoubleSpacing);
    EXPECT_EQ(read.GetLeading(), SVParagraphSpec::kLeadingTight);
    EXPECT_TRUE(read.GetNewPage());
    EXPECT_EQ(read.GetOutlineLevel(), 0);
    EXPECT_TRUE(read.GetCanHide());
    EXPECT_FALSE(At(0).GetNewPage());
}

TEST_F(SVGalleyTextParagraphsTest, ApplyingTheCurrentFormatLeavesTheDocumentUntouched)
{
    Fill(u"one\rtwo");
    text.SetParagraphDesc(SVParagraphDesc::OnlyLeftIndent(30), SVRangeSpec(0));
    const int64_t before = gal_get_change_count(text.GetGalleyRef());
    // The whole format just read is written back. An equal count afterwards means that the engine
    // recorded no change, which is stricter than finding the same format again.
    text.SetParagraphDesc(At(0), SVRangeSpec(0));
    EXPECT_EQ(gal_get_change_count(text.GetGalleyRef()), before);
    // One unit more, 31 instead of 30, has to move the count. Without this step the equality above
    // would also hold for a count that never moves.
    text.SetParagraphDesc(SVParagraphDesc::OnlyLeftIndent(31), SVRangeSpec(0));
    EXPECT_NE(gal_get_change_count(text.GetGalleyRef()), before);
}

// Two roads to one answer: a change weighed against the format just read at the paragraph gives
// every paragraph the format, style sheet and change count that the change reading it again
// gives, for each of a table of changes at each paragraph of a small text and of a whole
// screenplay, the same changes made one after another in each.
void ExpectChangesFromTheReadFormatAsReadAgain(const SVGalleyText& source, const std::vector<int>& starts)
{
    // The right indent of the first listed paragraph is reused in the table, so that the changes
    // fit the page of whichever text is passed in. With no starts it stays 0.
    int right = 0;
    if (!starts.empty())
        right = source.GetParagraphDesc(SVRangeSpec(starts.front())).GetRightIndent();
    SVParagraphDesc sheetAndIndent = SVParagraphDesc::OnlyStyleSheetID(SVStyleSheetID(2, 2, true));
    // This change carries a style sheet and a left indent of its own, so two sources compete for
    // one field and both roads have to settle it alike.
    sheetAndIndent.SetLeftIndent(12);
    sheetAndIndent.SetLeftIndentValid(true);
    SVParagraphDesc centredAndIndented = SVParagraphDesc::OnlyIndents(0, 0, right);
    centredAndIndented.SetAlignment(1);
    const std::vector<SVParagraphDesc> changes = {
        SVParagraphDesc::OnlyIndents(0, 0, right), SVParagraphDesc::OnlyIndents(0, 18, right - 18),
        centredAndIndented, SVParagraphDesc::OnlyAlignment(0), SVParagraphDesc::OnlySpaceBefore(12),
        sheetAndIndent, source.GetParagraphDesc(SVRangeSpec(starts.empty() ? 0 : starts.back()))};
    // Both roads work on copies, so the source stays as it was. The change counts of the copies
    // are taken here because only their growth is compared, not their absolute values.
    SVGalleyText again(source);
    SVGalleyText fromRead(source);
    const std::int64_t againFrom = gal_get_change_count(again.GetGalleyRef());
    const std::int64_t fromReadFrom = gal_get_change_count(fromRead.GetGalleyRef());
    // Changes pile up: each one meets the formats left by those before it, so a difference in an
    // early step can also surface later in the table.
    for (const SVParagraphDesc& change : changes) {
        // The texts are laid out once per change of the table, as a column's formats are.
        for (SVGalleyText* changed : {&again, &fromRead})
            changed->BeginUpdate();
        for (const int start : starts) {
            const SVRangeSpec at(start, start);
            again.SetParagraphDesc(change, at);
            // The format must be read from fromRead itself immediately before the change. One read
            // before the previous change could be stale, and the new change would be weighed
            // against values the paragraph no longer has.
            fromRead.SetParagraphDescFrom(change, fromRead.GetParagraphDesc(at), at);
        }
        for (SVGalleyText* changed : {&again, &fromRead})
            changed->EndUpdate(0);
        // A fatal assertion only leaves the function it stands in, and GoogleTest allows it only
        // where the function returns void, as this one does.
        ASSERT_EQ(gal_get_change_count(fromRead.GetGalleyRef()) - fromReadFrom,
                  gal_get_change_count(again.GetGalleyRef()) - againFrom);
        // The changes touch formats and no characters, so the same offsets still name the same
        // paragraphs here.
        for (const int start : starts) {
            const SVRangeSpec at(start, start);
            ASSERT_TRUE(fromRead.GetParagraphDesc(at) == again.GetParagraphDesc(at)) << start;
            ASSERT_EQ(fromRead.GetStyleSheetID(at).GetParagraphStyleID(), again.GetStyleSheetID(at).GetParagraphStyleID())
                << start;
        }
    }
}

TEST_F(SVGalleyTextParagraphsTest, AChangeWeighedAgainstTheFormatJustReadIsTheChangeThatReadsItAgain)
{
    Define(1);
    Define(2);
    // Counting the characters gives paragraphs at 0, 4, 12, 13 and 21. The one at 12 holds nothing
    // but its break, and 21 is the end of the text, after the last break, with no character at
    // all. These are the starts passed on below.
    Fill(u"one\rtwo two\r\rthree\tx\r");
    text.SetStyleSheetID(SVStyleSheetID(1, 1, true), SVRangeSpec(0, 3));
    text.SetParagraphDesc(SVParagraphDesc::OnlyIndents(-10, 20, 400), SVRangeSpec(12, 13));
    text.SetParagraphDesc(SVParagraphDesc::OnlyAlignment(1), SVRangeSpec(4, 4));
    ExpectChangesFromTheReadFormatAsReadAgain(text, {0, 4, 12, 13, 21});
}

TEST_F(SVGalleyTextParagraphsTest, AChangeWeighedAgainstTheFormatJustReadAgreesOverAWholeScreenplay)
{
    // Every third paragraph: each kind of the screenplay's paragraphs, each beside others.
    LongScreenplay play;
    std::vector<int> starts;
    for (std::size_t i = 0; i < play.ParagraphStarts().size(); i += 3)
        starts.push_back(play.ParagraphStarts()[i]);
    ExpectChangesFromTheReadFormatAsReadAgain(play.Text(), starts);
}

TEST_F(SVGalleyTextParagraphsTest, SpacingInLinesReadsBackWhatWasSetOnTheSelectionsParagraphs)
{
    Fill(u"one\rtwo\rthree");
    // The selection 5 to 10 touches the second and third paragraphs. The spacing is then set with
    // position 0, yet the first paragraph keeps 0 lines: the selection decides what is formatted.
    wrappertest::Select(text, 5, 10);
    text.SetSpacingInLines(2, SVPositionSpec(0));
    EXPECT_EQ(text.GetSpacingInLines(SVPositionSpec(0)), 0);
    EXPECT_EQ(text.GetSpacingInLines(SVPositionSpec(5)), 2);
    // The text's size is one past its last character, and the read there still answers for the
    // last paragraph.
    EXPECT_EQ(text.GetSpacingInLines(SVPositionSpec(text.SVGalleyWrapper::GetTextSize())), 2);
    EXPECT_GT(At(5).GetSpaceBefore(), 0);
    // Rounded to the nearest line.
    const int twoLines = At(5).GetSpaceBefore();
    // Three quarters of two lines is one and a half. If two lines took 24, this would set 18,
    // which is 1.5 lines of 12 and reads back as 2; cutting off the fraction would give 1.
    text.SetParagraphDesc(SVParagraphDesc::OnlySpaceBefore(twoLines * 3 / 4), SVRangeSpec(5));
    EXPECT_EQ(text.GetSpacingInLines(SVPositionSpec(5)), 2);
    EXPECT_THROW(text.SetSpacingInLines(-1, SVPositionSpec(0)), std::invalid_argument);
}

TEST_F(SVGalleyTextParagraphsTest, OneReadOfAParagraphsFormatsGivesWhatItsThreeReadsGive)
{
    // Paragraphs of two styles, indents, space before, a selection, an empty paragraph and a text
    // that ends in a break; then every range of it, those within one paragraph and those that are
    // not (across a break, reversed, past the end), which go the three reads' way.
    Define(1);
    Define(2);
    Fill(u"one\rtwo two\r\rthree\tx\r");
    text.SetStyleSheetID(SVStyleSheetID(2, 2, true), SVRangeSpec(4, 11));
    text.SetParagraphDesc(SVParagraphDesc::OnlyIndents(-10, 20, 400), SVRangeSpec(12, 13));
    // Bold covers only the second letter of "one", so the first paragraph holds more than one font
    // and ranges inside it can agree or disagree.
    text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(1, 2), false);
    wrappertest::Select(text, 5, 14);
    text.SetSpacingInLines(2, SVPositionSpec(5));
    const int size = text.SVGalleyWrapper::GetTextSize();
    // Starts run from one before the text to one after it. Ends begin two below the start, which
    // yields reversed and empty ranges too, and go on to two past the text's size.
    for (int start = -1; start <= size + 1; ++start)
        for (int end = start - 2; end <= size + 2; ++end)
            save_roads::ExpectFormatsOfTheThreeReads(text, start, end);
}

TEST_F(SVGalleyTextParagraphsTest, OneReadOfAParagraphsFormatsAgreesOverAWholeScreenplay)
{
    LongScreenplay play;
    const SVSPText& script = play.Text();
    const std::vector<int>& starts = play.ParagraphStarts();
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // A paragraph's range stops before its break, one below the next start. The last paragraph
        // has no next start and runs to the end of the text.
        const int end = i + 1 < starts.size() ? starts[i + 1] - 1 : script.GetTextSize();
        save_roads::ExpectFormatsOfTheThreeReads(script, starts[i], end);
        // The helper reports failures without stopping this loop, so the test leaves at the first
        // paragraph that differs instead of repeating the report for the rest.
        if (HasFailure())
            return;
    }
}

TEST_F(SVGalleyTextParagraphsTest, TheParagraphSheetAtAnOffsetIsTheOneTheSheetReadGives)
{
    // Empty; one paragraph without a sheet; two sheets, an empty paragraph, a character sheet of
    // its own in one paragraph and a text that ends in a break; then every offset, past the end
    // too.
    const auto expectBothReads = [this] {
        // The size is read on each call, so the same check follows the text as it is filled. On
        // the empty text it tries offsets 0, 1 and 2.
        const int size = text.SVGalleyWrapper::GetTextSize();
        for (int offset = 0; offset <= size + 2; ++offset)
            EXPECT_EQ(text.GetParagraphStyleIDAt(offset), text.GetStyleSheetID(SVRangeSpec(offset)).GetParagraphStyleID())
                << offset << " of " << size;
    };
    expectBothReads();
    Fill(u"one");
    expectBothReads();
    Define(1);
    Define(2);
    Fill(u"one\rtwo two\r\rthree\tx\r");
    text.SetStyleSheetID(SVStyleSheetID(2, 2, true), SVRangeSpec(4, 11));
    text.SetStyleSheetID(SVStyleSheetID(1, 1, true), SVRangeSpec(13, 20));
    // This id has a character part of 2 and a paragraph part of 0, and its range lies inside the
    // one just given sheet 1. The two reads must agree on the paragraph part even where the
    // character part differs.
    text.SetStyleSheetID(SVStyleSheetID(2, 0, true), SVRangeSpec(14, 16));
    expectBothReads();
    // The end of the text lies after the last break, in a paragraph that has no character of its
    // own to carry a sheet.
    text.SetStyleSheetID(SVStyleSheetID(2, 2, true), SVRangeSpec(text.SVGalleyWrapper::GetTextSize()));
    expectBothReads();
}

TEST_F(SVGalleyTextParagraphsTest, TheParagraphSheetAtAnOffsetAgreesWithTheSheetReadOverAWholeScreenplay)
{
    LongScreenplay play;
    const SVSPText& script = play.Text();
    const std::vector<int>& starts = play.ParagraphStarts();
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const int end = i + 1 < starts.size() ? starts[i + 1] - 1 : script.GetTextSize();
        // The start, the middle and the end of each paragraph are tried. With starts at 10 and 20
        // these are 10, 14 and 19; in an empty paragraph the three are the same offset.
        for (const int offset : {starts[i], (starts[i] + end) / 2, end})
            EXPECT_EQ(script.GetParagraphStyleIDAt(offset), script.GetStyleSheetID(SVRangeSpec(offset)).GetParagraphStyleID())
                << offset;
        if (HasFailure())
            return;
    }
}

TEST_F(SVGalleyTextParagraphsTest, DefinedStylesGoToTheParagraphsAndARedefinitionFollows)
{
    Fill(u"one\rtwo\rthree");
    Define(1);
    Define(2);
    EXPECT_TRUE(text.HasParagraphStyle(SVStyleSheetID(2)));
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("o", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, SVGalleyTextNotifications::kParagraphStyleIdChanged);
    // The range runs from inside "two" to inside "three", but a paragraph sheet applies to whole
    // paragraphs, so everything from 4 to 13 reads as style 2 afterwards. Two paragraphs change
    // and one notification is sent.
    text.SetStyleSheetID(SVStyleSheetID(2), SVRangeSpec(5, 9));
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");

    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].sender, static_cast<SVSubject*>(&text));
    EXPECT_EQ(text.GetStyleSheetID(SVRangeSpec(0)).GetParagraphStyleID(), 0);
    const SVStyleSheetID styled = text.GetStyleSheetID(SVRangeSpec(4, 13));
    EXPECT_EQ(styled.GetParagraphStyleID(), 2);
    EXPECT_EQ(styled.GetStyleID(), 2);
    EXPECT_TRUE(styled.IsConsistent());
    // This range takes in the unstyled first paragraph and part of the styled second, so no single
    // sheet describes it.
    EXPECT_FALSE(text.GetStyleSheetID(SVRangeSpec(0, 6)).IsConsistent());
    EXPECT_EQ(At(5).GetLeftIndent(), 72);
    EXPECT_TRUE(text.GetFontDesc(SVRangeSpec(4, 7)).HasStyles(SVFontSpec::kBold));

    // A new definition of style 2 reaches the text based on it.
    SVParagraphSpec wider(SVStyleSheetID(2, 2, true), 0, 100, 450, 0, 0, 0, false, 0);
    // The styled paragraphs had 72 from the first definition, 36 times 2, and now read 100. The
    // first paragraph has no sheet and stays at 0.
    text.DefineStyle(SVFontSpec::DefaultGuiFont(), wider, true);
    EXPECT_EQ(At(9).GetLeftIndent(), 100);
    EXPECT_EQ(At(0).GetLeftIndent(), 0);
}

TEST_F(SVGalleyTextParagraphsTest, StylesAreDefinedUnderTheirOwnIdsAndAddingOneTouchesNoText)
{
    Fill(u"one");
    // Style 5 is defined first to show that ids are kept as given: a lower id does not come into
    // being with it, and 1 can still be defined afterwards.
    Define(5);
    EXPECT_TRUE(text.HasParagraphStyle(SVStyleSheetID(5)));
    EXPECT_FALSE(text.HasParagraphStyle(SVStyleSheetID(1)));
    Define(1);
    EXPECT_TRUE(text.HasParagraphStyle(SVStyleSheetID(1)));

    const int64_t before = gal_get_change_count(text.GetGalleyRef());
    text.AddParagraphStyle(SVStyleSheetID(9), SVParagraphSpec());
    EXPECT_TRUE(text.HasParagraphStyle(SVStyleSheetID(9)));
    EXPECT_EQ(At(0).GetStyleSheetID().GetParagraphStyleID(), 0);
    EXPECT_GE(gal_get_change_count(text.GetGalleyRef()), before);

    // A spec built without a style sheet id and an id as large as 40000 are both refused with an
    // exception.
    EXPECT_THROW(text.DefineStyle(SVFontSpec::DefaultGuiFont(), SVParagraphSpec(), false), std::invalid_argument);
    EXPECT_THROW(text.AddParagraphStyle(SVStyleSheetID(40000), SVParagraphSpec()), std::invalid_argument);
}

TEST_F(SVGalleyTextParagraphsTest, ElementsDefineTheirStylesWithTheSpaceBeforeInLinesOfTheirFont)
{
    Fill(u"one\rtwo");
    SVElementList elements;
    SVElement action("Action");
    action.GetFontSpec().SetSize(12);
    // ApplyElements takes the fifth argument, the space before, as a number of lines and turns it
    // into a distance by means of the element's font size.
    action.SetParagraphSpec(SVParagraphSpec(SVStyleSheetID(1, 1, true), 0, 108, 450, 1, 0, 0, false, 0));
    elements.Append(action);
    SVElement character("Character");
    character.GetFontSpec().SetSize(10);
    character.SetParagraphSpec(SVParagraphSpec(SVStyleSheetID(2, 2, true), 0, 252, 450, 2, 0, 0, false, 0));
    elements.Append(character);
    // An element without a paragraph format defines nothing.
    elements.Append(SVElement("General"));
    text.ApplyElements(elements);

    EXPECT_TRUE(text.HasParagraphStyle(SVStyleSheetID(1)));
    EXPECT_TRUE(text.HasParagraphStyle(SVStyleSheetID(2)));
    text.SetStyleSheetID(SVStyleSheetID(2), SVRangeSpec(4));
    EXPECT_EQ(At(4).GetLeftIndent(), 252);
    // Two lines of the size 10 font make 20. Had the size 12 of the first element been used, the
    // result would be 24.
    EXPECT_EQ(At(4).GetSpaceBefore(), 20);
    EXPECT_EQ(text.GetFontDesc(SVRangeSpec(4, 7)).GetSize(), 10);
}

// The lists of every format, compared byte for byte.
bool SameFormatLists(SVGalleyText& a, SVGalleyText& b)
{
    // Both records stay locked for the whole loop, because the list handles are read through the
    // record pointers on each pass.
    gal_locked<galley_rec> first(a.GetGalleyRef());
    gal_locked<galley_rec> second(b.GetGalleyRef());
    // Each entry is a pointer to a member of galley_rec, so one comparison serves the six lists.
    // Equal bytes demand more than equal formats: the entries must also be stored in the same
    // order.
    for (memory_ref galley_rec::*list : {&galley_rec::styles, &galley_rec::pars, &galley_rec::fonts,
             &galley_rec::named_styles, &galley_rec::style_runs, &galley_rec::par_runs})
        if (!gal_equal_memory(first.get()->*list, second.get()->*list))
            return false;
    return true;
}

TEST_F(SVGalleyTextParagraphsTest, AnEmptyTextTakesTheStylesOfAnotherAsThoughItHadDefinedThemItself)
{
    SVElementList elements;
    SVElement action("Action");
    action.GetFontSpec().SetSize(12);
    action.SetParagraphSpec(SVParagraphSpec(SVStyleSheetID(1, 1, true), 0, 108, 450, 1, 0, 0, false, 0));
    elements.Append(action);
    SVElement character("Character");
    character.GetFontSpec().SetSize(10);
    character.GetFontSpec().SetStyle(SVFontSpec::kBold);
    character.SetParagraphSpec(SVParagraphSpec(SVStyleSheetID(2, 2, true), 0, 252, 450, 2, 0, 0, false, 0));
    elements.Append(character);
    // Three texts take part: model is the source, defined gets the same elements directly and
    // serves as the yardstick, and copied receives the styles only by way of the copy.
    SVGalleyText model;
    model.ApplyElements(elements);
    SVGalleyText defined;
    defined.ApplyElements(elements);
    SVGalleyText copied;
    ASSERT_TRUE(copied.CopyStylesOf(model));
    EXPECT_TRUE(SameFormatLists(copied, defined));
    EXPECT_GALLEY_DOCUMENT_SOUND(copied.GetGalleyRef());

    // Both go on alike: the same text, styles and a paragraph change.
    for (SVGalleyText* body : {&copied, &defined}) {
        body->InsertString("one\rtwo", SVRangeSpec(0, 0));
        body->SetStyleSheetID(SVStyleSheetID(2), SVRangeSpec(4));
        body->SetStyleSheetID(SVStyleSheetID(1), SVRangeSpec(0));
        // The first paragraph gets its indents after its sheet, so the comparison below covers a
        // paragraph that departs from its style as well as one, at 4, that only follows it.
        body->SetParagraphDesc(SVParagraphDesc::OnlyIndents(-10, 20, 400), SVRangeSpec(0));
    }
    for (const int at : {0, 4}) {
        const SVParagraphDesc expected = defined.GetParagraphDesc(SVRangeSpec(at));
        const SVParagraphDesc got = copied.GetParagraphDesc(SVRangeSpec(at));
        EXPECT_EQ(got.GetLeftIndent(), expected.GetLeftIndent()) << at;
        EXPECT_EQ(got.GetFirstIndent(), expected.GetFirstIndent()) << at;
        EXPECT_EQ(got.GetSpaceBefore(), expected.GetSpaceBefore()) << at;
        EXPECT_EQ(copied.GetStyleSheetID(SVRangeSpec(at)), defined.GetStyleSheetID(SVRangeSpec(at))) << at;
        EXPECT_EQ(copied.GetFontDesc(SVRangeSpec(at, at + 3)).GetSize(),
                  defined.GetFontDesc(SVRangeSpec(at, at + 3)).GetSize()) << at;
    }
    EXPECT_NE(copied.GetFontDesc(SVRangeSpec(4, 7)).GetStyle() & static_cast<std::uint64_t>(SVFontSpec::kBold), 0u);
    EXPECT_GALLEY_DOCUMENT_SOUND(copied.GetGalleyRef());

    // A text that holds characters, or whose source does, keeps what it has.
    Fill(u"one");
    // Here the receiving text holds characters; further down it is the source that does, since
    // copied was filled above. Both calls return false and define no style.
    EXPECT_FALSE(text.CopyStylesOf(model));
    EXPECT_FALSE(text.HasParagraphStyle(SVStyleSheetID(1)));
    SVGalleyText empty;
    EXPECT_FALSE(empty.CopyStylesOf(copied));
    EXPECT_FALSE(empty.HasParagraphStyle(SVStyleSheetID(1)));
    // Copying a text onto itself is refused as well, although it holds no characters.
    EXPECT_FALSE(empty.CopyStylesOf(empty));
}

// A right indent says where a paragraph's lines end, counted from the page area's left edge: a new
// page width leaves each where it was put, whether it is the paragraph's own or its style's, while
// a paragraph without one keeps reaching the right edge. Moved that way, the formats are those of a
// text given them at the new width, and a style redefined later still reaches the paragraphs that
// followed it.
TEST_F(SVGalleyTextParagraphsTest, RightIndentsStayWhereTheyWerePutWhenThePageWidthChanges)
{
    const std::u16string_view chars = u"own\rstyled\rstyled and own, long enough to wrap at every width\redge";
    const auto build = [&chars](SVGalleyText& body) {
        wrappertest::Insert(body, chars);
        SVParagraphSpec style(SVStyleSheetID(1, 1, true), 0, 36, 450, 0, 0, 0, false, 0);
        SVFontSpec font = SVFontSpec::DefaultGuiFont();
        font.SetName("Courier");
        font.SetSize(12);
        body.DefineStyle(font, style, false);
        // The range 5 to 30 reaches from the second paragraph into the third, so both get the
        // sheet. The third then gets its own right indent of 300, which has to win over the
        // style's 450.
        body.SetStyleSheetID(SVStyleSheetID(1), SVRangeSpec(5, 30));
        body.SetParagraphDesc(SVParagraphDesc::OnlyRightIndent(400), SVRangeSpec(0));
        body.SetParagraphDesc(SVParagraphDesc::OnlyRightIndent(300), SVRangeSpec(12));
    };
    build(text);
    // The paragraphs start at 0, 4, 11 and 62; the offsets after the first lie one character
    // inside theirs. They stand for an own indent, a style's indent, both at once, and neither.
    const int own = 0, styled = 5, both = 12, edge = 63;
    // One width is larger than the original 500 and one smaller, then the page returns to 500. The
    // smallest, 480, is still beyond the widest indent of 450, so no indent is cut off by the page
    // edge.
    for (const int width : {640, 480, 500}) {
        SCOPED_TRACE(width);
        text.SetPageRect(SVGenericRect<int>(0, 0, width, 700));
        EXPECT_EQ(At(own).GetRightIndent(), 400);
        EXPECT_EQ(At(styled).GetRightIndent(), 450);
        EXPECT_EQ(At(both).GetRightIndent(), 300);
        EXPECT_EQ(At(edge).GetRightIndent(), width);
        EXPECT_GALLEY_DOCUMENT_SOUND(text.GetGalleyRef());
    }

    text.SetPageRect(SVGenericRect<int>(0, 0, 640, 700));
    FormatTestText direct;
    wrappertest::SetPage(direct, 640, 700, false);
    // This text has its width of 640 before the formats are given, whereas the fixture's text got
    // them at 500 and was resized. Both must end up the same.
    build(direct);
    for (const int at : {own, styled, both, edge}) {
        const SVParagraphDesc moved = At(at);
        const SVParagraphDesc made = direct.GetParagraphDesc(SVRangeSpec(at));
        EXPECT_EQ(moved.GetRightIndent(), made.GetRightIndent()) << at;
        EXPECT_EQ(moved.GetLeftIndent(), made.GetLeftIndent()) << at;
        EXPECT_EQ(text.GetStyleSheetID(SVRangeSpec(at)), direct.GetStyleSheetID(SVRangeSpec(at))) << at;
    }
    // Equal line counts and heights show that the long third paragraph also wraps alike, which
    // equal indents alone would not prove.
    EXPECT_EQ(text.GetLineCount(), direct.GetLineCount());
    EXPECT_EQ(text.GetTextHeight(), direct.GetTextHeight());

    // The style's new right indent reaches the paragraph that kept the style's, not the one with its own.
    SVParagraphSpec narrower(SVStyleSheetID(1, 1, true), 0, 36, 420, 0, 0, 0, false, 0);
    text.DefineStyle(SVFontSpec::DefaultGuiFont(), narrower, true);
    EXPECT_EQ(At(styled).GetRightIndent(), 420);
    EXPECT_EQ(At(both).GetRightIndent(), 300);
    EXPECT_EQ(At(own).GetRightIndent(), 400);
}

// Elements applied again as they are leave every paragraph format as it was, the paragraphs' own
// changes included, and change nothing a later redefinition relies on: the text equals one that
// was given the elements once.
TEST_F(SVGalleyTextParagraphsTest, ElementsAppliedAgainAsTheyAreLeaveEveryFormatAsItWas)
{
    SVElementList elements;
    SVElement action("Action");
    action.GetFontSpec().SetSize(12);
    action.SetParagraphSpec(SVParagraphSpec(SVStyleSheetID(1, 1, true), 0, 108, 450, 1, 0, 0, false, 0));
    elements.Append(action);
    SVElement character("Character");
    character.GetFontSpec().SetSize(12);
    character.SetParagraphSpec(SVParagraphSpec(SVStyleSheetID(2, 2, true), 0, 252, 450, 2, 0, 0, false, 0));
    elements.Append(character);
    const auto build = [&elements](SVGalleyText& body) {
        body.ApplyElements(elements);
        wrappertest::Insert(body, u"one\rtwo\rthree");
        body.SetStyleSheetID(SVStyleSheetID(1), SVRangeSpec(0));
        body.SetStyleSheetID(SVStyleSheetID(2), SVRangeSpec(4, 9));
        // The sheet alone would give this paragraph two lines of 12, which is 24. Its own 7 makes
        // it visible if a second application were to write the style's value over it.
        body.SetParagraphDesc(SVParagraphDesc::OnlySpaceBefore(7), SVRangeSpec(4));
        // The third paragraph departs from its sheet in both indents: 200 and 400 instead of 252
        // and 450.
        body.SetParagraphDesc(SVParagraphDesc::OnlyIndents(0, 200, 400), SVRangeSpec(9));
    };
    build(text);
    FormatTestText once;
    wrappertest::SetPage(once, 500, 700, false);
    build(once);
    text.ApplyElements(elements);
    // Every paragraph's format but its identity, which each text makes its own.
    for (const int at : {0, 4, 9}) {
        SVParagraphDesc again = At(at);
        SVParagraphDesc single = once.GetParagraphDesc(SVRangeSpec(at));
        // Marking the identifier as not valid on both sides takes it out of the comparison;
        // otherwise two texts could not compare equal.
        again.SetIdentifierValid(false);
        single.SetIdentifierValid(false);
        EXPECT_TRUE(again == single) << at;
        EXPECT_EQ(text.GetStyleSheetID(SVRangeSpec(at)), once.GetStyleSheetID(SVRangeSpec(at))) << at;
    }
    {
        // The inner block releases both locks before the texts are read and changed again below.
        gal_locked<galley_rec> again(text.GetGalleyRef());
        gal_locked<galley_rec> single(once.GetGalleyRef());
        // An equal size shows that applying the elements twice left no additional entries in this
        // list.
        EXPECT_EQ(gal_get_memory_size(again->pars), gal_get_memory_size(single->pars));
        EXPECT_TRUE(gal_equal_memory(again->par_runs, single->par_runs));
    }
    EXPECT_EQ(At(4).GetSpaceBefore(), 7);
    EXPECT_EQ(At(9).GetRightIndent(), 400);

    // A changed element still reaches the paragraphs that follow it.
    elements.GetElement(1)->SetParagraphSpec(SVParagraphSpec(SVStyleSheetID(2, 2, true), 0, 216, 450, 2, 0, 0, false, 0));
    text.ApplyElements(elements);
    // The new 216 reaches the paragraph at 4, whose own change concerned only the space before.
    // The one at 9 set its own left indent and keeps 200, and the one at 0 follows the other
    // style.
    EXPECT_EQ(At(4).GetLeftIndent(), 216);
    EXPECT_EQ(At(9).GetLeftIndent(), 200);
    EXPECT_EQ(At(0).GetLeftIndent(), 108);
}

// Narrowed past a right indent, the page ends the paragraph's lines at its edge, and the paragraph
// keeps reaching the edge when the page widens again.
TEST_F(SVGalleyTextParagraphsTest, ARightIndentPastANarrowerPageEndsAtItsEdge)
{
    Fill(u"one\rtwo");
    text.SetParagraphDesc(SVParagraphDesc::OnlyRightIndent(450), SVRangeSpec(0));
    text.SetPageRect(SVGenericRect<int>(0, 0, 400, 700));
    // A right indent of 450 does not fit a page of 400 and reads as 400. It is not remembered: at
    // width 600 the paragraph reads 600 and not 450, just like the second one, which never had a
    // right indent.
    EXPECT_EQ(At(0).GetRightIndent(), 400);
    text.SetPageRect(SVGenericRect<int>(0, 0, 600, 700));
    EXPECT_EQ(At(0).GetRightIndent(), 600);
    EXPECT_EQ(At(4).GetRightIndent(), 600);
}

// One way of handling soft breaks, with the text expected afterwards and the offsets that should
// carry sheet 1. The start is inclusive and the end exclusive.
struct StyleAtCase {
    bool keepBreaks;
    std::u16string expected;
    int styledStart;
    int styledEnd;
};

class SVGalleyTextStyleAtTest : public SVGalleyTextParagraphsTest,
                                public ::testing::WithParamInterface<StyleAtCase> {};

TEST_P(SVGalleyTextStyleAtTest, TheStyleGoesToTheParagraphAtThePositionAfterItsBreaksAreHandled)
{
    const StyleAtCase& c = GetParam();
    // Soft breaks (line feeds) inside the first paragraph.
    Fill(u"ab\ncd\nef\rgh");
    Define(1);
    // Offsets 3 to 4 select the "c". The line feeds stand at 2 and 5 and the paragraph's end at 8,
    // so the selection has one soft break on each side.
    wrappertest::Select(text, 3, 4);
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("o", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, SVGalleyTextNotifications::kFontChanged);
    // With the breaks kept, the paragraph at 3 is everything from 0 up to 9. With them turned into
    // paragraph ends, it shrinks to "cd" and its break, 3 up to 6, and the text around it stays
    // unstyled.
    text.ApplyStyleSheetAt(SVStyleSheetID(1), SVPositionSpec(3), c.keepBreaks);
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");

    EXPECT_EQ(wrappertest::TextOf(text), c.expected);
    ASSERT_EQ(log.size(), 1u);
    // Unlike the style id notification, which names the text as its sender, this one arrives
    // without a sender.
    EXPECT_EQ(log[0].sender, nullptr);
    const SVGenericRange<int> selection = text.GetRange(SVSelectionRangeSpec());
    // Breaks are replaced one for one, so the offsets do not shift and the selection still covers
    // the same character.
    EXPECT_EQ(selection.start, 3);
    EXPECT_EQ(selection.end, 4);
    for (int offset = 0; offset < text.SVGalleyWrapper::GetTextSize(); ++offset) {
        const bool styled = offset >= c.styledStart && offset < c.styledEnd;
        EXPECT_EQ(text.GetStyleSheetID(SVRangeSpec(offset)).GetParagraphStyleID(), styled ? 1 : 0) << offset;
    }
}

INSTANTIATE_TEST_SUITE_P(KeepingBreaks, SVGalleyTextStyleAtTest,
                         ::testing::Values(StyleAtCase{true, u"ab\ncd\nef\rgh", 0, 9},
                                           // The break before the selection's end and the one
                                           // after it become paragraph ends.
                                           StyleAtCase{false, u"ab\rcd\ref\rgh", 3, 6}));

TEST_F(SVGalleyTextParagraphsTest, TabStopsAreSetPerParagraphAndKindZeroRemovesOne)
{
    Fill(u"one\rtwo");
    text.SetTabStop(SVTabStop(72, SVTabStop::kLeft, true), SVRangeSpec(0));
    text.SetTabStop(SVTabStop(144, SVTabStop::kRight, true), SVRangeSpec(0), true);
    std::vector<SVTabStop> stops = text.GetTabStops(SVRangeSpec(1));
    // Fatal on purpose: the lines below index the list and would read past the end of a shorter
    // one.
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0].GetPosition(), 72);
    EXPECT_EQ(stops[0].GetKind(), SVTabStop::kLeft);
    EXPECT_EQ(stops[1].GetPosition(), 144);
    EXPECT_EQ(stops[1].GetKind(), SVTabStop::kRight);
    EXPECT_TRUE(text.GetTabStops(SVRangeSpec(5)).empty());

    // Kind 0 removes the stop at the given position, so 72 goes and 144 remains. A kind that is
    // not known, such as 9 below, is refused with an exception.
    text.SetTabStop(SVTabStop(72, 0, true), SVRangeSpec(0));
    stops = text.GetTabStops(SVRangeSpec(0));
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].GetPosition(), 144);
    EXPECT_THROW(text.SetTabStop(SVTabStop(72, 9, true), SVRangeSpec(0)), std::invalid_argument);
    EXPECT_EQ(text.GetExtraSpaceBefore(0), 0);
}

} // namespace
