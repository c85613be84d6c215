// The scene file: TSceneManager's loading and saving.
#include "engine/base/xml_writer.h"
#include "engine/system/files.h"
#include "scene/node_desc.h"
#include "scene/scene_manager.h"
#include "scene/value_container.h"

namespace {

constexpr struct {
    const char* name;
    float* value;
} kCameraValues[] = {{"xc", &g_CameraX},
                     {"yc", &g_CameraY},
                     {"zc", &g_CameraZ},
                     {"alpha", &g_CameraAlpha},
                     {"betta", &g_CameraBetta}};

/// The position and the scale, each stored only by the types that have it.
constexpr struct {
    const char* name;
    float TNodeState::*value;
    bool (TNode_Desc::*stored)() const;
} kTransformValues[] = {
    {"x", &TNode::x, &TNode_Desc::HasPosition}, {"y", &TNode::y, &TNode_Desc::HasPosition},
    {"z", &TNode::z, &TNode_Desc::HasPosition}, {"sx", &TNode::sx, &TNode_Desc::HasScale},
    {"sy", &TNode::sy, &TNode_Desc::HasScale},  {"sz", &TNode::sz, &TNode_Desc::HasScale}};

std::string_view TypeOf(TXmlElement element)
{
    const char* type = element.Child("Type").Value();
    return type ? type : "";
}

void WriteProperties(TXmlWriter& writer, const TNode& node)
{
    const TNode_Desc& desc = *node.GetDesc();
    const TXmlScope properties(writer, 4, "Properties");
    WriteXmlBool(writer, kPropertyLevel, "ActiveOnStartUp", node.ActiveOnStartUp);
    WriteXmlBool(writer, kPropertyLevel, "ShowOnStartUp", node.ShowOnStartUp);
    for (const auto& [name, value, stored] : kTransformValues)
        if ((desc.*stored)())
            WriteXmlFloat(writer, kPropertyLevel, name, node.*value);
    if (desc.HasRotation())
        WriteXmlMatrix(writer, kPropertyLevel, "Mat_Rotate", node.Mat_Rotate);
    if (const TValueContainer* values = desc.GetValueContainer())
        values->WriteXML(node, writer, kPropertyLevel);
    node.SaveXML(writer);
}

void WriteGFX(TXmlWriter& writer, const TNode_GFX& gfx)
{
    const TXmlScope element(writer, 4, "GFX");
    WriteXmlString(writer, kPropertyLevel, "Type", gfx.GetDesc()->GetName());
    const TXmlScope properties(writer, kPropertyLevel, "Properties");
    gfx.SaveXML(writer);
}

void ReadGFX(TXmlElement element, TNode& owner)
{
    TNode_GFX* gfx = CreateGFX(TypeOf(element), owner);
    if (const TXmlElement properties = element.Child("Properties"); gfx && properties)
        gfx->LoadXML(properties);
}

} // namespace

bool TSceneManager::SaveScene(const std::string& path)
{
    TXmlWriter writer(path);
    {
        const TXmlScope scene(writer, 1, "Scene");
        WriteXmlInt(writer, 2, "NumofNodes", CountNodes());
        for (const auto& [name, value] : kCameraValues)
            WriteXmlFloat(writer, 2, name, *value);
        WriteXmlInt(writer, 2, "folder_index", folder_index);
        WriteContent(writer);
    }
    if (!writer.Close())
        return false;
    RememberPath(path);
    RememberContent();
    return true;
}

void TSceneManager::WriteContent(TXmlWriter& writer) const
{
    {
        const TXmlScope folders(writer, 2, "sceneFolders");
        for (const TSceneFolder& folder : Folders) {
            const TXmlScope element(writer, 3, "Folder");
            WriteXmlString(writer, 4, "path", folder.path);
            WriteXmlInt(writer, 4, "state", folder.state);
        }
    }
    WriteNodes(writer, "SceneObjects", objects_);
    WriteNodes(writer, "SceneControllers", controllers_);
}

std::string TSceneManager::ContentText() const
{
    // A node that cannot be moved follows another one, whose animation may move it every frame: its place
    // and turn are no edits, so they are left aside while the text is written.
    struct TPlacement {
        TNode* node;
        Vec3 position;
        Mat4 rotation;
    };
    std::vector<TPlacement> followers;
    ForEachNode([&](TNode& node) {
        if (node.Movable)
            return;
        followers.push_back({&node, node.Position(), node.Mat_Rotate});
        node.x = node.y = node.z = 0;
        node.Mat_Rotate = Mat4();
    });
    TXmlWriter writer("");
    WriteContent(writer);
    for (const auto& [node, position, rotation] : followers) {
        node->x = position.x;
        node->y = position.y;
        node->z = position.z;
        node->Mat_Rotate = rotation;
    }
    return writer.Text();
}

void TSceneManager::RememberContent()
{
    if (editor_)
        savedContent_ = ContentText();
}

bool TSceneManager::HasUnsavedChanges() const
{
    return editor_ && ContentText() != savedContent_;
}

void TSceneManager::WriteNodes(TXmlWriter& writer, const char* listName, const TNodeList& list)
{
    const TXmlScope listElement(writer, 2, listName);
    for (const TNodePtr& node : list) {
        const TXmlScope element(writer, 3, "Node");
        WriteXmlString(writer, 4, "Name", node->GetName());
        WriteXmlString(writer, 4, "TreePath", node->GetTreePath());
        WriteXmlString(writer, 4, "Type", node->GetDesc()->GetTypeName());
        WriteProperties(writer, *node);
        for (const TGFXPtr& gfx : node->GFX)
            WriteGFX(writer, *gfx);
    }
}

bool TSceneManager::LoadScene(const std::string& path)
{
    return ReadScene(path, /*replace=*/false);
}

bool TSceneManager::ReplaceScene(const std::string& path)
{
    return ReadScene(path, /*replace=*/true);
}

bool TSceneManager::ReadScene(const std::string& path, bool replace)
{
    const TXmlDocument document = TXmlDocument::FromFile(path);
    const TXmlElement scene = document.Root("Scene");
    if (!scene)
        return false;
    if (replace)
        Clear();
    // Only now: after a failed load, the next save must not go to the file that could not be read.
    RememberPath(path);

    for (const auto& [name, value] : kCameraValues)
        ReadXmlFloat(scene, name, *value);
    ReadXmlInt(scene, "folder_index", folder_index);
    for (const TXmlElement element : scene.Child("sceneFolders").Children("Folder")) {
        TSceneFolder& folder = Folders.emplace_back();
        ReadXmlString(element, "path", folder.path, TSceneFolder::kMaxPath);
        ReadXmlInt(element, "state", folder.state);
    }
    ReadNodes(scene.Child("SceneObjects"), objects_);
    ReadNodes(scene.Child("SceneControllers"), controllers_);
    Update(0);
    RememberContent();
    return true;
}

TNamedFiles TSceneManager::FilesNamedBy(const std::string& path)
{
    const TXmlDocument document = TXmlDocument::FromFile(path);
    const TXmlElement scene = document.Root("Scene");
    TNamedFiles files;
    for (const char* list : {"SceneObjects", "SceneControllers"})
        for (const TXmlElement element : scene.Child(list).Children("Node"))
            if (const TNode_Desc* desc = FindNodeDesc(TypeOf(element))) {
                desc->CollectFiles(element.Child("Properties"), files.sounds, files.parameterFiles);
                CollectNamedFiles(desc->NamedFiles(), element.Child("Properties"), files.media);
                for (const TXmlElement gfx : element.Children("GFX"))
                    if (const TNode_GFX_Desc* gfxDesc = FindGFXDesc(TypeOf(gfx));
                        gfxDesc && gfxDesc->AllowsParent(desc->GetTypeName()))
                        CollectNamedFiles(gfxDesc->NamedFiles(), gfx.Child("Properties"), files.media);
            }
    return files;
}

void TSceneManager::ReadNodes(TXmlElement listElement, TNodeList& list)
{
    for (const TXmlElement element : listElement.Children("Node")) {
        TNodePtr node = CreateNode(TypeOf(element));
        if (!node)
            continue;
        ReadXmlString(element, "Name", node->Name, TNode::kMaxName);
        ReadXmlString(element, "TreePath", node->TreePath, TNode::kMaxName);
        if (const TXmlElement properties = element.Child("Properties"))
            ReadProperties(properties, *node);
        node->Dirty = 2;
        for (const TXmlElement gfx : element.Children("GFX"))
            ReadGFX(gfx, *node);
        list.push_back(std::move(node));
    }
}

void TSceneManager::ReadProperties(TXmlElement properties, TNode& node)
{
    const TNode_Desc& desc = *node.GetDesc();
    ReadXmlBool(properties, "ActiveOnStartUp", node.ActiveOnStartUp);
    ReadXmlBool(properties, "ShowOnStartUp", node.ShowOnStartUp);
    for (const auto& [name, value, stored] : kTransformValues)
        if ((desc.*stored)())
            ReadXmlFloat(properties, name, node.*value);
    if (desc.HasRotation())
        ReadXmlMatrix(properties, "Mat_Rotate", node.Mat_Rotate);
    if (const TValueContainer* values = desc.GetValueContainer())
        values->ReadXML(node, properties);
    node.LoadXML(properties);
    node.ReloadResources();
}

void TSceneManager::RememberPath(std::string_view path)
{
    SceneFolder = PathTail(CurrentDirectory(), FolderOf(path));
    SceneFile = FileNameOf(path);
}
