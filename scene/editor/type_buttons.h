// The buttons that create nodes: one a type, on one tab a category.
#pragma once

#include <string_view>

class TNode_Desc;

inline constexpr std::string_view kTypePanel = "IDCP_TypePanel";

/// Fills the tab control kTypePanel, which must exist.
void BuildTypeButtons();
/// The type whose button was clicked in this frame, or null.
const TNode_Desc* ClickedNodeType();
