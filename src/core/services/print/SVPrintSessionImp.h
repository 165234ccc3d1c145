#pragma once

// A platform print session held open on a print spec's page setup for as long as the object
// lives (a print manager owns one for its whole life). It has no operations: it is a scope.
class SVPrintSessionImp {
public:
    virtual ~SVPrintSessionImp() = default;
};
