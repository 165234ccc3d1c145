#include "model/documents/SVRTDocument.h"

#include "core/kernel/SVException.h"
#include "core/services/documents/SVSaveAsFormatMakers.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "model/documents/SVScrivoraTemplateFormat.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/xml/SVDocumentHeader.h"

#include <memory>
#include <utility>

SVRTDocument::SVRTDocument(SVPlatformDocument* platformDocument)
    : SVRTDocument(platformDocument, std::make_shared<SVRTText>(nullptr, 0, nullptr)) {}

SVRTDocument::SVRTDocument(SVPlatformDocument* platformDocument, std::shared_ptr<SVRTText> text)
    : SVGalleyDocument(platformDocument, text), mRichText(std::move(text)) {
    // Laid out on its paper from the start: a right indent is a position from the left of the
    // page area, which a text that no window has set up would not have, so that every right
    // indent it took or was read with would come out as 0.
    if (mRichText && mRichText->GetPageRect().width <= 0)
        mRichText->SetPageRectLeavingLayout(mRichText->ComputePageRect());
}

SVRTDocument::~SVRTDocument() = default;

void SVRTDocument::Read(SVIStream& stream) {
    SVRTDocumentHeader header;
    header.Read(stream);
    if (!header.Accepts(SVDocumentHeader::kRichTextKind))
        throw SVFileVersionException();
    mRichText->Read(stream);
}

void SVRTDocument::Write(SVOStream& stream) const {
    SVRTDocumentHeader header(IsSavingAsTemplate());
    header.Write(stream);
    mRichText->Write(stream);
}

SVSaveAsFormatList SVRTDocument::GetExportFormats() const {
    using Slot = SVSaveAsFormatMakers::Slot;
    SVSaveAsFormatList formats;
    formats.emplace_back(std::make_shared<SVScrivoraTemplateFormat>());
    SVSaveAsFormatMakers::AppendFormats(formats, *this, {Slot::kRichText, Slot::kTextOnly, Slot::kTextWithLayout, Slot::kHTML,
                                                  Slot::kPDF});
    return formats;
}
