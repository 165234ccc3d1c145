#pragma once

#include "core/graphics/SVPaintSurface.h"

#include <deque>
#include <functional>
#include <string>

// Base of the panes that show text: drawing into the pane outside its view's own drawing pass
// (BeginDrawing and EndDrawing, also counted process-wide so that nested drawing notifies once),
// and a queue of drawing operations that the view runs at the end of its next drawing pass.
// Main thread only.
class SVDrawPrepMgr {
public:
    using DrawOperation = std::function<void(SVDrawPrepMgr&)>;

    SVDrawPrepMgr() = default;
    // Drops the pending operations without running them.
    virtual ~SVDrawPrepMgr();
    SVDrawPrepMgr(const SVDrawPrepMgr&) = delete;
    SVDrawPrepMgr& operator=(const SVDrawPrepMgr&) = delete;

    virtual SVPaintSurface GetPaintSurface() = 0;
    virtual void BeginDrawing() = 0;
    virtual void EndDrawing() = 0;
    // Called when the outermost counted drawing opens and when it closes; nothing by default.
    virtual void WillBeginDrawing() {}
    virtual void DidEndDrawing() {}
    // Told once of each drawing operation that failed and of an EndDrawing that threw; panes
    // send it to the log. By default one line on the error stream. Its own exceptions are dropped.
    virtual void DrawingFailed(const std::string& what);

    void AddDrawOperation(DrawOperation operation);
    // Takes the front operation off the queue and runs it, until the queue is empty: operations
    // queued while it runs run in the same call. An operation that throws (or an empty one) is
    // gone and reported to DrawingFailed; the rest still run. Never throws, so that it can run
    // inside a paint event.
    void RunDrawOperations();
    void ClearDrawOperations();
    std::size_t GetDrawOperationCount() const { return mOperations.size(); }

    // The manager's nesting count grows; WillBeginDrawing when it was 0.
    static void BeginCountedDrawing(SVDrawPrepMgr& manager);
    // The count shrinks; DidEndDrawing when it was 1.
    static void EndCountedDrawing(SVDrawPrepMgr& manager);
    static long long GetDrawingCount(const SVDrawPrepMgr& manager);

private:
    std::deque<DrawOperation> mOperations;
};

// Brackets a stretch of code with BeginDrawing and EndDrawing of a manager, when there is one and
// the guard is active. An exception from EndDrawing goes to the manager's DrawingFailed: a
// destructor must not throw.
class SVDrawPrepGuard {
public:
    SVDrawPrepGuard(SVDrawPrepMgr* manager, bool active);
    ~SVDrawPrepGuard();
    SVDrawPrepGuard(const SVDrawPrepGuard&) = delete;
    SVDrawPrepGuard& operator=(const SVDrawPrepGuard&) = delete;

private:
    SVDrawPrepMgr* mManager;
    bool mActive;
};
