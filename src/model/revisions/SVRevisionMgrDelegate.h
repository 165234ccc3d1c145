#pragma once

// Told before and after the active revision set of a manager changes, and after its revision
// marking is switched through SetMarking. Every hook does nothing here; the script text's
// delegate refreshes the text and its embedded objects after the active set changed.
class SVRevisionMgrDelegate {
public:
    SVRevisionMgrDelegate() = default;
    SVRevisionMgrDelegate(const SVRevisionMgrDelegate&) = default;
    SVRevisionMgrDelegate& operator=(const SVRevisionMgrDelegate&) = default;
    virtual ~SVRevisionMgrDelegate();

    virtual void WillChangeActiveRevision();
    virtual void DidChangeActiveRevision();
    // Marking was switched to the value (each switch is told, also one to the value it had).
    virtual void DidSetMarking(bool on);
};
