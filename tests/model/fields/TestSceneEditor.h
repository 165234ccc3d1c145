#pragma once

// Header only: the model's tests and benchmarks include it.
#include "support/recording/SVRecordingGraphicsImp.h"

#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPaintSurface.h"
#include "model/fields/SVGalleyTextEdit.h"

#include <memory>

// The real field editor as a platform view completes it: a fixed view and recording graphics.
class TestSceneEditor : public SVGalleyTextEdit {
public:
    TestSceneEditor() : SVGalleyTextEdit(0) {}
    bool IsEditable() const override { return true; }
    void Invalidate() override {}
    void UpdateLayout(const SVGenericRect<int>&, bool) override { Relayout(view); }
    void PrepareLayout(const SVGenericRect<int>&) override {}
    SVGraphics CreateGraphics() override { return SVGraphics(std::make_shared<SVRecordingGraphicsImp>()); }
    SVPaintSurface GetPaintSurface() override { return SVPaintSurface(); }
    SVGenericRect<int> GetViewRect() const override { return view; }

    SVGenericRect<int> view{0, 0, 400, 200};
};
