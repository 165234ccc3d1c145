#pragma once

#include "core/text/ranges/SVRangeSpecAccessor.h"

#include <functional>
#include <memory>
#include <string>

class SVUUID;

// A text that the range-spec tests resolve specs against, with only what those tests need to
// set up: the content (paragraphs end at CR), the selection and paragraph identifiers. The fake of
// SVTestRangeSpecAccessor implements it today; a text object implements it by wrapping itself, so
// that the contract tests run unchanged against it (see SVRangeSpecContract.h).
class SVRangeSpecTestText {
public:
    virtual ~SVRangeSpecTestText() = default;

    virtual const SVRangeSpecAccessor& GetAccessor() const = 0;
    // Selects from the anchor to the active end (either order); the selection runs from the
    // smaller to the larger offset.
    virtual void Select(int anchor, int active) = 0;
    // Gives the paragraph with that index (counted from 0) the identifier.
    virtual void SetParagraphID(int paragraph, const SVUUID& id) = 0;
};

// Makes a text under test holding the UTF-16 content, with a caret at 0.
using SVRangeSpecTestTextMaker = std::function<std::unique_ptr<SVRangeSpecTestText>(const std::u16string&)>;
