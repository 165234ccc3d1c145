#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

class SCDocument;

// The exporters of the document types that are written through an export object rather than as
// the document's own XML (SVAbstractSingleton<SCExportRegistry>): the import and export
// subsystems register one per type. A type without an exporter cannot be written.
class SCExportRegistry : public SVAbstractSingleton<SCExportRegistry> {
public:
    // The exported bytes of the document; the file name is the destination's last path
    // component (empty when there is none). Nothing when the export fails.
    using Exporter = std::function<std::optional<std::string>(SCDocument& document, const std::string& fileName)>;

    void Register(const std::string& type, Exporter exporter) { mExporters[type] = std::move(exporter); }
    void Unregister(const std::string& type) { mExporters.erase(type); }
    bool HasExporter(const std::string& type) const { return mExporters.count(type) != 0; }
    // Nothing when the type has no exporter.
    std::optional<std::string> Export(const std::string& type, SCDocument& document, const std::string& fileName) const;

private:
    std::map<std::string, Exporter> mExporters;
};
