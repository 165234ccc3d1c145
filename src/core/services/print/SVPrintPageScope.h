#pragma once

#include "core/services/print/SVPrintContext.h"

// A page begun on a print context and ended also when its drawing throws, so that the context's
// pages stay paired. End() ends it normally, letting a failure of the end itself through.
class SVPrintPageScope {
public:
    explicit SVPrintPageScope(SVPrintContext& context) : mContext(context) { mContext.BeginPage(); }
    ~SVPrintPageScope() {
        if (mEnded)
            return;
        try {
            mContext.EndPage();
        } catch (...) {
            // The page's own failure is the one reported.
        }
    }
    SVPrintPageScope(const SVPrintPageScope&) = delete;
    SVPrintPageScope& operator=(const SVPrintPageScope&) = delete;
    void End() {
        mEnded = true;
        mContext.EndPage();
    }

private:
    SVPrintContext& mContext;
    bool mEnded = false;
};
