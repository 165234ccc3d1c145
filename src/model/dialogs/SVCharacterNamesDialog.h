#pragma once

#include <string>
#include <vector>

class SVSPText;

// The names database window without its widgets: the prefix lookup in the database file
// (SVNameDatabase), the names as the window shows them, and adding a stored name to a script's
// character list. It keeps no state between lookups. Main thread only.
class SVCharacterNamesDialog {
public:
    // Reads the database at the path; an empty path reads SVNameDatabase::GetDataFile.
    explicit SVCharacterNamesDialog(std::string dataFilePath = std::string());
    virtual ~SVCharacterNamesDialog() = default;
    SVCharacterNamesDialog(const SVCharacterNamesDialog&) = delete;
    SVCharacterNamesDialog& operator=(const SVCharacterNamesDialog&) = delete;

    // Every name whose first bytes, upper-cased (full Unicode case mapping), equal the upper-cased
    // prefix, in file order, duplicates kept, in the stored capitalisation. Only the group of the
    // prefix's first letter is read. An empty prefix answers nothing at once; a prefix whose first
    // byte is no letter "A" to "Z" (either case) beeps and answers nothing. A missing or corrupt
    // file throws the file and stream layer's errors.
    std::vector<std::string> LookUpNames(const std::string& prefix) const;

    // The name as the window shows it: each word title-cased.
    static std::string GetShownName(const std::string& storedName);
    // Adds the stored name to the script's character list (Cuewise completes it while typing);
    // false when no Cuewise manager is installed.
    static bool AddToCharacterList(const std::string& storedName, SVSPText& text);

    const std::string& GetDataFilePath() const { return mDataFilePath; }

private:
    std::string mDataFilePath;
};
