#pragma once

#include <memory>
#include <vector>

class SVGalleyText;
class SVUndoMgr;

// The undo managers the script text gives the texts of its alternates that had none when their
// tracked changes were resolved. A manager lives as long as its text or this keeper, whichever
// goes first; a text that outlives the keeper is left without one.
class SVAlternateUndoMgrs {
public:
    SVAlternateUndoMgrs() = default;
    SVAlternateUndoMgrs(const SVAlternateUndoMgrs&) = delete;
    SVAlternateUndoMgrs& operator=(const SVAlternateUndoMgrs&) = delete;
    ~SVAlternateUndoMgrs();

    // Gives the text a new manager of its own.
    void Give(const std::shared_ptr<SVGalleyText>& text);
    std::size_t GetCount() const { return mEntries.size(); }

private:
    struct Entry {
        std::weak_ptr<SVGalleyText> text;
        std::unique_ptr<SVUndoMgr> manager;
    };
    void Release(Entry& entry) noexcept;

    std::vector<Entry> mEntries;
};
