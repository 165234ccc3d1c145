/*
 * Each guard takes the note manager once and shares its ownership, so the destructor restores the
 * setting on the same manager; nested guards must end in reverse order, because each puts back the
 * value it kept.
 */
#include "model/notes/StHideScriptNotes.h"

#include "model/notes/SVScriptNoteMgr.h"
#include "model/scripttext/SVSPText.h"

StHideScriptNotes::StHideScriptNotes(SVSPText& text) : mNotes(text.GetScriptNoteMgr()) {
    if (!mNotes)
        return;
    mKept = mNotes->SetNotesHiddenForScope(true);
}

StHideScriptNotes::~StHideScriptNotes() {
    if (mNotes)
        mNotes->SetNotesHiddenForScope(mKept);
}

StHideOmittedScenes::StHideOmittedScenes(SVSPText& text) : mNotes(text.GetScriptNoteMgr()) {
    if (!mNotes)
        return;
    mKept = mNotes->GetHideOmittedScenes();
    mNotes->SetHideOmittedScenes(true);
}

StHideOmittedScenes::~StHideOmittedScenes() {
    if (mNotes)
        mNotes->SetHideOmittedScenes(mKept);
}
