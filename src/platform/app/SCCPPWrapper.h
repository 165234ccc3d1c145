#pragma once

#include <QObject>

#include <utility>

// Carries a pointer to a core object through Qt's object tree (as a child of a view or a
// controller, or in a property), owning it or not. An owning wrapper deletes the object when it
// is destroyed.
class SCCPPWrapper : public QObject {
public:
    template <class T>
    SCCPPWrapper(T* object, bool takeOwnership, QObject* parent = nullptr)
        : QObject(parent), mObject(object), mHasOwnership(takeOwnership && object != nullptr),
          mDelete([](void* p) { delete static_cast<T*>(p); }) {}
    ~SCCPPWrapper() override;
    SCCPPWrapper(const SCCPPWrapper&) = delete;
    SCCPPWrapper& operator=(const SCCPPWrapper&) = delete;

    void* GetCPPObjectPtr() const { return mObject; }
    template <class T>
    T* GetCPPObject() const {
        return static_cast<T*>(mObject);
    }
    bool HasOwnership() const { return mHasOwnership; }

private:
    void* mObject;
    bool mHasOwnership;
    void (*mDelete)(void*);
};
