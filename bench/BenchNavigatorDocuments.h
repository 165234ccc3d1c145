#pragma once

// Two documents of the 120-page generated script for the navigator's benchmarks, each with a
// script pane over it and the four tabs (scenes, script notes, characters, tags) stored, the scenes
// tab selected and the pane's selection in the middle scene. Made once for the process.
#include "BenchGeneratedScript.h"
#include "model/navigator/NavigatorPanes.h"

#include "model/script/SVScript.h"
#include "model/script/SVTableSettings.h"

#include <memory>

namespace bench_navigator {

struct NavigatorDocument {
    explicit NavigatorDocument(SVSPDocument* shown) : document(shown), pane(shown ? shown->GetScript() : nullptr)
    {
        if (!document)
            return;
        SVScript& script = *document->GetScript();
        script.SetScriptLoaded();
        script.ForceBuildSceneList();
        script.RefreshAllCastLists();
        bool first = true;
        for (const char* type : {"NavDynScenes", "NavDynScriptNotes", "NavDynCharacters", "NavDynTags"}) {
            SVTableSettings record;
            record.mID = SVUUID::Generate();
            record.mTableKey = type;
            record.mSelected = first;
            first = false;
            script.SetTableSettings(record.mID, record);
        }
        pane.selected = {script.GetSceneCount() / 2};
    }
    SVSPDocument* document;
    navigatortest::TestScriptPane pane;
};

// The generated script's shared document.
inline NavigatorDocument& First()
{
    static NavigatorDocument made(bench_generated::Script120Pages());
    return made;
}

// A second document read from the same file.
inline NavigatorDocument& Second()
{
    static const std::unique_ptr<SVSPDocument> document = []() -> std::unique_ptr<SVSPDocument> {
        if (!bench_generated::Script120Pages())
            return nullptr;
        auto loaded = std::make_unique<SVSPDocument>(nullptr, SVSPDocument::ForLoading());
        return bench_generated::LoadScript120Pages(*loaded) ? std::move(loaded) : nullptr;
    }();
    static NavigatorDocument made(document.get());
    return made;
}

} // namespace bench_navigator
