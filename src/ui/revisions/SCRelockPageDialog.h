#pragma once

#include "model/pagination/locks/SVAdjustPageChooser.h"

#include <string>
#include <vector>

// Asks the writer which of the locked pages to lock again: the page dialog over the labels, run
// application-modal through the modal presenter, its own title and prompt. The dialog lives for
// one run.
class SCRelockPageDialog {
public:
    static constexpr char kTitle[] = "Relock Pages";
    static constexpr char kPrompt[] = "Choose the page from which the pages are locked again:";

    SCRelockPageDialog() = default;
    virtual ~SCRelockPageDialog() = default;
    SCRelockPageDialog(const SCRelockPageDialog&) = delete;
    SCRelockPageDialog& operator=(const SCRelockPageDialog&) = delete;

    // The writer's choice among the page labels, in the order given: confirmed (0) with the row
    // chosen (-1 for none), or cancelled (1) with no row.
    virtual SVAdjustPageChoice Run(const std::vector<std::string>& pages);
};
