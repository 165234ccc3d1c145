#include "model/galleytext/procs/SVFormatProcs.h"

#include "model/galleytext/procs/SVFormatProcGuard.h"
#include "model/galleytext/wrapper/SVGalleyWrapper.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// Reasons the engine passes with a paragraph format.
constexpr int64_t reasonListsCopied = 1; // the document's lists were replaced by copies (undo)
constexpr int64_t reasonCopy = 5;        // copied into the document
constexpr int64_t reasonPaste = 6;       // pasted into the document
constexpr int64_t reasonDisposal = 11;   // the document is being disposed of

// The records of a list lie one after another: the walks read them through one pointer.
const par_info* Formats(galley_rec* doc)
{
    return static_cast<const par_info*>(gal_get_memory_record(doc->pars, 0, false));
}

bool SameIdentity(const par_info& a, const par_info& b)
{
    return std::memcmp(a.par_values8, b.par_values8, sizeof a.par_values8) == 0;
}

// Whether a paragraph run of the document uses a format with the identity of the given one. A
// format of the list carries it first: the list is read in order, the runs name formats
// anywhere in it, and an identity new to the text (a pasted paragraph's) is in none.
bool IsIdentityInUse(galley_rec* doc, const par_info& par)
{
    const int64_t formats = gal_get_memory_size(doc->pars);
    const int64_t runs = gal_get_memory_size(doc->par_runs);
    const par_info* const list = Formats(doc);
    if (std::none_of(list, list + formats, [&](const par_info& format) { return SameIdentity(format, par); }))
        return false;
    const auto* const run = static_cast<const style_run*>(gal_get_memory_record(doc->par_runs, 0, false));
    for (int64_t i = 0; i + 1 < runs; ++i) { // the last run is the terminator
        if (run[i].index != gal_no_style && run[i].index < formats && SameIdentity(list[run[i].index], par))
            return true;
    }
    return false;
}

// Whether a format of the document's paragraph list other than the given one, and still used,
// carries its identity. For a format of the list the walk goes from the format on, then back
// from it: a changed paragraph's new format was added after its old one, and the records a
// removal lets go (the old ones) each lie just before the record that took their place. For
// any other format the walk goes from the list's end: a changed paragraph's new format was added
// there, and the format of the paragraph before it, which a new paragraph at the end of a text
// starts from, lies just before. Either walk looks at every other format until one carries it.
bool IsIdentityInOtherFormat(galley_rec* doc, const par_info* par)
{
    const int64_t formats = gal_get_memory_size(doc->pars);
    const par_info* const list = Formats(doc);
    const auto carries = [par](const par_info& format) {
        return &format != par && format.par_used_ctr > 0 && SameIdentity(format, *par);
    };
    const std::less<const par_info*> before;
    if (formats > 0 && !before(par, list) && before(par, list + formats)) {
        const int64_t at = par - list;
        return std::any_of(list + at + 1, list + formats, carries) || std::any_of(list, list + at, carries);
    }
    for (int64_t i = formats - 1; i >= 0; --i) {
        if (carries(list[i]))
            return true;
    }
    return false;
}

SVGalleyWrapper* TextOf(galley_rec* doc) { return doc ? SVGalleyWrapper::GetHostWrapper(doc) : nullptr; }

} // namespace

void SVParDuplicateProc(galley_rec*, galley_rec* doc, int64_t reason, memory_ref list, par_info* par)
{
    SVGalleyWrapper* text = TextOf(doc);
    if (!text)
        return;
    RunFormatProc(doc, [&] {
        const SVUUID id = SVGalleyWrapper::GetParagraphID(*par);
        if (reason == reasonCopy || reason == gal_reason_change || (reason == reasonListsCopied && list == doc->pars)) {
            text->RegisterParagraphID(id);
        } else if (reason == reasonPaste && !(doc->edit_flags & gal_edit_undo_running)) {
            // A pasted paragraph whose identity another paragraph of this text carries gets one
            // of its own; an undo puts back the identity the paragraph had.
            if (text->IsParagraphIDRegistered(id) || (!id.is_nil() && IsIdentityInUse(doc, *par)))
                text->AssignUniqueParagraphID(*par);
        }
    });
}

void SVParDeleteProc(galley_rec* doc, int64_t reason, memory_ref, par_info* par)
{
    SVGalleyWrapper* text = TextOf(doc);
    // A text that registers no identity (one whose formats are being replaced whole after it
    // forgot them) has none to let go: the walk of its other formats would find nothing to do.
    if (!text || reason == reasonDisposal || text->GetParagraphIDCount() == 0)
        return;
    // A changed paragraph's new format is added before its old one goes: the identity stays
    // registered while a format in use still carries it.
    if (!IsIdentityInOtherFormat(doc, par))
        text->UnregisterParagraphID(SVGalleyWrapper::GetParagraphID(*par));
}

void SVParAlterProc(galley_rec* doc, par_info* oldPar, par_info* newPar, const par_info*)
{
    SVGalleyWrapper* text = TextOf(doc);
    if (!text)
        return;
    if (SVGalleyFormatSteps* steps = text->GetFormatSteps())
        RunFormatProc(doc, [&] { steps->ParagraphFormatReplaced(*doc, *oldPar, *newPar); });
    const SVUUID oldId = SVGalleyWrapper::GetParagraphID(*oldPar);
    if (doc->state & gal_state_applying_sheet) {
        // A sheet applied by number brings one identity for every paragraph it reaches: each
        // paragraph keeps its own, and one without takes the sheet's while the text holds it
        // nowhere yet, else one of its own. The text's register of identities answers, not a walk
        // of its formats and runs: a text whose paragraphs each take a sheet in turn (an import)
        // would walk them once a paragraph.
        RunFormatProc(doc, [&] {
            const SVUUID sheetId = SVGalleyWrapper::GetParagraphID(*newPar);
            if (!oldId.is_nil())
                SVGalleyWrapper::SetParagraphID(*newPar, oldId);
            else if (sheetId.is_nil() || text->IsParagraphIDRegistered(sheetId))
                text->AssignUniqueParagraphID(*newPar);
        });
        return;
    }
    // A changed paragraph keeps its identity when the change brings none.
    if (SVGalleyWrapper::GetParagraphID(*newPar).is_nil())
        SVGalleyWrapper::SetParagraphID(*newPar, oldId);
}

void SVParAdjustProc(galley_rec* doc, par_info* par)
{
    SVGalleyWrapper* text = TextOf(doc);
    if (!text)
        return;
    // A paragraph that receives a sheet by number gets an identity when it has none.
    RunFormatProc(doc, [&] {
        if (SVGalleyWrapper::GetParagraphID(*par).is_nil())
            text->AssignUniqueParagraphID(*par);
    });
}
