/*
 * Finds the document's format that matches the choice made in the panel and writes through it. Run
 * stores the flag and hands over to the base class, which shows the panel and calls Save once it
 * is confirmed. An exception from Save travels back to the base Run, which answers 0.
 */
#include "platform/dialogs/SCSaveAsDialog.h"

#include "core/files/SVFileSpec.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/documents/SVSaveAsFormat.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The format of the description and, when one is given, the extension.
std::optional<SVSaveAsFormat> FindFormat(const SVSaveAsFormatList& formats, const std::string& description,
                                         const std::optional<std::string>& extension) {
    for (const SVSaveAsFormat& format : formats) {
        // Without an extension the description alone decides, and the first match in the list
        // wins.
        if (format.GetDescription() == description && (!extension || format.GetExtension() == *extension))
            return format;
    }
    return std::nullopt;
}

} // namespace

SCSaveAsDialog::SCSaveAsDialog(SVDocument& document, std::vector<std::string> descriptions,
                               std::vector<std::string> extensions, std::string label, std::string proposedName)
    : SCSaveAsDialogBase(&document, std::move(descriptions), std::move(extensions), std::move(label),
                         std::move(proposedName)),
      mDocument(document) {}

std::shared_ptr<SVSaveAsDialogImp> SCSaveAsDialog::Clone() const {
    // The copy refers to the same document but starts with flag 0 and no chosen format.
    return std::make_shared<SCSaveAsDialog>(mDocument, GetDescriptions(), GetExtensions(), GetTitle(),
                                            GetDefaultName());
}

int SCSaveAsDialog::Run(int flag) {
    // Stored first, because the base run calls Save without passing the flag on.
    mFlag = flag;
    return SCSaveAsDialogBase::Run(flag);
}

void SCSaveAsDialog::Save(const SVFileSpec& destination) {
    const std::string message = kNotSavedPrefix + destination.GetName() + kNotSavedSuffix;
    // A negative index would turn into a huge one in the cast, so -1 becomes 0.
    const auto chosen = static_cast<std::size_t>(std::max(GetChosenFormat(), 0));
    const std::string description = chosen < GetDescriptions().size() ? GetDescriptions()[chosen] : std::string();
    // Without a description for each extension the first description is written, by its name.
    const std::optional<std::string> extension =
        HasMatchingFormats() && chosen < GetExtensions().size() ? std::optional(GetExtensions()[chosen]) : std::nullopt;
    // Export formats come first, so one that is in both lists is taken from there.
    std::optional<SVSaveAsFormat> format = FindFormat(mDocument.GetExportFormats(), description, extension);
    if (!format)
        format = FindFormat(mDocument.GetSaveAsFormats(), description, extension);
    // A format that was not found answers false here and is told like a declined write.
    SaveTelling(message, kNoFormat,
                [&] { return format && format->Save(mDocument, destination, mFlag != 0); });
}
