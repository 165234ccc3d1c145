/*
 * Translates between element class types and the format's codes through one shared table, so both
 * directions always agree.
 */
#include "model/exchange/import/SVFileConverterCodes.h"

#include "model/elements/SVElement.h"

#include <array>
#include <cstddef>

namespace {

// The index is the code, so reordering entries would change what existing files mean: kDialogue at
// index 5 is code 5.
constexpr std::array<int, 9> kFileConverterTypes = {SVElement::kGeneral,   SVElement::kSceneHeading,  SVElement::kAction,
                                                    SVElement::kCharacter, SVElement::kParenthetical, SVElement::kDialogue,
                                                    SVElement::kTransition, SVElement::kCastList,     SVElement::kAct};

} // namespace

namespace sv::fcf {

std::int32_t CodeOf(int classType) {
    // Index 0 is skipped because 0 is already the answer for no match.
    for (std::size_t code = 1; code < kFileConverterTypes.size(); ++code) {
        if (kFileConverterTypes[code] == classType)
            return static_cast<std::int32_t>(code);
    }
    return 0;
}

int ClassTypeOf(std::int32_t code) {
    if (code < 0 || code >= static_cast<std::int32_t>(kFileConverterTypes.size()))
        return SVElement::kGeneral;
    return kFileConverterTypes[static_cast<std::size_t>(code)];
}

} // namespace sv::fcf
