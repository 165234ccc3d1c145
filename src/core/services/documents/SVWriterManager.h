#pragma once

#include "core/services/documents/SVWriter.h"
#include "core/services/notify/SVObserver.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SVChangeTracker;

// Supplies the current writer's number in place of the document's list (the collaboration
// session numbers its writers itself).
class SVWriterManagerDelegate {
public:
    SVWriterManagerDelegate() = default;
    SVWriterManagerDelegate(const SVWriterManagerDelegate&) = default;
    SVWriterManagerDelegate& operator=(const SVWriterManagerDelegate&) = default;
    virtual ~SVWriterManagerDelegate();

    // -1 when it has no number to give.
    virtual std::int16_t GetCurrentWriterNumber() = 0;
};

// The writers who have worked on a document, so that tracked changes, notes and revision marks
// carry a small writer number (1 for the first writer listed) instead of the whole identity.
// When the current writer's identity changes, the entry of the old identity is replaced at the
// same number.
class SVWriterManager {
public:
    // Registers for "SVWriter-currentWriterReset" and keeps the manager's list in step with it.
    class NotificationObserver : public SVObserver {
    public:
        explicit NotificationObserver(SVWriterManager& manager);
        ~NotificationObserver() override;
        NotificationObserver(const NotificationObserver&) = delete;
        NotificationObserver& operator=(const NotificationObserver&) = delete;

        void Notify(const SVNotification& notification) override;

    private:
        SVWriterManager& mManager;
    };

    explicit SVWriterManager(SVChangeTracker* tracker = nullptr);
    SVWriterManager(const SVWriterManager&) = delete;
    SVWriterManager& operator=(const SVWriterManager&) = delete;

    void SetChangeTracker(SVChangeTracker* tracker) { mTracker = tracker; }
    void SetDelegate(std::weak_ptr<SVWriterManagerDelegate> delegate) { mDelegate = std::move(delegate); }
    std::weak_ptr<SVWriterManagerDelegate> GetDelegate() const { return mDelegate; }

    const std::vector<SVWriter>& GetWriters() const { return mWriters; }
    void SetWriters(const std::vector<SVWriter>& writers) { mWriters = writers; }
    std::size_t GetWriterCount() const { return mWriters.size(); }
    // Throws std::out_of_range for an index at or beyond the count.
    const SVWriter& GetWriterAt(std::size_t index) const { return mWriters.at(index); }
    // The writer with the 1-based number; a shared empty writer for a number out of range.
    const SVWriter& GetWriter(int number) const;
    // Appends a copy unless a writer with the same ID is listed.
    void AddWriter(const SVWriter& writer);
    // The 1-based number of the first writer with the ID; -1 when none has it.
    std::int16_t FindWriterNumber(const std::string& id) const;

    // 0 while tracking is suspended; else the delegate's number when it gives one; else the
    // current writer's number in the list, -1 when it is not listed.
    std::int16_t GetCurrentWriterNumber() const;
    // Puts a copy of the current writer in place of the writer with the number (0: the current
    // writer's own number), so that every other writer keeps its number. A number that names no
    // listed writer changes nothing.
    void ReplaceWithCurrentWriter(int number);

private:
    SVChangeTracker* mTracker;
    std::vector<SVWriter> mWriters;
    NotificationObserver mObserver;
    std::weak_ptr<SVWriterManagerDelegate> mDelegate;
};
