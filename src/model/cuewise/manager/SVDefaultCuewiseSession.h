#pragma once

#include "model/cuewise/manager/SVCuewiseSession.h"

// The session of every element without completion: no list, never matching. The alternates list
// of a dialogue line runs in it.
class SVDefaultCuewiseSession : public SVCuewiseSession {
public:
    using SVCuewiseSession::SVCuewiseSession;
};
