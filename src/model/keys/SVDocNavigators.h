#pragma once

#include "model/keys/SVTextNavigatorImp.h"

#include <cstdint>

// Caret to the document start or end, then out of hidden text.
class SVDocStartNavigator : public SVTextNavigatorImp {
public:
    using SVTextNavigatorImp::SVTextNavigatorImp;
    bool HandleKey() override;
};

class SVDocEndNavigator : public SVTextNavigatorImp {
public:
    using SVTextNavigatorImp::SVTextNavigatorImp;
    bool HandleKey() override;
};

// Extend the selection to the document start or end.
class SVDocStartSelectionExtender : public SVTextNavigatorImp {
public:
    using SVTextNavigatorImp::SVTextNavigatorImp;
    bool HandleKey() override;
};

class SVDocEndSelectionExtender : public SVTextNavigatorImp {
public:
    using SVTextNavigatorImp::SVTextNavigatorImp;
    bool HandleKey() override;
};

// Scrolls the pane vertically without moving the caret.
class SCDocScroller : public SVTextNavigatorImp {
public:
    static constexpr std::int32_t kPageDown = 3;
    static constexpr std::int32_t kPageUp = 4;
    static constexpr std::int32_t kTop = 5;
    static constexpr std::int32_t kBottom = 6;

    SCDocScroller(SVTextPane* pane, std::int32_t kind) : SVTextNavigatorImp(pane), mKind(kind) {}
    bool HandleKey() override;
    std::int32_t GetKind() const { return mKind; }

private:
    std::int32_t mKind;
};
