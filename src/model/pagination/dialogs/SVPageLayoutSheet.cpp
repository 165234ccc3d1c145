/*
 * Keeps a document and its text at hand for one page layout window and saves the window's tabs on
 * Confirm. The text is owned jointly, while the document is only watched, so it is reached through
 * GetDocument, which checks that it still exists.
 */
#include "model/pagination/dialogs/SVPageLayoutSheet.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/pagination/dialogs/SVDocOptionsDataTransfer.h"
#include "model/pagination/dialogs/SVDocumentMarginsPage.h"
#include "model/pagination/dialogs/SVPageLayoutColors.h"

// Members are initialised in the order the class declares them: mShared reads mAlive and mSwitcher
// uses mText, so that order must be kept. The document must already have a text.
SVPageLayoutSheet::SVPageLayoutSheet(SVGalleyDocument& document)
    : mDocument(&document),
      mAlive(document.weak_from_this()),
      mShared(!mAlive.expired()),
      mText(document.GetSharedMultiPageText()),
      mSwitcher(*mText) {}

SVPageLayoutSheet::~SVPageLayoutSheet() = default;

// A document not held by a shared pointer gives a weak pointer that is expired from the start.
// mShared tells this case from a document that has gone, and such a document counts as alive
// throughout.
bool SVPageLayoutSheet::IsDocumentAlive() const { return !mShared || !mAlive.expired(); }

SVGalleyDocument* SVPageLayoutSheet::GetDocument() const { return IsDocumentAlive() ? mDocument : nullptr; }

bool SVPageLayoutSheet::Confirm(SVDocumentMarginsPage& margins, const SVPageLayoutColors& colors,
                                const SVDocOptionsDataTransfer& options) {
    // All tests come before the first write, so a refusal changes nothing. The text is compared
    // because the document may hold another one than when the window opened.
    SVGalleyDocument* document = GetDocument();
    if (!document || &document->GetText() != mText.get() || margins.FindRoomFault() != SVPageMargins::Fault::kNone)
        return false;
    {
        // The block ends the guard before the document is marked modified and redrawn.
        const SVTextUpdateGuard update(mText.get(), 1);
        margins.Save();
        colors.SaveTo(*mText);
        options.Apply();
    }
    document->SetModified(true);
    document->Redraw();
    return true;
}
