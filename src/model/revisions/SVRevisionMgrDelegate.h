#pragma once

// Told before and after the active revision set of a manager changes. Both hooks do nothing
// here; the script text's delegate refreshes the text and its embedded objects afterwards.
class SVRevisionMgrDelegate {
public:
    SVRevisionMgrDelegate() = default;
    SVRevisionMgrDelegate(const SVRevisionMgrDelegate&) = default;
    SVRevisionMgrDelegate& operator=(const SVRevisionMgrDelegate&) = default;
    virtual ~SVRevisionMgrDelegate();

    virtual void WillChangeActiveRevision();
    virtual void DidChangeActiveRevision();
};
