#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/text/colors/SVNamedColor.h"
#include "core/text/formats/SVAttributedString.h"
#include "model/cast/SVCastList.h"
#include "model/boards/SVSubordinateTo.h"
#include "model/script/scenes/SVSPParagraph.h"

#include <cstdint>
#include <set>
#include <string>

class SVElement;
class SVScript;
class SVSPParagraphRun;
class SVSPText;

// A handle on one scene of a script: the offset of its scene heading paragraph in the script
// text, the text (not owned), and two cached ranges (the scene's and its heading paragraph's),
// unset until asked for. The scene's range runs from its heading paragraph to the next paragraph
// that closes a scene (SVSceneRangeSpec); it is worked out again while the script's scene list is
// stale. A default scene refers to no text: the empty scene that look-ups answer out of range.
// The scene's properties (title, colour, summary, cast list, links) live in the paragraph run of
// its heading. Copied freely; main thread only.
class SVScene {
public:
    // The unresolved range of a scene without text or past the text's end.
    static constexpr int kUnresolved = 0x7fffffff;

    SVScene() = default;
    SVScene(SVSPText* text, int headingOffset);

    // Whether the element's paragraphs start scenes: its own class type is Scene Heading (the
    // effective type is not used, so a Shot starts none) or it is named "Scene Heading" in any
    // letter case.
    static bool IsSceneStart(const SVElement& element);

    bool IsValid() const { return mText != nullptr; }
    bool HasText() const { return mText != nullptr; }
    int GetOffset() const { return mOffset; }
    SVSPText* GetScriptText() const { return mText; }
    // The script that owns the text; null without one.
    SVScript* GetScript() const;

    // Same heading offset and same heading text.
    bool operator==(const SVScene& other) const;
    bool operator!=(const SVScene& other) const { return !(*this == other); }
    bool operator<(const SVScene& other) const { return mOffset < other.mOffset; }

    // ---- range and heading ----
    SVGenericRange<int> GetRange() const;
    // Keeps the range GetRange works out, resolved with the other scenes' in one walk
    // (SVScript::ResolveSceneRanges); it holds while the scene list is not stale, as GetRange's own.
    void KeepRange(const SVGenericRange<int>& range) const { mRange = range; }
    // The heading paragraph with its mark; unresolved like GetRange.
    SVGenericRange<int> GetHeadingParagraphRange() const;
    // The heading paragraph's text without its mark, read under short tries of the text's lock
    // (10 ms, 5 tries); empty when the lock cannot be had. The flags are the text's first read
    // option.
    std::string GetHeadingText(int flags = 0) const;
    // The heading paragraph, or the part of it from the offset (counted from the scene's start)
    // of the length (-1: to its end), as formatted text; empty without text.
    SVAttributedString GetHeadingAttributedText(int offset = 0, int length = -1) const;
    // The scene number, two blanks and the heading; the heading alone without a number; empty
    // for a scene past the end of the text.
    std::string GetNumberedHeadingText() const;
    // The text of the scene's whole range.
    std::string GetText() const;

    // ---- numbers and pages ----
    std::string GetSceneNumber() const;
    void SetSceneNumber(const std::string& number) const;
    // The label of the page where the scene starts (locked pages included), and of the page
    // holding the end of its range.
    std::string GetPageNumberString() const;
    std::string GetEndPageNumberString() const;
    // The labels of every page from the scene's first to the page of its end.
    std::set<std::string> GetPageLabels() const;
    // From a page-goal link p >= 0: "[g.page]" or "[g.page n/8]" with c = int(8 (p + 1/16)),
    // page = c / 8 + 1, n = c mod 8; empty otherwise.
    std::string GetGoalText() const;

    // ---- properties: the heading paragraph's run ----
    // The run, or null; never makes one.
    SVSPParagraphRun* GetProperties() const;
    // The run, made when missing; null without text.
    SVSPParagraphRun* GetPropertiesForEdit() const;
    // Replaces the run's content with the other's, keeping its range.
    void SetProperties(const SVSPParagraphRun& properties) const;

    std::string GetTitle() const;
    void SetTitle(const std::string& title) const;
    SVAttributedString GetAttributedTitle() const;
    void SetAttributedTitle(const SVAttributedString& title) const;
    // The scene's colour with an empty name; the no-colour value without properties.
    SVNamedColor GetColor() const;
    void SetColor(const SVNamedColor& color) const;
    SVAttributedString GetSummary() const;
    // The scene's length in eighths of a page (SVScriptUtils::GetLengthText); "0" for an omitted
    // scene, one without a text or one past the end of the text.
    std::string GetLengthText() const;
    std::string GetSummaryText() const;
    void SetSummary(const SVAttributedString& summary) const;
    void SetSummary(const std::string& summary) const { SetSummary(SVAttributedString(summary)); }
    SVSubordinateTo GetSubordinateTo() const;
    void SetSubordinateTo(const SVSubordinateTo& link) const;

    // ---- cast list ----
    // A copy of the stored list; a list not yet built is first asked for from the script
    // ("Rebuild Scene Cast List in Const function" with the scene's offset). Empty without
    // properties.
    SVCastList GetCastList() const;
    // Stores the list (an empty list on a scene without properties changes nothing).
    void SetCastList(const SVCastList& castList) const;
    SVCastList GetNonSpeakingCastList() const;
    // Builds the list again from the scene's text and stored non-speaking names, ordered by the
    // script's sort option (its custom order for option 2), stores it and marks it built. An empty
    // list on a scene without properties makes none. Nothing without a script.
    void RebuildCastList() const;
    void AddCastMember(const std::string& name, const SVAttributedString& text, bool speaking) const;
    // Removes the non-speaking member of the name (any case); a speaking one stays.
    void RemoveCastMember(const std::string& name) const;
    void RenameCastMember(const std::string& oldName, const std::string& newName) const;
    // The text stored with the name (upper-cased, trimmed); empty when none.
    SVAttributedString GetCharacterText(const std::string& name) const;
    // Stores it; a name not listed is added as a non-speaking member.
    void SetCharacterText(const std::string& name, const SVAttributedString& text) const;
    // Empties the text stored with the name.
    void RemoveCharacterText(const std::string& name) const;

    // ---- omission ----
    // An omitted-scene object lies inside the range.
    bool IsOmitted() const;
    // Takes the scene out of the flowing text: its whole text goes into a new omitted-scene object,
    // the heading paragraph (which keeps its run) then holds the omitted heading text and the
    // object, and the rest of the scene is deleted. Hidden text is shown the other way round
    // meanwhile; the caret goes to the heading, scrolled into view. Runs inside the omit
    // command's undo step. Nothing for an omitted scene or a scene without text.
    void Omit() const;
    // Puts the text held by the omitted-scene object of the heading paragraph back in place of that
    // paragraph; the heading's run stays as it was. Nothing when the heading holds none.
    void Unomit() const;

    // ---- the paragraphs of the range ----
    class Iterator {
    public:
        Iterator() = default;
        Iterator(const SVSPParagraph& paragraph, int end) : mParagraph(paragraph), mEnd(end) {}
        const SVSPParagraph& operator*() const { return mParagraph; }
        const SVSPParagraph* operator->() const { return &mParagraph; }
        Iterator& operator++();
        bool operator==(const Iterator& other) const { return mParagraph == other.mParagraph; }
        bool operator!=(const Iterator& other) const { return !(*this == other); }

    private:
        SVSPParagraph mParagraph;
        int mEnd = 0;
    };
    // The walk ends after the paragraph that ends where the range ends; a scene without a valid
    // range gives an empty walk.
    Iterator begin() const;
    Iterator end() const;

private:
    int SortOption() const;

    SVSPText* mText = nullptr;
    std::int32_t mOffset = 0;
    mutable SVGenericRange<int> mRange{kUnresolved, 0, false};
    mutable SVGenericRange<int> mHeadingRange{kUnresolved, 0, false};
};
