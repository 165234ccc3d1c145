#pragma once

#include <string>

class SVFilter;
class SVScript;
class SVXML;

// The "FilterSets" children of the current node: the filter sets the script keeps for a table
// identifier, one "FilterSet" per set, the current one marked "Default". A filter with a
// sub-filter is a "Filter" element ("Name", "Index", "Value") holding its sub-filter; one without
// is a "Match" holding its value.
class SVXMLFilterSetsNode {
public:
    // Nesting read below a top-level "Filter": the navigator writes two levels.
    static constexpr int kMaxFilterDepth = 32;

    SVXMLFilterSetsNode(SVXML& xml, SVScript& script) : mXML(xml), mScript(script) {}
    SVXMLFilterSetsNode(const SVXMLFilterSetsNode&) = delete;
    SVXMLFilterSetsNode& operator=(const SVXMLFilterSetsNode&) = delete;

    // Reads every "FilterSets" child into the identifier's manager (made and handed to the script
    // when it has none; without a "FilterSets" nothing is made). The sets are added unmarked ones first, in reverse document order, then
    // the marked ones in document order, so the last one marked, or else the first, is current.
    // An empty set is dropped. Always true.
    bool Read(const std::string& identifier);
    // Nothing without a manager for the identifier; else one "FilterSets" with every stored set
    // (ordered by their filters, each set's filters by index, name and value, so that the same
    // sets always give the same bytes).
    void Write(const std::string& identifier);

private:
    // The "Filter" element the cursor is on and its nested filters, at most kMaxFilterDepth
    // levels, read without recursion; the cursor ends where it started.
    SVFilter ReadFilter();
    void WriteFilter(const SVFilter& filter);

    SVXML& mXML;
    SVScript& mScript;
    bool mDepthLogged = false;
};
