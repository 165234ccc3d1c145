/*
 * Shows the script note report's options as two check lists, note types and fields, and stores
 * what is left unchecked. LoadControls ticks each row whose name is absent from the stored lists,
 * and SaveControls turns the unticked rows back into those lists. The type names come from the
 * script's note manager at each call, while the field names are fixed.
 */
#include "model/reports/dialogs/SVScriptNoteReportDialog.h"

#include "model/documents/SVSPDocument.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/reports/extracts/SVScriptNoteReport.h"
#include "model/reports/prefs/SVScriptNoteReportPrefs.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>

SVScriptNoteReportDialog::SVScriptNoteReportDialog(int kind, SVSPDocument* document)
    : SVReportDialog(kind, document), mPrefs(std::make_shared<SVScriptNoteReportPrefs>()) {}

SVScriptNoteReportDialog::~SVScriptNoteReportDialog() = default;

// The order matters: SaveControls matches the field rows to these names by position.
const std::vector<std::string>& SVScriptNoteReportDialog::GetFieldNames() {
    static const std::vector<std::string> names{"Title",        "Type",          "Scene #", "Page",
                                                "Date Created", "Date Modified", "Body",    "Writer"};
    return names;
}

const std::vector<std::string>& SVScriptNoteReportDialog::GetSortKeys() {
    static const std::vector<std::string> keys(SVScriptNoteReport::kSortKeys.begin(),
                                               SVScriptNoteReport::kSortKeys.end());
    return keys;
}

std::vector<std::string> SVScriptNoteReportDialog::TypeNames() const {
    // The manager's set puts "None" first and the rest in case-insensitive order, one name for
    // names that differ only in case.
    SVScriptNoteMgr::TypeNameSet names;
    const std::shared_ptr<SVSPText> text = GetDocument() ? GetDocument()->GetScriptText() : nullptr;
    const std::shared_ptr<SVScriptNoteMgr> notes = text ? text->GetScriptNoteMgr() : nullptr;
    if (notes)
        names = notes->GetTypeNameSet();
    // Keeps the no-type entry in the list even without a document or note manager. Inserting it
    // again into the set changes nothing.
    names.insert(SVScriptNoteMgr::kNoType);
    return {names.begin(), names.end()};
}

void SVScriptNoteReportDialog::LoadControls() {
    // The font list is filled on the first load only, so later loads leave the font control
    // untouched.
    if (!mFontsLoaded) {
        FillFontList(mPrefs->GetFontName());
        mFontsLoaded = true;
    }
    const std::vector<std::string>& excluded = mPrefs->GetExcludedTypes();
    CheckList types;
    // Prefs store the excluded types, so a type new to the script starts out checked. The
    // comparison is exact, including case.
    for (const std::string& name : TypeNames())
        types.emplace_back(name, std::find(excluded.begin(), excluded.end(), name) == excluded.end());
    // A field is hidden when the stored list holds its name, in whatever order it was stored.
    const std::vector<std::string>& hidden = mPrefs->GetHiddenFields();
    CheckList fields;
    for (const std::string& name : GetFieldNames())
        fields.emplace_back(name, std::find(hidden.begin(), hidden.end(), name) == hidden.end());
    SetElementList(types);
    SetFieldList(fields);
    SelectSortName(mPrefs->GetSortKey());
}

void SVScriptNoteReportDialog::SaveControls() {
    const CheckList fields = GetFieldList();
    const CheckList types = GetElementList();
    // Read again at saving time, since the script's types may have changed after the rows were
    // filled.
    const std::vector<std::string> current = TypeNames();
    // Types that are gone from the script are dropped; the rest keep the rows' spelling.
    std::vector<std::string> excluded;
    for (const auto& [name, listed] : types) {
        if (!listed && std::find(current.begin(), current.end(), name) != current.end())
            excluded.push_back(name);
    }
    std::vector<std::string> hidden;
    const std::vector<std::string>& names = GetFieldNames();
    // Takes the name from the fixed table, not from the row, and stops at the shorter list. If
    // only the third row is unticked, "Scene #" is stored.
    for (std::size_t i = 0; i < fields.size() && i < names.size(); ++i) {
        if (!fields[i].second)
            hidden.push_back(names[i]);
    }
    mPrefs->SetFontName(GetSelectedFontName());
    mPrefs->SetExcludedTypes(excluded);
    mPrefs->SetHiddenFields(hidden);
    mPrefs->SetSortKey(GetSelectedSortName());
}

std::shared_ptr<SVReportPrefs> SVScriptNoteReportDialog::GetPrefs() const { return mPrefs; }
