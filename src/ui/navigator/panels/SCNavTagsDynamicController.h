#pragma once

#include "ui/navigator/panels/SCNavDynamicPanel.h"

// The table panel of the navigator's scenes and tags tabs: kind "Sc" over the tags delegate.
// Its own filter word is not used: the tabbed navigator filters whatever table is current.
class SCNavTagsDynamicController : public SCNavDynamicPanel {
public:
    explicit SCNavTagsDynamicController(const SVUUID& tableId);
    // Nothing: the tags table takes its filters from the navigator alone.
    void SetFilterText(const std::string& /*text*/) override {}
};
