/*
 * Rewrites the cells of a table row for export: lengths become decimal pages rounded up to
 * eighths, and character cells become words. ApplyExportForm takes the entry at the given index of
 * the row model, measures its scene or act element by line heights and has FormatExportLength
 * write the result. Only cells the row already has are changed; none is added.
 */
#include "model/tables/delegates/SVSceneDynamicExporter.h"
#include "model/tables/delegates/SVSceneDynamicTableDelegate.h"

#include "model/cast/SVCastList.h"
#include "model/script/SVScript.h"
#include "model/script/lengths/SVScriptLengths.h"
#include "model/script/scenes/SVSPRangeSpec.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Lengths a hair over an eighth (float noise of the summed line heights) stay on that eighth.
constexpr double kEighthEpsilon = 1e-3;

// The scene's length in pages as its line heights measure it; 0 for an omitted scene and for one
// without a place in the text.
double LengthInPages(const SVScene& scene)
{
    const SVSPText* text = scene.GetScriptText();
    if (!text || scene.IsOmitted())
        return 0.0;
    const SVGenericRange<int> range = scene.GetRange();
    if (range.start == SVScene::kUnresolved || range.start > text->GetTextSize())
        return 0.0;
    return SVScriptUtils::CalcLineHeightPages(range, *text);
}

} // namespace

std::string SVSceneDynamicExporter::GetTableTitle(const SVDynamicTable&) const { return kTitle; }

std::string SVSceneDynamicTableDelegate::FormatExportLength(double pages)
{
    // 1.13 pages are 9.04 eighths, which round up to 10 and give "1.250"; 1.1251 pages are 9.0008,
    // which the allowance brings back to 9 and "1.125". For 0 pages ceil yields negative zero, and
    // max then returns its first argument, so no minus sign is written.
    const double eighths = std::max(0.0, std::ceil(pages * 8.0 - kEighthEpsilon));
    char text[64];
    // to_chars ignores the locale, so the decimal sign is a point everywhere. It writes no
    // terminating zero, hence the string built from two pointers.
    const std::to_chars_result made = std::to_chars(text, text + sizeof text, eighths / 8.0, std::chars_format::fixed, 3);
    return std::string(text, made.ptr);
}

void SVSceneDynamicTableDelegate::ApplyExportForm(SVTableTypes::Row& row, int index, SVScript& script) const
{
    if (!mRowModel || index < 0 || index >= static_cast<int>(mRowModel->size()))
        return;
    const Data& entry = (*mRowModel)[static_cast<std::size_t>(index)];
    const auto length = row.find(kLength);
    if (entry.kind != SVNavDynamicTableDelegateData::kScene) {
        // An act element's length: the element's range, as the row shows it.
        const SVSPText* text = script.GetText();
        if (length != row.end() && text) {
            const SVGenericRange<int> element = text->GetRange(SVElementRangeSpec(entry.range.start));
            length->second.mText =
                SVAttributedString(FormatExportLength(SVScriptUtils::CalcLineHeightPages(element, *text)));
        }
        return;
    }
    // modelIndex numbers the script's scenes, while index numbers the table's entries; the two
    // must not be mixed up.
    const SVScene scene = script.GetScene(static_cast<int>(entry.modelIndex));
    if (!scene.IsValid())
        return;
    if (length != row.end())
        length->second.mText = SVAttributedString(FormatExportLength(LengthInPages(scene)));
    if (mCharacterColumns.empty())
        return;
    const SVCastList cast = scene.GetCastList();
    for (const std::string& name : mCharacterColumns) {
        const auto cell = row.find(name);
        if (cell == row.end())
            continue;
        // A character outside the scene's cast gets an empty cell, so the three states stay
        // distinct in the export.
        const SVCastMember* member = cast.FindExact(name);
        cell->second.mText = SVAttributedString(!member ? std::string()
                                                : member->IsSpeaking() ? std::string("Speaking")
                                                                       : std::string("Non-Speaking"));
    }
}
