/*
 * Binds the abstract factory to its pugixml implementation, so callers need not name it.
 */
#include "model/xml/SVXMLFactory.h"

#include "model/xml/SVPugiXMLFactory.h"

std::unique_ptr<SVXMLFactory> SVXMLFactory::CreateInstance() { return std::make_unique<SVPugiXMLFactory>(); }
