// The stream hooks of the script text: what it writes and reads around and after the engine's
// data.
#include "model/scripttext/SVSPText.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/streamdata/SVSPTextData.h"

SVSPTextData& SVSPText::GetTextData() const
{
    if (!mTextData)
        mTextData = std::make_unique<SVSPTextData>(const_cast<SVSPText&>(*this));
    return static_cast<SVSPTextData&>(*mTextData);
}

namespace {

// Opens or ends the update bracket the stream hooks hold, once.
void SetStreamUpdate(const SVSPText& text, bool& open, bool on)
{
    if (open == on)
        return;
    open = on;
    if (on)
        const_cast<SVSPText&>(text).BeginUpdate();
    else
        const_cast<SVSPText&>(text).EndUpdate(0);
}

} // namespace

void SVSPText::Read(SVIStream& stream)
{
    // The text as it was, to be put back when the stream turns out to be bad: the engine's read
    // replaces the text before the data after it is checked.
    SVMemObject before;
    {
        SVOStream out(before);
        SVMultiPageText::Write(out);
    }
    try {
        SVMultiPageText::Read(stream);
    } catch (...) {
        SetStreamUpdate(*this, mStreamUpdateOpen, false);
        try {
            before.SetPosition(0);
            SVIStream in(before);
            SVMultiPageText::Read(in);
        } catch (...) {
            SetStreamUpdate(*this, mStreamUpdateOpen, false);
        }
        throw;
    }
}

void SVSPText::Write(SVOStream& stream) const
{
    try {
        SVMultiPageText::Write(stream);
    } catch (...) {
        SetStreamUpdate(*this, mStreamUpdateOpen, false);
        throw;
    }
}

void SVSPText::WillWrite(SVOStream& stream) const
{
    SVMultiPageText::WillWrite(stream);
    SetStreamUpdate(*this, mStreamUpdateOpen, true);
    if (const std::shared_ptr<SVScriptNoteMgr> notes = GetScriptNoteMgr())
        notes->StoreOpenViewer();
}

void SVSPText::DidWrite(SVOStream& stream) const
{
    SetStreamUpdate(*this, mStreamUpdateOpen, false);
    SVMultiPageText::DidWrite(stream);
}

void SVSPText::WriteExtraData(SVOStream& stream) const
{
    SVMultiPageText::WriteExtraData(stream);
    stream.WriteObject(GetTextData());
    if (SVSPTextOwner* owner = GetScript()) {
        owner->ForceBuildSceneList();
        owner->WriteScriptStreamBlock(stream);
    }
}

void SVSPText::WillRead(SVIStream& stream)
{
    SVMultiPageText::WillRead(stream);
    SetStreamUpdate(*this, mStreamUpdateOpen, true);
}

void SVSPText::DidRead(SVIStream& stream)
{
    SetStreamUpdate(*this, mStreamUpdateOpen, false);
    if (SVSPTextOwner* owner = GetScript()) {
        const SVSPTextData& data = GetTextData();
        owner->ApplyAutoCastListSettings(data.GetAutomaticCastList(), data.GetCastListElementName());
    }
    SVMultiPageText::DidRead(stream);
}

void SVSPText::ReadExtraData(SVIStream& stream)
{
    SVMultiPageText::ReadExtraData(stream);
    stream.ReadObject(GetTextData());
    if (SVSPTextOwner* owner = GetScript())
        owner->ReadScriptStreamBlock(stream);
}
