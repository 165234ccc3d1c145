#include "core/services/documents/SVWriter.h"

#include "core/kernel/SVUUID.h"

#include <memory>
#include <utility>

namespace {

// The holder of the current writer (main thread only).
struct CurrentWriter {
    std::unique_ptr<SVWriter> writer;
    SVWriter::Source source;
};

CurrentWriter& Holder() {
    static CurrentWriter holder;
    return holder;
}

SVWriter MakeWriter() {
    const CurrentWriter& holder = Holder();
    if (holder.source)
        return holder.source();
    return SVWriter(std::string(), SVWriter::DefaultColor(), SVUUID::Generate().ToString());
}

} // namespace

SVWriter::SVWriter(std::string name, const SVColor& color, std::string id)
    : mName(std::move(name)), mColor(color), mID(std::move(id)) {}

SVWriter::~SVWriter() = default;

SVColor SVWriter::DefaultColor() { return SVColor(25443, 42919, 61423); }

const SVWriter& SVWriter::GetCurrentWriter() {
    CurrentWriter& holder = Holder();
    if (!holder.writer)
        holder.writer = std::make_unique<SVWriter>(MakeWriter());
    return *holder.writer;
}

void SVWriter::SetCurrentWriterSource(Source source) {
    CurrentWriter& holder = Holder();
    holder.source = std::move(source);
    holder.writer.reset();
}

SVWriterResetMessage::SVWriterResetMessage(const SVWriter& oldWriter, const SVWriter& newWriter)
    : mOldWriter(oldWriter), mNewWriter(newWriter) {}

std::string SVWriterResetMessage::GetName() const { return kWriterResetMessageName; }
