/*
 * Works out a header or footer field's text afresh on each call, switching on the kind and asking
 * the owner text, the clock or the open documents.
 */
#include "model/galleytext/pages/SVHeaderDisplayObject.h"

#include "core/services/documents/SVDocument.h"
#include "core/strings/SVDateTime.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/pages/SVMultiPageText.h"

std::string SVHeaderDisplayObject::GetText(int pageIndex) const {
    switch (mKind) {
    case SVEmbeddedHeaderObject::kPageNumber:
        return mOwner->GetPageLabel(pageIndex, 0);
    case SVEmbeddedHeaderObject::kDate:
        return sv::TodayShortDate();
    case SVEmbeddedHeaderObject::kFileName:
        for (SVDocument* document : SVDocument::GetDocuments()) {
            const SVTextInterface* text = document ? document->GetTextInterface() : nullptr;
            if (!text)
                continue;
            // The text is matched by identity, not content; the virtual test lets a subclass
            // accept further documents. It gets no null here, since documents without a text were
            // skipped above.
            if (text == static_cast<const SVTextInterface*>(mOwner) || IsOwnerDocument(document))
                return document->GetTitle();
        }
        return {};
    default:
        return {};
    }
}

bool SVHeaderDisplayObject::IsOwnerDocument(const SVDocument*) const { return false; }
