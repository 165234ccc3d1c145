/*
 * Takes its trait handling from the base class and supplies only the element name and the traits
 * to work on.
 */
#pragma once

#include "model/scriptxml/characters/SVXMLTraitsDataNode.h"

// "CharacterTraitData": the script's character traits.
class SVXMLCharacterTraitsDataNode : public SVXMLTraitsDataNode {
public:
    using SVXMLTraitsDataNode::SVXMLTraitsDataNode;

    std::string GetNodeName() const override { return "CharacterTraitData"; }
    SVCharacterTraits& GetTraits() const override;
};
