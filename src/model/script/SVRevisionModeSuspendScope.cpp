/*
 * Switches revision mode off for the life of the scope and on again at its end, but only if it was
 * on, so a nested scope leaves the restoring to the outer one. The script must outlive the scope.
 */
#include "model/script/SVRevisionModeSuspendScope.h"

#include "core/services/logs/SVLogStream.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

SVRevisionModeSuspendScope::SVRevisionModeSuspendScope(SVScript* script) : mScript(script) {
    SVSPText* text = mScript ? mScript->GetText() : nullptr;
    if (!text)
        return;
    SVRevisionMgr& manager = text->GetRevisionMgr();
    if (manager.GetRevisionMode()) {
        mWasOn = true;
        manager.SetRevisionMode(false);
    }
}

SVRevisionModeSuspendScope::~SVRevisionModeSuspendScope() {
    // Past this test mScript is not null, since the flag is set only through it.
    if (!mWasOn)
        return;
    // An exception that left a destructor would end the program.
    try {
        if (SVSPText* text = mScript->GetText()) {
            text->GetRevisionMgr().SetRevisionMode(true);
            text->ClampSelection();
        }
    } catch (...) {
        // The mode is on again before the clamp, the one step that can fail.
        SVLogStream::Log("The selection could not be clamped after revision mode was restored");
    }
}
