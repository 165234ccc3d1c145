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
    // Paginated, the text is laid out in pages as a script's text is; an unpaginated one (a
    // text only read into, never shown, printed or measured) lays out no page insets, which
    // measure the header, footer and MORE and CONT'D lines.
    SVXMLTemporaryScript(const SVSPText& owner, SVChangeTracker* tracker, bool paginated = true);
    SVXMLTemporaryScript(const SVXMLTemporaryScript&) = delete;
    SVXMLTemporaryScript& operator=(const SVXMLTemporaryScript&) = delete;
    ~SVXMLTemporaryScript();

    SVScript& GetScript() const { return *mScript; }
    SVSPText& GetText() const;

private:
    std::unique_ptr<SVScript> mScript;
};
