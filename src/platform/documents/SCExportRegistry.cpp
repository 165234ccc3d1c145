/*
 * Looks up the exporter by type and runs it; an unknown type or an empty function answers nothing.
 */
#include "platform/documents/SCExportRegistry.h"

std::optional<std::string> SCExportRegistry::Export(const std::string& type, SCDocument& document,
                                                    const std::string& fileName) const {
    const auto found = mExporters.find(type);
    if (found == mExporters.end() || !found->second)
        return std::nullopt;
    return found->second(document, fileName);
}
