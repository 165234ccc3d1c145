/*
 * Keeps one maker per command id; an unknown id or an empty maker gives an empty command, not an
 * exception.
 */
#include "model/documents/SVDocumentCommandMakers.h"

#include <utility>

void SVDocumentCommandMakers::Add(int commandID, Maker maker) { mMakers[commandID] = std::move(maker); }

SVCommand SVDocumentCommandMakers::Make(int commandID, SVGalleyDocument& document) const {
    const auto found = mMakers.find(commandID);
    return found != mMakers.end() && found->second ? found->second(document) : SVCommand();
}
