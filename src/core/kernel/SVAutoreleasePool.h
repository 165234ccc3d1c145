#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>

// Brackets a stretch of work that makes temporary platform objects. The core's form does
// nothing; a platform may supply pools that release their objects when destroyed.
class SVAutoreleasePool {
public:
    virtual ~SVAutoreleasePool() = default;
};

class SVAutoreleasePoolFactory : public SVAbstractSingleton<SVAutoreleasePoolFactory> {
public:
    virtual std::unique_ptr<SVAutoreleasePool> CreatePool();
};
