/*
 * Moves the script report's choices between the preferences and the dialog's controls.
 * LoadControls turns the stored list of excluded elements into one checked or unchecked row for
 * each element of the script, and SaveControls turns the checked rows back into an excluded list.
 * Both work on the one mPrefs object made in the constructor, which GetPrefs shares with its
 * caller, so a caller sees the new choices once SaveControls has run.
 */
#include "model/reports/dialogs/SVScriptReportDialog.h"

#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/reports/prefs/SVScriptReportPrefs.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>

namespace {

// Compares whole names with case counting; an empty list holds no name, so with nothing excluded
// each row loads as included.
bool HoldsName(const SVElementList& list, const std::string& name) {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetElement(i)->GetName() == name)
            return true;
    }
    return false;
}

} // namespace

SVScriptReportDialog::SVScriptReportDialog(int kind, SVSPDocument* document)
    : SVReportDialog(kind, document), mPrefs(std::make_shared<SVScriptReportPrefs>()) {}

SVScriptReportDialog::~SVScriptReportDialog() = default;

void SVScriptReportDialog::LoadControls() {
    FillFontList(mPrefs->GetFontName());
    const std::shared_ptr<SVSPText> text = GetDocument() ? GetDocument()->GetScriptText() : nullptr;
    const SVElementList excluded = mPrefs->GetElementList();
    ElementRows rows;
    // Without a document or script text the rows stay empty, and the list control is still set, to
    // no rows.
    if (text) {
        const SVElementList& elements = text->GetElementList();
        for (int i = 0; i < elements.GetCount(); ++i) {
            const std::string& name = elements.GetElement(i)->GetName();
            rows.emplace_back(name, !HoldsName(excluded, name));
        }
    }
    SetElementList(rows);
    SetReportFormat(mPrefs->GetReportFormat() == SVScriptReportPrefs::kTextFormat ? 1 : 0);
    SetDialogueAltChecked(mPrefs->GetIncludeDialogueAlternates());
}

void SVScriptReportDialog::SaveControls() {
    mPrefs->SetFontName(GetSelectedFontName());
    const std::shared_ptr<SVSPText> text = GetDocument() ? GetDocument()->GetScriptText() : nullptr;
    // Without a script there are no elements to compare with, so the stored excluded list is left
    // as it was.
    if (text) {
        const SVElementList& elements = text->GetElementList();
        std::vector<std::string> selected;
        for (const std::string& name : GetSelectedElements()) {
            if (const SVElement* element = elements.FindElement(name))
                selected.push_back(element->GetDisplayName());
        }
        SVElementList excluded;
        for (int i = 0; i < elements.GetCount(); ++i) {
            const SVElement& element = *elements.GetElement(i);
            // The test is on display names, so elements sharing one are kept or excluded together.
            // With Action, Dialogue and Shot in the script and Shot unchecked, the list saved is
            // Shot alone.
            if (std::find(selected.begin(), selected.end(), element.GetDisplayName()) == selected.end())
                excluded.Append(element);
        }
        mPrefs->SetElementList(excluded);
    }
    mPrefs->SetReportFormat(IsReportFormatScript() ? SVScriptReportPrefs::kScriptFormat
                                                   : SVScriptReportPrefs::kTextFormat);
    mPrefs->SetIncludeDialogueAlternates(IsDialogueAltChecked());
}

std::shared_ptr<SVReportPrefs> SVScriptReportDialog::GetPrefs() const { return mPrefs; }
