/*
 * Translates codes to fixed names and back through two constant tables, one for item kinds and one
 * for mouse buttons. Both directions search the same table, so a new pair is added in one place.
 */
#include "core/services/events/SVBoardNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

using Entry = std::pair<int, std::string_view>;

// The codes have gaps, so each name is paired with its code instead of being indexed by position.
constexpr std::array<Entry, 4> kItemKinds{{{2, "Beat"}, {5, "Scene"}, {6, "Structure"}, {9, "PeerLink"}}};

constexpr std::array<Entry, 6> kMouseButtons{{{0, "LeftButton"},
                                              {1, "RightButton"},
                                              {2, "MiddleButton"},
                                              {3, "ScrollUp"},
                                              {4, "ScrollDown"},
                                              {5, "ContextualMenu"}}};

template <std::size_t N>
std::string NameOf(const std::array<Entry, N>& table, int code) {
    for (const Entry& entry : table) {
        if (entry.first == code)
            return std::string(entry.second);
    }
    return {};
}

// The caller picks the fallback. An unknown kind name such as "scene" gives 1, which has no entry
// and so no name; an unknown button name gives 0, the same as "LeftButton".
template <std::size_t N>
int CodeOf(const std::array<Entry, N>& table, const std::string& name, int fallback) {
    for (const Entry& entry : table) {
        if (entry.second == name)
            return entry.first;
    }
    return fallback;
}

} // namespace

std::string sv::BoardItemKindName(int kind) { return NameOf(kItemKinds, kind); }

int sv::BoardItemKindFromName(const std::string& name) { return CodeOf(kItemKinds, name, 1); }

std::string sv::MouseButtonName(int button) { return NameOf(kMouseButtons, button); }

int sv::MouseButtonFromName(const std::string& name) { return CodeOf(kMouseButtons, name, 0); }
