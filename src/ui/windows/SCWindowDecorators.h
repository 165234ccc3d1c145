#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <functional>
#include <memory>
#include <vector>

class SCDocumentWindow;
class SCGalleyTextPP;

// What a subsystem sets up on a document window once its view is in place (the as-you-type
// spelling, the tag display). The window keeps it and deletes it before its view goes, which is
// where the decoration undoes itself.
class SCWindowDecoration {
public:
    SCWindowDecoration() = default;
    SCWindowDecoration(const SCWindowDecoration&) = delete;
    SCWindowDecoration& operator=(const SCWindowDecoration&) = delete;
    virtual ~SCWindowDecoration() = default;
};

// The decorators of document windows (SVAbstractSingleton<SCWindowDecorators>), in the order
// they were added: each window decorator is given every new window (SCDocumentWindow::Decorate)
// and answers its decoration of it, or null for none; each pane decorator is given every text
// pane of a window, those of the window's panels made later (a split) too, and its decoration
// goes with the pane. Main thread only.
class SCWindowDecorators : public SVAbstractSingleton<SCWindowDecorators> {
public:
    using Decorator = std::function<std::unique_ptr<SCWindowDecoration>(SCDocumentWindow& window)>;
    using PaneDecorator = std::function<std::unique_ptr<SCWindowDecoration>(SCDocumentWindow& window,
                                                                            SCGalleyTextPP& pane)>;

    // Adds a decorator; answers its number for Remove.
    int Add(Decorator decorator);
    int AddPaneDecorator(PaneDecorator decorator);
    // Windows and panes decorated from now on no longer get it; those decorated keep their
    // decoration.
    void Remove(int number);
    // The decorations of the window by every window decorator, in order. When a decorator throws,
    // the decorations made so far are undone (the last first) and the exception goes on.
    std::vector<std::unique_ptr<SCWindowDecoration>> Decorate(SCDocumentWindow& window) const;
    // The same for one text pane of the window, by every pane decorator.
    std::vector<std::unique_ptr<SCWindowDecoration>> DecoratePane(SCDocumentWindow& window, SCGalleyTextPP& pane) const;

private:
    struct Entry {
        int number;
        Decorator decorator;
        PaneDecorator paneDecorator;
    };
    std::vector<std::unique_ptr<SCWindowDecoration>>
    Run(const std::function<std::unique_ptr<SCWindowDecoration>(const Entry& entry)>& decorate) const;

    std::vector<Entry> mDecorators;
    int mLastNumber = 0;
};
