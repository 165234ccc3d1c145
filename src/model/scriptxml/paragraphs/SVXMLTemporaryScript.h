#pragma once

#include <memory>

class SVChangeTracker;
class SVScript;
class SVSPText;

// The script over which the text of one embedded object (a dual dialogue, an omitted scene) is
// read or written: a script without document (no boards, periodic action, processors or
// observers) whose text has the owner text's elements, page area and note manager and the given
// change tracker. It lives for the one read or write.
class SVXMLTemporaryScript {
public:
    SVXMLTemporaryScript(const SVSPText& owner, SVChangeTracker* tracker);
    SVXMLTemporaryScript(const SVXMLTemporaryScript&) = delete;
    SVXMLTemporaryScript& operator=(const SVXMLTemporaryScript&) = delete;
    ~SVXMLTemporaryScript();

    SVScript& GetScript() const { return *mScript; }
    SVSPText& GetText() const;

private:
    std::unique_ptr<SVScript> mScript;
};
