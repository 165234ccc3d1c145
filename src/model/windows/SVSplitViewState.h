#pragma once

#include "core/streams/objects/SVStreamObject.h"

#include <cstdint>

class SVSplitView;

// The stored layout of a script window's split view: the divider, the split mode, the type and
// display mode of each panel and which one is active. Stored as 24 bytes, integers big-endian:
// tag, version, divider, split mode and active panel packed in one 16-bit value (low four bits
// the mode, the next four the panel), the two panel types and the two display modes. The
// commands-locked flag travels with a live state only and is never stored.
class SVSplitViewState : public SVStreamObject {
public:
    static constexpr std::int32_t kTag = 0x53706C74; // "Splt"
    static constexpr std::int32_t kVersion = 1;
    static constexpr int kStreamSize = 24;

    // The empty state: every field 0 (not valid, so a window applies its default layout).
    SVSplitViewState() = default;
    SVSplitViewState(std::int16_t dividerPosition, std::int16_t splitMode, std::int16_t firstType,
                     std::int16_t secondType, std::int16_t activePanel, std::int32_t firstMode,
                     std::int32_t secondMode);
    // Records a live split view: nothing but zeros without a first panel; the second panel only
    // while the view is split.
    explicit SVSplitViewState(const SVSplitView& splitView);

    // The default layout of a window: one script panel in the display mode, active.
    static SVSplitViewState MakeDefault(std::int32_t scriptMode);

    // Divider not negative, split mode 0 to 2, active panel 1 or 2 (1 when not split), and each
    // panel shown (the second only while split) of a type 1 to 4 in a mode that type has.
    bool IsValid() const;

    // Unpacks the split mode and active panel; a stored Plotwall panel comes back as an outline.
    void Read(SVIStream& stream) override;
    // Writes the stored form of a valid state. An invalid one (a live panel without a pane
    // reports mode -1) is logged and the default layout is written in its place, so that a save
    // never fails over the layout.
    void Write(SVOStream& stream) const override;

    std::int32_t GetTag() const { return mTag; }
    std::int32_t GetVersion() const { return mVersion; }
    std::int16_t GetDividerPosition() const { return mDividerPosition; }
    std::int16_t GetSplitMode() const { return mSplitMode; }
    std::int16_t GetFirstType() const { return mFirstType; }
    std::int32_t GetFirstMode() const { return mFirstMode; }
    std::int16_t GetSecondType() const { return mSecondType; }
    std::int32_t GetSecondMode() const { return mSecondMode; }
    std::int16_t GetActivePanel() const { return mActivePanel; }
    bool GetCommandsLocked() const { return mCommandsLocked; }
    void SetCommandsLocked(bool locked) { mCommandsLocked = locked; }

    bool operator==(const SVSplitViewState& other) const;

private:
    void WriteFields(SVOStream& stream) const;

    std::int32_t mTag = 0;
    std::int32_t mVersion = 0;
    std::int16_t mDividerPosition = 0;
    std::int16_t mSplitMode = 0;
    std::int16_t mFirstType = 0;
    std::int32_t mFirstMode = 0;
    std::int16_t mSecondType = 0;
    std::int32_t mSecondMode = 0;
    std::int16_t mActivePanel = 0;
    bool mCommandsLocked = false;
};
