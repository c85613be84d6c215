// The frames of the shipped show, played from its pack by the screensaver's own code, and loading scenes.
#include "shell/show.h"
#include "benchmarks/device.h"
#include "benchmarks/report.h"
#include "benchmarks/window.h"
#include "engine/base/bytes.h"
#include "scene/nodes/cameras/saver_controller.h"
#include "scene/nodes/water/water_node.h"
#include "scene/scene_manager.h"
#include "tests/support/heap/heap_counter.h"

#include <array>
#include <cmath>

namespace {

#ifdef _WIN64
constexpr const char* kBuild = "win64";
#else
constexpr const char* kBuild = "win32";
#endif

volatile float g_ReferenceResult;

/// The scene's update is measured against this fixed float work of the same build: points turned, moved and
/// waved, as particles and waves are. A faster or slower machine moves both alike, and unlike an empty frame,
/// which is Wine's presenting, it owes nothing to Wine or the display driver. Its size is what an empty frame
/// cost in the same runs of the 32-bit build, about 2 ms, so that the bound means what it meant against the
/// empty frame. A busy machine slows the update more than this, so the figure wants an idle one.
double ReferenceSeconds()
{
    constexpr int kPoints = 1024, kPasses = 36;
    return SecondsOf([] {
        std::array<Vec3, kPoints> points;
        for (int i = 0; i < kPoints; ++i)
            points[size_t(i)] = {float(i % 32), float(i / 32), float(i % 7)};
        const Mat4 turn = RotationY(0.01f) * TranslationMatrix({0.001f, 0, 0});
        float sum = 0;
        for (int pass = 0; pass < kPasses; ++pass)
            for (Vec3& point : points) {
                point = TransformPoint(point, turn);
                point.y = std::sin(point.x * 0.1f + float(pass) * 0.01f);
                sum += point.y;
            }
        g_ReferenceResult = sum;
    });
}

int OceanTilesInView()
{
    int tiles = 0;
    g_SceneManager.ForEachNode([&](const TNode& node) {
        if (const auto* water = dynamic_cast<const TWaterNode*>(&node))
            tiles += water->Tiling().CountTilesInView();
    });
    return tiles;
}

/// The name of the camera that the scene's controller shows now.
std::string CurrentShot()
{
    std::string name = "no camera";
    g_SceneManager.ForEachNode([&](const TNode& node) {
        if (const auto* director = dynamic_cast<const TNode_SaverController*>(&node))
            if (const TNode* camera = director->CurrentCamera())
                name = camera->GetName();
    });
    return name;
}

/// Looks in on the show every few seconds of its time, so that all its cameras have their share.
void MeasureFrames(TShow& show, TReport& report)
{
    constexpr int kVisits = 60, kFramesEach = 5;
    constexpr float kSecondsBetween = 7;
    const auto playOn = [&](float seconds) {
        for (int step = 0; step < int(seconds * 10); ++step)
            g_SceneManager.Update(0.1f);
        show.FrameStep();
        PumpMessages();
        WaitForDevice();
    };
    playOn(60); // until the emitters are full

    std::vector<double> updates, references, ratios;
    double drawing = 0, slowest = 0;
    std::string slowestShot = "no camera";
    size_t allocations = 0;
    int tiles = 0;
    for (int visit = 0; visit < kVisits; ++visit) {
        playOn(kSecondsBetween);
        tiles += OceanTilesInView();
        // In turns, so that a busy moment of the machine weighs on both.
        for (int frame = 0; frame < kFramesEach; ++frame) {
            references.push_back(ReferenceSeconds());
            updates.push_back(SecondsOf([] { g_SceneManager.Update(1 / 30.0f); }));
            ratios.push_back(updates.back() / references.back());
        }
        const size_t before = HeapAllocationCount();
        const double seconds = SecondsOf([&] {
            for (int frame = 0; frame < kFramesEach; ++frame)
                show.FrameStep();
            WaitForDevice();
        });
        allocations += HeapAllocationCount() - before;
        drawing += seconds;
        if (seconds > slowest) {
            slowest = seconds;
            slowestShot = CurrentShot();
        }
    }

    report.AtMost("Scene update against a fixed reference computation", Median(ratios), 0.25,
                  Format("%.3f ms, %.3f ms, %s", Median(updates) * 1000, Median(references) * 1000, kBuild));
    report.AtMost("Heap allocations in a steady frame", double(allocations) / (kVisits * kFramesEach), 0);
    report.AtMost("Ocean tiles drawn, of 196", double(tiles) / kVisits, 196 / 3.0);
    report.AtLeast("Frames a second at 800 x 600", kVisits * kFramesEach / drawing, 15,
                   Format("%.1f in the slowest shot, %s", kFramesEach / slowest, slowestShot.c_str()));
}

std::string Value(const char* name, double value)
{
    return Format("<%s val=\"%f\">\n</%s>\n", name, value, name);
}

std::string Node(const char* type, const std::string& properties, const std::string& subNodes = "")
{
    return Format("<Node><Type val=\"%s\"/><Properties>", type) + properties + "</Properties>" + subNodes +
           "</Node>";
}

std::string Terrain(int points)
{
    std::string grid =
        "<Material><TexName val=\"none\"/></Material>" + Value("NumX", points) + Value("NumZ", points);
    for (int i = 0; i < points * points; ++i)
        grid += "<LandCell>" + Value("TextIndex", 1) + Value("Height", i % 7) + "</LandCell>";
    return Node("Terrain", grid);
}

std::string MirroredModels(int count)
{
    std::string nodes;
    for (int i = 0; i < count; ++i)
        nodes += Node("Model", Value("x", i), "<GFX><Type val=\"Reflection\"/></GFX>");
    return nodes;
}

double LoadSeconds(const std::string& nodes)
{
    if (!WriteFileBytes("load.xml", AsBytes("<Scene><SceneObjects>" + nodes + "</SceneObjects></Scene>")))
        return NAN;
    std::vector<double> seconds(9);
    for (double& run : seconds) {
        g_SceneManager.Clear();
        WaitForDevice();
        run = SecondsOf([] { g_SceneManager.LoadScene("load.xml"); });
    }
    return g_SceneManager.CountNodes() > 0 ? Median(seconds) : NAN;
}

void MeasureLoading(TReport& report)
{
    const auto compare = [&](const char* figure, double fewEach, double manyEach) {
        report.AtMost(figure, manyEach / fewEach, 1.5,
                      Format("%.1f us, %.1f us", manyEach * 1e6, fewEach * 1e6));
    };
    g_SceneManager.Stop();
    compare("Load time a cell, 129 x 129 against 33 x 33", LoadSeconds(Terrain(33)) / (32 * 32),
            LoadSeconds(Terrain(129)) / (128 * 128));
    compare("Load time a node, 2000 against 200", LoadSeconds(MirroredModels(200)) / 200,
            LoadSeconds(MirroredModels(2000)) / 2000);
}

} // namespace

int main()
{
    TReport report;
    TShow show;
    if (g_RenderDevice.InitD3D() != S_OK || !show.CreateDevice(CreateBenchWindow(), {}))
        return 1;
    show.Start();
    MeasureFrames(show, report);
    MeasureLoading(report);
    TShow::Shutdown();
    return report.ExitCode();
}
