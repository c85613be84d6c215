/*
 * Drives the terrain editor's panels as a user would, through named controls and a mouse moved to
 * projected points of the world, then checks the grid, the drawn pixels and the saved text. Each
 * test opens a panel and works on a flat 11 x 11 terrain whose points lie 2 apart. Column c is at
 * x = 2c - 10 and row r at z = 10 - 2r, so Cell(3, 5) is the point at x = -4, z = 0.
 */
#include "engine/base/math.h"
#include "engine/base/text.h"
#include "scene/gizmo.h"
#include "tests/scene/terrain/terrain_fixture.h"
#include "tests/support/gui/gui_driver.h"

namespace {

class TerrainEditor : public TTerrainEditorTest {
protected:
    /// Holds the left button for that long on a point of the world.
    void Hold(Vec3 point, float seconds)
    {
        gui_.MoveTo(OnScreen(point));
        gui_.SetButton(TInput::kLeftButton, true);
        Advance(seconds);
        gui_.SetButton(TInput::kLeftButton, false);
        // The release needs a frame to be noticed; without it the next press could pass for the
        // same hold.
        gui_.Frame();
    }

    void Rebuild(const char* columns, const char* sizeX)
    {
        gui_.Fill("IDNE_ClX", columns);
        gui_.Fill("IDNE_SzX", sizeX);
        gui_.Click("IDTR_ReBuild");
    }

    void ExpectTidy(const char* panel)
    {
        // Compared with an empty list, so that a failure prints the entries themselves.
        EXPECT_EQ(UntidyWidgets(panel), std::vector<std::string>());
        SaveScreenshot(DrawPanel(), panel);
    }

    const TLandCell& Cell(int column, int row) const { return terrain_->Grid()[{column, row}]; }
    // The texture's own green, FF, is 63 above C0, so a tolerance of 80 takes in full green and
    // darker blades.
    static int CountGrass() { return CountPixels(Draw(), 0x00C000, 80); }
};

TEST_F(TerrainEditor, SculptsWithABrushAndTheSubNodesFollow)
{
    AddGFX(*terrain_, "Decals",
           Element("Decal", Val("x", -4) + Val("dx", 2) + Val("dz", 2) + Val("TexName", "cyan.tga")));
    AddGFX(*terrain_, "Grass", Layer({3, 4}, 30));
    OpenPanel(*terrain_);
    Hold({-3, 0, -1}, 1);
    EXPECT_EQ(Cell(3, 5).Height, 0) << "no mode is on";

    gui_.Click("IDTR_Dn");
    // Sculpting goes by time, 1.25 a second: 0.5 s down gives -0.625, and the 4.5 s up that follow
    // give 5.625 - 0.625 = 5.
    Hold({-3, 0, -1}, 0.5f);
    EXPECT_NEAR(Cell(3, 5).Height, -0.625f, 1e-4f);
    EXPECT_EQ(Cell(4, 5).Height, 0);

    gui_.Click("IDTR_Up");
    gui_.Choose("IDTR_BrushSz", 3);
    Hold({-3, 0, -1}, 4.5f);
    Advance(1);
    EXPECT_NEAR(Cell(3, 5).Height, 5, 1e-3f);
    // Two columns from the middle the wider brush has half its strength, and this point was not
    // lowered before.
    EXPECT_NEAR(Cell(5, 5).Height, 5.625f / 2, 1e-3f);
    ExpectTidy("IDD_Terra");

    // A second click on the same button switches the mode off, which gives the mouse back.
    gui_.Click("IDTR_Up");
    EXPECT_FALSE(terrain_->MouseCaptured);
    const TImage frame = Draw();
    EXPECT_TRUE(Shows(frame, {-4, 5, 0}, 0x00FFFF, 30));
    EXPECT_TRUE(Shows(frame, {-4, 5.8f, 2}, 0x00C000, 80));
}

TEST_F(TerrainEditor, AStrokeEndsWithTheButtonEvenWhenTheEditorIsBusy)
{
    OpenPanel(*terrain_);
    gui_.Click("IDTR_Up");
    gui_.MoveTo(OnScreen({-3, 0, -1}));
    gui_.SetButton(TInput::kLeftButton, true);
    Advance(0.8f);
    gui_.RunFrame = [](Vec2) {};
    gui_.SetButton(TInput::kLeftButton, false);
    Advance(10);
    // 0.8 s at 1.25 a second. The ten seconds without GUI frames add nothing, so the stroke cannot
    // depend on the manager to learn of the release.
    EXPECT_NEAR(Cell(3, 5).Height, 1, 1e-4f);

    // The manager outlives the test: it must see the release too, or the next press would go unseen.
    gui_.RunFrame = [](Vec2 cursor) { g_GUIManager.ProcessMouse(cursor); };
    gui_.Frame();
    gui_.Frame();
}

TEST_F(TerrainEditor, APointStandsInForAMissingBrush)
{
    constexpr char kPath[] = "Data/Editor/Brushes.txt";
    const Bytes shipped = ReadFileBytes(kPath).value();
    // The terrain has to be loaded anew, because the brushes are read while it loads. terrain_
    // points to nothing usable until it is set again below.
    g_SceneManager.Clear();
    ASSERT_TRUE(WriteFileBytes(kPath, AsBytes("1  1  1.0 1")));
    terrain_ = &LoadTerrain([](Vec2) { return TLandCell{}; });
    // Put back before the checks, so that a failure further down leaves the shipped file in place.
    ASSERT_TRUE(WriteFileBytes(kPath, shipped));
    PlaceCamera({0, 40, -25}, {});
    // OnScreen needs the view of the new camera, which a draw hands to the render device.
    Draw();

    OpenPanel(*terrain_);
    const TLogWatch log;
    gui_.Click("IDTR_Up");
    gui_.Choose("IDTR_BrushSz", 3);
    // The list counts from 0 and the message from 1.
    EXPECT_TRUE(ContainsText(log.Text(), "no brush 4"));
    Hold({-3, 0, -1}, 0.8f);
    EXPECT_NEAR(Cell(3, 5).Height, 1, 1e-4f);
    EXPECT_EQ(Cell(4, 5).Height, 0);
}

TEST_F(TerrainEditor, PaintsAndDeletesMaterials)
{
    OpenPanel(*terrain_);
    gui_.Choose("IDTR_TexList", 2);
    EXPECT_EQ(g_GUIManager.GetTextByName("IDTR_Load"), "white.tga");
    gui_.Click("IDTR_Paint");
    gui_.Drag(OnScreen({-7, 0, 5}), OnScreen({-3, 0, -1}));
    // Materials count from 1, so white is 3. The drag paints the point at both of its ends and
    // leaves the neighbour in column 4 red.
    EXPECT_EQ(std::tuple(Cell(1, 2).TextIndex, Cell(3, 5).TextIndex, Cell(4, 5).TextIndex),
              std::tuple(3, 3, 1));

    // The last row names no quad; it is reached from beside the terrain.
    Hold({-4, 0, -10.3f}, 0.1f);
    EXPECT_EQ(Cell(3, 10).TextIndex, 3);

    gui_.Choose("IDTR_TexList", 0);
    gui_.Click("IDTR_Del");
    EXPECT_EQ(g_GUIManager.GetTextByName("IDTR_Load"), "Not Loaded");
    Hold({-7, 0, -5}, 0.1f);
    // With red gone the others move down by one: white turns from 3 into 2, and points with 1 are
    // now green. No material is chosen after the deletion, so the stroke at (1, 7) leaves its 1.
    EXPECT_EQ(std::tuple(Cell(3, 5).TextIndex, Cell(1, 7).TextIndex), std::tuple(2, 1));
    gui_.Click("IDTR_Paint");
    const TImage frame = Draw();
    EXPECT_TRUE(Shows(frame, {-4, 0, 0}, 0xFFFFFF, 20));
    EXPECT_TRUE(Shows(frame, {2, 0, 0}, 0x00FF00));
}

TEST_F(TerrainEditor, ARebuildKeepsRowsAndColumnsOrIsRefused)
{
    AddGFX(*terrain_, "Grass", Layer({3, 4}, 30) + Layer({10, 10}, 30));
    OpenPanel(*terrain_);
    gui_.Click("IDTR_Up");
    Hold({-3, 0, -1}, 0.8f);
    gui_.Click("IDTR_Up");

    // A refused rebuild also puts the real column count back into the box.
    for (const char* columns : {"1", "0", "99999"}) {
        const TLogWatch log;
        Rebuild(columns, "20");
        EXPECT_TRUE(ContainsText(log.Text(), "refused"));
        EXPECT_EQ(g_GUIManager.GetTextByName("IDNE_ClX"), "11");
    }

    // Six columns over a width of 10 are still 2 apart, but column 3 now lies at x = -5 + 3 * 2 =
    // 1. Height and grass keep their column and row, so both move there from x = -4, while the
    // grass at column 10 has no point left.
    Rebuild("6", "10");
    EXPECT_EQ(terrain_->Grid().Shape(), (TGridShape{10, 20, 6, 11}));
    EXPECT_NEAR(Cell(3, 5).Height, 1, 1e-4f);
    EXPECT_TRUE(Shows(Draw(), {1, 1, 2}, 0x00C000, 80));
    SaveAndLoadAgain();
    EXPECT_TRUE(Shows(Draw(), {1, 1, 2}, 0x00C000, 80));
}

TEST_F(TerrainEditor, PicksMovesCopiesAndDeletesDecals)
{
    terrain_->SetPosition({-2, 0, 0});
    OpenPanel(AddGFX(*terrain_, "Decals",
                     Element("Decal", Val("dx", 8) + Val("dz", 2) + Val("TexName", "cyan.tga"))));
    EXPECT_FALSE(Gizmo().Visible);
    Draw();

    gui_.Click(OnScreen({-2, 0, 0}));
    EXPECT_TRUE(Gizmo().Visible && Near(Gizmo().Position, {-2, 0.5f, 0}));
    gui_.Click("IDTDC_Copy");
    // The terrain reaches from x = -12 to 8, so the copy stops at x = -12. Turned by 90 degrees,
    // its length of 8 runs from z = 0 to 8 and covers z = 7, which an unturned decal would not.
    Gizmo().Position = {-50, 0, 4};
    Gizmo().Rotation = RotationY(-90 * kDegToRad);
    gui_.Frame();
    TImage frame = Draw();
    EXPECT_TRUE(Shows(frame, {-11.6f, 0, 7}, 0x00FFFF, 30)) << "turned, and held at the border";
    // The first decal is 2 deep and ends at z = 1; made square it would reach z = 4 and hide this
    // point.
    EXPECT_TRUE(Shows(frame, {-2, 0, 3}, 0xFF0000)) << "choosing a decal keeps its proportions";
    ExpectTidy("IDD_TerraDecals");

    gui_.Click("IDTDC_Add");
    EXPECT_EQ(g_GUIManager.GetTextByName("IDTDC_Load"), "Not_Loaded");
    // The list chooses among the decals. Entry 0 is the first one, so the deletion bares the
    // ground at x = -2 and the turned copy stays.
    gui_.Choose("IDTDC_TexList", 0);
    gui_.Click("IDTDC_Del");
    EXPECT_FALSE(Gizmo().Visible);
    frame = Draw();
    EXPECT_TRUE(Shows(frame, {-2, 0, 0}, 0xFF0000));
    EXPECT_TRUE(Shows(frame, {-11.6f, 0, 7}, 0x00FFFF, 30));
}

TEST_F(TerrainEditor, PaintsResizesAndClearsGrass)
{
    OpenPanel(AddGFX(*terrain_, "Grass", Layer({0, 0}, 0)));
    // A click in the corner of the screen plants nothing.
    gui_.Click({0.02f, 0.02f});
    EXPECT_EQ(CountGrass(), 0);

    gui_.Click(OnScreen({-3, 0, -1}));
    const int planted = CountGrass();
    EXPECT_GT(planted, 100);
    gui_.Fill("IDTG_MinHgt", "12");
    gui_.Enter("IDTG_MaxHgt", "12");
    EXPECT_GT(CountGrass(), 2 * planted);
    ExpectTidy("IDD_TerraGrass");

    // Pulls the slider beyond its left end, after which a click on the same spot takes the grass
    // away.
    gui_.Drag(gui_.PointOf("IDTG_Brush", 0.15f, 0.5f), gui_.PointOf("IDTG_Brush", -0.1f, 0.5f));
    gui_.Click(OnScreen({-3, 0, -1}));
    gui_.MoveTo({0.02f, 0.02f});
    EXPECT_EQ(CountGrass(), 0);

    gui_.Click("IDTG_Del");
    EXPECT_FALSE(ContainsText(SavedText(), "Intencity"));
}

} // namespace
