#pragma once

#include "core/text/colors/SVColor.h"

#include <cstdint>
#include <string>

class SVRevDlgAnalytics;
class SVRevisionObject;

// The values of the revision set editor's controls for one set, and how the writer's choices go
// back into the set. The editor shows five style bits: bold, an underline of one kind (regular,
// dotted or by word) and strike-through. Every other style bit of the set stays as it was, and
// the style and the colour of revised text change only when the writer changed them: a set with
// no colour keeps none, and a set whose stored bits the controls cannot show (two underline kinds
// at once) keeps them until the writer changes the style.
struct SVRevisionSetEdit {
    static constexpr std::int32_t kBold = 0x1;
    static constexpr std::int32_t kUnderline = 0x4;
    static constexpr std::int32_t kWordUnderline = 0x100;
    static constexpr std::int32_t kDottedUnderline = 0x200;
    static constexpr std::int32_t kStrikeThrough = 0x800;
    static constexpr std::int32_t kUnderlineKinds = kUnderline | kDottedUnderline | kWordUnderline;
    static constexpr std::int32_t kEditedStyles = kBold | kUnderlineKinds | kStrikeThrough;

    // The items of the underline kind.
    enum UnderlineKind : int { kRegular = 0, kDotted = 1, kWord = 2 };

    std::string name;
    std::string mark;
    int pageColorIndex = 0; // in SVRevisionObject::GetPageColors
    bool fullDraft = false;
    bool bold = false;
    bool underline = false;
    int underlineKind = kRegular;
    bool strikeThrough = false;
    SVColor color = SVColor::NoColor();

    // The controls as they show the set. A set without underline keeps the given underline kind;
    // a page colour outside the table shows the first entry.
    static SVRevisionSetEdit Of(const SVRevisionObject& set, int underlineKind = kRegular);

    // The style bits the controls compose (nothing for an underline kind outside the three).
    std::int32_t GetStyleBits() const;

    // The usage codes of a change of style from the old bits to the new.
    static void RecordStyleChange(std::int32_t oldStyle, std::int32_t newStyle, SVRevDlgAnalytics& analytics);

    // Writes the choices into the set, in the order name, page colour, full draft, style, colour,
    // mark, each only when it differs from the set, recording the usage code of each change.
    // `shown` is what the controls showed when the editor was filled: the style changes only when
    // the composed bits differ from the shown ones, and then only the five bits change.
    void ApplyTo(SVRevisionObject& set, const SVRevisionSetEdit& shown, SVRevDlgAnalytics& analytics) const;
};
