#pragma once

// The generated 120-page script (BenchGeneratedScript.h) read once more into a platform script
// document of its own, for the benchmarks of the script window and its toolbar.
#include "BenchGeneratedScript.h"

#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "ui/app/SCSPDocument.h"

#include <memory>

namespace bench_generated {

// Null when it could not be read with its 120 pages.
inline SCSPDocument* PlatformScript120Pages() {
    static const std::unique_ptr<SCSPDocument> document = []() -> std::unique_ptr<SCSPDocument> {
        // Written first: that starts the text engine the document needs.
        if (Script120PagesPath().empty())
            return nullptr;
        auto made = std::make_unique<SCSPDocument>(nullptr, SVSPDocument::ForLoading());
        if (!LoadScript120Pages(*made->GetSPDocument()))
            return nullptr;
        made->GetSPDocument()->GetScript()->SetScriptLoaded();
        if (made->GetSPDocument()->GetScriptText()->CountPages(0) < 120)
            return nullptr;
        return made;
    }();
    return document.get();
}

} // namespace bench_generated
