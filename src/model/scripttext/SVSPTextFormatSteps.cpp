#include "model/scripttext/SVSPTextFormatSteps.h"

#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/strings/SVCase.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/galleytext/base/GalleyFormatConversions.h"
#include "model/galleytext/wrapper/SVGalleyWrapper.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A paragraph of this element opens a scene: its own class type is the scene heading's, or it is
// named so in any case.
bool FormatStepsOpensScene(const SVElement* element)
{
    return element &&
        (element->GetClassType() == SVElement::kSceneHeading || sv::EqualsIgnoreCase(element->GetName(), "Scene Heading"));
}

// The element font's style bits into every style slot, each set slot with the value the program's
// own formats give it (the shift of super- and subscript, the width of condensed text), so that
// typed text looks like text of the element's sheet.
void WriteElementStyleBits(std::uint64_t bits, style_info& style)
{
    constexpr int kFirstApplicationSlot = 28;
    for (int slot = 0; slot < gal_style_slot_count; ++slot) {
        const bool on = ((bits >> slot) & 1) != 0;
        style.styles[slot] = !on ? 0 : slot < kFirstApplicationSlot ? GalleyFormats::StyleSlotOnValue(slot) : -1;
    }
}

} // namespace

std::int64_t SVSPTextFormatSteps::EntryOfParagraph(const galley_rec& doc, const par_info& par)
{
    if (SVGalleyWrapper::GetParagraphID(par).is_nil())
        return -1;
    // The identity's bytes are compared as the formats hold them. The walk goes from the last
    // entry back: a paragraph read from a file, or typed at the end, is found at once.
    std::int64_t start = 0;
    const par_info* format = nullptr;
    for (std::int64_t i = gal_get_memory_size(doc.par_runs) - 2; ParagraphEntry(doc, i, start, format); --i) {
        if (format && std::memcmp(format->par_values8, par.par_values8, sizeof(par.par_values8)) == 0)
            return i;
    }
    return -1;
}

const SVElement* SVSPTextFormatSteps::ElementOf(const par_info* par) const
{
    if (!par || par->par_sheet_id == 0)
        return nullptr;
    const auto sheet = static_cast<std::int32_t>(std::llabs(par->par_sheet_id));
    return mText.GetElementList().FindElement(SVStyleSheetID(0, sheet, true));
}

int SVSPTextFormatSteps::TypingRevision() const
{
    const SVRevisionMgr& revisions = mText.GetRevisionMgr();
    if (!revisions.GetRevisionMode())
        return 0;
    // The active set as the manager answers it, read without repairing the list here: an index out
    // of range stands for the first set.
    const int index = revisions.GetStoredActiveRevisionIndex();
    const int count = revisions.GetRevisionCount();
    if (count == 0)
        return 0;
    return revisions.GetRevisionID(index >= 0 && index < count ? index : 0);
}

int SVSPTextFormatSteps::TypingWriter() const
{
    const SVChangeTracker* tracker = mText.GetChangeTracker();
    if (!tracker || tracker->GetState() != SVChangeTracker::kTrackingOn)
        return 0;
    return tracker->GetWriterManager().GetCurrentWriterNumber();
}

bool SVSPTextFormatSteps::AdjustTypingFormat(const galley_rec& doc, style_info& style)
{
    bool changed = false;
    // The element of the paragraph typed in.
    if (const SVElement* element = ElementOf(ParagraphFormatAt(doc, SelectionStart(doc)))) {
        const SVStyleSheetID sheet = element->GetParagraphSpec()->GetStyleSheetID();
        if (std::llabs(style.style_sheet_id) != std::llabs(static_cast<std::int64_t>(sheet.GetParagraphStyleID()))) {
            WriteElementStyleBits(element->GetFontSpec().GetStyle(), style);
            style.style_sheet_id = sheet.GetStyleID();
            changed = true;
        }
    }
    const auto revision = static_cast<std::int16_t>(TypingRevision());
    if (style.styles[kRevisionSlot] != revision) {
        style.styles[kRevisionSlot] = revision;
        changed = true;
    }
    const auto writer = static_cast<std::int16_t>(TypingWriter());
    if (style.styles[kInsertingWriterSlot] != writer) {
        style.styles[kInsertingWriterSlot] = writer;
        style.styles[kDeletingWriterSlot] = 0;
        changed = true;
    }
    return changed;
}

bool SVSPTextFormatSteps::IsQuietReplacement(const galley_rec&, const par_info& oldPar, const par_info& newPar) const
{
    // A second view repeats the root text's changes: the root text's changes decide, once.
    const SVSPTextOwner* script = mText.GetLinkedUnder() ? nullptr : mText.GetScript();
    const SVElement* replacing = ElementOf(&newPar);
    if (!script || !replacing || replacing->GetClassType() == SVElement::kSceneHeading)
        return true;
    // The paragraph whose format is replaced decides (only a heading going counts); a format
    // without identity falls back on the paragraph at the selection.
    if (SVGalleyWrapper::GetParagraphID(oldPar).is_nil())
        return false;
    const SVElement* replaced = ElementOf(&oldPar);
    return !replaced || replaced->GetClassType() != SVElement::kSceneHeading;
}

void SVSPTextFormatSteps::ParagraphFormatReplaced(const galley_rec& doc, const par_info& oldPar, const par_info& newPar)
{
    if (IsQuietReplacement(doc, oldPar, newPar))
        return;
    SVSPTextOwner* script = mText.GetScript();
    // The paragraph whose format is replaced is found by the identity its old format carries.
    std::int64_t changedEntry = -1;
    if (!SVGalleyWrapper::GetParagraphID(oldPar).is_nil())
        changedEntry = EntryOfParagraph(doc, oldPar);
    const std::int64_t selectionEntry = changedEntry >= 0 ? changedEntry : ParagraphEntryIndex(doc, SelectionStart(doc));
    std::int64_t start = 0;
    const par_info* format = nullptr;
    if (!ParagraphEntry(doc, selectionEntry, start, format))
        return;
    const SVElement* atSelection = ElementOf(format);
    if (!atSelection || atSelection->GetClassType() != SVElement::kSceneHeading)
        return;
    // The entries of the paragraph list, each a paragraph (every paragraph carries an identity of
    // its own): the scene that goes is the one at the selection, or the last one while the
    // document is being read; the scene before it is the one whose heading comes before.
    const auto headingEntry = [&](std::int64_t from) {
        std::int64_t at = 0;
        const par_info* entryFormat = nullptr;
        for (std::int64_t i = from; ParagraphEntry(doc, i, at, entryFormat); --i) {
            if (FormatStepsOpensScene(ElementOf(entryFormat)))
                return i;
        }
        return std::int64_t{-1};
    };
    const auto entryRange = [&](std::int64_t index) {
        std::int64_t entryStart = 0;
        std::int64_t next = 0;
        const par_info* entryFormat = nullptr;
        ParagraphEntry(doc, index, entryStart, entryFormat);
        if (!ParagraphEntry(doc, index + 1, next, entryFormat))
            next = doc.text_size;
        return SVGenericRange<int>(static_cast<int>(entryStart), static_cast<int>(next));
    };
    std::int64_t scene = selectionEntry;
    if (script->IsLoadingDocument())
        scene = headingEntry(gal_get_memory_size(doc.par_runs) - 2);
    const std::int64_t previous = scene > 0 ? headingEntry(scene - 1) : -1;
    script->SceneHeadingReplaced(entryRange(scene), previous >= 0 ? entryRange(previous) : SVGenericRange<int>(-1, -1));
}
