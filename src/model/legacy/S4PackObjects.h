#pragma once

#include "model/legacy/S4PackObject.h"

#include <array>
#include <cstdint>
#include <string>

// The objects of the older format's keys, each with its fields in file order. Strings are kept as
// the bytes the file holds (LegacyStrings decodes them); a nested text-engine document (the
// header text, a note's text) is kept as its bytes until a conversion reads it into a text.

// Keys 1799, 1811 and 1812: a name (STR).
class S4NameObject : public S4PackObject {
public:
    void Pack(S4PackState& state) const override;
    void Unpack(S4PackState& state) override;
    std::unique_ptr<S4PackObject> NewElement() const override { return std::make_unique<S4NameObject>(); }
};

// Nested only: a font name, an empty second string, size, style bits, colour, alignment, a 0.
class S4FontPackObject : public S4PackObject {
public:
    void Pack(S4PackState& state) const override;
    void Unpack(S4PackState& state) override;
    std::unique_ptr<S4PackObject> NewElement() const override { return std::make_unique<S4FontPackObject>(); }

    std::string fontName;
    std::int16_t size = 0;
    std::int64_t style = 0;
    SVColor color;
    std::int16_t alignment = 0;
};

// Key 1798: one element of the element list.
class S4Element : public S4PackObject {
public:
    void Pack(S4PackState& state) const override;
    void Unpack(S4PackState& state) override;
    std::unique_ptr<S4PackObject> NewElement() const override { return std::make_unique<S4Element>(); }

    S4FontPackObject font;
    std::string nextElement;
    std::int16_t styleID = 0;
    std::int16_t paragraphStyleID = 0;
    std::int16_t leftIndent = 0;
    std::int16_t rightIndent = 0;
    std::int16_t spaceBefore = 0;
    std::int16_t shortcutKey = 0;
    std::int16_t newPage = 0;
    std::int16_t spacing = 0;
    std::int16_t spare = 0;
    std::int16_t paginateAs = 0;
};

// Key 1797: the data of one paragraph range; its strings are cut to 32 characters.
class S4ParDataObject : public S4PackObject {
public:
    static constexpr int kMaxText = 32;
    void Pack(S4PackState& state) const override;
    void Unpack(S4PackState& state) override;
    std::unique_ptr<S4PackObject> NewElement() const override { return std::make_unique<S4ParDataObject>(); }

    std::int64_t first = 0;
    std::int64_t last = 0;
    std::string number;
    std::string label;
    std::string bookmark;
    std::int64_t value = 0;
};

// Key 1800: a macro: name, seven strings (text, element, transition, fourth, shortcut code,
// sixth, seventh) and a value.
class S4MacroName : public S4PackObject {
public:
    enum Field { kText, kElement, kTransition, kFourth, kShortcut, kSixth, kSeventh, kFieldCount };
    void Pack(S4PackState& state) const override;
    void Unpack(S4PackState& state) override;
    std::unique_ptr<S4PackObject> NewElement() const override { return std::make_unique<S4MacroName>(); }

    std::array<std::string, kFieldCount> strings;
    std::int64_t value = 0;
};

// Key 1801: a note definition.
class S4NoteMarker : public S4PackObject {
public:
    void Pack(S4PackState& state) const override;
    void Unpack(S4PackState& state) override;
    std::unique_ptr<S4PackObject> NewElement() const override { return std::make_unique<S4NoteMarker>(); }

    std::int16_t marker = 0;
    std::int64_t id = 0;
    std::int16_t extra = 0;
};

// Key 1802: a revision set.
class S4RevisionObject : public S4PackObject {
public:
    void Pack(S4PackState& state) const override;
    void Unpack(S4PackState& state) override;
    std::unique_ptr<S4PackObject> NewElement() const override { return std::make_unique<S4RevisionObject>(); }

    SVColor color;
    std::int16_t unused = 0;
    std::int16_t id = 0;
    std::int64_t style = 0;
};

// Key 1803: one title-page text.
class S4TitlePageObject : public S4PackObject {
public:
    void Pack(S4PackState& state) const override;
    void Unpack(S4PackState& state) override;
    std::unique_ptr<S4PackObject> NewElement() const override { return std::make_unique<S4TitlePageObject>(); }

    S4FontPackObject font;
    std::string text;
    SVGenericRect<int> rect;
};

// Key 1804: the page layout; header and footer margins of 0 and 0 read as 36 and 36.
class S4PageLayout : public S4PackObject {
public:
    enum Value {
        kHeaderFirstPage, kHeaderVisible, kStartingPage, kNumbersLeft, kNumbersRight, kLeftLocation,
        kRightLocation, kTopMargin, kBottomMargin, kRevisionLocation, kSpare, kLeading, kHeaderMargin,
        kFooterMargin, kValueCount
    };
    void Pack(S4PackState& state) const override;
    void Unpack(S4PackState& state) override;
    std::unique_ptr<S4PackObject> NewElement() const override { return std::make_unique<S4PageLayout>(); }

    S4FontPackObject font;
    std::array<std::int16_t, kValueCount> values{};
};

// Key 1805: the MORE and CONT'D settings.
class S4MoreContinued : public S4PackObject {
public:
    static constexpr int kTextCapacity = 32;
    void Pack(S4PackState& state) const override;
    void Unpack(S4PackState& state) override;
    std::unique_ptr<S4PackObject> NewElement() const override { return std::make_unique<S4MoreContinued>(); }

    S4FontPackObject font;
    std::array<std::int16_t, 4> flags{};
    std::array<std::string, 4> texts;
    std::int16_t continuedNumber = 0;
};

// Nested in the document preferences only; nothing of it is used, and it packs nothing.
class S4NavigatorPrefPack : public S4PackObject {
public:
    void Unpack(S4PackState& state) override;
    std::unique_ptr<S4PackObject> NewElement() const override { return std::make_unique<S4NavigatorPrefPack>(); }

    S4FontPackObject font;
    std::array<std::int16_t, 4> values{};
    SVGenericRect<int> rect;
};

// Key 1806: the document preferences: eleven values, the navigator's (when more follows) and a
// last value. It packs nothing.
class S4DocumentPref : public S4PackObject {
public:
    enum Value { kShowNotes = 2, kRevisionMode = 4, kSmartQuotes = 8, kBreakAtSentences = 10, kValueCount = 11 };
    void Unpack(S4PackState& state) override;
    std::unique_ptr<S4PackObject> NewElement() const override { return std::make_unique<S4DocumentPref>(); }

    std::array<std::int16_t, kValueCount> values{};
    S4NavigatorPrefPack navigator;
    std::int16_t last = 0;
};

// Key 1807: one locked page.
class S4LockedDataObject : public S4PackObject {
public:
    void Pack(S4PackState& state) const override;
    void Unpack(S4PackState& state) override;
    std::unique_ptr<S4PackObject> NewElement() const override { return std::make_unique<S4LockedDataObject>(); }

    std::int64_t position = 0;
    std::int16_t levelIndex = 0;
    std::int16_t lockLevel = 0;
};

// The written form of the locked pages (no key reads it): the entries but the terminator, then the
// locked flag.
class S4LockedPageMgr : public S4PackObject {
public:
    void Pack(S4PackState& state) const override;
    std::unique_ptr<S4PackObject> NewElement() const override { return std::make_unique<S4LockedPageMgr>(); }

    bool locked = false;
    std::vector<S4LockedDataObject> pages;
};

// Key 1813: one tracked deletion.
class S4DeletionDataObject : public S4PackObject {
public:
    void Pack(S4PackState& state) const override;
    void Unpack(S4PackState& state) override;
    std::unique_ptr<S4PackObject> NewElement() const override { return std::make_unique<S4DeletionDataObject>(); }

    std::int64_t position = 0;
    std::int16_t revisionID = 0;
};

// Key 10000: one dual dialogue.
class S4DualDialogObject : public S4PackObject {
public:
    void Pack(S4PackState& state) const override;
    void Unpack(S4PackState& state) override;
    std::unique_ptr<S4PackObject> NewElement() const override { return std::make_unique<S4DualDialogObject>(); }

    std::int64_t position = 0;
};

// Key 1808: the page header, a whole nested text-engine document.
class S4HeaderText : public S4PackObject {
public:
    void Pack(S4PackState& state) const override;
    void Unpack(S4PackState& state) override;
    std::unique_ptr<S4PackObject> NewElement() const override { return std::make_unique<S4HeaderText>(); }

    std::string text;
};

// Key 1809: the text and page colours.
class S4ScrivoraData : public S4PackObject {
public:
    void Pack(S4PackState& state) const override;
    void Unpack(S4PackState& state) override;
    std::unique_ptr<S4PackObject> NewElement() const override { return std::make_unique<S4ScrivoraData>(); }

    SVColor textColor;
    SVColor backgroundColor;
    SVGenericRect<int> rect;
    std::int16_t value16 = 0;
    std::int64_t value32 = 0;
};

// The data of an object embedded in a legacy text: its kind first (1 a script note).
class S4EmbeddedRef : public S4PackObject {
public:
    static constexpr int kScriptNote = 1;
    void Pack(S4PackState& state) const override;
    void Unpack(S4PackState& state) override;
    std::unique_ptr<S4PackObject> NewElement() const override { return std::make_unique<S4EmbeddedRef>(); }

    std::int16_t kind = 0;
};

// A script note embedded in a legacy text: its text (a nested document of exactly the stated
// length, when not 0), flag, definition ID, a spare value and its rectangle. The packer ends with
// 44 zero bytes that reading skips.
class S4ScriptNoteEmbeddedRef : public S4EmbeddedRef {
public:
    S4ScriptNoteEmbeddedRef() { kind = kScriptNote; }
    void Pack(S4PackState& state) const override;
    void Unpack(S4PackState& state) override;
    std::unique_ptr<S4PackObject> NewElement() const override { return std::make_unique<S4ScriptNoteEmbeddedRef>(); }

    std::string text;
    std::int64_t flag = 0;
    std::int64_t definitionID = 0;
    std::int64_t spare = 0;
    SVGenericRect<int> rect;
};

// A header field embedded in a legacy header text: its kind and its text (at most 37
// characters). The packer ends with 44 zero bytes that reading skips.
class S4HeaderEmbeddedRef : public S4EmbeddedRef {
public:
    static constexpr int kTextCapacity = 38;
    void Pack(S4PackState& state) const override;
    void Unpack(S4PackState& state) override;
    std::unique_ptr<S4PackObject> NewElement() const override { return std::make_unique<S4HeaderEmbeddedRef>(); }

    std::string text;
};
