/*
 * Carries dual dialogues through a paste in three steps that all work by building an
 * SVEmbeddedDualDialogue from a record, which reads the record's bytes at once. Before the paste
 * the records of the scrap's text are gathered, then either rewritten in the current form or only
 * read to see that they can be. Afterwards a pasted object is changed in memory, stored, and its
 * paragraph in the script adjusted. A damaged record makes the construction throw, so the first
 * two steps have to run before the script is touched.
 */
#include "model/scripttext/dualdialogue/SVDualDialogueScrapConversion.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scrap/SVSPScrapParagraphDataMgr.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <algorithm>
#include <vector>

namespace {

// The records of the text's dual dialogues that hold data, in text order.
std::vector<memory_ref> DualDialogueRecords(const SVGalleyText& text)
{
    // Gathered first and worked on later, so no record is rewritten while the text is still being
    // visited.
    std::vector<memory_ref> records;
    text.VisitEmbeddedRefsWithStatus(0, SVGenericRange<int>(0, text.GetTextSize()), [&records](SVEmbeddedRef& object, int) {
        if (object.GetKind() == kEmbeddedDualDialogue && object.GetRecord())
            records.push_back(object.GetRecord());
        return kVisitorContinue;
    });
    return records;
}

// A record may exist with a null data pointer; both loops pass over it rather than build an object
// from it.
bool HasData(memory_ref record)
{
    const auto* engine = static_cast<const gal_embed_rec*>(gal_get_memory_record(record, 0, false));
    return engine->data != nullptr;
}

} // namespace

void ConvertOlderDualDialogues(SVGalleyText& text, int streamVersion)
{
    // Null when the text is not a script text; the columns then get no change tracker and the
    // converter is handed a null owner.
    auto* owner = dynamic_cast<SVSPText*>(&text);
    for (const memory_ref record : DualDialogueRecords(text)) {
        if (!HasData(record))
            continue;
        {
            // The version has to be in the record before the object is built, because building it
            // reads the record. With 11 the columns are read as plain texts, with 12 they would be
            // read as script scraps.
            auto* engine = static_cast<gal_embed_rec*>(gal_lock_memory(record));
            engine->record_version = static_cast<std::int16_t>(streamVersion);
            gal_unlock_memory(record);
        }
        const SVEmbeddedDualDialogue object(owner, record);
        object.WriteToRecord();
    }
}

void CheckDualDialogues(const SVGalleyText& text)
{
    // Construction is the whole check: the object is dropped at once, and without an owner it
    // touches no script.
    for (const memory_ref record : DualDialogueRecords(text)) {
        if (HasData(record))
            (void)SVEmbeddedDualDialogue(nullptr, record);
    }
}

void FinishPastedDualDialogue(SVSPText& text, SVGalleyScrapText& scrap, SVEmbeddedRef& object, int offset,
                              const SVFontDesc& revision)
{
    if (!object.GetRecord())
        return;
    SVEmbeddedDualDialogue dual(&text, object.GetRecord());
    const bool mark = revision.HasAnyValid();
    const auto* pasted = dynamic_cast<const SVSPScrapText*>(&scrap);
    // As for the pasted paragraphs: a column pasted back into its own script keeps its ids.
    const bool sameSource = scrap.GetUUID() && *scrap.GetUUID() == text.GetUUID();
    // A column scrap from this same script gives false and keeps its ids; one from another script,
    // or a scrap of any other origin, gives true. A scrap that is not a script scrap has no source
    // for alternates, so it gives false too.
    const bool recreate = pasted && (scrap.GetOrigin() != SVGalleyScrapText::kOriginDualDialogueColumn || !sameSource);
    int lines = 0;
    dual.VisitColumns([&](SVSPScrapText& column, SVGalleyText* columnText, SVEmbeddedDualDialoguePartition) {
        if (!columnText)
            return kVisitorContinue;
        // Position 0 lies in the column's first paragraph. Spacings of 1 and 2 give 2, and with no
        // column text the result stays 0.
        lines = std::max(lines, columnText->GetSpacingInLines(SVPositionSpec(0)));
        if (mark)
            columnText->SetFontDesc(revision, SVRangeSpec(0, columnText->GetTextSize()), false, false);
        if (recreate) {
            SVSPScrapParagraphDataMgr& runs = column.GetParagraphDataMgr();
            for (int index = 0; index < runs.GetRunCount(); ++index) {
                SVSPParagraphRun* run = runs.GetRunAt(index).first;
                if (!run || run->GetAltIds().empty())
                    continue;
                std::vector<std::int32_t> ids = text.AddPastedAlternates(run->GetAltIds(), {pasted, &column});
                const int current = run->GetCurrentAltIndex();
                run->SwapAltIds(ids);
                // The new list may be shorter than the old one: with index 2 and two ids left the
                // index becomes 1, and with none left it becomes -1.
                run->SetCurrentAltIndex(std::min(current, static_cast<int>(run->GetAltIds().size()) - 1));
            }
        }
        return kVisitorContinue;
    });
    // The changes above were made to the object's own column scraps and are lost with it unless
    // written back here.
    dual.WriteToRecord();
    if (mark)
        text.ApplyFontDescDirect(revision, SVRangeSpec(offset, offset + 2), false);
    // The spacing is set on the selected paragraphs: the object's paragraph is selected for it.
    const SVGenericRange<int> selection = text.GetSelectionRange();
    text.SetSelection(SVRangeSpec(offset, offset), false);
    text.SetSpacingInLines(lines, SVPositionSpec(offset));
    // The user's selection is put back once the spacing is set.
    text.SetSelection(SVRangeSpec(selection.start, selection.end), false);
}
