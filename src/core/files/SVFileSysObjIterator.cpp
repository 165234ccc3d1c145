/*
 * Walks a folder tree with an explicit stack of listings instead of recursion. Push opens a
 * listing on top, Advance steps the top one and pops those that run out, and operator++ pushes the
 * current folder's listing before advancing, which puts a folder ahead of its contents. All of
 * this lives in one State that copies share.
 */
#include "core/files/SVFileSysObjIterator.h"

#include "core/files/SVDirectory.h"
#include "core/files/SVFileSystemFactory.h"
#include "core/files/SVIterationState.h"

SVFileSysObjIterator SVFileSysObjIterator::Begin(const SVDirectory& folder, bool recursive) {
    auto state = std::make_shared<State>();
    state->root = &folder;
    state->recursive = recursive;
    SVFileSysObjIterator iterator(std::move(state));
    iterator.Push(folder);
    // Begin must stop on the first entry; an empty folder empties the stack here and so already
    // equals End.
    iterator.Advance();
    return iterator;
}

SVFileSysObjIterator SVFileSysObjIterator::End(const SVDirectory& folder) {
    auto state = std::make_shared<State>();
    state->root = &folder;
    return SVFileSysObjIterator(std::move(state));
}

void SVFileSysObjIterator::Push(const SVDirectory& folder) {
    mState->stack.push_back(SVFileSystemFactory::Instance().CreateIterationState(folder));
}

void SVFileSysObjIterator::Advance() {
    auto& stack = mState->stack;
    while (!stack.empty()) {
        if (stack.back()->Next()) {
            mState->current = stack.back()->GetCurrent();
            return;
        }
        // The root listing has run out: clearing the entry and emptying the stack gives the same
        // state End builds.
        if (stack.size() < 2) {
            mState->current.reset();
            stack.pop_back();
            return;
        }
        stack.pop_back();
    }
    mState->current.reset();
}

SVFileSysObjIterator& SVFileSysObjIterator::operator++() {
    if (mState->stack.empty())
        return *this;
    const auto& current = mState->current;
    // A link to a folder is listed but never entered, so that a link back up cannot loop.
    if (mState->recursive && current && !current->IsFile() && !mState->stack.back()->IsCurrentLink()) {
        const auto* folder = dynamic_cast<const SVDirectory*>(current.get());
        if (folder)
            Push(*folder);
    }
    Advance();
    return *this;
}

std::shared_ptr<SVFileSysObj> SVFileSysObjIterator::operator*() const { return mState->current; }

bool SVFileSysObjIterator::operator==(const SVFileSysObjIterator& other) const {
    if (mState->root != other.mState->root)
        return false;
    const auto& mine = mState->current;
    const auto& theirs = other.mState->current;
    if (mine && theirs)
        return mine == theirs || mine->IsSame(*theirs);
    // Both lack an entry: equal once both stacks are empty.
    return !mine && !theirs && mState->stack.size() == other.mState->stack.size();
}
