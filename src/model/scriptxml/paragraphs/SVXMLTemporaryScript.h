#pragma once

#include <memory>

class SVChangeTracker;
class SVScript;
class SVSPText;
class SVXMLTemporaryFormats;

// The script over which the text of one embedded object (a dual dialogue, an omitted scene) is
// read or written: a script without document (no boards, periodic action, processors or
// observers) whose text has the owner text's elements, page area and note manager and the given
// change tracker. It lives for the one read or write. Given formats kept for the whole read or
// write, its text takes their copies of the element styles where they fit, and otherwise defines
// the styles and leaves them there for the next; its script borrows the copy of the owner's
// elements kept with them, when that is not lent already, instead of copying the elements, and
// gives it back.
class SVXMLTemporaryScript {
public:
    SVXMLTemporaryScript(const SVSPText& owner, SVChangeTracker* tracker, SVXMLTemporaryFormats* formats = nullptr);
    SVXMLTemporaryScript(const SVXMLTemporaryScript&) = delete;
    SVXMLTemporaryScript& operator=(const SVXMLTemporaryScript&) = delete;
    ~SVXMLTemporaryScript();

    SVScript& GetScript() const { return *mScript; }
    SVSPText& GetText() const;

private:
    std::unique_ptr<SVScript> mScript;
    // The formats whose elements the script's element list holds; null when it holds a copy.
    SVXMLTemporaryFormats* mLender = nullptr;
};
