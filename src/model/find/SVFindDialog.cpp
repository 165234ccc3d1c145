/*
 * Passes the window's find and replace commands on to the Find tab's model, and builds a search
 * from the current selection.
 */
#include "model/find/SVFindDialog.h"

#include "core/strings/SVTextUtilities.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/find/SVDocFindReplace.h"
#include "model/find/SVFindReplaceDialog.h"
#include "model/galleytext/text/SVGalleyText.h"

void SVFindDialog::Find()
{
    if (SVFindReplaceDialog* page = GetFindReplaceDialog())
        page->Find();
}

void SVFindDialog::Replace()
{
    if (SVFindReplaceDialog* page = GetFindReplaceDialog())
        page->Replace();
}

void SVFindDialog::ReplaceAll()
{
    if (SVFindReplaceDialog* page = GetFindReplaceDialog())
        page->ReplaceAll();
}

void SVFindDialog::FindSelection()
{
    SVFindReplaceDialog* page = GetFindReplaceDialog();
    SVDocFindReplace* walker = page ? page->GetFindReplace() : nullptr;
    SVGalleyText* text = walker ? walker->GetText() : nullptr;
    // One test covers a missing model, walker or text, so the find text stays as it was.
    if (!text)
        return;
    const SVGenericRange<int> selection = walker->GetSelectionRange();
    std::string selected = text->GetText(SVRangeSpec(selection.start, selection.end), 0, 1, 0, 0);
    sv::TrimRight(selected, sv::kTrimSet);
    // The text must be set before the controller takes it up, and both must precede the search.
    SetFindText(selected);
    SetupFindReplace();
    Find();
}
