/*
 * Checks that finding widgets by name costs no heap allocation, even with a thousand check boxes
 * in a hidden window and after another window was brought to the front.
 */
#include "engine/base/text.h"
#include "tests/gui/showcase.h"
#include "tests/support/heap/heap_counter.h"

namespace {

using LookUps = TShowcaseTest;

TEST_F(LookUps, AllocateNothingEvenAfterAWindowCameToTheFront)
{
    std::vector<std::string> names;
    g_GUIManager.AddWindow("Hidden", {});
    g_GUIManager.SetVisibleByName("Hidden", false);
    for (int i = 0; i < 1000; ++i) {
        names.push_back(Format("rollout_widget_IDD_ParticaleEmmiter%i", i));
        g_GUIManager.AddCheckBox("Hidden", names.back(), {});
        g_GUIManager.SetValueByName(names.back(), 1);
    }

    // Counted only after the setup, which allocates. The names have 36 to 38 characters, so a
    // std::string built for a lookup would normally show up in the count.
    const size_t allocations = HeapAllocationCount();
    g_GUIManager.SetActiveByName("IDD_Tools", true);
    int ticked = 0;
    for (const std::string& name : names)
        ticked += g_GUIManager.GetValueByName(name) + g_GUIManager.WasClicked(name);
    g_GUIManager.SetTextByName("a name that no widget has, and a long one", "text");
    EXPECT_EQ(HeapAllocationCount(), allocations);
    EXPECT_EQ(ticked, 1000);
}

} // namespace
