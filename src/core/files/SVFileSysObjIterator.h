#pragma once

#include <deque>
#include <memory>

class SVDirectory;
class SVFileSysObj;
class SVIterationState;

// Lists a folder, optionally with all its sub-folders (depth first, a folder before its
// contents; links to folders are listed but not descended into). Copies of one iterator share
// their state and advance together. The iterator keeps a pointer to the folder object it was
// made from, which must outlive it; iterators made from different folder objects never compare
// equal.
//
//     for (auto it = SVFileSysObjIterator::Begin(folder, true); it != SVFileSysObjIterator::End(folder); ++it)
//         use(**it);
class SVFileSysObjIterator {
public:
    static SVFileSysObjIterator Begin(const SVDirectory& folder, bool recursive);
    static SVFileSysObjIterator End(const SVDirectory& folder);

    SVFileSysObjIterator& operator++();
    // The current entry, an SVDirectory or an SVFile (IsFile tells); null at the end.
    std::shared_ptr<SVFileSysObj> operator*() const;

    bool operator==(const SVFileSysObjIterator& other) const;
    bool operator!=(const SVFileSysObjIterator& other) const { return !(*this == other); }

private:
    struct State {
        const SVDirectory* root = nullptr;
        std::deque<std::shared_ptr<SVIterationState>> stack; // top at the back
        bool recursive = false;
        std::shared_ptr<SVFileSysObj> current;
    };

    explicit SVFileSysObjIterator(std::shared_ptr<State> state) : mState(std::move(state)) {}
    void Advance();
    void Push(const SVDirectory& folder);

    std::shared_ptr<State> mState;
};
