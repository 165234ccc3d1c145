#pragma once

#include "model/find/SVGotoDialog.h"

#include <optional>
#include <string>

// The values of the find window's Go To tab that going depends on, as the window holds them.
struct SVGotoValues {
    // The go-to kind (SVGotoDialog::Kind).
    int kind = SVGotoDialog::kPage;
    // The page label, the scene number and the starting text of a paragraph as typed.
    std::string page;
    std::string scene;
    std::string paragraphStart;
    // The description of the element row chosen for paragraphs; empty when none is.
    std::string paragraphElement;
    // The description of the selected row of the kind's list (bookmark, revision set, header
    // label); none while no row is selected.
    std::optional<std::string> selectedRow;
};
