/*
 * Looks cells up with find, since operator[] would add an empty cell for an unknown column.
 */
#include "core/services/tables/SVTableTypes.h"

namespace SVTableTypes {

const Cell& Row::GetCell(const std::string& columnIdentifier) const {
    // Static, so the reference returned for a missing cell stays valid after the call.
    static const Cell defaultCell;
    const auto found = find(columnIdentifier);
    return found == end() ? defaultCell : found->second;
}

const SVAttributedString& Row::GetCellText(const std::string& columnIdentifier) const {
    static const SVAttributedString defaultText;
    const auto found = find(columnIdentifier);
    return found == end() ? defaultText : found->second.mText;
}

double Row::GetCellValue(const std::string& columnIdentifier) const {
    const auto found = find(columnIdentifier);
    // A cell whose value was never set also holds -1, so this answer alone does not prove the cell
    // missing.
    return found == end() ? -1.0 : static_cast<double>(found->second.mValue);
}

} // namespace SVTableTypes
