#pragma once

#include "model/exchange/export/SVLayoutTextExportObjectBase.h"

// The layout text as a text file: mode 0 for text with layout, mode 1 (page headers, form feeds,
// scene numbers) for script-based editing.
class SVLayoutTextExportObject : public SVLayoutTextExportObjectBase {
public:
    using SVLayoutTextExportObjectBase::SVLayoutTextExportObjectBase;
};
