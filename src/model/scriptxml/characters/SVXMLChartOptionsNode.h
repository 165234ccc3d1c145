#pragma once

#include <string>

class SVScript;
class SVXML;

// "ChartOptions" of the characters data: the characters navigator's chart options, that is the
// filter sets kept under an identifier ("InclusivityAnalysis").
class SVXMLChartOptionsNode {
public:
    SVXMLChartOptionsNode(SVXML& xml, SVScript& script) : mXML(xml), mScript(script) {}
    SVXMLChartOptionsNode(const SVXMLChartOptionsNode&) = delete;
    SVXMLChartOptionsNode& operator=(const SVXMLChartOptionsNode&) = delete;

    // The filter sets of the first "ChartOptions" child go to the identifier's manager (the
    // element's own "Identifier" is not consulted); nothing without one.
    void Read(const std::string& identifier);
    // "ChartOptions" with the identifier and the identifier's filter sets.
    void Write(const std::string& identifier);

private:
    SVXML& mXML;
    SVScript& mScript;
};
