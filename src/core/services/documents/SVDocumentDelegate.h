#pragma once

#include <string>

class SVDocument;
class SVWindowState;

// The one object that may veto operations of a document (the collaboration controller installs
// itself while a document takes part in a session). The base allows everything.
class SVDocumentDelegate {
public:
    SVDocumentDelegate() = default;
    SVDocumentDelegate(const SVDocumentDelegate&) = default;
    SVDocumentDelegate& operator=(const SVDocumentDelegate&) = default;
    virtual ~SVDocumentDelegate() = default;

    virtual void DocumentRenamed(SVDocument& /*document*/, const std::string& /*newName*/) {}
    virtual bool CanClose(SVDocument& /*document*/) { return true; }
    virtual bool MayApplyWindowState(SVDocument& /*document*/, const SVWindowState& /*state*/) { return true; }
    virtual bool MayReportModified(const SVDocument& /*document*/) { return true; }
};
