/*
 * Reads, writes and compares a fixed-order settings record, whose Read and Write have to list the
 * same fields in the same order because the calls here mark no field by name.
 */
#include "model/cards/SVIndexCardPrefs.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

SVIndexCardPrefs::SVIndexCardPrefs()
    : mFont("Arial", 9, 0, SVColor::Black(), SVColor::White(), 0, 0, 0, 0, 0, 0, 0, std::string())
{
}

void SVIndexCardPrefs::Read(SVIStream& stream)
{
    // Into temporaries: a record cut short changes nothing.
    SVFontSpec font = mFont;
    stream.ReadObject(font);
    int first = 0;
    int second = 0;
    bool reserved = false;
    // The reserved bool has to be read although it is dropped, or the window state would start one
    // field too early.
    stream.ReadInt(first).ReadInt(second).ReadBool(reserved);
    SVWindowState state;
    stream.ReadObject(state);
    bool flag = false;
    stream.ReadBool(flag);
    mFont = font;
    mStoredNumber1 = first;
    mStoredNumber2 = second;
    mWindowState = state;
    mStoredFlag = flag;
}

void SVIndexCardPrefs::Write(SVOStream& stream) const
{
    stream.WriteObject(mFont);
    stream.WriteInt(mStoredNumber1).WriteInt(mStoredNumber2).WriteBool(false);
    stream.WriteObject(mWindowState);
    stream.WriteBool(mStoredFlag);
}

// The reserved bool is not kept, so two records that differ only there compare equal once read.
bool SVIndexCardPrefs::operator==(const SVIndexCardPrefs& other) const
{
    return mFont == other.mFont && mStoredNumber1 == other.mStoredNumber1 && mStoredNumber2 == other.mStoredNumber2 &&
           mStoredFlag == other.mStoredFlag && mWindowState == other.mWindowState;
}
