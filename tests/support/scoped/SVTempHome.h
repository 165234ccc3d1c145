#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// A private home for one test. Makes a new folder with mkdtemp (in $TMPDIR, else /tmp) and
// points the environment at it:
//   HOME            <root>/home                 (created)
//   XDG_DATA_HOME   <root>/home/.local/share    (not created: a fresh account)
//   XDG_CONFIG_HOME <root>/home/.config         (not created)
//   XDG_CACHE_HOME  <root>/home/.cache          (not created)
//   TMPDIR          <root>/tmp                  (created)
// and unsets XDG_DOCUMENTS_DIR. On destruction every variable it saved (those above and
// SCRIVORA_RESOURCE_DIR) gets its old value back, whatever the test set meanwhile, and the
// whole folder is removed, read-only sub-folders included. Tests may change or unset any of
// these variables freely while it lives.
class SVTempHome {
public:
    SVTempHome();
    ~SVTempHome();
    SVTempHome(const SVTempHome&) = delete;
    SVTempHome& operator=(const SVTempHome&) = delete;

    const std::string& GetRoot() const { return mRoot; }
    std::string GetHome() const { return mRoot + "/home"; }
    std::string GetDataHome() const { return GetHome() + "/.local/share"; }
    std::string GetConfigHome() const { return GetHome() + "/.config"; }
    std::string GetCacheHome() const { return GetHome() + "/.cache"; }
    std::string GetTemporaryFolder() const { return mRoot + "/tmp"; }
    // A path below the root ("a/b" gives <root>/a/b).
    std::string Path(const std::string& relative) const { return mRoot + "/" + relative; }

    // Small helpers for test files: MakeFolder creates missing parents too.
    void MakeFolder(const std::string& path) const;
    static void WriteFile(const std::string& path, const std::string& bytes);
    static std::string ReadFile(const std::string& path); // empty when unreadable
    static bool Exists(const std::string& path);          // without following a last link
    static unsigned Permissions(const std::string& path); // mode & 07777; 0 when missing

    // True when the process runs as root, for whom permission bits do not stop writes.
    static bool IsRoot();

private:
    std::string mRoot;
    std::vector<std::pair<std::string, std::optional<std::string>>> mSaved;
};
