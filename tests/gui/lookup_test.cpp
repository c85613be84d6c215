#include "engine/base/text.h"
#include "tests/gui/showcase.h"
#include "tests/support/heap/heap_counter.h"

#include <chrono>

namespace {

using LookUps = TShowcaseTest;

/// The best of several runs, which a busy machine hardly changes.
double Microseconds(const std::function<void()>& work)
{
    double best = INFINITY;
    for (int run = 0; run < 20; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(
            best,
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

TEST_F(LookUps, AllocateNothingAndCostLittleBesideAFrame)
{
    std::vector<std::string> names;
    g_GUIManager.AddWindow("Hidden", {});
    g_GUIManager.SetVisibleByName("Hidden", false);
    for (int i = 0; i < 1000; ++i) {
        names.push_back(Format("rollout_widget_IDD_ParticaleEmmiter%i", i));
        g_GUIManager.AddCheckBox("Hidden", names.back(), {});
        g_GUIManager.SetValueByName(names.back(), 1);
    }

    // Several times what the editor and a large panel ask in a frame.
    int ticked = 0;
    const auto lookUp = [&] {
        ticked = 0;
        for (size_t i = 0; i < names.size(); i += 4)
            ticked += g_GUIManager.GetValueByName(names[i]) + g_GUIManager.WasClicked(names[i]);
        g_GUIManager.SetTextByName("a name that no widget has, and a long one", "text");
    };
    const size_t allocations = HeapAllocationCount();
    g_GUIManager.SetActiveByName("IDD_Tools", true);
    lookUp();
    EXPECT_EQ(HeapAllocationCount(), allocations);
    EXPECT_EQ(ticked, 250);

    const double lookUps = Microseconds(lookUp);
    const double frame = Microseconds([] { RunFrame([] { g_GUIManager.Render(); }); });
    std::printf("250 look-ups: %.0f us; a frame of the windows alone: %.0f us\n", lookUps, frame);
    EXPECT_LT(lookUps, frame / 10);
}

} // namespace
