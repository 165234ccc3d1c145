#pragma once

#include <cstdint>
#include <string_view>

class SVRevisionMgr;
class SVXML;

// "Revisions": the revision sets of a script (one "Revision" each, in list order) and how they
// are shown: revision mode, page colours, the active set, where the marks stand ("Location", in
// inches) and which sets are shown.
class SVXMLRevisionsNode {
public:
    SVXMLRevisionsNode(SVXML& xml, SVRevisionMgr& revisions) : mXML(xml), mRevisions(revisions) {}
    SVXMLRevisionsNode(const SVXMLRevisionsNode&) = delete;
    SVXMLRevisionsNode& operator=(const SVXMLRevisionsNode&) = delete;

    // Adds "Revisions" under the current node. A manager without sets gets its default set first,
    // so the active set written is always one of the sets written.
    void Write();
    // Reads "Revisions" from the children of the current node; without one the manager keeps its
    // sets and settings. The sets are read before the attributes, so "ActiveSet" is resolved
    // against the sets of the file.
    void Read();

    // "Location" to whole points: a length with an optional unit word (inches without one),
    // rounded half away from zero; 558 (7.75 inches) for no length, a negative one or one beyond
    // a million points.
    static std::int32_t ParseLocation(std::string_view text);

private:
    SVXML& mXML;
    SVRevisionMgr& mRevisions;
};
