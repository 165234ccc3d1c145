/*
 * Ties the generic print dialog to a script document. PrepareSpec names the job, AddAccessories
 * gives the panel a new pane filled from the script, and Finish lets that pane write its choices
 * into the spec. Whether the range was accepted is kept in mStored, which IsFinished reports.
 */
#include "ui/printing/SCSPPrintDialog.h"

#include "core/files/SVFileSpec.h"
#include "core/services/print/SVPrintSpec.h"
#include "core/strings/SVCase.h"
#include "model/documents/SVSPDocument.h"
#include "model/pagination/printing/SVSceneRanges.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/print/SCPrintContext.h"
#include "platform/windows/SCWindowPlacement.h"
#include "ui/printing/SCScreenplayPrintAccessory.h"

#include <QList>
#include <QPrintDialog>

SCSPPrintDialog::SCSPPrintDialog(SVSPDocument& document) : mDocument(document) {}

void SCSPPrintDialog::PrepareSpec(const std::shared_ptr<SVPrintSpecImp>& /*spec*/) {
    const std::string name = mDocument.HasFile() ? mDocument.GetFileSpec().GetName() : mDocument.GetName();
    SetJobName(SCPrintContext::JobNameWithoutExtension(name));
}

// Without a script text the three values stay empty, and the pane offers no characters beyond its
// "None" entry and no revision sets.
std::unique_ptr<SCScreenplayPrintAccessory> SCSPPrintDialog::NewAccessory(SVSPDocument& document) {
    std::vector<std::string> characters;
    std::vector<std::string> revisions;
    std::string selected;
    if (const std::shared_ptr<SVSPText> text = document.GetScriptText()) {
        const std::vector<SVCharacter>& list = text->GetCuewiseLists().GetCharacters();
        characters.reserve(list.size());
        for (const SVCharacter& character : list) {
            std::string name = character.GetName();
            // Works on a copy, so the script's own list keeps its spelling.
            sv::ToUpper(name);
            characters.push_back(std::move(name));
        }
        SVRevisionMgr& manager = text->GetRevisionMgr();
        selected = sv::GetSelectedRevisionName(manager);
        for (const SVRevisionObject& revision : manager.GetRevisions())
            revisions.push_back(revision.GetName());
    }
    return std::make_unique<SCScreenplayPrintAccessory>(std::move(characters), std::move(revisions),
                                                        std::move(selected));
}

void SCSPPrintDialog::AddAccessories(QPrintDialog& panel) {
    // Removes a pane left from an earlier panel. If that panel already destroyed it, the QPointer
    // is null and the delete does nothing.
    delete mAccessory.data();
    mAccessory = NewAccessory(mDocument).release();
    // The panel owns its tabs from now on.
    panel.setOptionTabs({mAccessory.data()});
    // "Options >>" makes the panel taller: it stays on the screen.
    sv::platform::KeepWholeOnScreen(panel);
}

void SCSPPrintDialog::Finish(const std::shared_ptr<SVPrintSpecImp>& spec, bool accepted) {
    // Cleared first, so that a cancelled run does not report the success of an earlier one.
    mStored = false;
    // The pane belongs to the panel and is null once the panel is gone, so this has to run while
    // the panel still exists.
    if (!accepted || !mAccessory || !mDocument.GetScript())
        return;
    SVPrintSpec printSpec(spec);
    mStored = mAccessory->save(*mDocument.GetScript(), printSpec);
}
