#pragma once

#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriterManager.h"

#include <cstdint>
#include <string>

class SVGalleyText;
class SVRevisionMgr;

// Tracked changes for tests: a change tracker (tracking on) whose writers are 1 "Ann" and 2 the
// current writer, and marks set straight into texts at a fixed time:
//
//     TrackedChangeBuilder changes;
//     changes.Attach(script.Text());                 // the text (or a column) tracks
//     changes.Insert(text, 0, 5, TrackedChangeBuilder::kAnn);
//     changes.Delete(text, 6, 9, TrackedChangeBuilder::kMe);
//     TrackedChangeBuilder::Dump(text)   // "{+1:Hello} {-2:old}"
//
// Dump writes the text with each stretch of one mark in braces: "+n" added by writer n, "-n"
// deleted by writer n (both when both), "r" and the revision ID of a revised stretch; a
// paragraph break is "/", any other unit outside printable ASCII "#" (an embedded object shows as
// its two units, "[]").
class TrackedChangeBuilder : public SVChangeTracker {
public:
    static constexpr std::int16_t kAnn = 1;
    static constexpr std::int16_t kMe = 2;
    // The fixed time of every mark (wall-clock seconds).
    static constexpr std::int64_t kTime = 1700000000;

    TrackedChangeBuilder();
    TrackedChangeBuilder(const TrackedChangeBuilder&) = delete;
    TrackedChangeBuilder& operator=(const TrackedChangeBuilder&) = delete;
    ~TrackedChangeBuilder() override;

    SVWriterManager& GetWriterManager() override { return mWriters; }
    const SVWriterManager& GetWriterManager() const override { return mWriters; }

    // The text tracks with this tracker.
    void Attach(SVGalleyText& text);
    // [start, end) inserted (deleted) by the writer at the fixed time.
    static void Insert(SVGalleyText& text, int start, int end, std::int16_t writer);
    static void Delete(SVGalleyText& text, int start, int end, std::int16_t writer);
    // [start, end) marked with the revision ID.
    static void Revise(SVGalleyText& text, int start, int end, std::int16_t revision);
    // Two revision sets, the default one and "Blue" (ID 7, mark "#", blue), the second active.
    static void ActivateSecondRevisionSet(SVRevisionMgr& revisions);
    // No tracked change and no revision anywhere in the text.
    static void Clear(SVGalleyText& text);
    static std::string Dump(const SVGalleyText& text);

private:
    SVWriterManager mWriters{this};
};
