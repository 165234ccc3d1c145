#pragma once

#include "core/streams/objects/SVStreamObject.h"

#include <cstdint>
#include <functional>
#include <list>
#include <utility>

// A stream object made of tagged sections: its structure version, the byte count of all
// sections, then per section its tag, its byte count and what the tag's function wrote. A
// reader skips sections it has no function for, and each section's reader is kept inside its
// section and the stream resumes at the section's end, so sections may grow or shrink. Data of
// another structure version is not read at all.
class SVStructuredStream : public SVStreamObject {
public:
    using ReadFunctor = std::pair<std::int32_t, std::function<void(SVIStream&)>>;
    using WriteFunctor = std::pair<std::int32_t, std::function<void(SVOStream&)>>;

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    // The sections a subclass reads and writes, in writing order; the base has none.
    virtual std::list<ReadFunctor> GetReadFunctors();
    virtual std::list<WriteFunctor> GetWriteFunctors() const;

protected:
    // Writes the sections in writing order, each between BeginSection and EndSection; the base
    // writes those GetWriteFunctors gives. A subclass that writes its own writes the sections its
    // functors would.
    virtual void WriteSections(SVOStream& stream) const;
    // Where a section's count and data start.
    struct SectionStart {
        int countAt;
        int dataStart;
    };
    // Writes a section's tag and the count EndSection fills in.
    static SectionStart BeginSection(SVOStream& stream, std::int32_t tag);
    static void EndSection(SVOStream& stream, const SectionStart& section);
};
