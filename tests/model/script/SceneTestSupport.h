#pragma once

#include "model/ScriptBuilder.h"

#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <string>
#include <vector>

namespace scene_test {

// Adds user-defined elements (outline level 1) after the built-in ones, each with a style sheet of
// its own defined in the text; call before SetRows, which then takes them by name.
inline void AddUserElements(ScriptBuilder& built, const std::vector<std::string>& names)
{
    SVElementList& list = built.Script().GetElementList();
    for (const std::string& name : names) {
        SVElement element(name);
        SVParagraphSpec spec = *list.GetActionElement()->GetParagraphSpec();
        spec.SetStyleSheetID(SVStyleSheetID(list.GetCount() + 1));
        spec.SetOutlineLevel(1);
        element.SetParagraphSpec(spec);
        element.GetFontSpec() = list.GetActionElement()->GetFontSpec();
        list.Append(element);
        built.Text().DefineStyle(element.GetFontSpec(), spec, false);
    }
    list.RebuildStyleIndex();
}

} // namespace scene_test
