#pragma once

#include "model/tables/SVDynamicTableExporter.h"

// The scenes table's exporter: the table's CSV under the default name "Scenes". The table builds
// the rows it hands over in export form (lengths in decimal pages, character cells in words).
class SVSceneDynamicExporter : public SVDynamicTableExporter {
public:
    static constexpr char kTitle[] = "Scenes";

    std::string GetTableTitle(const SVDynamicTable& table) const override;
};
