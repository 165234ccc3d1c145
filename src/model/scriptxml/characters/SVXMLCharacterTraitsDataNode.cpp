/*
 * Points the shared trait handling at the script's own traits object.
 */
#include "model/scriptxml/characters/SVXMLCharacterTraitsDataNode.h"

#include "model/script/SVScript.h"

SVCharacterTraits& SVXMLCharacterTraitsDataNode::GetTraits() const
{
    return *mScript.GetCharacterTraits();
}
