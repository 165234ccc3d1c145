#include "core/graphics/SVDrawPrepMgr.h"

#include <exception>
#include <iostream>
#include <map>

namespace {

// The nesting count of each manager that has drawn, by address. A manager's entry goes with it,
// so that a later manager at the same address starts from 0.
std::map<const SVDrawPrepMgr*, long long>& NestingTable() {
    static std::map<const SVDrawPrepMgr*, long long> table;
    return table;
}

// The text of the exception being handled.
std::string DescribeDrawingException() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Tells the manager of a failure; a hook that throws in turn is not heard.
void ReportDrawingFailure(SVDrawPrepMgr& manager, const std::string& what) noexcept {
    try {
        manager.DrawingFailed(what);
    } catch (...) {
    }
}

} // namespace

SVDrawPrepMgr::~SVDrawPrepMgr() {
    NestingTable().erase(this);
}

void SVDrawPrepMgr::DrawingFailed(const std::string& what) {
    std::cerr << "Drawing failed: " << what << std::endl;
}

void SVDrawPrepMgr::AddDrawOperation(DrawOperation operation) {
    mOperations.push_back(std::move(operation));
}

void SVDrawPrepMgr::RunDrawOperations() {
    while (!mOperations.empty()) {
        // Off the queue before it runs: a failing operation must not run again on every pass.
        DrawOperation operation = std::move(mOperations.front());
        mOperations.pop_front();
        if (!operation) {
            ReportDrawingFailure(*this, "empty drawing operation");
            continue;
        }
        try {
            operation(*this);
        } catch (...) {
            ReportDrawingFailure(*this, "drawing operation: " + DescribeDrawingException());
        }
    }
}

void SVDrawPrepMgr::ClearDrawOperations() {
    std::deque<DrawOperation> dropped = std::move(mOperations);
    mOperations.clear();
}

void SVDrawPrepMgr::BeginCountedDrawing(SVDrawPrepMgr& manager) {
    long long& count = NestingTable()[&manager];
    if (count == 0)
        manager.WillBeginDrawing();
    ++count;
}

void SVDrawPrepMgr::EndCountedDrawing(SVDrawPrepMgr& manager) {
    long long& count = NestingTable()[&manager];
    const long long before = count--;
    if (before == 1)
        manager.DidEndDrawing();
}

long long SVDrawPrepMgr::GetDrawingCount(const SVDrawPrepMgr& manager) {
    const auto found = NestingTable().find(&manager);
    return found == NestingTable().end() ? 0 : found->second;
}

SVDrawPrepGuard::SVDrawPrepGuard(SVDrawPrepMgr* manager, bool active) : mManager(manager), mActive(active) {
    if (mManager && mActive)
        mManager->BeginDrawing();
}

SVDrawPrepGuard::~SVDrawPrepGuard() {
    if (!mManager || !mActive)
        return;
    try {
        mManager->EndDrawing();
    } catch (...) {
        ReportDrawingFailure(*mManager, "end of drawing: " + DescribeDrawingException());
    }
}
