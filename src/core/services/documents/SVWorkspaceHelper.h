#pragma once

#include "core/kernel/SVAbstractSingleton.h"

class SVDocument;

// The platform's ordering of the open documents when the workspace of a session is kept for the
// next launch: documents of a higher rank are listed first, documents of one rank keep the order
// of the open-document list. The platform installs its helper; none installed answers an empty
// holder, and callers then rank every document alike.
class SVWorkspaceHelper : public SVAbstractSingleton<SVWorkspaceHelper> {
public:
    // The document's rank (0 for a null document).
    virtual int GetDocumentRank(const SVDocument* document) const = 0;
};
