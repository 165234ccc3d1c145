/*
 * Matches the whole action name, colon and case included, so "cut:" gives 12 while "cut" or "Cut:"
 * falls through to 0.
 */
#include "ui/fields/SCCommandBOOLImp.h"

#include <array>
#include <utility>

int SCCommandBOOLImp::CommandForAction(std::string_view action)
{
    static constexpr std::array<std::pair<std::string_view, int>, 5> kActions{{
        {"cut:", 12},
        {"copy:", 13},
        {"paste:", 14},
        {"selectAll:", 16},
        {"delete:", 15},
    }};
    for (const auto& [name, id] : kActions) {
        if (name == action)
            return id;
    }
    return 0;
}
