#pragma once

// The script every script benchmark starts from: the built-in elements, each with a style sheet of
// its own, applied to an empty script text in page view on Letter paper without header and
// footer, measured through the engine's real font glue with the project's fonts.
#include "BenchProjectFonts.h"

#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/elements/SVBuiltInElements.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <memory>

// With an undo owner, the script records undo steps in the owner's undo manager.
inline std::unique_ptr<SVScript> MakeBenchScript(SVUndoable* undoOwner = nullptr)
{
    static const bool fonts = LoadProjectFonts();
    (void)fonts;
    GalleyEngineStartUp();
    auto script = std::make_unique<SVScript>(undoOwner);
    SVElementList& list = script->GetElementList();
    SVScriptUtils::InitializeElementsListToDefaults(&list);
    for (int i = 0; i < list.GetCount(); ++i) {
        SVParagraphSpec spec = *list.GetElement(i)->GetParagraphSpec();
        spec.SetStyleSheetID(SVStyleSheetID(i + 1));
        list.GetElement(i)->SetParagraphSpec(spec);
    }
    list.RebuildStyleIndex();
    SVSPText& text = *script->GetText();
    text.ApplyElements(list);
    text.GetHeaderMgr().SetHeaderVisible(false);
    text.GetHeaderMgr().SetFooterVisible(false);
    text.SetPageView();
    return script;
}
