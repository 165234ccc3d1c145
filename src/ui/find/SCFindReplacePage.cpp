/*
 * Links the shared find model to the controller: element rows travel both ways, while texts and
 * options are read afresh on each call, so no copy here can go stale.
 */
#include "ui/find/SCFindReplacePage.h"

#include "ui/find/SCFindController.h"

void SCFindReplacePage::UpdateElements() { mController.SetElementRows(ElementRows()); }

void SCFindReplacePage::EnableButtons(bool enable) {
    mController.EnableButtons(enable);
}

// The reverse of UpdateElements: here the controller's rows are applied to the model, so swapping
// the two would overwrite the wrong side.
void SCFindReplacePage::ReadElements() { ApplyElementRows(mController.GetElementRows()); }

void SCFindReplacePage::UpdateFindHistory() { mController.UpdateFindHistory(); }

void SCFindReplacePage::UpdateReplaceHistory() { mController.UpdateReplaceHistory(); }

std::string SCFindReplacePage::GetFindString() const { return mController.FindStdString(); }

std::string SCFindReplacePage::GetReplaceString() const { return mController.ReplaceStdString(); }

bool SCFindReplacePage::GetMatchCase() const { return mController.MatchCase(); }

bool SCFindReplacePage::GetWholeWords() const { return mController.WholeWords(); }

bool SCFindReplacePage::GetFindBackwards() const { return mController.FindBackwards(); }

// The walker is part of the controller, so the pointer lasts only as long as the controller and
// must not be deleted.
SVDocFindReplace* SCFindReplacePage::GetFindReplace() { return &mController.GetFindReplace(); }

void SCFindReplacePage::SetResultsLabel(const std::string& text) { mController.SetResultsLabel(text); }
