#pragma once

#include "tests/support/gui/gui_driver.h"
#include "tests/support/windows/device_test.h"

using Commands = std::vector<TGuiCommand>;

/// Three windows that hold every kind of widget, from "showcase_GUI.txt".
class TShowcaseTest : public TDeviceTest {
protected:
    void SetUp() override;

    static Base_Widget& Widget(std::string_view name) { return *g_GUIManager.FindByName(name); }
    static void AddItems(std::string_view list, int count);
    static void LoadText(std::string_view layout);

    TGuiDriver gui;
};
