#pragma once

#include <optional>
#include <string>

// What the Open Recent menu of every menu bar lists and opens: the program's one list of recent
// documents. The list's keeper registers itself while it lives; without one the menu shows that
// nothing is there. Main thread only.
class SCRecentDocumentsSource {
public:
    virtual ~SCRecentDocumentsSource() = default;

    // The registered list; null when none lives.
    static SCRecentDocumentsSource* GetShared();

    // Brings the list up to date (entries noted since, files gone since).
    virtual void Synchronize() = 0;
    virtual int GetCount() const = 0;
    // The path of the entry; none for any index outside [0, count).
    virtual std::optional<std::string> GetURL(int index) const = 0;
    // The entry's file name as the writer sees it (not escaped for a menu).
    virtual std::string GetDisplayName(int index) const = 0;
    // Opens the document of the path through the application's open road, which tells the writer
    // why when it cannot; answers false when it could not be opened.
    virtual bool OpenRecent(const std::string& path) = 0;
    // Empties the list and the noted entries it follows.
    virtual void Clear() = 0;

protected:
    SCRecentDocumentsSource();
    SCRecentDocumentsSource(const SCRecentDocumentsSource&) = delete;
    SCRecentDocumentsSource& operator=(const SCRecentDocumentsSource&) = delete;
    // Registration ends before the keeper's own members go.
    void Unregister();
};
