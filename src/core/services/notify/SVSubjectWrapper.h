#pragma once

class SVSubject;

// The object of a platform notification: the sender of the mirrored notification, not owned.
// Two wrappers are equal when they wrap the same subject.
class SVSubjectWrapper {
public:
    SVSubjectWrapper() = default;
    explicit SVSubjectWrapper(SVSubject* subject) : mSubject(subject) {}

    SVSubject* GetSubject() const { return mSubject; }
    void SetSubject(SVSubject* subject) { mSubject = subject; }

    friend bool operator==(const SVSubjectWrapper& a, const SVSubjectWrapper& b) { return a.mSubject == b.mSubject; }

private:
    SVSubject* mSubject = nullptr;
};
