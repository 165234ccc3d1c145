#pragma once

#include "core/services/display/SVDisplayMgr.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVTextUtilities.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <string>

// The small helpers the characters table's sources share.
namespace sv::tables::characters {

inline bool IsCountColumn(const std::string& id)
{
    return id == "Dialogues" || id == "Scenes" || id == "Speaking Scenes" || id == "Non-Speaking Scenes";
}

// Blanks, tabs and carriage returns taken off both ends.
inline std::string Trimmed(std::string text)
{
    sv::Trim(text, sv::kTrimSet);
    return text;
}

inline std::string Upper(std::string text)
{
    sv::ToUpper(text);
    return text;
}

// The display manager's front script; null without one.
inline SVScript* FrontScript()
{
    const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
    return display ? display->GetFrontScript() : nullptr;
}

// A missing script, and one whose text is read-only, take no change.
inline bool RefusesEdits(const SVScript* script)
{
    return !script || (script->GetText() && script->GetText()->IsReadOnly());
}

} // namespace sv::tables::characters
