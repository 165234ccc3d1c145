#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class SVGalleyText;

// The header fields of one header or footer copy and the texts they show. The first fill puts
// each field's text in place of the field object; later fills of the same copy (the next pages of
// a print job) replace only the texts that changed, so that a copy shared by the pages of a job
// is neither made nor laid out again for each page.
class SVBandFields {
public:
    // The text a field of the kind shows on the page being drawn.
    using FieldText = std::function<std::string(int kind)>;

    // Finds the fields of a fresh copy (every field still an object).
    explicit SVBandFields(const SVGalleyText& copy);

    // Puts the field texts into the copy this object was made for; answers whether the copy
    // changed.
    bool Fill(SVGalleyText& copy, const FieldText& textOf);
    std::size_t GetCount() const { return mSlots.size(); }

private:
    struct Slot {
        int start = 0;
        // Units the field takes in the copy: 2 for the object, then its text's length.
        int length = 2;
        int kind = 0;
        // The text in place; none while the object is still there.
        std::optional<std::string> text;
    };
    std::vector<Slot> mSlots;
};
