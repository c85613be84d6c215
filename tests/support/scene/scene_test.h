// Tests of nodes in a scene, on a real device. Link test_support_scene.
#pragma once

#include "scene/node_desc.h"
#include "scene/scene.h"
#include "scene/scene_manager.h"
#include "tests/support/near.h"
#include "tests/support/windows/device_test.h"
#include "tests/support/windows/pixels.h"

/// Each case starts with an empty scene that is not playing, and the camera at the origin looking along +z.
class TSceneTest : public TDeviceTest {
public:
    /// A new node of the scene.
    template <class Node = TNode>
    static Node& Add(std::string_view type, std::string_view name = "")
    {
        return dynamic_cast<Node&>(AddNode(type, name, ""));
    }
    /// A node as a scene file would give it. `properties` is XML: Val("x", 1) + Val("FileName", "a.emd").
    template <class Node = TNode>
    static Node& Load(std::string_view type, std::string_view name, const std::string& properties)
    {
        return dynamic_cast<Node&>(AddNode(type, name, properties));
    }
    template <class GFX = TNode_GFX>
    static GFX& AddGFX(TNode& owner, std::string_view type, const std::string& properties = "")
    {
        return dynamic_cast<GFX&>(AddSubNode(owner, type, properties));
    }
    static std::string Val(const char* name, double value);
    static std::string Val(const char* name, std::string_view value);
    /// The values "x", "y" and "z".
    static std::string At(Vec3 position);

    /// Moves the scene's camera.
    static void PlaceCamera(Vec3 eye, Vec3 target);
    /// Updates the scene for that long, in equal steps of at most `step`.
    static void Advance(float seconds, float step = 0.05f);
    static void Send(std::string_view target, std::string_view verb, std::vector<std::string> params = {});
    /// The scene from its camera. While it does not play, the editor's items are in the picture too.
    static TImage DrawScene(D3DCOLOR clear = kClearColor);

    /// The scene file that saving gives now.
    static std::string SavedText();
    /// Saves, clears and loads the scene, and fails the test unless saving again gives the same file. Find
    /// the new nodes by name.
    static void SaveAndLoadAgain();

    /// Starts the GUI with an empty node editor window and every type's panel, then selects `item` as the
    /// editor would, with Gizmo().
    static void OpenPanel(TNode& node);
    static void OpenPanel(TNode_GFX& gfx);
    /// The editor's calls of one frame on the open item. Call it after the GUI has had its input.
    static void PanelFrame(Vec2 cursor = {});
    /// The scene with the GUI over it.
    static TImage DrawPanel();
    static TGizmo& Gizmo();

protected:
    void SetUp() override;
    void TearDown() override;

private:
    static TNode& AddNode(std::string_view type, std::string_view name, const std::string& properties);
    static TNode_GFX& AddSubNode(TNode& owner, std::string_view type, const std::string& properties);
};
