/*
 * Links a model to its panel and gizmo. Showing the panel fills the effect list, OnEditorChange
 * copies fields to the controls, and HandleEditorPanel reads the controls back into the fields.
 * Size passes through sx alone, taken from the gizmo's x axis.
 */
#include "engine/mesh/mesh_manager.h"
#include "engine/render/effect_manager.h"
#include "scene/nodes/model/model.h"
#include "scene/panel.h"

namespace {

constexpr std::string_view kEffectList = "ID_EMD_Th";

/// `extension` has its dot.
TFileDialog ModelFileDialog(const std::string& extension)
{
    // For ".emd" this gives "*.emd", which serves as the filter, as part of its label and as the
    // initial name.
    const std::string pattern = "*" + extension;
    return {.title = "Select Model",
            .startFolder = "\\Data\\Meshes\\",
            .filters = {{"Kavro Model (" + pattern + ")", pattern}},
            .initialName = pattern,
            .defaultExtension = extension,
            .insideOnly = true};
}

void ShowModelEffects(std::string_view selected)
{
    int selectedIndex = -1;
    g_GUIManager.ClearItemsByName(kEffectList);
    for (const TEffectEntry& effect : g_EffectManager.Entries()) {
        if (!effect.emd)
            continue;
        const std::string_view name = StripExtension(effect.fileName);
        // The item count before the insertion is the index that the new item gets. The position in
        // Entries would not do, since other effects are skipped: if the second of three is
        // skipped, the third gets index 1. Without a match, -1 remains.
        if (EqualsNoCase(name, selected))
            selectedIndex = g_GUIManager.GetItemCountByName(kEffectList);
        g_GUIManager.AddItemByName(kEffectList, name);
    }
    g_GUIManager.SetSelectedByName(kEffectList, selectedIndex);
}

} // namespace

void TNode_Model::PullGizmo()
{
    if (!Selected || !Gizmo)
        return;
    sx = Gizmo->Scale.x;
    PullTransform(GizmoUse::PositionAndRotation);
}

void TNode_Model::PushGizmo()
{
    if (!Selected || !Gizmo)
        return;
    PushTransform(GizmoUse::PositionAndRotation);
    Gizmo->Scale = Scale();
}

void TNode_Model::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_EMD", show);
    if (show)
        ShowModelEffects(EffectName);
}

void TNode_Model::HandleEditorPanel()
{
    HandleFileButtons();
    HandlePlacementButtons();
    ReadColorControls("IDEMD_", R, G, B);
    ReadSlider("IDEMD_Alpha", Alpha);
    ReadSlider("IDEMD_AlphaRef", AlphaRef);
    // With no text selected the model keeps its present effect.
    if (g_GUIManager.WasCommand(kEffectList, GuiEvent::SelectionChanged) &&
        !SelectedItemText(kEffectList).empty())
        EffectName = SelectedItemText(kEffectList);
}

void TNode_Model::HandleFileButtons()
{
    if (g_GUIManager.WasClicked("ID_EMD_EMDLoad")) {
        if (const auto file = ChooseFile(ModelFileDialog(".emd"))) {
            SetMesh(file->name, file->folder);
            if (!graph_)
                SetGraph(graphName_); // the scene file's, if its mesh was missing
        }
    }
    if (g_GUIManager.WasClicked("ID_EMD_ESALoad"))
        // A mesh keeps its folder, a graph only its name.
        if (const auto name = ChooseNameInStartFolder(ModelFileDialog(".eap"), "graph"))
            SetGraph(*name);
    if (g_GUIManager.WasClicked("ID_EMD_ReloadTex")) {
        // The textures are let go first, so that resolving them fetches them anew. As the mesh is
        // shared, this reaches the other models that use it.
        g_MeshManager.ReleaseTextures(mesh_);
        g_MeshManager.ResolveTextures(mesh_);
    }
}

void TNode_Model::HandlePlacementButtons()
{
    const TEMDMesh* mesh = Mesh();
    // Since sx is the model's height, the mesh's own height restores the size it was made in. In
    // the same way the centre of its bounds, used as the position, puts it back at its own
    // coordinates.
    if (mesh && g_GUIManager.WasClicked("ID_EMD_OrgSize"))
        sx = mesh->Bounds().Size().y;
    else if (mesh && g_GUIManager.WasClicked("ID_EMD_OrgPos"))
        SetPosition(mesh->Bounds().Centre());
    else if (g_GUIManager.WasClicked("ID_EMD_ResetRot"))
        Mat_Rotate = {};
    else
        return;
    // Reached only after a click. The gizmo has to learn the new values, or the next PullGizmo
    // would overwrite them with its old ones.
    PushGizmo();
    Rebuild();
}

void TNode_Model::OnEditorChange()
{
    g_GUIManager.SetTextByName("ID_EMD_EMD", mesh_.name);
    g_GUIManager.SetTextByName("ID_EMD_ESA", graphName_);
    ShowColorControls("IDEMD_", {R, G, B});
    // Sliders work in hundredths: an Alpha of 0.25 is shown at 25.
    ShowSlider("IDEMD_Alpha", Alpha * 100);
    ShowSlider("IDEMD_AlphaRef", AlphaRef * 100);
}
