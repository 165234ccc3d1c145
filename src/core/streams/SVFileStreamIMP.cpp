#include "core/streams/SVFileStreamIMP.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVFileStream.h"

SVFileStreamIMP::SVFileStreamIMP(SVFileStream* stream) : mStream(stream) { SV_ASSERT(stream != nullptr); }

int SVFileStreamIMP::GetPosition() const { return mStream->GetPosition(); }

void SVFileStreamIMP::SetPosition(int position) {
    SV_ASSERT(position <= mStream->GetSize());
    if (position != mStream->GetPosition())
        mStream->SetPosition(position);
}

int SVFileStreamIMP::GetSize() const { return mStream->GetSize(); }

void SVFileStreamIMP::SetSize(int size) {
    if (size != mStream->GetSize())
        mStream->SetSize(size);
}

int SVFileStreamIMP::Read(void* buffer, int count) { return mStream->Read(buffer, count); }

void SVFileStreamIMP::Write(const void* buffer, int count) { mStream->Write(buffer, count); }
