/*
 * Stands in for a real window by storing what its setters are given and appending a name to a call
 * list, whose order tests can compare; visibility and minimised state are independent of each
 * other.
 */
#pragma once

#include "core/services/display/SVWindow.h"

#include <string>
#include <vector>

// A window that keeps its frame, visibility and minimised state in memory and records every
// change asked of it ("SetFrame", "Show", "Hide", "Minimize", "Restore").
class SVFakeWindow : public SVWindow {
public:
    SVGenericRect<int> GetFrame() const override { return frame; }
    void SetFrame(const SVGenericRect<int>& newFrame) override {
        // Recorded even when the new frame equals the old one.
        calls.push_back("SetFrame");
        frame = newFrame;
    }
    SVGenericRect<int> GetRestoreFrame() const override { return {}; }
    void Show() override {
        calls.push_back("Show");
        visible = true;
    }
    void Hide() override {
        calls.push_back("Hide");
        visible = false;
    }
    bool IsVisible() const override { return visible; }
    std::string GetTitle() const override { return title; }
    std::int32_t GetShowState() const override {
        return minimized ? SVWindowState::kMinimized : SVWindowState::kNormal;
    }
    void SetShowState(std::int32_t state) override {
        // Only a real change is recorded: minimising twice and then restoring logs "Minimize",
        // "Restore". States other than normal and minimised are ignored.
        if (state == SVWindowState::kNormal && minimized) {
            calls.push_back("Restore");
            minimized = false;
        } else if (state == SVWindowState::kMinimized && !minimized) {
            calls.push_back("Minimize");
            minimized = true;
        }
    }

    SVGenericRect<int> frame;
    bool visible = false;
    bool minimized = false;
    std::string title;
    std::vector<std::string> calls;
};
