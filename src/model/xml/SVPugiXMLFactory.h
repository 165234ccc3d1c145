#pragma once

#include "model/xml/SVXMLFactory.h"

// The factory of the program's one tree implementation, SVPugiXML. The parser library needs no
// start-up and no tear-down, so nothing can outlive it: trees may live until the process ends.
class SVPugiXMLFactory : public SVXMLFactory {
public:
    std::unique_ptr<SVXML> CreateXML() override;
    std::string SanitizeText(std::string_view text) override;
};
