#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/services/commands/SVCommand.h"

#include <functional>
#include <map>

class SVGalleyDocument;

// The documents' command registration: the maker of the command for an id, added by the features
// above the documents that own the command (the page layout and watermark commands, for one). A
// document's CreateCommand asks it for the ids it does not make itself. Main thread only.
class SVDocumentCommandMakers : public SVAbstractSingleton<SVDocumentCommandMakers> {
public:
    // Makes the command of the id for the document; an empty holder when the document has none.
    using Maker = std::function<SVCommand(SVGalleyDocument& document)>;

    // The maker for the id, in place of any earlier one.
    void Add(int commandID, Maker maker);
    // The command the id's maker makes for the document; an empty holder without a maker.
    SVCommand Make(int commandID, SVGalleyDocument& document) const;

private:
    std::map<int, Maker> mMakers;
};
