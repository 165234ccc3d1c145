/*
 * Each CreateXML call makes a separate tree that its caller owns; SanitizeText defers to the
 * character filter.
 */
#include "model/xml/SVPugiXMLFactory.h"

#include "model/xml/SVPugiXML.h"
#include "model/xml/SVXMLCharacterFilter.h"

std::unique_ptr<SVXML> SVPugiXMLFactory::CreateXML() { return std::make_unique<SVPugiXML>(); }

std::string SVPugiXMLFactory::SanitizeText(std::string_view text) { return SVXMLSanitizeText(text); }
