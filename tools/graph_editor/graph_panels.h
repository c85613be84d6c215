// The three modal windows in which a node or a link is edited.
#pragma once

#include "tools/graph_editor/graph_canvas.h"

#include <memory>

/// Shows its window for as long as it lives. No node may be added or removed meanwhile.
class TGraphPanel {
public:
    /// The panel for `subject`; null for a link to a logic node, which has nothing to set.
    static std::unique_ptr<TGraphPanel> Open(TGraphProject& project, TGraphSelection subject);

    TGraphPanel(const TGraphPanel&) = delete;
    TGraphPanel& operator=(const TGraphPanel&) = delete;
    virtual ~TGraphPanel();

    /// Acts on the frame's command. True when the user is done.
    virtual bool Poll() = 0;
    /// Whether the fields show something other than their subject holds, which OK would store.
    virtual bool HoldsTypedEdits() const = 0;
    /// Stores what the fields show, as OK does. False, once the user has been told why, when it cannot.
    virtual bool Confirm() = 0;
    /// Whether its subject is still selected afterwards.
    virtual bool KeepsSelection() const { return false; }

protected:
    explicit TGraphPanel(std::string_view window);

private:
    std::string_view window_;
};
