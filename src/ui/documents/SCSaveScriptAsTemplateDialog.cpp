/*
 * Supplies the base save dialog with the template format's description and extension, and with a
 * Save override that writes through that format. The description and extension lists hold one
 * entry each and belong together.
 */
#include "ui/documents/SCSaveScriptAsTemplateDialog.h"

#include "core/files/SVFileSpec.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/documents/SVScrivoraTemplateFormat.h"

#include <utility>

namespace {

std::vector<std::string> TemplateDescriptions() { return {SVScrivoraTemplateFormat().GetDescription()}; }

} // namespace

SCSaveScriptAsTemplateDialog::SCSaveScriptAsTemplateDialog(SVGalleyDocument& document, std::string title,
                                                           std::string proposedName)
    : SCSaveAsDialogBase(&document, TemplateDescriptions(), TemplateExtensions(), std::move(title),
                         std::move(proposedName)),
      mDocument(document) {}

const std::vector<std::string>& SCSaveScriptAsTemplateDialog::TemplateFilters() {
    // Built on the first call and kept for the rest of the program's run, so the returned
    // reference stays valid.
    static const std::vector<std::string> filters{"*.svxt"};
    return filters;
}

const std::vector<std::string>& SCSaveScriptAsTemplateDialog::TemplateExtensions() {
    static const std::vector<std::string> extensions{"svxt"};
    return extensions;
}

std::string SCSaveScriptAsTemplateDialog::GetDefaultFilter() const {
    return TemplateFilters().empty() ? std::string() : TemplateFilters().front();
}

void SCSaveScriptAsTemplateDialog::Save(const SVFileSpec& destination) {
    const std::string message = kNotSavedPrefix + destination.GetName() + kNotSavedSuffix;
    // The lambda below borrows this local, the document and the destination by reference, so it
    // may run only during this call.
    SVScrivoraTemplateFormat format;
    // A copy: the document keeps its own file.
    SaveTelling(message, kNothingWritten,
                [&] { return SVSaveAsFormatImp::Save(format, mDocument, destination, true); });
}
