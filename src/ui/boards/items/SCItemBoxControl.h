#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class QPoint;
class QWidget;
class SCItemControlHost;
class SVItem;
class SVValueBase;

// One control of an item box as the box sees it: the widget (a child of the box, owned by it),
// the attribute it is bound to, the item's rules for it and its selection.
class SCItemBoxControl {
public:
    virtual ~SCItemBoxControl() = default;

    virtual QWidget* widget() const = 0;
    virtual const std::string& keyName() const = 0;
    virtual int editControlID() const = 0;
    virtual bool isEditable() const = 0;
    // Not being edited at the moment.
    virtual bool isIdle() const = 0;
    virtual void updateDisplay() = 0;
    virtual void setSelectionToEnd() = 0;
    virtual void setSelectionRange(const SVGenericRange<int>& range) = 0;
    // The caret to the point of the control.
    virtual void setSelectionFromPoint(const QPoint& point) = 0;
    virtual std::shared_ptr<SVValueBase> attributeValue() const = 0;
};

// The calls a control's view only hands on, for a widget class that answers them under the same
// names; the view itself says when it is idle, where a point puts the caret and what it is bound to.
template <class Control>
class SCItemBoxControlOver : public SCItemBoxControl {
public:
    SCItemBoxControlOver(Control* control, std::string keyName) : mControl(control), mKeyName(std::move(keyName)) {}

    QWidget* widget() const override { return mControl.data(); }
    const std::string& keyName() const override { return mKeyName; }
    int editControlID() const override { return mControl ? mControl->editControlID() : -1; }
    bool isEditable() const override { return mControl && mControl->isEditable(); }
    void updateDisplay() override
    {
        if (mControl)
            mControl->updateDisplay();
    }
    void setSelectionToEnd() override
    {
        if (mControl)
            mControl->setSelectionToEnd();
    }
    void setSelectionRange(const SVGenericRange<int>& range) override
    {
        if (mControl)
            mControl->setSelectionRange(range);
    }

protected:
    Control* control() const { return mControl.data(); }

private:
    QPointer<Control> mControl;
    std::string mKeyName;
};

// Makes the one-line controls of an item (kind 1 editable, kind 0 read-only) over an attribute;
// answers null when it makes none. The dialogs' bound text controls install it at start-up.
using SCItemTextControlMaker = std::function<std::unique_ptr<SCItemBoxControl>(
    QWidget* parent, const SVGenericRect<int>& rect, const std::string& keyName,
    const std::shared_ptr<SVValueBase>& value, const std::shared_ptr<SVItem>& item, SCItemControlHost* host,
    bool editable)>;
