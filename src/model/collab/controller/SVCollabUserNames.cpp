/*
 * Keeps this writer's own record in the user table and gives a name a number when others in the
 * session already use it. Both paths first cut the name to the same byte limit. Numbering compares
 * a name with the whole user table, ignoring case, and goes one past the highest number found.
 */
#include "model/collab/controller/SVCollabController.h"

#include "model/collab/controller/SVCollabChatControllerBase.h"
#include "model/collab/controller/SVCollabPayload.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <regex>

void SVCollabController::SetUser(const std::string& name, const SVColor& colour, const std::string& writerId) {
    // The regular expression recurses per character: the cut comes first.
    static const std::regex kTrim(R"(\s*(.+)\s*)", std::regex::ECMAScript);
    std::string cleaned = sv::collab::CutUTF8(name, sv::collab::kMaxNameBytes);
    std::smatch match;
    if (std::regex_match(cleaned, match, kTrim))
        cleaned = match[1].str();
    const std::uint64_t id = GetMyUserId();
    // Before the session gives an ID, the record is kept under 0. Once there is one, the old entry
    // goes, or this writer would be listed twice.
    if (id != 0)
        mUsers.erase(0);
    // The lookup adds an empty pointer for a new ID. An existing record is changed in place, so
    // its selections and control flag survive.
    std::shared_ptr<SVSessionUser>& record = mUsers[id];
    if (!record) {
        record = std::make_shared<SVSessionUser>();
        record->id = id;
    }
    record->name = cleaned;
    record->colour = std::make_shared<SVColor>(colour);
    record->writerId = writerId;
    record->provisional = false;
    if (id != 0 && mChatController)
        mChatController->UpdateUser(*record);
}

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first, since std::equal reads as many characters of the second text
    // as the first has. The casts are needed because tolower is undefined for negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The number of a name that is the base, optionally followed by one blank and digits: 0 without
// digits, the digits' value (capped at the largest int64) with them; -1 when the name is another.
long long NumberOfTakenName(const std::string& taken, const std::string& base) {
    // With the base "Ann", "ann" gives 0 and "ANN 12" gives 12, while "Anna" and "Ann x" give -1.
    if (taken.size() < base.size() || !EqualsIgnoringCase(std::string_view(taken).substr(0, base.size()), base))
        return -1;
    if (taken.size() == base.size())
        return 0;
    const std::string_view rest = std::string_view(taken).substr(base.size());
    if (rest.size() < 2 || rest[0] != ' ')
        return -1;
    const std::string_view digits = rest.substr(1);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The text holds only digits here, so the conversion can fail only by overflow.
    return error == std::errc() ? value : std::numeric_limits<long long>::max();
}

} // namespace

std::string& SVCollabController::MakeUniqueUserName(std::string& name) const {
    static const std::regex kNumbered(R"((.+) (\d+))", std::regex::ECMAScript);
    name = sv::collab::CutUTF8(name, sv::collab::kMaxNameBytes);
    std::string base = name;
    long long wanted = 0;
    std::smatch match;
    // The first group takes as much as it can: "Ann 2 3" splits into the base "Ann 2" and the
    // number 3.
    if (std::regex_match(name, match, kNumbered)) {
        base = match[1].str();
        const std::string digits = match[2].str();
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), wanted);
        if (error != std::errc())
            wanted = std::numeric_limits<long long>::max();
    }
    long long highest = -1;
    for (const auto& [id, user] : mUsers)
        highest = std::max(highest, NumberOfTakenName(user->name, base));
    // If no one uses the base, the name stays as it came, number included. If "Ann" and "Ann 3"
    // are taken, "Ann 2" becomes "Ann 4" and "Ann 7" stays "Ann 7".
    if (highest >= 0) {
        // The largest value is kept as it is, because adding one would overflow.
        const long long next = highest == std::numeric_limits<long long>::max() ? highest : highest + 1;
        name = base + " " + std::to_string(std::max(next, wanted));
    }
    return name;
}
