#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include "model/DualDialogueBuilder.h"
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/streams/SVIStream.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "core/streams/objects/SVMemObject.h"
#include "model/scripttext/dualdialogue/SVDualDialogueColumns.h"
#include "model/scripttext/dualdialogue/SVDualDialogueCues.h"
#include "model/scripttext/dualdialogue/SVDualDialogueScrapConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Rows = std::vector<ScriptRow>;

const Rows kJohn{{"C", "JOHN"}, {"D", "Hi."}};
const Rows kMary{{"C", "MARY"}, {"D", "Yo."}};

std::string Whole(const SVGalleyText* text)
{
    return text ? text->GetText(SVRangeSpec(0, text->GetTextSize()), 0, 0, 0, 0) : "<none>";
}

void SetGeneralIndents(ScriptBuilder& script, int left, int right)
{
    SVElement* general = script.Script().GetElementList().GetGeneralElement();
    ASSERT_NE(general, nullptr);
    ASSERT_NE(general->GetParagraphSpec(), nullptr);
    general->GetParagraphSpec()->SetLeftIndent(left);
    general->GetParagraphSpec()->SetRightIndent(right);
}

struct Hit {
    SVEmbeddedDualDialoguePartition partition;
    int objectOffset;
};

std::optional<Hit> HitAt(const SVEmbeddedDualDialogue& object, SVGenericPoint<int> point)
{
    std::optional<Hit> hit;
    object.VisitPositionAtPoint(point, [&hit](const SVGenericPoint<int>&, int, SVGalleyText&, int, int objectOffset,
                                              SVEmbeddedDualDialoguePartition partition) {
        hit = Hit{partition, objectOffset};
        return kVisitorStop;
    });
    return hit;
}

class SVEmbeddedDualDialogueTest : public GalleyEngineFixture {
protected:
    ~SVEmbeddedDualDialogueTest() override { SVEmbeddedDualDialogue::ClearCaches(); }

    ScriptBuilder script{Rows{{"A", "They talk."}, {"G", ""}, {"A", "Silence."}}};
};

// The General element's indents give the geometry; a General element narrower than the gap (as a
// file or the elements dialog may set) still gives columns and an object at least 1 wide.
TEST_F(SVEmbeddedDualDialogueTest, WidthsFollowTheGeneralElementAndNeverFallBelowOne)
{
    struct Case {
        int left, right;
        int width, columnWidth;
    };
    for (const Case c : {Case{108, 540, 430, 206}, Case{0, 100, 98, 40}, Case{0, 10, 8, 1}, Case{100, 100, 1, 1},
                         Case{300, 100, 1, 1}}) {
        SetGeneralIndents(script, c.left, c.right);
        SVEmbeddedDualDialogue empty(&script.Text());
        EXPECT_EQ(empty.GetWidth(), c.width) << c.left << ".." << c.right;
        EXPECT_EQ(empty.GetColumnWidth(), c.columnWidth) << c.left << ".." << c.right;
        // Two empty columns take no room.
        EXPECT_EQ(empty.GetHeight(), 0);
        EXPECT_EQ(empty.GetSize(nullptr), SVGenericDimension<int>(c.width, 0));
    }
    EXPECT_EQ(SVEmbeddedDualDialogue::GetColumnGap(), 18);
}

TEST_F(SVEmbeddedDualDialogueTest, HeightIsThatOfTheTallerColumn)
{
    SetGeneralIndents(script, 108, 540);
    const Rows longer{{"C", "MARY"}, {"P", "(slowly)"}, {"D", "Yo. I have been waiting here for you since the rain began, "
                                                              "and it has not stopped once."}};
    const SVEmbeddedDualDialogue shortOnly(&script.Text(), dualtest::MakeColumn(kJohn), nullptr);
    const SVEmbeddedDualDialogue longOnly(&script.Text(), nullptr, dualtest::MakeColumn(longer));
    const SVEmbeddedDualDialogue both(&script.Text(), dualtest::MakeColumn(kJohn), dualtest::MakeColumn(longer));
    EXPECT_GT(shortOnly.GetHeight(), 0);
    EXPECT_GT(longOnly.GetHeight(), shortOnly.GetHeight());
    EXPECT_EQ(both.GetHeight(), longOnly.GetHeight());
    EXPECT_EQ(both.GetWidth(), 430);
}

// Two roads to one answer: a column is measured on a copy laid out once, in the column's formats,
// and that gives the height and the hit-test offsets of a copy laid out in its own formats first
// and then wholly again in the column's (a cold layout), for short and wrapping speeches, a
// parenthetical and an empty last paragraph, in a wide and a narrow object.
TEST_F(SVEmbeddedDualDialogueTest, AColumnMeasuresAsAColdLayoutOfItsCopy)
{
    const Rows columns[] = {
        kJohn,
        {{"C", "MARY"}, {"P", "(slowly, not looking up from the letter in her hands)"},
         {"D", "Yo. I have been waiting here for you since the rain began, and it has not stopped once."}},
        {{"C", "ALBERT (V.O.)"}, {"D", "It always is."}, {"D", ""}},
    };
    for (const int right : {540, 300}) {
        SetGeneralIndents(script, 108, right);
        for (const Rows& rows : columns) {
            SCOPED_TRACE(rows.front().text + " to " + std::to_string(right));
            const SVEmbeddedDualDialogue object(&script.Text(), dualtest::MakeColumn(rows), nullptr);
            const SVGalleyText& column = *object.GetLeftText();
            SVGalleyText cold(column);
            cold.SetPageRect(SVGenericRect<int>(0, 0, object.GetColumnWidth(), 0));
            SVEmbeddedDualDialogue::ApplyColumnFormat(cold, &script.Text());
            cold.Relayout(SVDocumentRangeSpec());
            const int length = cold.GetTextSize();
            ASSERT_GT(length, 0);
            const int height = cold.GetTextRect(SVRangeSpec(0, length), false, false).height;
            EXPECT_GT(height, 0);
            EXPECT_EQ(object.GetHeight(), height);
            for (int y = 1; y < height; y += 5) {
                for (int x = 1; x < object.GetColumnWidth(); x += 23) {
                    const int expected = std::clamp(cold.GetOffsetAtViewPoint(SVGenericPoint<int>(x - 1, y)), 0, length);
                    EXPECT_EQ(object.GetPositionAtPoint({x, y}), expected) << x << "," << y;
                }
            }
        }
    }
}

// Two roads to one answer: a column takes its formats (the cue centred with its indents, the
// other paragraphs indented) in one change per paragraph, and they are the formats, height and
// line breaks of centring the cue first and indenting each paragraph after, as are those of the
// few whole-text changes a column measured takes, and of those changes written into the records of
// a spare column where they lie; so again after a second application, for cues, parentheticals
// (one first, one both first and last), wrapping speeches, an empty last paragraph and a cue
// already centred, in a wide and a narrow object.
TEST_F(SVEmbeddedDualDialogueTest, AColumnTakesItsFormatsAsCentringTheCueThenIndentingEachParagraph)
{
    const Rows columns[] = {
        kJohn,
        {{"C", "MARY"}, {"P", "(slowly, not looking up from the letter in her hands)"},
         {"D", "Yo. I have been waiting here for you since the rain began, and it has not stopped once."},
         {"P", "(beat)"}, {"D", "Well?"}},
        {{"C", "ALBERT (V.O.)"}, {"D", "It always is."}, {"D", ""}},
        {{"P", "(to himself)"}, {"D", "Again."}},
        {{"P", "(beat)"}, {"D", "Hm."}, {"P", "(beat)"}},
        {{"D", "A speech without its cue, long enough to wrap in the narrow column at least twice over."}},
    };
    for (const int right : {540, 300}) {
        SetGeneralIndents(script, 108, right);
        for (const Rows& rows : columns) {
            for (const bool centredBefore : {false, true}) {
                SCOPED_TRACE(rows.front().text + " to " + std::to_string(right) + (centredBefore ? ", centred" : ""));
                const SVEmbeddedDualDialogue object(&script.Text(), dualtest::MakeColumn(rows), nullptr);
                SVGalleyText& column = *object.GetLeftText();
                if (centredBefore)
                    column.SetParagraphDesc(SVParagraphDesc::OnlyAlignment(1), SVRangeSpec(0, 0));
                SVGalleyText fast(column);
                SVGalleyText steps(column);
                SVGalleyText measured(column);
                SVGalleyText spare(column);
                for (SVGalleyText* text : {&fast, &steps, &measured, &spare})
                    text->SetPageRect(SVGenericRect<int>(0, 0, object.GetColumnWidth(), 0));
                for (int pass = 0; pass < 2; ++pass) {
                    SVEmbeddedDualDialogue::ApplyColumnFormat(fast, &script.Text());
                    dualtest::ApplyColumnFormatStepByStep(steps, script.Text());
                    SVEmbeddedDualDialogue::ApplyMeasuredColumnFormat(measured, &script.Text());
                    SVEmbeddedDualDialogue::ApplyMeasuredColumnFormat(spare, &script.Text(),
                                                                      SVEmbeddedDualDialogue::ColumnsAfterWrite::kSpare);
                    ASSERT_EQ(dualtest::ColumnFormats(fast), dualtest::ColumnFormats(steps)) << "pass " << pass;
                    ASSERT_EQ(dualtest::ColumnFormats(measured), dualtest::ColumnFormats(steps)) << "pass " << pass;
                    ASSERT_EQ(dualtest::ColumnFormats(spare), dualtest::ColumnFormats(steps)) << "pass " << pass;
                }
                EXPECT_EQ(dualtest::ColumnFormats(fast).rfind("1 0/", 0), 0u) << "the first paragraph is centred";
                const int length = fast.GetTextSize();
                ASSERT_GT(length, 0);
                const SVGenericRect<int> bounds = fast.GetTextRect(SVRangeSpec(0, length), false, false);
                EXPECT_GT(bounds.height, 0);
                EXPECT_EQ(bounds.height, steps.GetTextRect(SVRangeSpec(0, length), false, false).height);
                for (int offset = 0; offset <= length; ++offset) {
                    ASSERT_EQ(fast.GetTextRect(SVRangeSpec(offset, offset), false, false),
                              steps.GetTextRect(SVRangeSpec(offset, offset), false, false))
                        << offset;
                    ASSERT_EQ(measured.GetTextRect(SVRangeSpec(offset, offset), false, false),
                              steps.GetTextRect(SVRangeSpec(offset, offset), false, false))
                        << offset;
                    ASSERT_EQ(spare.GetTextRect(SVRangeSpec(offset, offset), false, false),
                              steps.GetTextRect(SVRangeSpec(offset, offset), false, false))
                        << offset;
                }
                EXPECT_EQ(spare.GetTextRect(SVRangeSpec(0, length), false, false), bounds);
            }
        }
    }
}

TEST_F(SVEmbeddedDualDialogueTest, ColumnsAreVisitedInEitherOrderAndAnUnknownPartitionIsRefused)
{
    SVEmbeddedDualDialogue object(&script.Text(), dualtest::MakeColumn(kJohn), dualtest::MakeColumn(kMary));
    std::vector<std::pair<int, std::string>> seen;
    const auto record = [&seen](SVSPScrapText&, SVGalleyText* text, SVEmbeddedDualDialoguePartition partition) {
        seen.emplace_back(partition, Whole(text));
        return kVisitorContinue;
    };
    object.VisitColumns(record);
    object.VisitColumns(record, true);
    object.VisitColumns([&seen](SVSPScrapText&, SVGalleyText*, SVEmbeddedDualDialoguePartition partition) {
        seen.emplace_back(partition, "stop");
        return kVisitorStop;
    });
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].first, kDualDialogueLeft);
    EXPECT_EQ(dualtest::DumpColumn(script, *object.GetLeftText()), "C|JOHN / D|Hi.");
    EXPECT_EQ(dualtest::DumpColumn(script, *object.GetRightText()), "C|MARY / D|Yo.");
    EXPECT_EQ(seen[1].second, Whole(object.GetRightText()));
    EXPECT_EQ(seen[2].first, kDualDialogueRight);
    EXPECT_EQ(seen[3].first, kDualDialogueLeft);
    EXPECT_EQ(seen[4], (std::pair<int, std::string>{kDualDialogueLeft, "stop"}));

    const auto bad = static_cast<SVEmbeddedDualDialoguePartition>(2);
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { (void)object.GetColumnScrap(bad); }, [&] { (void)object.GetRangeOffset(bad); },
             [&] { (void)object.IsContinued(bad); }, [&] { object.SetColumnScrap(bad, nullptr); }}) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Unhandled dual dialogue partition.");
        }
    }
    // A scrap without a text gets an empty one; one with a text keeps it.
    object.SetColumnScrap(kDualDialogueLeft, std::make_shared<SVSPScrapText>());
    ASSERT_NE(object.GetLeftText(), nullptr);
    EXPECT_EQ(object.GetLeftText()->GetTextSize(), 0);
    const std::shared_ptr<SVSPScrapText> mine = dualtest::MakeColumn(kMary);
    SVGalleyText* itsText = mine->GetText();
    object.SetColumnScrap(kDualDialogueLeft, mine);
    EXPECT_EQ(object.GetLeftText(), itsText);
}

TEST_F(SVEmbeddedDualDialogueTest, TextFormsAndRangeOffsets)
{
    const SVEmbeddedDualDialogue object(&script.Text(), dualtest::MakeColumn(kJohn), dualtest::MakeColumn(kMary));
    EXPECT_EQ(object.GetText(2), "[dd]" + Whole(object.GetLeftText()) + " " + Whole(object.GetRightText()));
    EXPECT_EQ(object.GetText(2).rfind("[dd]JOHN", 0), 0u);
    for (const int form : {0, 1, 3})
        EXPECT_EQ(object.GetText(form), "dd") << form;
    EXPECT_EQ(object.GetRangeOffset(kDualDialogueLeft), 0);
    EXPECT_EQ(object.GetRangeOffset(kDualDialogueRight), object.GetLeftText()->GetTextSize());
    EXPECT_EQ(object.GetKind(), kEmbeddedDualDialogue);
    EXPECT_TRUE(object.IsValid());
}

// The hit area of a column reaches half the gap out on both sides; the right column's offsets
// count the paragraph mark the expanded text has between the two.
TEST_F(SVEmbeddedDualDialogueTest, HitTestsFindTheColumnAndTheObjectOffset)
{
    SetGeneralIndents(script, 108, 540);
    const SVEmbeddedDualDialogue object(&script.Text(), dualtest::MakeColumn(kJohn), dualtest::MakeColumn(kMary));
    const int w = object.GetColumnWidth();
    const int h = object.GetHeight();
    const int leftLength = object.GetLeftText()->GetTextSize();
    ASSERT_EQ(w, 206);
    ASSERT_GT(h, 2);
    struct Case {
        int x, y;
        std::optional<SVEmbeddedDualDialoguePartition> partition;
    };
    for (const Case c : {Case{-9, 1, std::nullopt}, Case{-8, 1, kDualDialogueLeft}, Case{1, 1, kDualDialogueLeft},
                         Case{w + 9, 1, kDualDialogueLeft}, Case{w + 10, 1, kDualDialogueRight},
                         Case{2 * w + 27, 1, kDualDialogueRight}, Case{2 * w + 28, 1, std::nullopt},
                         Case{1, -1, std::nullopt}, Case{1, h - 1, kDualDialogueLeft}, Case{1, h, std::nullopt},
                         Case{w + 19, h, std::nullopt}}) {
        const std::optional<Hit> hit = HitAt(object, SVGenericPoint<int>(c.x, c.y));
        ASSERT_EQ(hit.has_value(), c.partition.has_value()) << c.x << "," << c.y;
        if (hit) {
            EXPECT_EQ(hit->partition, *c.partition) << c.x << "," << c.y;
        }
    }
    // The start of each column, and the end of the left one.
    EXPECT_EQ(object.GetPositionAtPoint({1, 1}), 0);
    EXPECT_EQ(object.GetPositionAtPoint({w + 19, 1}), leftLength + 1);
    EXPECT_EQ(object.GetPositionAtPoint({w + 8, h - 1}), leftLength);
    // Nothing hit answers 0.
    EXPECT_EQ(object.GetPositionAtPoint({2 * w + 40, 1}), 0);

    // The rectangle of the right column's first character sits right of the gap.
    const SVGenericRect<int> first =
        object.GetColumnRangeRect(*object.GetRightText(), SVGenericRange<int>(0, 1), kDualDialogueRight);
    EXPECT_GE(first.x, w + 18);
    EXPECT_LT(first.x, 2 * w + 18);
    const SVGenericRect<int> left =
        object.GetColumnRangeRect(*object.GetLeftText(), SVGenericRange<int>(0, 1), kDualDialogueLeft);
    EXPECT_LT(left.x, w);
}

// A mouse move asks the record, not the object: the measuring copies kept for the record's bytes
// answer it, and they never answer for other bytes.
TEST_F(SVEmbeddedDualDialogueTest, TheRecordsHitTestAgreesWithTheObjectsAndFollowsItsBytes)
{
    SVSPText& text = script.Text();
    const int at = dualtest::Embed(script, 1, kJohn, kMary);
    const memory_ref record = text.GetEmbedRecordAt(at);
    ASSERT_NE(record, nullptr);
    const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(text, at);
    ASSERT_NE(object, nullptr);
    const int w = object->GetColumnWidth();
    const int h = object->GetHeight();
    for (const bool fresh : {true, false}) {
        if (fresh)
            SVEmbeddedDualDialogue::ClearCaches();
        for (int x = -12; x < 2 * w + 32; x += 7) {
            for (int y = -1; y <= h; y += 3)
                EXPECT_EQ(SVEmbeddedDualDialogue::GetPositionAtPoint(text, record, {x, y}),
                          object->GetPositionAtPoint({x, y}))
                    << x << "," << y << (fresh ? " fresh" : " kept");
        }
    }

    // The left column grows through the text's columns and is written back: the right column's
    // offsets move with it.
    const std::vector<SVGalleyText*> columns = SVDualDialogueColumns::Columns(text, at);
    ASSERT_EQ(columns.size(), 2u);
    const int before = columns[0]->GetTextSize();
    columns[0]->InsertString("Well. ", SVRangeSpec(before, before));
    SVDualDialogueColumns::Refit(text, at);
    EXPECT_EQ(SVEmbeddedDualDialogue::GetPositionAtPoint(text, text.GetEmbedRecordAt(at), {w + 19, 1}), before + 7);
    EXPECT_EQ(SVEmbeddedDualDialogue::At(text, at)->GetLeftText()->GetTextSize(), before + 6);
    // Either position of the object finds it; its paragraph mark and other text do not.
    EXPECT_NE(SVEmbeddedDualDialogue::At(text, at + 1), nullptr);
    EXPECT_EQ(SVEmbeddedDualDialogue::At(text, at + 2), nullptr);
    EXPECT_EQ(SVEmbeddedDualDialogue::At(text, 0), nullptr);
}

// ---- stored forms ----

class DualDialogueStoredForms : public SVEmbeddedDualDialogueTest {
protected:
    dualtest::RecordForm Form(int version) const
    {
        dualtest::RecordForm form;
        form.version = version;
        form.leftText = dualtest::MakePlainColumn(kJohn);
        form.rightText = dualtest::MakePlainColumn(kMary);
        form.leftScrap = dualtest::MakeColumn(kJohn);
        form.rightScrap = dualtest::MakeColumn(kMary);
        form.width = 321;
        form.leftContinued = true;
        form.rightContinued = false;
        form.firstValue = 77;
        return form;
    }
};

// Every stored form reads to the same columns; the continued flags exist from version 11 on, and
// columns of version 11 and below are plain texts turned into script scraps of the owner's
// elements.
TEST_F(DualDialogueStoredForms, EveryVersionReadsBackTheColumnsWidthAndFlags)
{
    for (const int version : {9, 10, 11, 12}) {
        const memory_ref record = dualtest::MakeRecord(dualtest::WriteRecordBytes(Form(version)), version);
        const SVEmbeddedDualDialogue object(&script.Text(), record);
        EXPECT_EQ(object.GetKind(), kEmbeddedDualDialogue) << version;
        EXPECT_EQ(object.GetFirstValue(), 77) << version;
        EXPECT_EQ(object.GetWidth(), 321) << version;
        EXPECT_EQ(object.IsLeftContinued(), version >= 11) << version;
        EXPECT_FALSE(object.IsRightContinued()) << version;
        ASSERT_NE(object.GetLeftText(), nullptr);
        EXPECT_EQ(Whole(object.GetLeftText()), Whole(Form(12).leftScrap->GetText())) << version;
        EXPECT_EQ(Whole(object.GetRightText()), Whole(Form(12).rightScrap->GetText())) << version;
        // The cue keeps its element (older columns take the owner's elements).
        EXPECT_EQ(dualtest::DumpColumn(script, *object.GetLeftText()).rfind("C|JOHN / ", 0), 0u) << version;
        EXPECT_EQ(object.GetColumnScrap(kDualDialogueLeft)->GetOrigin(), SVGalleyScrapText::kOriginDualDialogueColumn)
            << version;
        // The columns take the owner's change tracker.
        EXPECT_EQ(object.GetLeftText()->GetChangeTracker(), script.Text().GetChangeTracker()) << version;
        dualtest::DisposeRecord(record);
    }
}

TEST_F(DualDialogueStoredForms, WritingWhatWasReadGivesTheSameBytes)
{
    const std::vector<std::uint8_t> current = dualtest::WriteRecordBytes(Form(12));
    const memory_ref record = dualtest::MakeRecord(current, 12);
    SVEmbeddedDualDialogue object(&script.Text(), record);
    object.SetRightContinued(true);
    object.WriteToRecord();
    const SVEmbeddedDualDialogue again(&script.Text(), record);
    EXPECT_TRUE(again.IsLeftContinued());
    EXPECT_TRUE(again.IsRightContinued());
    again.WriteToRecord();
    SVEmbeddedDualDialogue third(&script.Text(), record);
    EXPECT_TRUE(third.IsRightContinued());
    EXPECT_EQ(third.GetText(2), again.GetText(2));
    dualtest::DisposeRecord(record);

    // An older record is written in the current form.
    const memory_ref old = dualtest::MakeRecord(dualtest::WriteRecordBytes(Form(10)), 10);
    const SVEmbeddedDualDialogue converted(&script.Text(), old);
    converted.WriteToRecord();
    EXPECT_EQ(SVEmbeddedDualDialogue(&script.Text(), old).GetText(2), converted.GetText(2));
    dualtest::DisposeRecord(old);
}

// A text of an older scrap: its dual dialogue's record holds the older form until the conversion
// writes it again in the current one, and the columns read the same after.
TEST_F(DualDialogueStoredForms, OlderDualDialoguesOfAScrapAreWrittenInTheCurrentForm)
{
    SVSPText& text = script.Text();
    const int at = dualtest::Embed(script, 1, {{"C", "X"}}, {{"C", "Y"}});
    const memory_ref record = text.GetEmbedRecordAt(at);
    const memory_ref old = dualtest::MakeRecord(dualtest::WriteRecordBytes(Form(10)), 10);
    {
        auto* target = static_cast<gal_embed_rec*>(gal_lock_memory(record));
        auto* source = static_cast<gal_embed_rec*>(gal_lock_memory(old));
        std::swap(target->data, source->data);
        target->record_version = 13;
        gal_unlock_memory(old);
        gal_unlock_memory(record);
    }
    dualtest::DisposeRecord(old);

    ConvertOlderDualDialogues(text, 10);
    const auto* engine = static_cast<const gal_embed_rec*>(gal_get_memory_record(record, 0, false));
    EXPECT_EQ(engine->record_version, 13);
    const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(text, at);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Whole(object->GetLeftText()), Whole(Form(10).leftText.get()));
    EXPECT_EQ(dualtest::DumpColumn(script, *object->GetLeftText()).rfind("C|JOHN / ", 0), 0u);
    EXPECT_EQ(object->GetWidth(), 321);
    EXPECT_FALSE(object->IsLeftContinued());
}

// Each column's smart ranges live in the record after the continued flags: they come back from
// it, written again unchanged; a record of the form without them reads two empty lists, and
// ranges that lie outside their column are dropped.
TEST_F(DualDialogueStoredForms, EachColumnsSmartRangesComeBackFromTheRecord)
{
    using Ranges = std::vector<SVGenericRange<int>>;
    const auto rangesOf = [](const SVGalleyText* text) {
        return Ranges(text->GetSmartRanges().begin(), text->GetSmartRanges().end());
    };
    const std::vector<std::uint8_t> without = dualtest::WriteRecordBytes(Form(12));
    const memory_ref record = dualtest::MakeRecord(without, 12);
    {
        SVEmbeddedDualDialogue object(&script.Text(), record);
        EXPECT_EQ(rangesOf(object.GetLeftText()), Ranges()) << "the form without ranges";
        EXPECT_EQ(rangesOf(object.GetRightText()), Ranges()) << "the form without ranges";
        // "JOHN\rHi." and "MARY\rYo.".
        object.GetLeftText()->GetSmartRanges().AddRange({5, 7});
        object.GetLeftText()->GetSmartRanges().AddRange({0, 2});
        object.GetRightText()->GetSmartRanges().AddRange({1, 3});
        object.GetRightText()->GetSmartRanges().SetFlag(true);
        object.WriteToRecord();
    }
    for (const char* read : {"read once", "written again and read"}) {
        const SVEmbeddedDualDialogue again(&script.Text(), record);
        EXPECT_EQ(rangesOf(again.GetLeftText()), (Ranges{{0, 2}, {5, 7}})) << read;
        EXPECT_FALSE(again.GetLeftText()->GetSmartRanges().GetFlag()) << read;
        EXPECT_EQ(rangesOf(again.GetRightText()), (Ranges{{1, 3}})) << read;
        EXPECT_TRUE(again.GetRightText()->GetSmartRanges().GetFlag()) << read;
        EXPECT_EQ(again.GetWidth(), 321) << read;
        EXPECT_TRUE(again.IsLeftContinued()) << read;
        again.WriteToRecord();
    }
    dualtest::DisposeRecord(record);

    // The left column's list in the reserved bytes: two ranges, one past the column's end.
    std::vector<std::uint8_t> outside = without;
    const std::size_t list = outside.size() - 44;
    const std::vector<std::uint8_t> stored{0, 0, 0, 0, 0, 2, 0, 0, 0, 6, 0, 0, 0, 8, 0, 0, 0, 2, 0, 0, 1, 0x90};
    std::copy(stored.begin(), stored.end(), outside.begin() + static_cast<long>(list));
    const memory_ref dropped = dualtest::MakeRecord(outside, 12);
    const SVEmbeddedDualDialogue object(&script.Text(), dropped);
    EXPECT_EQ(rangesOf(object.GetLeftText()), (Ranges{{6, 8}}));
    EXPECT_EQ(rangesOf(object.GetRightText()), Ranges());
    dualtest::DisposeRecord(dropped);
}

std::string ReadError(const std::function<void()>& read)
{
    try {
        read();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

// Record bytes are untrusted: a cut record, a length the bytes cannot hold and a column that holds
// a dual dialogue itself are refused, and the object keeps what it had.
TEST_F(DualDialogueStoredForms, DamagedRecordsAreRefusedAndLeaveTheObjectAsItWas)
{
    // A column that itself holds a dual dialogue: a script with one, copied whole.
    const int at = dualtest::Embed(script, 1, kJohn, kMary);
    ASSERT_GT(at, 0);
    std::unique_ptr<SVGalleyScrapText> copied;
    script.Text().CopyRangeToScrap(copied, SVRangeSpec(0, script.Text().GetTextSize()), 0);
    auto nested = std::shared_ptr<SVSPScrapText>(dynamic_cast<SVSPScrapText*>(copied.release()));
    ASSERT_NE(nested, nullptr);

    dualtest::RecordForm nestedCurrent = Form(12);
    nestedCurrent.rightScrap = nested;
    dualtest::RecordForm nestedOld = Form(11);
    nestedOld.leftText = std::make_shared<SVGalleyText>(*nested->GetText());

    std::vector<std::uint8_t> tooLong = dualtest::WriteRecordBytes(Form(12));
    // The left column's length prefix (after the block's own, the kind and the first value)
    // claims more than there is.
    tooLong[16] = 0x7f;

    const std::vector<std::uint8_t> whole = dualtest::WriteRecordBytes(Form(12));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int version;
    };
    // The left column's smart ranges claim more than the bytes left hold.
    std::vector<std::uint8_t> tooManyRanges = whole;
    tooManyRanges[whole.size() - 44 + 2] = 0x01;
    std::vector<Case> cases{{"nested, scraps", dualtest::WriteRecordBytes(nestedCurrent), 12},
                            {"nested, plain texts", dualtest::WriteRecordBytes(nestedOld), 11},
                            {"oversized length", tooLong, 12},
                            {"too many smart ranges", tooManyRanges, 12}};
    for (const std::size_t cut : {std::size_t{3}, std::size_t{14}, whole.size() / 2, whole.size() - 50})
        cases.push_back({"cut", std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)), 12});

    SVEmbeddedDualDialogue object(&script.Text(), dualtest::MakeColumn(kJohn), dualtest::MakeColumn(kMary));
    const std::string held = object.GetText(2);
    const int width = object.GetWidth();
    for (const Case& c : cases) {
        const memory_ref record = dualtest::MakeRecord(c.bytes, c.version);
        const auto* engine = static_cast<const gal_embed_rec*>(gal_get_memory_record(record, 0, false));
        EXPECT_NE(ReadError([&] { object.ReadRecord(*engine); }), "") << c.what;
        EXPECT_EQ(object.GetText(2), held) << c.what;
        EXPECT_EQ(object.GetWidth(), width) << c.what;
        dualtest::DisposeRecord(record);
    }
    const memory_ref record = dualtest::MakeRecord(cases[0].bytes, 12);
    EXPECT_EQ(ReadError([&] { SVEmbeddedDualDialogue(&script.Text(), record); }), ReadError([] { sv::ThrowCorruptedFile(); }));
    dualtest::DisposeRecord(record);
}

// The cues of an object are kept for its bytes unless a column holds a dual dialogue: plain
// columns, and columns that held one and hold it no more, are kept; a column that holds one, on
// either side, is not.
TEST_F(DualDialogueStoredForms, CuesAreKeptUnlessAColumnHoldsADualDialogue)
{
    ASSERT_GT(dualtest::Embed(script, 1, kJohn, kMary), 0);
    const auto scrapOf = [this](int start, int end) {
        std::unique_ptr<SVGalleyScrapText> copied;
        script.Text().CopyRangeToScrap(copied, SVRangeSpec(start, end), 0);
        return std::shared_ptr<SVSPScrapText>(dynamic_cast<SVSPScrapText*>(copied.release()));
    };
    const std::shared_ptr<SVSPScrapText> nested = scrapOf(0, script.Text().GetTextSize());
    ASSERT_NE(nested, nullptr);
    // The same column with its object taken out again.
    const std::shared_ptr<SVSPScrapText> emptied = scrapOf(0, script.Text().GetTextSize());
    ASSERT_NE(emptied, nullptr);
    emptied->GetText()->DeleteText(SVRangeSpec(0, emptied->GetText()->GetTextSize()), 0);
    emptied->GetText()->InsertText("MARY\rSo?", SVRangeSpec(0), false, false);
    struct Case {
        const char* what;
        std::shared_ptr<SVSPScrapText> left;
        std::shared_ptr<SVSPScrapText> right;
        bool kept;
    };
    const Case cases[] = {
        {"plain columns", dualtest::MakeColumn(kJohn), dualtest::MakeColumn(kMary), true},
        {"a column whose object was taken out", dualtest::MakeColumn(kJohn), emptied, true},
        {"a dual dialogue in the right column", dualtest::MakeColumn(kJohn), nested, false},
        {"a dual dialogue in the left column", nested, dualtest::MakeColumn(kMary), false},
    };
    for (const Case& c : cases) {
        SVDualDialogueCues::Clear();
        const SVEmbeddedDualDialogue object(&script.Text(), c.left, c.right);
        auto bytes = std::make_shared<SVMemObject>();
        bytes->Write("cue", 3);
        SVDualDialogueCues::Keep(object, std::move(bytes), 1);
        EXPECT_EQ(SVDualDialogueCues::GetSize(), c.kept ? 1 : 0) << c.what;
    }
    SVDualDialogueCues::Clear();
}

} // namespace
