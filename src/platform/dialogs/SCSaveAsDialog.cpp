#include "platform/dialogs/SCSaveAsDialog.h"

#include "core/files/SVFileSpec.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/documents/SVSaveAsFormat.h"

#include <optional>
#include <utility>

namespace {

std::optional<SVSaveAsFormat> FindFormat(const SVSaveAsFormatList& formats, const std::string& description,
                                         const std::string& extension) {
    for (const SVSaveAsFormat& format : formats) {
        if (format.GetDescription() == description && format.GetExtension() == extension)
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

int SCSaveAsDialog::Run(int flag) {
    mFlag = flag;
    return SCSaveAsDialogBase::Run(flag);
}

void SCSaveAsDialog::Save(const SVFileSpec& destination) {
    const std::string message = kNotSavedPrefix + destination.GetName() + kNotSavedSuffix;
    const auto chosen = static_cast<std::size_t>(GetChosenFormat());
    const std::string description = chosen < GetDescriptions().size() ? GetDescriptions()[chosen] : std::string();
    const std::string extension = chosen < GetExtensions().size() ? GetExtensions()[chosen] : std::string();
    std::optional<SVSaveAsFormat> format = FindFormat(mDocument.GetExportFormats(), description, extension);
    if (!format)
        format = FindFormat(mDocument.GetSaveAsFormats(), description, extension);
    SaveTelling(message, kNoFormat,
                [&] { return format && format->Save(mDocument, destination, mFlag != 0); });
}
