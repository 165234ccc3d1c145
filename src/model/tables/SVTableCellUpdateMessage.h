#pragma once

#include "core/services/notify/SVMessage.h"
#include "core/services/tables/SVTableTypes.h"

// "Table Cell Updated": a copy of the cell a table has just written into the script, dispatched
// synchronously after every committed cell edit.
class SVTableCellUpdateMessage : public SVMessage {
public:
    static constexpr char kName[] = "Table Cell Updated";

    explicit SVTableCellUpdateMessage(SVTableTypes::Cell cell) : mCell(std::move(cell)) {}
    std::string GetName() const override { return kName; }
    const SVTableTypes::Cell& GetCell() const { return mCell; }

private:
    SVTableTypes::Cell mCell;
};
