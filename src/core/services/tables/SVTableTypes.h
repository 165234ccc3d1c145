#pragma once

#include "core/text/formats/SVAttributedString.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The small records the dynamic tables pass between the table model, the stored table settings
// and the table views: columns, the column chooser's tree of column groups, cells and rows.
namespace SVTableTypes {

// One column as the table model describes it. A kind of -1 means no column.
struct Column {
    Column() = default;
    Column(std::string name, int alignment, int type, int width)
        : mName(std::move(name)), mAlignment(alignment), mType(type), mWidth(width) {}

    std::string mName;
    int mAlignment = 0;
    int mType = -1;
    int mWidth = 0;
};

// A node of the column chooser: a column, or (kind 5) a group of further nodes. Copies share
// the platform's object attached to the node.
struct ColumnGroup {
    static constexpr int kGroupType = 5;

    ColumnGroup() = default;
    // Takes the column's name over and copies its other fields.
    explicit ColumnGroup(Column&& column)
        : mName(std::move(column.mName)), mAlignment(column.mAlignment), mType(column.mType),
          mWidth(column.mWidth) {
        column.mName.clear();
    }

    std::string mName;
    int mAlignment = 0;
    int mType = kGroupType;
    int mWidth = 0;
    std::vector<ColumnGroup> mColumns;
    std::shared_ptr<void> mPlatformData;
    bool mIsEditable = false;
};

// The content of one cell and where it sits; a cell not yet placed in a row has the row index
// -1 and an empty row identifier.
struct Cell {
    Cell() = default;
    Cell(std::string columnIdentifier, SVAttributedString text, float value)
        : mColumnIdentifier(std::move(columnIdentifier)), mText(std::move(text)), mValue(value) {}
    Cell(std::string columnIdentifier, std::string text, float value)
        : Cell(std::move(columnIdentifier), SVAttributedString(std::move(text)), value) {}

    std::string mColumnIdentifier;
    SVAttributedString mText;
    float mValue = -1.0f;
    int mIndent = 0;
    int mRowIndex = -1;
    std::string mRowIdentifier;
};

// The cells of one row keyed by column identifier (compared exactly), and the identifier of
// what the row shows. The getters never insert: a missing cell yields shared defaults.
class Row : public std::unordered_map<std::string, Cell> {
public:
    const Cell& GetCell(const std::string& columnIdentifier) const;
    const SVAttributedString& GetCellText(const std::string& columnIdentifier) const;
    // The cell's value; -1.0 when the row has no such cell.
    double GetCellValue(const std::string& columnIdentifier) const;

    void SetIdentifier(std::string identifier) { mIdentifier = std::move(identifier); }
    const std::string& GetIdentifier() const { return mIdentifier; }

private:
    std::string mIdentifier;
};

} // namespace SVTableTypes
