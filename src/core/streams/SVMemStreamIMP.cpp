/*
 * Forwards every call to the memory block, which itself keeps the position, size and bytes, so
 * whatever else moves or resizes the block also moves or resizes this storage. The constructor
 * asserts a non-null block.
 */
#include "core/streams/SVMemStreamIMP.h"

#include "core/kernel/SVException.h"
#include "core/streams/objects/SVMemObject.h"

SVMemStreamIMP::SVMemStreamIMP(SVMemObject* block) : mBlock(block) { SV_ASSERT(block != nullptr); }

int SVMemStreamIMP::GetPosition() const { return mBlock->GetPosition(); }

void SVMemStreamIMP::SetPosition(int position) { mBlock->SetPosition(position); }

int SVMemStreamIMP::GetSize() const { return mBlock->GetSize(); }

void SVMemStreamIMP::SetSize(int size) { mBlock->SetSize(size); }

int SVMemStreamIMP::Read(void* buffer, int count) { return mBlock->Read(buffer, count); }

void SVMemStreamIMP::Write(const void* buffer, int count) { mBlock->Write(buffer, count); }
