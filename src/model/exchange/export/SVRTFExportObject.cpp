/*
 * Converts the whole text in memory and writes it with a single call, so a failed conversion
 * throws before this step has written anything.
 */
#include "model/exchange/export/SVRTFExportObject.h"

#include "core/kernel/SVException.h"
#include "core/streams/text/SVOTextStream.h"
#include "model/exchange/rtf/SVRTFWriter.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/scripttext/SVSPText.h"

#include <utility>

SVRTFExportObject::SVRTFExportObject(SVDocument* document, SVTextInterface* text, std::unique_ptr<SVOTextStream> stream,
                                     std::string name, const SVMemObject* block)
    : SVExportObject(document, text, std::move(stream), std::move(name), kRichTextKind, block) {}

bool SVRTFExportObject::DoStep(int& position) {
    const SVMultiPageText* text = GetText();
    if (!text)
        throw SVException(kNoRichText, 0);
    const SVSPText* script = GetScriptText();
    const SVGenericRect<int> page = text->GetPageRect();
    // The element list is passed only for script text that has a script; otherwise the writer gets
    // null.
    const SVRTFWriter writer(*text, script && script->GetScript() ? &script->GetElementList() : nullptr, page.width,
                             page.height);
    const std::string rtf = writer.Write(SVGenericRange<int>(0, text->GetTextSize()));
    if (rtf.empty())
        throw SVException(kNoRichText, 0);
    GetOutputStream().WriteString(rtf);
    // Position 1 equals the total of 1, and false reports that no step is left.
    position = 1;
    return false;
}
