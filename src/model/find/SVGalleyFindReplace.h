#pragma once

#include "core/kernel/SVUUID.h"
#include "model/find/SVFindReplace.h"

#include <cstdint>
#include <string>

class SVDocument;
class SVGalleyText;
class SVTextDisplay;

// The search walker over the text pane that is current in the program (the front window's, as
// the display manager answers it) and the text shown in it; it keeps neither, so a search
// follows the writer to another window. Without a pane or a text every access answers its
// neutral value and a search ends without a match. Replacements are refused in a read-only text
// and in a document secured against edits.
class SVGalleyFindReplace : public SVFindReplace {
public:
    SVGalleyFindReplace() = default;
    ~SVGalleyFindReplace() override;

    int FindString(std::string pattern, bool matchCase, SV::Direction direction) override;
    int FindBackward(std::string pattern, bool matchCase) override;
    // The base's replace-all as one undo step of the text.
    int ReplaceAll(const std::string& text, const std::string& replacement, bool matchCase, bool wholeWords) override;
    bool IsAcceptableMatch(bool wholeWords, const SVGenericRange<int>& candidate) override
    {
        return IsWholeWordMatch(wholeWords, candidate);
    }
    // With the flag, neither neighbour of the match may glue it to a word: white space and
    // punctuation (ICU's class, and the typographic double quotes) separate; letters, digits,
    // the apostrophe and the typographic single quotes glue.
    virtual bool IsWholeWordMatch(bool wholeWords, const SVGenericRange<int>& match);
    SVGenericRange<int> GetDocumentRange() const override;
    // A space without a text, and for the "[" where an embedded object starts.
    char16_t GetChar(int offset) const override;
    SVGenericRange<int> GetSelectionRange() const override;
    // Shows hidden text when the range holds some, then selects it in the pane.
    void SetSelection(const SVRangeSpec& range) override;
    // When the selected text equals the search text ignoring case and accents, the pane
    // replaces it by the replacement in the selected text's case and keeps it selected.
    bool ReplaceSelection(const std::string& replacement, const std::string& text) override;
    void ShowSelection() override;
    void BeginBatch() override;
    void EndBatch() override;

    // The text shown in the pane, when it is a galley text.
    virtual SVGalleyText* GetText() const;
    // The display manager's front text pane.
    virtual SVTextDisplay* GetPane() const;
    // The document whose text is searched, for its edit security; null when unknown.
    virtual SVDocument* GetSearchedDocument() const;
    // Whether replacements may change the text (not read-only, no secured document).
    bool MayEdit() const;

protected:
    const std::u16string* GetUnits() const override { return mUnits; }

private:
    friend class SVGalleyFindReplaceUnits;
    // The units of the text while a search pass reads them (objects' "[" read as spaces).
    mutable const std::u16string* mUnits = nullptr;
    // The units of the text last searched, kept while its content stays the same: its engine
    // revision only rises, so one revision stands for one content; the text's identity tells it
    // from a later text at the same address.
    struct UnitsCache {
        const SVGalleyText* text = nullptr;
        SVUUID identity{SVUUID::Nil()};
        std::uint64_t revision = 0;
        int size = -1;
        std::u16string units;
    };
    mutable UnitsCache mCache;
};
