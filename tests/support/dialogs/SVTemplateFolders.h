#pragma once

#include "core/services/app/SVAppPrefs.h"
#include "core/files/SVFileSpec.h"
#include "model/dialogs/SVTemplateCatalogue.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"

#include <memory>
#include <string>
#include <vector>

// A tree of template folders written under a private home, with the application preferences
// made afresh over it (the default template unset) for one test, and a trash that records what
// it is asked to take (moving the file away) or refuses.
//
// In the application's folder (App):
//   Structure/Plotwall.svxt, Plotwall for Outline.svxt
//   Educational/Lesson.svxt
//   Script/Screenplay.svxt, Stage Play.svxt, Podcast.svxt, notes.txt
//   Script/Series/Pilot.svxt            (a sub-folder of a category)
//   TV/One-Hour Series.svxt, banner.svxt, Banner.svxt, Cue.svxt (case twins)
//   Graphic Novel/Graphic Novel.svxt
//   Text/Manuscript.svxt
//   Aardvark/Odd.svxt                   (a folder the program does not know)
// In the writer's folder (User):
//   Mine A.svxt, Mine B.svxt, Mine C.svxt
class SVTemplateFolders {
public:
    SVTemplateFolders() {
        for (const char* path : {"Structure/Plotwall.svxt", "Structure/Plotwall for Outline.svxt",
                                 "Educational/Lesson.svxt", "Script/Screenplay.svxt", "Script/Stage Play.svxt",
                                 "Script/Podcast.svxt", "Script/notes.txt", "Script/Series/Pilot.svxt",
                                 "TV/One-Hour Series.svxt", "TV/banner.svxt", "TV/Banner.svxt", "TV/Cue.svxt",
                                 "Graphic Novel/Graphic Novel.svxt", "Text/Manuscript.svxt", "Aardvark/Odd.svxt"})
            WriteTemplate(App(path));
        for (const char* name : {"Mine A.svxt", "Mine B.svxt", "Mine C.svxt"})
            WriteTemplate(User(name));
        mOwnsPrefs = !SVAppPrefs::GetExisting();
        SVAppPrefs::GetInstance(std::make_unique<SVAppPrefs>());
        SVAppPrefs::GetInstance()->SetDefaultTemplate(SVFileSpec());
    }
    ~SVTemplateFolders() {
        if (mOwnsPrefs)
            SVAppPrefs::Reset();
        else
            SVAppPrefs::GetInstance(std::make_unique<SVAppPrefs>());
    }
    SVTemplateFolders(const SVTemplateFolders&) = delete;
    SVTemplateFolders& operator=(const SVTemplateFolders&) = delete;

    // The application's templates folder under the resources folder Resources() (what
    // SCRIVORA_RESOURCE_DIR names), and the writer's folder where the desktop's data folder keeps it.
    std::string Resources() const { return home.Path("res"); }
    std::string App(const std::string& relative = std::string()) const {
        return home.Path("res/Data/Templates/" + relative);
    }
    std::string User(const std::string& relative = std::string()) const {
        return home.GetDataHome() + "/Scrivora/Templates/" + relative;
    }
    SVTemplateCatalogue::Folders GetFolders() const { return {App(), User(), "My Templates"}; }

    void WriteTemplate(const std::string& path) const {
        home.MakeFolder(path.substr(0, path.rfind('/')));
        SVTempHome::WriteFile(path, "<Scrivora Version=\"6\" DocumentType=\"Script\" Template=\"Yes\"/>\n");
    }
    static void SetDefaultTemplate(const std::string& path) {
        SVAppPrefs::GetInstance()->SetDefaultTemplate(SVFileSpec(path));
    }
    static std::string GetDefaultTemplate() { return SVAppPrefs::GetInstance()->GetDefaultTemplate().GetPath(); }

    // Moves the file into the home's "trashed" folder, or refuses when refuseTrash is set.
    SVTemplateCatalogue::TrashFunction Trash() {
        return [this](const std::string& path, std::string& error) {
            trashed.push_back(path);
            if (refuseTrash) {
                error = "The trash is full.";
                return false;
            }
            home.MakeFolder(home.Path("trashed"));
            return std::rename(path.c_str(), home.Path("trashed/" + path.substr(path.rfind('/') + 1)).c_str()) == 0;
        };
    }

    SVTempHome home;
    SVScopedPreferences preferences;
    std::vector<std::string> trashed;
    bool refuseTrash = false;

private:
    bool mOwnsPrefs = true;
};
