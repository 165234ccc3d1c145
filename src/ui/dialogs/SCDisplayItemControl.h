#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"

#include <memory>
#include <string>

class SVItem;
class SVValueBase;
struct SVItemControlSpec;

// What every in-place control of a board item answers: the attribute it edits and the item's
// control spec for it, showing the value again, applying the typed text, whether a coming save
// has it apply first, the focus and editing rules of its spec, and its selection.
class SCDisplayItemControl {
public:
    virtual ~SCDisplayItemControl() = default;

    virtual const SVItemControlSpec* controlSpec() const = 0;
    virtual const std::string& keyName() const = 0;
    virtual void updateDisplay() = 0;
    virtual void applyValue() = 0;
    virtual bool respondToWillSave() const = 0;
    virtual bool wantsFirstFocus() const = 0;
    virtual void prepareUndoForItemControl() = 0;
    virtual int editControlID() const = 0;
    virtual bool isEditable() const = 0;
    virtual void setSelectionToEnd() = 0;
    virtual void setSelectionRange(const SVGenericRange<int>& range) = 0;
    virtual void setSelectionFromPoint(const SVGenericPoint<int>& point) = 0;
    virtual std::shared_ptr<SVItem> item() const = 0;
    virtual std::shared_ptr<SVValueBase> attributeValue() const = 0;
    virtual SVGenericRange<int> getSelectionRange() const = 0;
    virtual bool isIdle() const = 0;
};
