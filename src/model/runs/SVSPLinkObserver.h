#pragma once

// What a paragraph run keeps while it is linked to an outline item of a board: whatever follows
// the item's changes on the paragraph's behalf (made by the script). Released
// with the run, or when the run's links change.
class SVSPLinkObserver {
public:
    SVSPLinkObserver() = default;
    SVSPLinkObserver(const SVSPLinkObserver&) = delete;
    SVSPLinkObserver& operator=(const SVSPLinkObserver&) = delete;
    virtual ~SVSPLinkObserver() = default;
};
