#pragma once

#include "core/streams/objects/SVStreamObject.h"
#include "core/text/formats/SVFontSpec.h"

#include <array>
#include <cstdint>
#include <string>

// The document's choices for the marks at page breaks: "(MORE)" under the last speech line of a
// page, "(CONT'D)" after the character's name repeated at the top of the next, "(CONTINUED)" at
// the bottom of a page inside a scene and "CONTINUED:" at the top of the next; their font,
// whether scene marks carry the scene number, and whether a character speaking again gets an
// automatic CONT'D.
//
// Flags and texts are indexed 0..3: 0 dialogue mark at the bottom of the page, 1 dialogue mark at
// the top of the next page, 2 scene mark at the bottom, 3 scene mark at the top.
//
// Two sets of defaults: the plain constructor (before a value is read or copied) makes the
// application's default font at 12 points, empty texts and every flag on; DocumentDefaults are the
// values a document that does not give them reads as.
class SVMoreContinued : public SVStreamObject {
public:
    static constexpr int kDialogueBottom = 0;
    static constexpr int kDialogueTop = 1;
    static constexpr int kSceneBottom = 2;
    static constexpr int kSceneTop = 3;
    static constexpr int kCount = 4;

    SVMoreContinued();
    SVMoreContinued(const SVMoreContinued&) = default;
    SVMoreContinued& operator=(const SVMoreContinued&) = default;
    ~SVMoreContinued() override = default;

    // "Courier Scrivora" 12 point; "(MORE)", "(CONT'D)", "(CONTINUED)", "CONTINUED:"; the
    // dialogue marks on, the scene marks off; automatic CONT'D on; no scene number.
    static SVMoreContinued DocumentDefaults();

    // Binary form: the font as a nested object, flags 0..3 as booleans, texts 0..3, then the
    // continued-number flag before the automatic-CONT'D flag. After reading, the font name goes
    // through the font-mapping manager. Data that does not read leaves the settings as they were.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    SVFontSpec& GetFont() { return mFont; }
    const SVFontSpec& GetFont() const { return mFont; }
    // Copies every field of the spec into the settings' font.
    void SetFontFrom(const SVFontSpec& font) { mFont = font; }

    // Out-of-range indexes read as off and empty and are not stored.
    bool GetFlag(int index) const;
    void SetFlag(int index, bool value);
    std::string GetText(int index) const;
    void SetText(int index, const std::string& text);
    // The text with straight quotes made typographic (smart quotes on) or typographic quotes
    // made straight (off).
    std::string GetDisplayText(int index, bool smartQuotes) const;

    bool GetDialogueBottom() const { return GetFlag(kDialogueBottom); }
    void SetDialogueBottom(bool value) { SetFlag(kDialogueBottom, value); }
    bool GetDialogueTop() const { return GetFlag(kDialogueTop); }
    void SetDialogueTop(bool value) { SetFlag(kDialogueTop, value); }
    bool GetSceneBottom() const { return GetFlag(kSceneBottom); }
    void SetSceneBottom(bool value) { SetFlag(kSceneBottom, value); }
    bool GetSceneTop() const { return GetFlag(kSceneTop); }
    void SetSceneTop(bool value) { SetFlag(kSceneTop, value); }

    std::string GetDialogueBottomText() const { return GetText(kDialogueBottom); }
    void SetDialogueBottomText(const std::string& text) { SetText(kDialogueBottom, text); }
    std::string GetDialogueTopText() const { return GetText(kDialogueTop); }
    void SetDialogueTopText(const std::string& text) { SetText(kDialogueTop, text); }
    std::string GetSceneBottomText() const { return GetText(kSceneBottom); }
    void SetSceneBottomText(const std::string& text) { SetText(kSceneBottom, text); }
    std::string GetSceneTopText() const { return GetText(kSceneTop); }
    void SetSceneTopText(const std::string& text) { SetText(kSceneTop, text); }

    bool GetContinuedNumber() const { return mContinuedNumber != 0; }
    void SetContinuedNumber(bool value) { mContinuedNumber = value ? 1 : 0; }
    bool GetAutomaticCharacterContinueds() const { return mAutomaticCharacterContinueds != 0; }
    void SetAutomaticCharacterContinueds(bool value) { mAutomaticCharacterContinueds = value ? 1 : 0; }

    bool operator==(const SVMoreContinued& other) const;

private:
    SVFontSpec mFont;
    std::array<std::uint8_t, kCount> mFlags{};
    std::array<std::string, kCount> mTexts;
    std::uint8_t mAutomaticCharacterContinueds = 1;
    std::uint8_t mContinuedNumber = 1;
};
