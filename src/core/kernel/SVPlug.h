#pragma once

#include <algorithm>
#include <vector>

template <class T>
class SVPlug;

// Something that holds a plug: told when the plug it holds is destroyed, so that it never keeps
// a dangling pointer.
template <class T>
class SVSocket {
public:
    SVSocket() = default;
    SVSocket(const SVSocket&) = delete;
    SVSocket& operator=(const SVSocket&) = delete;
    virtual ~SVSocket() = default;

    // The plug this socket held is being destroyed; the socket now holds nothing. The object is
    // already past its own destructor, so only its identity may be used.
    virtual void PlugDestroyed(const SVPlug<T>* plug) = 0;
};

// Base of an object that sockets may hold. It keeps the sockets that hold it and tells each one
// when it is destroyed. Copies start with no sockets: a socket holds one object, not its copies.
template <class T>
class SVPlug {
public:
    SVPlug() = default;
    SVPlug(const SVPlug&) {}
    SVPlug& operator=(const SVPlug&) { return *this; }
    virtual ~SVPlug() {
        // A socket may detach itself while it is told; work on a copy.
        const std::vector<SVSocket<T>*> sockets = mSockets;
        mSockets.clear();
        for (SVSocket<T>* socket : sockets) {
            socket->PlugDestroyed(this);
        }
    }

    void AttachSocket(SVSocket<T>* socket) {
        if (socket != nullptr && std::find(mSockets.begin(), mSockets.end(), socket) == mSockets.end()) {
            mSockets.push_back(socket);
        }
    }
    void DetachSocket(SVSocket<T>* socket) {
        mSockets.erase(std::remove(mSockets.begin(), mSockets.end(), socket), mSockets.end());
    }
    std::size_t GetSocketCount() const { return mSockets.size(); }

private:
    std::vector<SVSocket<T>*> mSockets;
};
