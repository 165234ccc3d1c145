#pragma once

#include "core/files/SVDirectoryFactory.h"

#include <functional>
#include <mutex>
#include <string>

// The standard folders on Linux, read from the environment on every call:
// - the user's support folder: $XDG_DATA_HOME when absolute, else $HOME/.local/share (the home
//   folder from $HOME, else the password database), created private when missing;
// - documents: $XDG_DOCUMENTS_DIR, else the XDG_DOCUMENTS_DIR line of
//   $XDG_CONFIG_HOME/user-dirs.dirs (default $HOME/.config), else $HOME/Documents when it
//   exists, else $HOME;
// - temporary: "scrivora-<uid>" in $TMPDIR (default /tmp), created 0700 and used only when it
//   is a real folder owned by the user; otherwise a new private folder made with mkdtemp;
// - the application's resources: $SCRIVORA_RESOURCE_DIR when set; else the first folder of
//   <executable folder>/../share/scrivora (installed) and <executable folder>/resources (the
//   build tree links it to the source tree's); else <executable folder>/../share/scrivora.
//   "Data" and its sub-folders lie below;
// - the shared folder of all users: none on Linux (a spec without location).
// The user templates folder is named by numbered string 61603 through the given look-up; without
// a look-up, or when it gives no text, there is no such folder.
class SVPosixDirectoryFactory : public SVDirectoryFactory {
public:
    using NumberedText = std::function<std::string(int)>;

    explicit SVPosixDirectoryFactory(NumberedText numberedText = {});

    SpecImp GetDirectorySpec(const std::string& path) const override;
    SpecImp GetExecutableFolder() const override;
    SpecImp GetDataResourcesFolder() const override;
    SpecImp GetTemplatesFolder() const override;
    SpecImp GetStringListsFolder() const override;
    SpecImp GetTemporaryFolder() const override;
    SpecImp GetUnavailableFolder() const override;
    SpecImp GetUserSupportFolder() const override;
    SpecImp GetUserDocumentsFolder() const override;
    SpecImp GetSharedFolder() const override;
    SpecImp GetApplicationResourcesFolder() const override;
    SpecImp GetSpellingFolder() const override;
    SpecImp GetTutorialFolder() const override;
    SpecImp GetUserTemplatesFolder() const override;

    // The folder paths themselves (without trailing "/").
    std::string GetHomePath() const;                 // throws SVFileException(ENOENT) when none
    std::string GetUserSupportPath() const;          // not created
    std::string GetApplicationResourcesPath() const;
    std::string GetTemporaryPath() const;            // created

private:
    std::string DataResourcesChild(const char* name) const;

    NumberedText mNumberedText;
    mutable std::mutex mTemporaryMutex;
    mutable std::string mFallbackTemporaryPath; // made with mkdtemp when the usual one is unsafe
};
