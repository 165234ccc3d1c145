#pragma once

#include "model/keys/SVTextNavigatorImp.h"

class SVGalleyText;

// Page Up and Page Down: the pane scrolls one page and the caret (or the selection's moving end)
// keeps its place on screen; at the top (bottom) of the text it goes to the document start (end).
class SVPageUpDownNavigator : public SVTextNavigatorImp {
public:
    using SVTextNavigatorImp::SVTextNavigatorImp;
    bool HandleKey() override;
    virtual void ScrollOnePage() = 0;
    virtual void PlaceAt(int offset) = 0;

protected:
    virtual bool IsPreviousPage() const = 0;
    // Scrolls one page and places at the offset that sits where the moving end sat before.
    void RunPageSteps(SVGalleyText& text);
    // Whether the text cannot scroll further in the key's direction.
    bool IsAtLimit(const SVGalleyText& text) const;
};

class SVPreviousPageNavigator : public SVPageUpDownNavigator {
public:
    using SVPageUpDownNavigator::SVPageUpDownNavigator;
    void ScrollOnePage() override;
    void PlaceAt(int offset) override;

protected:
    bool IsPreviousPage() const override { return true; }
};

class SVNextPageNavigator : public SVPageUpDownNavigator {
public:
    using SVPageUpDownNavigator::SVPageUpDownNavigator;
    void ScrollOnePage() override;
    void PlaceAt(int offset) override;

protected:
    bool IsPreviousPage() const override { return false; }
};

class SVPreviousPageSelectionExtender : public SVPageUpDownNavigator {
public:
    using SVPageUpDownNavigator::SVPageUpDownNavigator;
    void ScrollOnePage() override;
    void PlaceAt(int offset) override;

protected:
    bool IsPreviousPage() const override { return true; }
};

class SVNextPageSelectionExtender : public SVPageUpDownNavigator {
public:
    using SVPageUpDownNavigator::SVPageUpDownNavigator;
    void ScrollOnePage() override;
    void PlaceAt(int offset) override;

protected:
    bool IsPreviousPage() const override { return false; }
};
