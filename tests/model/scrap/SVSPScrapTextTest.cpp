/*
 * Checks how a copied piece of script text is filled from a selection, written to bytes, read back
 * and pasted into another script. Scripts are built from short rows of element code and text,
 * where | marks the caret or the ends of the selection, and CopySelection turns that selection
 * into a scrap. BytesOf and ReadScrap carry a scrap through its stream form, while older and
 * damaged forms are put together by hand with ScrapBytes. The later tests leave the stream aside
 * and look at the speaker, the paragraph runs and the place a scrap picks in its target.
 */
#include "model/scrap/SVSPScrapText.h"

#include "model/ScriptBuilder.h"
#include "model/scrap/ScrapBytes.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVSPScrapNoteScrapItem.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scrap/SVSPScrapParagraphDataMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The script scrap of the built script's selection, with its script part filled.
std::unique_ptr<SVSPScrapText> CopySelection(ScriptBuilder& built)
{
    SVSPText& text = built.Text();
    const SVGenericRange<int> selection = text.GetSelectionRange();
    std::unique_ptr<SVGalleyScrapText> copied;
    // The copy comes back through a pointer to the base type, so ownership is released there and
    // taken up again under the derived type that SetState and the tests need.
    text.CopyRangeToScrap(copied, SVRangeSpec(selection.start, selection.end), 1);
    std::unique_ptr<SVSPScrapText> scrap(dynamic_cast<SVSPScrapText*>(copied.release()));
    if (scrap)
        scrap->SetState(SVRangeSpec(selection.start, selection.end), text);
    return scrap;
}

// The const argument is copied so that the copy can be rewound and read from its first byte. The
// scrap starts out empty, so the links, notes and deletions found in it afterwards came from the
// bytes.
std::unique_ptr<SVSPScrapText> ReadScrap(const SVMemObject& bytes)
{
    SVMemObject data(bytes);
    data.SetPosition(0);
    SVIStream in(data);
    auto scrap = std::make_unique<SVSPScrapText>();
    scrap->Read(in);
    return scrap;
}

std::string PlainText(const SVGalleyText& text)
{
    return text.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
}

// The bytes of the text-scrap fields alone (the part before the structured block).
ScrapBytes TextScrapFields(const SVGalleyScrapText& scrap)
{
    SVMemObject block;
    SVOStream out(block);
    // The qualified call runs the base class's own Write although the object is a script scrap, so
    // the version, the block length and the sections are not written. The size of the result is
    // therefore the offset where the structured block begins.
    scrap.SVGalleyScrapText::Write(out);
    return ScrapBytes().Raw({block.GetData(), block.GetData() + block.GetSize()});
}

class SVSPScrapTextTest : public ::testing::Test {
protected:
    // The selection runs from the start of the cue to the end of the action, so a copy holds three
    // whole paragraphs without the scene heading.
    ScriptBuilder built{{{"SH", "INT. HOUSE - DAY"}, {"C", "|JOHN"}, {"D", "Hello there."}, {"A", "He waves.|"}}};
};

} // namespace

TEST_F(SVSPScrapTextTest, AWrittenScrapReadsBackToTheSameBytesWithItsSectionsInOrder)
{
    std::unique_ptr<SVSPScrapText> scrap = CopySelection(built);
    ASSERT_TRUE(scrap);
    ASSERT_EQ(scrap->GetScrapNumber(), 3);
    // These calls fill the optional parts, so that the checks after reading can tell a kept part
    // from a lost one. The alternate has no text object and must still come back as an entry.
    scrap->AddAlternate(4, nullptr);
    scrap->AddListLink(6, SVUUID::Generate());
    scrap->AddDeletion(3, 2);
    scrap->SetSpeakingCharacter("JOHN");
    scrap->SetTrailingStyleFromElement(*built.Element("A"));
    scrap->AddScriptNote(std::make_shared<SVSPScrapNoteScrapItem>());

    const std::vector<unsigned char> first = BytesOf(*scrap);
    const SVMemObject firstBlock = ScrapBytes().Raw(first).Memory();
    std::unique_ptr<SVSPScrapText> read = ReadScrap(firstBlock);
    // A text object's stream form may change once when it is read back;
    // from then on the whole scrap writes back byte for byte.
    const std::vector<unsigned char> again = BytesOf(*read);
    EXPECT_EQ(BytesOf(*ReadScrap(ScrapBytes().Raw(again).Memory())), again);
    EXPECT_EQ(read->GetElementList().GetCount(), built.Script().GetElementList().GetCount());
    EXPECT_EQ(read->GetSpeakingCharacter(), "JOHN");
    EXPECT_EQ(read->GetAlternates().size(), 1u);
    EXPECT_EQ(read->GetListLinks(), scrap->GetListLinks());
    EXPECT_EQ(read->GetDeletions().GetRuns().size(), 1u);
    EXPECT_EQ(read->GetScriptNotes().size(), 1u);
    EXPECT_EQ(read->GetTrailingElement(), read->GetElementList().FindElement(SVElement::kAction));
    ASSERT_TRUE(read->GetText());
    EXPECT_EQ(PlainText(*read->GetText()), PlainText(*scrap->GetText()));

    // After the text-scrap fields: version -1, the block's length, then the eight sections.
    const std::size_t at = TextScrapFields(*scrap).Size();
    ASSERT_GT(first.size(), at + 8);
    // Joins four bytes, highest first: 00 00 01 2C gives 300. The shifts are unsigned and the cast
    // to signed comes last, so FF FF FF FF becomes the -1 expected as version.
    auto intAt = [&](std::size_t i) {
        return static_cast<std::int32_t>((std::uint32_t(first[i]) << 24) | (std::uint32_t(first[i + 1]) << 16)
                                         | (std::uint32_t(first[i + 2]) << 8) | std::uint32_t(first[i + 3]));
    };
    EXPECT_EQ(intAt(at), -1);
    EXPECT_EQ(static_cast<std::size_t>(intAt(at + 4)), first.size() - at - 8);
    std::vector<std::int32_t> tags;
    // Each section is a tag, a length and that many bytes, so a section of length 12 at offset 100
    // puts the next tag at 120. The condition keeps a whole header in bounds before it is read.
    for (std::size_t i = at + 8; i + 8 <= first.size(); i += 8 + static_cast<std::size_t>(intAt(i + 4)))
        tags.push_back(intAt(i));
    EXPECT_EQ(tags, (std::vector<std::int32_t>{9, 7, 6, 4, 8, 2, 1, 0}));
}

TEST_F(SVSPScrapTextTest, DeletionPointsTheScrapTextCannotHoldAreDroppedOnRead)
{
    std::unique_ptr<SVSPScrapText> scrap = CopySelection(built);
    ASSERT_TRUE(scrap && scrap->GetText());
    const int size = scrap->GetText()->GetTextSize();
    scrap->AddDeletion(0, 1);
    // A deletion point may stand anywhere from 0 up to and including the text size. With a size of
    // 20, a point at 20 comes back and one at 21 is dropped, without failing the read or losing
    // the good points.
    scrap->AddDeletion(size, 2);
    scrap->AddDeletion(size + 1, 2);
    scrap->AddDeletion(std::numeric_limits<std::int32_t>::max(), 3);

    std::unique_ptr<SVSPScrapText> read = ReadScrap(ScrapBytes().Raw(BytesOf(*scrap)).Memory());
    EXPECT_EQ(read->GetDeletions().GetRuns(), (SVDeletionMgr::Runs{{0, 1}, {size, 2}}));
}

TEST_F(SVSPScrapTextTest, AnOlderScrapHasNoIdentityAndItsNotesAreLeftOut)
{
    std::unique_ptr<SVSPScrapText> source = CopySelection(built);
    ASSERT_TRUE(source);
    // Format 2 stores no identity: rebuild the text-scrap fields without it.
    ScrapBytes text;
    text.Object(*source->GetText());
    ScrapBytes state;
    state.Raw(BytesOf(source->GetState()));
    ScrapBytes notes;
    // One note really is stored, so the empty list expected after reading means that the reader
    // passed over it, not that there was nothing to read.
    notes.Int(1).Block(ScrapBytes().Raw(BytesOf(SVSPScrapNoteScrapItem())));
    ScrapBytes links;
    // The link's identifier cannot be parsed as a UUID. The link is kept all the same and must
    // come out with a UUID that is not nil.
    links.Int(1).Int(0).String("not a uuid");
    ScrapBytes sections;
    sections.Section(SVSPScrapText::kNotesSection, ScrapBytes().Block(notes))
        .Section(SVSPScrapText::kListLinksSection, links)
        .Section(SVSPScrapText::kSpeakerSection, ScrapBytes().String("MARY"))
        .Section(77, ScrapBytes().Int(5)); // a tag without a reader is skipped
    ScrapBytes scrap;
    // The leading 2 is the format number and comes back as the scrap number, where a fresh copy
    // has 3. The -1 opens the structured block, and Block puts the length after it, as in the
    // layout walked through by the round-trip test.
    scrap.Int(2).Raw(text.Data()).Block(state).Int(0).Int64(0).Int(0).Int(4).Int(-1).Block(sections);

    std::unique_ptr<SVSPScrapText> read = ReadScrap(scrap.Memory());
    EXPECT_EQ(read->GetScrapNumber(), 2);
    EXPECT_EQ(read->GetStreamVersion(), 11);
    EXPECT_TRUE(read->GetUUID()->is_nil());
    EXPECT_TRUE(read->GetScriptNotes().empty());
    EXPECT_EQ(read->GetSpeakingCharacter(), "MARY");
    ASSERT_EQ(read->GetListLinks().size(), 1u);
    EXPECT_FALSE(read->GetListLinks()[0].second.is_nil());
    EXPECT_EQ(PlainText(*read->GetText()), PlainText(*source->GetText()));
}

TEST_F(SVSPScrapTextTest, DamagedScrapBytesRefuseTheWholePasteAndLeaveTheTextAsItWas)
{
    std::unique_ptr<SVSPScrapText> source = CopySelection(built);
    ASSERT_TRUE(source);
    const ScrapBytes fields = TextScrapFields(*source);
    auto withSections = [&](const ScrapBytes& sections) {
        return ScrapBytes().Raw(fields.Data()).Int(-1).Block(sections);
    };
    ScrapBytes whole;
    whole.Raw(BytesOf(*source));

    struct Case {
        const char* label;
        ScrapBytes scrap;
    };
    // Wrong section lengths are written by hand as tag, length and content. Counts are tried on
    // both sides of the sign: 0x80000000 is negative as a signed 32-bit integer, while 0x7fffffff
    // is positive and has to be measured against the bytes that are left. In the case with
    // alternate -1, a good alternate 3 follows and does not save the scrap.
    const Case cases[] = {
        {"cut short inside the sections", ScrapBytes(whole).Cut(5)},
        {"a negative section length",
         withSections(ScrapBytes().Int(SVSPScrapText::kSpeakerSection).Int(-4).String("X"))},
        {"a section longer than its block",
         withSections(ScrapBytes().Int(SVSPScrapText::kSpeakerSection).Int(400).String("X"))},
        {"2^31 list links", withSections(ScrapBytes().Section(SVSPScrapText::kListLinksSection,
                                                               ScrapBytes().Int(0x80000000LL).Int(0)))},
        {"more list links than bytes", withSections(ScrapBytes().Section(SVSPScrapText::kListLinksSection,
                                                                         ScrapBytes().Int(0x7fffffff).Int(0)))},
        {"alternate -5", withSections(ScrapBytes().Section(SVSPScrapText::kAlternatesSection,
                                                           ScrapBytes().Int(1).Int(-5).Object(*source->GetText())))},
        {"alternate id -1 first",
         withSections(ScrapBytes().Section(SVSPScrapText::kAlternatesSection,
                                           ScrapBytes().Int(2).Int(-1).Object(*source->GetText()).Int(3).Object(
                                               *source->GetText())))},
        {"2^31 elements", withSections(ScrapBytes().Section(SVSPScrapText::kElementsSection,
                                                            ScrapBytes().Block(ScrapBytes().Int(0x80000000LL))))},
        {"2^31 notes", withSections(ScrapBytes().Section(SVSPScrapText::kNotesSection,
                                                         ScrapBytes().Block(ScrapBytes().Int(0x7fffffff))))},
    };
    for (const Case& c : cases) {
        ScriptBuilder target(std::vector<ScriptRow>{{"A", "Nothing |happens."}});
        const std::string before = target.Dump(true);
        // The scrap is wrapped in a length that fits it, so the outer block is sound and the
        // refusal comes from the damage within.
        const SVMemObject block = ScrapBytes().Block(c.scrap).Memory();
        try {
            target.Text().ScrapMemoryPaste(block, sv::textinterface::range::SELECTION);
            // Reached only if the paste did not throw. ADD_FAILURE records that without ending the
            // test, so the remaining cases still run.
            ADD_FAILURE() << c.label << ": pasted";
        } catch (const SVException& error) {
            EXPECT_EQ(error.GetMessage(), "Corrupted file") << c.label;
        }
        EXPECT_EQ(target.Dump(true), before) << c.label;
    }
}

TEST(SVSPScrapTextStateTest, TheSpeakerOfTheFirstLinesIsRecordedWhenTheCopyStartsInsideASpeech)
{
    struct Case {
        const char* label;
        std::vector<ScriptRow> rows;
        const char* speaker;
    };
    // A name is expected when the copy starts after the cue's text and takes in nothing but the
    // speech. Starting at the end of JOHN counts as after it, and ending at the start of the next
    // paragraph adds only the dialogue's break. The name stays empty when the copy holds the cue
    // itself, reaches into the action's text or is empty, or when an action separates the dialogue
    // from its cue.
    const Case cases[] = {
        {"a dialogue paragraph alone", {{"C", "JOHN"}, {"D", "|Hello.|"}, {"A", "Walks."}}, "JOHN"},
        {"from the end of the cue through its dialogue", {{"C", "JOHN|"}, {"D", "Hello.|"}}, "JOHN"},
        {"the cue's name is cleaned", {{"C", "JOHN (V.O.)"}, {"P", "|(softly)"}, {"D", "Hi.|"}}, "JOHN"},
        {"an action lies between cue and dialogue", {{"C", "JOHN"}, {"A", "Walks."}, {"D", "|Hello.|"}}, ""},
        {"a dialogue with its break", {{"C", "JOHN"}, {"D", "|Hello."}, {"A", "|Walks."}}, "JOHN"},
        {"a dialogue and the action after it", {{"C", "JOHN"}, {"D", "|Hello."}, {"A", "Walks.|"}}, ""},
        {"the whole cue", {{"C", "|JOHN"}, {"D", "Hello.|"}}, ""},
        {"an empty range", {{"C", "JOHN"}, {"D", "Hel||lo."}}, ""},
    };
    for (const Case& c : cases) {
        ScriptBuilder built(c.rows);
        std::unique_ptr<SVSPScrapText> scrap = CopySelection(built);
        ASSERT_TRUE(scrap) << c.label;
        EXPECT_EQ(scrap->GetSpeakingCharacter(), c.speaker) << c.label;
        EXPECT_EQ(scrap->HasSpeakingCharacter(), *c.speaker != 0) << c.label;
    }
}

TEST(SVSPScrapTextStateTest, OnlyRunsOfWholeCopiedParagraphsTravelAndGoBackShiftedByThePasteOffset)
{
    ScriptBuilder built({{"SH", "INT. A"}, {"A", "One."}, {"A", "Two."}, {"A", "Three."}});
    SVSPParagraphDataMgr& runs = *built.Text().GetScriptParagraphDataMgr();
    for (int paragraph = 1; paragraph <= 3; ++paragraph) {
        // SetRunData gives back a reference to the run held by the manager, so the number set
        // through it is the one copied later. Paragraph 0, the heading, gets no run here.
        SVSPParagraphRun& run = runs.SetRunData(SVSPParagraphRun(), built.ParagraphStart(paragraph));
        run.SetNumber(std::to_string(paragraph));
    }
    const int two = built.ParagraphStart(2);

    built.Text().SetSelection(SVRangeSpec(built.ParagraphStart(1) + 1, built.ParagraphStart(1) + 3), false);
    EXPECT_EQ(CopySelection(built)->GetParagraphDataMgr().GetRunCount(), 0);

    built.Text().SetSelection(SVRangeSpec(built.ParagraphStart(1), built.ParagraphStart(3)), false);
    std::unique_ptr<SVSPScrapText> scrap = CopySelection(built);
    SVSPScrapParagraphDataMgr& copied = scrap->GetParagraphDataMgr();
    ASSERT_EQ(copied.GetRunCount(), 2);
    EXPECT_EQ(copied.GetRunAt(0).first->GetRange().start, 0);
    // Starts in the scrap count from the beginning of the copy. "One." and its break take five
    // characters, so the second run starts at 5 wherever the copy stood in the script.
    EXPECT_EQ(copied.GetRunAt(1).first->GetRange().start, two - built.ParagraphStart(1));
    EXPECT_EQ(copied.GetRunAt(1).first->GetNumber(), "2");

    // Handed to another script's paragraphs at an offset, with the transfer seeing each pair.
    ScriptBuilder target({{"A", "Before."}, {"A", "One."}, {"A", "Two."}});
    SVSPParagraphDataMgr& targetRuns = *target.Text().GetScriptParagraphDataMgr();
    int pairs = 0;
    // The offset is added to each start. "Before." and its break make it 8, so the runs at 0 and 5
    // land on 8 and 13, the starts of "One." and "Two." in the target. This fits because the
    // target repeats the copied text.
    scrap->SetParagraphData(target.ParagraphStart(1), &targetRuns,
                            [&](SVAbstractParagraphRun&, SVAbstractParagraphRun&) { ++pairs; });
    EXPECT_EQ(pairs, 2);
    ASSERT_EQ(targetRuns.GetRunCount(), 2);
    EXPECT_EQ(targetRuns.GetRunAt(0).first->GetRange().start, target.ParagraphStart(1));
    EXPECT_EQ(targetRuns.GetRunAt(1).first->GetRange().start, target.ParagraphStart(2));
    EXPECT_EQ(targetRuns.GetRunAt(1).first->GetNumber(), "2");
}

TEST(SVSPScrapTextStateTest, StoredRunsKeepTheAlternatesOfThePastedRunAndItsChosenOne)
{
    ScriptBuilder target({{"C", "JOHN"}, {"D", "Hello."}});
    SVSPParagraphDataMgr& runs = *target.Text().GetScriptParagraphDataMgr();
    SVSPParagraphRun& run = runs.SetRunData(SVSPParagraphRun(), target.ParagraphStart(1));
    for (std::int32_t id : {10, 11, 12})
        run.AddAltId(id);
    run.SetCurrentAltIndex(2);

    // The stored run has an alternate of its own, 40, and its range 0 to 6 covers "Hello." counted
    // from the paste position. Its number must replace the target's, while the 40 must not get in
    // among the target's alternates.
    SVSPParagraphRun stored;
    stored.SetRange({0, 6, false});
    stored.SetNumber("7");
    stored.AddAltId(40);
    SVSPScrapText scrap;
    scrap.SetRunsToApply({stored});
    scrap.ApplyStoredRunData(target.ParagraphStart(1), target.Text());

    SVSPParagraphRun* after = runs.FindRun(SVPositionSpec(target.ParagraphStart(1)));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetNumber(), "7");
    EXPECT_EQ(after->GetAltIds(), (std::vector<std::int32_t>{10, 11, 12}));
    EXPECT_EQ(after->GetCurrentAltIndex(), 2);
}

TEST(SVSPScrapTextPlacementTest, PastedScriptTextLandsByTheElementRules)
{
    struct Case {
        const char* label;
        std::vector<ScriptRow> target; // the caret is the paste position
        std::vector<ScriptRow> source; // the selection is the copy
        const char* after;
    };
    // The place depends on the copied element and on the one at the caret. Like text goes in at
    // the caret, as "big " does before "runs.". Dialogue copied without its cue gets MARY put in
    // front of it after an action, but none inside JOHN's speech. An action goes behind a speech
    // or cue instead of splitting it, so "JO|HN" stays JOHN.
    const Case cases[] = {
        {"a word pasted into an action stays inline", {{"A", "She |runs."}}, {{"A", "The |big |dog."}},
         "A|She big runs."},
        {"dialogue pasted into dialogue stays inline", {{"C", "JOHN"}, {"D", "Hel|lo."}},
         {{"C", "MARY"}, {"D", "|Yes |sir."}}, "C|JOHN / D|HelYes lo."},
        {"action pasted at a dialogue's end follows the speech", {{"C", "JOHN"}, {"D", "Hello.|"}},
         {{"A", "|Walks.|"}}, "C|JOHN / D|Hello. / A|Walks."},
        {"a speech with its speaker pasted into an action gets its cue", {{"A", "Door.|"}},
         {{"C", "MARY"}, {"D", "|Yes.|"}}, "A|Door. / C|MARY / D|Yes."},
        // The paste's later passes give the new paragraph its element; here only the place counts.
        {"action pasted on a cue goes after the cue when no speech follows", {{"C", "JO|HN"}, {"A", "Walks."}},
         {{"A", "|Runs.|"}}, "C|JOHN / C|Runs. / A|Walks."},
    };
    for (const Case& c : cases) {
        ScriptBuilder source(c.source);
        std::unique_ptr<SVSPScrapText> scrap = CopySelection(source);
        ASSERT_TRUE(scrap) << c.label;
        ScriptBuilder target(c.target);
        SVSPText& text = target.Text();
        // This has to come before the paste. It can move the place and put a cue into the target,
        // so the caret position read earlier may no longer be the right one; only the returned
        // position is used.
        const int at = scrap->PrepareInsertionPoint(&text, text.GetSelectionRange().start);
        text.PasteTextRange(scrap->GetText(), SVRangeSpec(at), false, false, 0);
        EXPECT_EQ(target.Dump(), c.after) << c.label;
    }
}

TEST(SVSPScrapTextPlacementTest, ATargetThatIsNotScriptTextGetsThePositionBack)
{
    ScriptBuilder source({{"C", "MARY"}, {"D", "|Yes.|"}});
    std::unique_ptr<SVSPScrapText> scrap = CopySelection(source);
    ASSERT_TRUE(scrap);
    SVGalleyText plain;
    plain.SetText("Some text", SVRangeSpec(0), false, false);
    // The position comes back unchanged and the text stays as it was, although this scrap holds
    // dialogue with a speaker and would bring a cue into a script. A null target gets the same
    // answer.
    EXPECT_EQ(scrap->PrepareInsertionPoint(&plain, 4), 4);
    EXPECT_EQ(PlainText(plain), "Some text");
    EXPECT_EQ(scrap->PrepareInsertionPoint(nullptr, 3), 3);
}
