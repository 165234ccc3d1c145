#include "model/reports/SVReportDialog.h"

#include "core/text/fonts/SVFontTable.h"
#include "model/reports/SVReportFactory.h"
#include "model/reports/prefs/SVReportPrefs.h"

#include <algorithm>

void SVReportDialog::Generate() {
    SaveControls();
    const auto& factory = SVReportFactory::GetInstance();
    const std::shared_ptr<SVReportPrefs> prefs = GetPrefs();
    if (factory)
        factory->GenerateReport(mDocument, mKind, prefs);
}

void SVReportDialog::FillFontList(const std::string& currentName) {
    const std::vector<SVFontTableItem>& items = SVFontTable::GetInstance().GetItems();
    for (const SVFontTableItem& item : items)
        AddFontName(item.familyName);
    // A name the table lists only through the font configuration ("Courier Scrivora") has no
    // item of its own: without one an untouched popup would store an empty font.
    const bool listed = std::any_of(items.begin(), items.end(),
                                    [&](const SVFontTableItem& item) { return item.familyName == currentName; });
    if (!listed && !currentName.empty())
        AddFontName(currentName);
    SelectFontName(currentName);
}

void SVReportDialogHasSortCombo::FillSortList(const std::vector<std::string>& names, const std::string& currentName) {
    for (const std::string& name : names)
        AddSortName(name);
    SelectSortName(currentName);
}
