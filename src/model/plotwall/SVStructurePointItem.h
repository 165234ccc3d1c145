#pragma once

#include "model/plotwall/SVBeatItem.h"

// A structure point on the Plotwall: a beat card with its own default title and a heavier border.
class SVStructurePointItem : public SVBeatItem {
public:
    SVStructurePointItem();
    ~SVStructurePointItem() override;

    int GetMaxBorderWidth() const override { return 5; }
    int GetBorderWidth() const override { return IsSelected() ? 5 : 3; }
    std::string GetDefaultTitle() const override { return "Structure Point Title"; }
};
