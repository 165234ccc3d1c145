#pragma once

#include "model/tables/SVDynamicTableExporter.h"

// The characters table's exporter: the table's CSV of its shown columns and rows under the
// default name "Characters Traits".
class SVCharacterDynamicExporter : public SVDynamicTableExporter {
public:
    static constexpr char kTitle[] = "Characters Traits";

    std::string GetTableTitle(const SVDynamicTable& table) const override;
};
