#pragma once

#include "gui/gui_manager.h"

/// A visible widget under `parent` that reports to g_Command: the steps that every factory shares.
template <class Widget>
Widget& MakeWidget(Base_Widget& parent, const GUI_Skin& skin, std::string_view name, TGuiRect rect,
                   std::string_view text = {})
{
    auto& widget = static_cast<Widget&>(parent.AddChild(std::make_unique<Widget>()));
    widget.SetName(name);
    widget.Init(skin);
    widget.SetPos(rect.x, rect.y);
    widget.SetSize(rect.width, rect.height);
    widget.SetText(text);
    widget.Show();
    widget.SetCommand(&g_Command);
    return widget;
}
