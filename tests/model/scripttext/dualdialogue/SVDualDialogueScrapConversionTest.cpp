#include "model/scripttext/dualdialogue/SVDualDialogueScrapConversion.h"

#include "model/DualDialogueBuilder.h"
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueColumns.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace dualdialogue_scrap_test {

using Rows = std::vector<ScriptRow>;

const Rows kJohn{{"C", "JOHN"}, {"D", "Hi."}};
const Rows kMary{{"C", "MARY"}, {"D", "Yo."}};
const Rows kSource{{"A", "They talk."}, {"G", ""}, {"A", "Silence."}};

std::string Whole(const SVGalleyText* text)
{
    return text ? text->GetText(SVRangeSpec(0, text->GetTextSize()), 0, 0, 0, 0) : "<none>";
}

// The offset of the first dual dialogue of the text; -1 when it has none.
int FirstDualDialogue(const SVGalleyText& text)
{
    int offset = 0;
    const SVEmbeddedRef found = text.FindNextEmbeddedRef(offset, kEmbeddedDualDialogue);
    return found.GetRecord() ? offset : -1;
}

class SVDualDialogueScrapPasteTest : public GalleyEngineFixture {
protected:
    ~SVDualDialogueScrapPasteTest() override { SVEmbeddedDualDialogue::ClearCaches(); }

    static std::unique_ptr<SVGalleyScrapText> CopyAll(ScriptBuilder& from)
    {
        std::unique_ptr<SVGalleyScrapText> scrap;
        from.Text().CopyRangeToScrap(scrap, SVRangeSpec(0, from.Text().GetTextSize()), 0);
        return scrap;
    }

    // The copied dual dialogue of the scrap holds the record bytes instead, as a scrap written
    // with the given stream version holds them.
    static void ReplaceDualDialogue(SVGalleyScrapText& scrap, const std::vector<std::uint8_t>& bytes, int version)
    {
        SVGalleyText& text = *scrap.GetText();
        const int at = FirstDualDialogue(text);
        ASSERT_GE(at, 0);
        const memory_ref record = text.GetEmbedRecordAt(at);
        const memory_ref replacement = dualtest::MakeRecord(bytes, version);
        auto* target = static_cast<gal_embed_rec*>(gal_lock_memory(record));
        auto* source = static_cast<gal_embed_rec*>(gal_lock_memory(replacement));
        std::swap(target->data, source->data);
        gal_unlock_memory(replacement);
        gal_unlock_memory(record);
        dualtest::DisposeRecord(replacement);
        scrap.SetStreamVersion(version);
    }
};

// A scrap of an older version holds its dual dialogue in the older form: the paste converts it,
// so that the pasted object reads as a current one with its columns and their elements.
TEST_F(SVDualDialogueScrapPasteTest, AnOlderScrapsDualDialogueIsPastedInTheCurrentForm)
{
    ScriptBuilder source(kSource);
    dualtest::Embed(source, 1, kJohn, kMary);
    const std::unique_ptr<SVGalleyScrapText> scrap = CopyAll(source);
    ASSERT_NE(scrap, nullptr);
    dualtest::RecordForm old;
    old.version = 10;
    old.leftText = dualtest::MakePlainColumn(kJohn);
    old.rightText = dualtest::MakePlainColumn(kMary);
    old.width = 321;
    ReplaceDualDialogue(*scrap, dualtest::WriteRecordBytes(old), 10);

    ScriptBuilder target(Rows{{"A", "Before."}});
    target.Text().ScrapPaste(*scrap, SVRangeSpec(target.Text().GetTextSize(), target.Text().GetTextSize()), false,
                             false);
    const int at = FirstDualDialogue(target.Text());
    ASSERT_GE(at, 0);
    const auto* engine =
        static_cast<const gal_embed_rec*>(gal_get_memory_record(target.Text().GetEmbedRecordAt(at), 0, false));
    EXPECT_EQ(engine->record_version, SVStreamObject::kCurrentStreamVersion);
    const std::unique_ptr<SVEmbeddedDualDialogue> pasted = SVEmbeddedDualDialogue::At(target.Text(), at);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(Whole(pasted->GetLeftText()), Whole(old.leftText.get()));
    EXPECT_EQ(Whole(pasted->GetRightText()), Whole(old.rightText.get()));
    EXPECT_EQ(dualtest::DumpColumn(target, *pasted->GetLeftText()), "C|JOHN / D|Hi.");
}

// A dual dialogue whose column holds a dual dialogue is not something the program makes: a scrap
// carrying one, of either form and by either road, is refused whole and the target stays as it was.
TEST_F(SVDualDialogueScrapPasteTest, AScrapWithANestedDualDialogueIsRefusedWhole)
{
    ScriptBuilder inner(kSource);
    dualtest::Embed(inner, 1, kJohn, kMary);
    std::unique_ptr<SVGalleyScrapText> innerCopy = CopyAll(inner);
    auto nested = std::shared_ptr<SVSPScrapText>(dynamic_cast<SVSPScrapText*>(innerCopy.release()));
    ASSERT_NE(nested, nullptr);

    dualtest::RecordForm current;
    current.version = 12;
    current.leftScrap = dualtest::MakeColumn(kJohn);
    current.rightScrap = nested;
    dualtest::RecordForm older;
    older.version = 11;
    older.leftText = std::make_shared<SVGalleyText>(*nested->GetText());
    older.rightText = dualtest::MakePlainColumn(kMary);

    struct Case {
        const char* name;
        dualtest::RecordForm form;
        bool fromBytes; // the scrap written to a block and pasted from memory
    };
    const std::vector<Case> cases{
        {"current form", current, false},
        {"current form, from bytes", current, true},
        {"older form", older, false},
    };
    for (const Case& c : cases) {
        ScriptBuilder source(kSource);
        dualtest::Embed(source, 1, kJohn, kMary);
        const std::unique_ptr<SVGalleyScrapText> scrap = CopyAll(source);
        ASSERT_NE(scrap, nullptr) << c.name;
        ReplaceDualDialogue(*scrap, dualtest::WriteRecordBytes(c.form), c.form.version);

        ScriptBuilder target(Rows{{"A", "Before."}, {"A", "After."}});
        const std::string before = target.Dump();
        const int at = target.ParagraphStart(1);
        std::string error;
        try {
            if (c.fromBytes) {
                SVMemObject block;
                SVOStream out(block);
                scrap->Write(out);
                target.Text().ScrapMemoryPaste(block, SVRangeSpec(at, at));
            } else {
                target.Text().ScrapPaste(*scrap, SVRangeSpec(at, at), false, false);
            }
        } catch (const std::exception& thrown) {
            error = thrown.what();
        }
        EXPECT_EQ(error, "Corrupted file") << c.name;
        EXPECT_EQ(target.Dump(), before) << c.name;
        EXPECT_EQ(FirstDualDialogue(target.Text()), -1) << c.name;
    }
}

// A dual dialogue pasted while revisions are marked carries the active revision in both columns
// and on the object; the alternates of its column paragraphs travel with the scrap and become
// alternates of the target script; the paragraph takes the column's spacing before.
TEST_F(SVDualDialogueScrapPasteTest, APastedDualDialogueTakesTheRevisionMarkAndItsColumnsAlternates)
{
    ScriptBuilder source(kSource);
    const int from = dualtest::Embed(source, 1, kJohn, kMary);
    {
        const std::vector<SVGalleyText*> columns = SVDualDialogueColumns::Columns(source.Text(), from);
        ASSERT_EQ(columns.size(), 2u);
        auto runs = std::dynamic_pointer_cast<SVSPParagraphDataMgr>(columns[0]->GetParagraphDataMgr());
        ASSERT_NE(runs, nullptr);
        SVSPParagraphRun* run = runs->FindRun(SVPositionSpec(0));
        if (!run)
            run = &runs->InsertRunAt(SVPositionSpec(0));
        run->SetRange(columns[0]->GetParagraphRange(0));
        auto alternate = std::make_shared<SVGalleyText>();
        alternate->InsertString("JOHN (V.O.)", SVRangeSpec(0, 0));
        std::vector<std::int32_t> ids{source.Text().GetAltManager().AddAlt(alternate)};
        run->SwapAltIds(ids);
        // The spacing goes on the selected paragraph: the right column's first one.
        columns[1]->SetSelection(SVRangeSpec(0, 0), false);
        columns[1]->SetSpacingInLines(2, SVPositionSpec(0));
        ASSERT_EQ(columns[1]->GetSpacingInLines(SVPositionSpec(0)), 2);
        SVDualDialogueColumns::Refit(source.Text(), from);
    }
    const std::unique_ptr<SVGalleyScrapText> scrap = CopyAll(source);
    ASSERT_NE(scrap, nullptr);

    ScriptBuilder target(Rows{{"A", "Before."}});
    SVRevisionMgr& revisions = target.Text().GetRevisionMgr();
    revisions.GetRevisions().clear();
    for (const int id : {1, 2}) {
        SVRevisionObject set;
        set.SetID(id);
        revisions.GetRevisions().push_back(set);
    }
    revisions.SetActiveRevisionIndex(1);
    revisions.SetRevisionMode(true);
    // Ids the target has already, so that a kept source id would name another text.
    target.Text().GetAltManager().AddAlt(std::make_shared<SVGalleyText>());
    target.Text().GetAltManager().AddAlt(std::make_shared<SVGalleyText>());

    const int end = target.Text().GetTextSize();
    target.Text().ScrapPaste(*scrap, SVRangeSpec(end, end), false, false);
    const int at = FirstDualDialogue(target.Text());
    ASSERT_GE(at, 0);
    const std::unique_ptr<SVEmbeddedDualDialogue> pasted = SVEmbeddedDualDialogue::At(target.Text(), at);
    ASSERT_NE(pasted, nullptr);
    for (const SVGalleyText* column : {pasted->GetLeftText(), pasted->GetRightText()}) {
        ASSERT_NE(column, nullptr);
        const SVFontDesc desc = column->GetFontDesc(SVRangeSpec(0, column->GetTextSize()));
        EXPECT_TRUE(desc.IsCustomStyleValid());
        EXPECT_EQ(desc.GetCustomStyle(), 2);
    }
    const SVFontDesc onObject = target.Text().GetFontDesc(SVRangeSpec(at, at + 2));
    EXPECT_TRUE(onObject.IsCustomStyleValid());
    EXPECT_EQ(onObject.GetCustomStyle(), 2);

    auto runs = std::dynamic_pointer_cast<SVSPParagraphDataMgr>(pasted->GetLeftText()->GetParagraphDataMgr());
    ASSERT_NE(runs, nullptr);
    const SVSPParagraphRun* run = runs->FindRun(SVPositionSpec(0));
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->GetAltIds().size(), 1u);
    EXPECT_EQ(Whole(target.Text().GetAltManager().GetAltText(run->GetAltIds()[0])), "JOHN (V.O.)");
    EXPECT_EQ(target.Text().GetSpacingInLines(SVPositionSpec(at)), 2);
}

} // namespace dualdialogue_scrap_test
