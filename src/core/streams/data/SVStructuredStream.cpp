#include "core/streams/data/SVStructuredStream.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

namespace {

constexpr int kSectionHeaderBytes = 8;

} // namespace

std::list<SVStructuredStream::ReadFunctor> SVStructuredStream::GetReadFunctors() { return {}; }

std::list<SVStructuredStream::WriteFunctor> SVStructuredStream::GetWriteFunctors() const { return {}; }

SVStructuredStream::SectionStart SVStructuredStream::BeginSection(SVOStream& stream, std::int32_t tag) {
    stream.WriteUInt(static_cast<unsigned>(tag));
    const int countAt = stream.GetPosition();
    stream.WriteInt(-1);
    return {countAt, stream.GetPosition()};
}

void SVStructuredStream::EndSection(SVOStream& stream, const SectionStart& section) {
    const int dataEnd = stream.GetPosition();
    stream.SetPosition(section.countAt);
    stream.WriteInt(dataEnd - section.dataStart);
    stream.SetPosition(dataEnd);
}

void SVStructuredStream::WriteSections(SVOStream& stream) const {
    for (const auto& [tag, write] : GetWriteFunctors()) {
        const SectionStart section = BeginSection(stream, tag);
        if (write)
            write(stream);
        EndSection(stream, section);
    }
}

void SVStructuredStream::Write(SVOStream& stream) const {
    stream.WriteInt(GetStructureVersion());
    const int totalAt = stream.GetPosition();
    stream.WriteInt(-1);
    const int sectionsStart = stream.GetPosition();
    WriteSections(stream);
    const int end = stream.GetPosition();
    stream.SetPosition(totalAt);
    stream.WriteInt(end - sectionsStart);
    stream.SetPosition(end);
}

void SVStructuredStream::Read(SVIStream& stream) {
    const int start = stream.GetPosition();
    int version = 0;
    stream.ReadInt(version);
    if (version != GetStructureVersion()) {
        stream.SetPosition(start);
        return;
    }
    if (!stream.CanRead())
        return;
    int total = -1;
    stream.ReadInt(total);
    if (total < 0 || total > stream.GetBytesLeft())
        sv::ThrowCorruptedFile();

    const auto readers = GetReadFunctors();
    const int sectionsEnd = stream.GetPosition() + total;
    SVIStream::ScopedEndLimit allSections(stream, sectionsEnd);
    int consumed = 0;
    while (consumed < total) {
        if (total - consumed < kSectionHeaderBytes)
            sv::ThrowCorruptedFile();
        int tag = 0;
        int count = 0;
        stream.ReadInt(tag);
        stream.ReadInt(count);
        consumed += kSectionHeaderBytes;
        if (count < 0 || count > total - consumed)
            sv::ThrowCorruptedFile();
        if (count != 0) {
            const int sectionEnd = stream.GetPosition() + count;
            {
                SVIStream::ScopedEndLimit section(stream, sectionEnd);
                for (const auto& [readerTag, read] : readers) {
                    if (readerTag == tag && read)
                        read(stream);
                }
            }
            if (stream.GetPosition() != sectionEnd)
                stream.SetPosition(sectionEnd);
        }
        consumed += count;
    }
}
