#pragma once

#include "core/services/dialogs/Filter.h"

#include <cstdint>
#include <string>

class SVCharacterTraits;

// The input filter of the "Add New Trait" dialog: refuses a blank name and one a trait has
// (ignoring case), telling the writer why in an alert. It accepts anything while the writer types.
class NewTraitFilter : public Filter {
public:
    static constexpr char kBlank[] = "Trait names cannot be blank";
    static constexpr char kExists[] = "Trait already exists";
    static constexpr char kExistsAs[] = "Trait already exists as '";

    explicit NewTraitFilter(const SVCharacterTraits& traits) : Filter(kText), mTraits(traits) {}

    bool Validate(const std::string& current, std::int32_t start, std::int32_t end, const std::string& replacement,
                  bool final) const override;
    // The check of the confirmed text; false (after the alert) keeps the dialog open.
    virtual bool Validate(const std::string& text) const;

protected:
    // The refusal for the trimmed text, "" when accepted; the old name is kept as is.
    std::string RefusalFor(const std::string& trimmed, const std::string& blank, const std::string* oldName) const;
    static void Refuse(const std::string& message);

    const SVCharacterTraits& mTraits;
};

// The input filter of the "Rename Trait" dialog: as NewTraitFilter, with its own blank message,
// and the old name (in any case) accepted.
class RenameTraitFilter : public NewTraitFilter {
public:
    static constexpr char kBlank[] = "New Trait name cannot be blank";

    // What a rename is about: the store, the old trait name and the new one (the dialog's text).
    struct Context {
        const SVCharacterTraits* traits = nullptr;
        std::string oldName;
        std::string newName;
    };

    RenameTraitFilter(const SVCharacterTraits& traits, Context& context) : NewTraitFilter(traits), mContext(context) {}

    using NewTraitFilter::Validate;
    bool Validate(const std::string& text) const override;

private:
    Context& mContext;
};
