/*
 * Turns a live split view into plain numbers and moves those numbers to and from a stream. Read
 * takes what the stream holds without judging it, so a caller has to ask IsValid before applying
 * the result. Write does ask, and stores a default layout in place of an invalid state. Read and
 * WriteFields must keep the same field order and the same packing, or stored layouts can no longer
 * be read.
 */
#include "model/windows/SVSplitViewState.h"

#include "core/services/display/SVDisplayPane.h"
#include "core/services/logs/SVLogStream.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "model/textpanes/SVView.h"
#include "model/windows/SVSplitView.h"

#include <string>

namespace {

constexpr std::int16_t kScriptPanel = 1;
constexpr std::int16_t kOutlinePanel = 2;
constexpr std::int16_t kPlotwallPanel = 4;

// The modes run from 0: three for type 1, one for type 2, two each for types 3 and 4. Type 1 in
// mode 2 passes, type 2 in mode 1 does not.
bool IsPanelValid(std::int16_t type, std::int32_t mode)
{
    if (mode < 0)
        return false;
    switch (type) {
    case 1:
        return mode < 3;
    case 2:
        return mode == 0;
    case 3:
    case 4:
        return mode < 2;
    default:
        return false;
    }
}

std::int32_t ModeOf(const SVView& panel)
{
    const SVDisplayPane* pane = panel.GetPane();
    // Mode -1 fits no panel type, so a shown panel without a pane makes the whole state invalid.
    return pane ? pane->GetDisplayMode() : -1;
}

} // namespace

SVSplitViewState::SVSplitViewState(std::int16_t dividerPosition, std::int16_t splitMode, std::int16_t firstType,
                                   std::int16_t secondType, std::int16_t activePanel, std::int32_t firstMode,
                                   std::int32_t secondMode)
    : mTag(kTag), mVersion(kVersion), mDividerPosition(dividerPosition), mSplitMode(splitMode),
      mFirstType(firstType), mFirstMode(firstMode), mSecondType(secondType), mSecondMode(secondMode),
      mActivePanel(activePanel)
{
}

SVSplitViewState::SVSplitViewState(const SVSplitView& splitView)
{
    const SVView* first = splitView.GetFirstPanel();
    // The active panel then stays 0, which is enough for IsValid to refuse the state.
    if (!first)
        return;
    mFirstType = static_cast<std::int16_t>(first->GetPanelType());
    mFirstMode = ModeOf(*first);
    if (splitView.IsSplit()) {
        if (const SVView* second = splitView.GetSecondPanel()) {
            mSecondType = static_cast<std::int16_t>(second->GetPanelType());
            mSecondMode = ModeOf(*second);
        }
    }
    mSplitMode = splitView.GetSplitMode();
    mActivePanel = static_cast<std::int16_t>(splitView.GetActivePanelIndex());
    mDividerPosition = splitView.GetDividerPosition();
}

SVSplitViewState SVSplitViewState::MakeDefault(std::int32_t scriptMode)
{
    return SVSplitViewState(0, SVSplitView::kNotSplit, kScriptPanel, 0, 1, scriptMode, 0);
}

bool SVSplitViewState::IsValid() const
{
    if (mDividerPosition < 0 || mSplitMode < 0 || mSplitMode > 2)
        return false;
    if (mActivePanel != 1 && mActivePanel != 2)
        return false;
    // An unsplit view has one panel to be active in, so a 2 here contradicts the split mode.
    if (mSplitMode == SVSplitView::kNotSplit && mActivePanel != 1)
        return false;
    if (!IsPanelValid(mFirstType, mFirstMode))
        return false;
    // The second type and mode are not looked at while unsplit and may hold anything.
    return mSplitMode == SVSplitView::kNotSplit || IsPanelValid(mSecondType, mSecondMode);
}

void SVSplitViewState::Read(SVIStream& stream)
{
    int tag = mTag;
    int version = mVersion;
    // Split mode 1 with panel 2 active packs to 0x21, or 33. Reading takes 33 & 0xF = 1 for the
    // mode and 33 >> 4 = 2 for the panel.
    short packed = static_cast<short>((mActivePanel & 0xF) << 4 | (mSplitMode & 0xF));
    short firstType = mFirstType;
    short secondType = mSecondType;
    int firstMode = mFirstMode;
    int secondMode = mSecondMode;
    short divider = mDividerPosition;
    stream.ReadInt(tag).ReadInt(version).ReadShort(divider).ReadShort(packed);
    stream.ReadShort(firstType).ReadShort(secondType).ReadInt(firstMode).ReadInt(secondMode);
    mTag = tag;
    mVersion = version;
    mDividerPosition = divider;
    mSplitMode = static_cast<std::int16_t>(packed & 0xF);
    mActivePanel = static_cast<std::int16_t>((packed >> 4) & 0xF);
    mFirstType = firstType;
    mSecondType = secondType;
    mFirstMode = firstMode;
    mSecondMode = secondMode;
    // The Plotwall is no longer a panel of its own: a stored one opens as the outline.
    if (mFirstType == kPlotwallPanel) {
        mFirstType = kOutlinePanel;
        // The mode has to go back to 0 as well: a Plotwall may be stored in mode 1, which an
        // outline does not have, and the state would fail IsValid.
        mFirstMode = 0;
    }
    if (mSecondType == kPlotwallPanel) {
        mSecondType = kOutlinePanel;
        mSecondMode = 0;
    }
}

void SVSplitViewState::Write(SVOStream& stream) const
{
    if (IsValid()) {
        WriteFields(stream);
        return;
    }
    SVLogStream::Log("Split view state not valid (split mode " + std::to_string(mSplitMode) + ", panels " +
                     std::to_string(mFirstType) + "/" + std::to_string(mFirstMode) + " and " +
                     std::to_string(mSecondType) + "/" + std::to_string(mSecondMode) + ", active " +
                     std::to_string(mActivePanel) + "): the default layout is stored");
    // Keeps the user's script mode where it can. Script mode 2 beside a broken second panel is
    // stored as a single script panel in mode 2; a first panel of another type gives mode 0.
    const std::int32_t mode = mFirstType == kScriptPanel && IsPanelValid(kScriptPanel, mFirstMode) ? mFirstMode : 0;
    // The mode is within 0 to 2 by now, so the default is valid and is written without a second
    // check.
    MakeDefault(mode).WriteFields(stream);
}

void SVSplitViewState::WriteFields(SVOStream& stream) const
{
    const auto packed = static_cast<short>((mActivePanel & 0xF) << 4 | (mSplitMode & 0xF));
    // The masks keep each packed value inside its own four bits. The widths add up to kStreamSize:
    // 4 + 4 + 2 + 2 here and 2 + 2 + 4 + 4 below.
    stream.WriteInt(mTag).WriteInt(mVersion).WriteShort(mDividerPosition).WriteShort(packed);
    stream.WriteShort(mFirstType).WriteShort(mSecondType).WriteInt(mFirstMode).WriteInt(mSecondMode);
}

bool SVSplitViewState::operator==(const SVSplitViewState& other) const
{
    // The commands-locked flag counts too, though it is not stored, so equal layouts differ when
    // only one is locked.
    return mTag == other.mTag && mVersion == other.mVersion && mDividerPosition == other.mDividerPosition &&
           mSplitMode == other.mSplitMode && mFirstType == other.mFirstType && mFirstMode == other.mFirstMode &&
           mSecondType == other.mSecondType && mSecondMode == other.mSecondMode &&
           mActivePanel == other.mActivePanel && mCommandsLocked == other.mCommandsLocked;
}
