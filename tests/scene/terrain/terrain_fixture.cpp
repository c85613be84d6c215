/*
 * Builds small scenes for the terrain tests as XML text, loads them and compares pixels at
 * projected world points. Element, Materials, Ground and Layer return fragments that LoadTerrain
 * and the tests join together. The drawing helpers share the view matrix held by the render
 * device, so a frame has to be drawn before OnScreen is of use.
 */
#include "tests/scene/terrain/terrain_fixture.h"

#include "gui/gui_manager.h"

#include <cmath>

void TTerrainTest::SetUp()
{
    TSceneTest::SetUp();
    WriteSolidTga("Data/Textures/Terra/red.tga", 0xFFFF0000);
    WriteSolidTga("Data/Textures/Terra/green.tga", 0xFF00FF00);
    WriteSolidTga("Data/Textures/Terra/white.tga", 0xFFFFFFFF);
    WriteSolidTga("Data/Textures/Decals/cyan.tga", 0xFF00FFFF);
    WriteSolidTga("Data/Textures/Grass/green.tga", 0xFF00FF00);
    // Full white ambient light shows each texture in its own colour, so tests can compare exact
    // values.
    Load("AmbientLight", "ambient", Val("R", 1) + Val("G", 1) + Val("B", 1));
    g_SceneManager.ShowMarkers = false;
    PlaceCamera({0, 40, -25}, {});
}

std::string TTerrainTest::Element(const std::string& name, const std::string& children)
{
    return "<" + name + ">" + children + "</" + name + ">";
}

std::string TTerrainTest::Materials(std::initializer_list<const char*> fileNames)
{
    std::string xml;
    for (const char* fileName : fileNames)
        xml += Element("Material", Val("TexName", fileName));
    return xml;
}

std::string TTerrainTest::Ground(float size, int points, const TCellAt& cellAt)
{
    std::string xml = Val("sizeX", size) + Val("sizeZ", size) + Val("NumX", points) + Val("NumZ", points);
    // Needs at least two points. With size 20 and 11 points the step is 2, and row 5, column 3
    // asks for x = -4, z = 0. Rows run from +z to -z.
    const float step = size / float(points - 1);
    for (int row = 0; row < points; ++row)
        for (int column = 0; column < points; ++column) {
            const TLandCell cell = cellAt({float(column) * step - size / 2, size / 2 - float(row) * step});
            xml += Element("LandCell", Val("TextIndex", cell.TextIndex) + Val("Height", cell.Height));
        }
    return xml;
}

TNode_Terra& TTerrainTest::LoadTerrain(const TCellAt& cellAt, const std::string& more)
{
    // The first of several values with one name counts, so `more` has to lead: a fgDistance given
    // there wins over the 1e6 at the end.
    return Load<TNode_Terra>("Terrain", "ground",
                             more + Materials({"red.tga", "green.tga", "white.tga"}) +
                                 Ground(20, 11, cellAt) + Val("fgDistance", 1e6));
}

std::string TTerrainTest::Layer(TGridPoint point, int intensity)
{
    std::string xml = Val("TexName", "green.tga") + Val("MinHgt", 2) + Val("MaxHgt", 2.5);
    // Intensities are listed row by row for 11 columns: {3, 4} comes after 4 * 11 + 3 = 47
    // fillers. Points after it get no value.
    for (int i = 0; i < point.row * 11 + point.column; ++i)
        xml += Val("Intencity", -5);
    return Element("Grass", xml + Val("Intencity", intensity));
}

Vec2 TTerrainTest::OnScreen(Vec3 point)
{
    const Vec4 clip = TransformHomogeneous(point, g_RenderDevice.GetViewProjection());
    // Clip space runs from -1 to 1 with y up, the screen from 0 to 1 with y down: (0.5, 0.5)
    // becomes (0.75, 0.25).
    return {0.5f + clip.x / clip.w / 2, 0.5f - clip.y / clip.w / 2};
}

TImage TTerrainTest::Draw()
{
    // No time passes, so that two draws of an unchanged scene can be compared.
    g_SceneManager.Update(0);
    return DrawScene();
}

testing::AssertionResult TTerrainTest::Shows(const TImage& frame, Vec3 point, uint32_t rgb, int tolerance)
{
    // Uses the present view, so the camera must not have moved since the frame was drawn.
    const Vec2 at = OnScreen(point);
    return PixelIs(frame, int(std::lround(at.x * kWidth)), int(std::lround(at.y * kHeight)), rgb, tolerance);
}

void TTerrainEditorTest::SetUp()
{
    TTerrainTest::SetUp();
    terrain_ = &LoadTerrain([](Vec2) { return TLandCell{}; });
    // Gives OnScreen its matrix before a test places the cursor.
    Draw();
    // The order is that of input first, then the panel, then the scene, so an edit reaches the
    // nodes within the same frame.
    gui_.RunFrame = [](Vec2 cursor) {
        g_GUIManager.ProcessMouse(cursor);
        g_GUIManager.ProcessKeyboard();
        PanelFrame(cursor);
        g_SceneManager.Update(0);
    };
}
