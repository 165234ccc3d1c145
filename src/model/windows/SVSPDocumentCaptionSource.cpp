/*
 * Answers the status line by asking the document again on each call, so no value is cached here.
 * The document is held by reference and must outlive this object.
 */
#include "model/windows/SVSPDocumentCaptionSource.h"

#include "model/documents/SVSPDocument.h"
#include "model/scripttext/SVSPText.h"

std::string SVSPDocumentCaptionSource::GetElementHint() const
{
    return mDocument.GetElementHint();
}

std::string SVSPDocumentCaptionSource::GetCommandKeyHint() const
{
    return mDocument.GetCommandKeyHint();
}

std::string SVSPDocumentCaptionSource::GetCommandControlKeyHint() const
{
    return mDocument.GetCommandControlKeyHint();
}

std::string SVSPDocumentCaptionSource::GetOptionKeyHint(bool shiftDown, bool commandDown, bool flag) const
{
    return mDocument.GetOptionKeyHint(shiftDown, commandDown, flag);
}

int SVSPDocumentCaptionSource::GetSelectionStart() const
{
    // The shared pointer keeps the text alive during the call; without a text the selection start
    // counts as 0.
    const std::shared_ptr<SVSPText> text = mDocument.GetScriptText();
    return text ? text->GetSelectionRange().start : 0;
}

SVGenericPoint<int> SVSPDocumentCaptionSource::GetScrollValues() const
{
    const std::shared_ptr<SVSPText> text = mDocument.GetScriptText();
    return text ? text->GetScrollPosition() : SVGenericPoint<int>();
}
