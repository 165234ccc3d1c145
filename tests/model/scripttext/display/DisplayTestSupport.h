#pragma once

#include "model/ScriptBuilder.h"

#include "galley/GalleyTestFonts.h"
#include "model/elements/SVElementList.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <memory>
#include <vector>

namespace displaytest {

// A script of the rows laid out on US Letter pages in page view with the project's fonts, the
// element styles applied at the paper's width, and the MORE/CONT'D settings of a document that
// stores none.
inline std::unique_ptr<ScriptBuilder> PagedScript(const std::vector<ScriptRow>& rows)
{
    GalleyTestFonts::Load();
    auto built = std::make_unique<ScriptBuilder>();
    // The MORE/CONT'D settings a document without its own gets.
    *built->Script().GetMoreContinued() = SVMoreContinued::DocumentDefaults();
    built->Text().ResetMoreContinuedLineHeight();
    built->Text().SetPageView();
    built->Text().ApplyElements(built->Script().GetElementList());
    built->Text().BeginUpdate();
    built->SetRows(rows);
    built->Text().EndUpdate(0);
    return built;
}

} // namespace displaytest
