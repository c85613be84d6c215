// The scene file: TSceneManager's loading and saving.
#include "engine/base/log.h"
#include "engine/base/xml_writer.h"
#include "engine/system/files.h"
#include "scene/node_desc.h"
#include "scene/scene_manager.h"
#include "scene/value_container.h"

#include <algorithm>
#include <new>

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

// The elements that the reader takes, of each element that it reads itself.
constexpr std::string_view kSceneElements[] = {
    "NumofNodes", "xc",           "yc",           "zc",           "alpha",
    "betta",      "folder_index", "sceneFolders", "SceneObjects", "SceneControllers"};
constexpr std::string_view kFolderElements[] = {"path", "state"};
constexpr std::string_view kNodeElements[] = {"Name", "TreePath", "Type", "Properties", "GFX"};
constexpr std::string_view kGFXElements[] = {"Type", "Properties"};

void WriteKept(TXmlWriter& writer, int level, std::span<const TXmlCopy> kept)
{
    for (const TXmlCopy& element : kept)
        WriteXmlCopy(writer, level, element);
}

std::string_view TypeOf(TXmlElement element)
{
    const char* type = element.Child("Type").Value();
    return type ? type : "";
}

void WriteProperties(TXmlWriter& writer, const TNode& node, FollowerPlaces followerPlaces)
{
    const TNode_Desc& desc = *node.GetDesc();
    // A node that cannot be moved follows another one, which places and turns it. Its class may write its
    // turn as well.
    const bool placed = node.Movable || followerPlaces == FollowerPlaces::Written;
    const TXmlRotationsLeftOut rotations(writer, !placed);
    const TXmlScope properties(writer, 4, "Properties");
    WriteXmlBool(writer, kPropertyLevel, "ActiveOnStartUp", node.ActiveOnStartUp);
    WriteXmlBool(writer, kPropertyLevel, "ShowOnStartUp", node.ShowOnStartUp);
    for (const auto& [name, value, stored] : kTransformValues)
        if ((desc.*stored)() && (placed || stored != &TNode_Desc::HasPosition))
            WriteXmlFloat(writer, kPropertyLevel, name, node.*value);
    if (desc.HasRotation() && placed)
        WriteXmlMatrix(writer, kPropertyLevel, "Mat_Rotate", node.Mat_Rotate);
    if (const TValueContainer* values = desc.GetValueContainer())
        values->WriteXML(node, writer, kPropertyLevel);
    node.SaveXML(writer);
    WriteKept(writer, kPropertyLevel, node.KeptProperties);
}

void WriteGFXProperties(TXmlWriter& writer, const TNode_GFX& gfx)
{
    const TXmlScope properties(writer, kPropertyLevel, "Properties");
    gfx.SaveXML(writer);
    WriteKept(writer, kPropertyLevel, gfx.KeptProperties);
}

void WriteGFX(TXmlWriter& writer, const TNode_GFX& gfx)
{
    const TXmlScope element(writer, 4, "GFX");
    WriteXmlString(writer, kPropertyLevel, "Type", gfx.GetDesc()->GetName());
    WriteGFXProperties(writer, gfx);
    WriteKept(writer, kPropertyLevel, gfx.KeptElements);
}

/// The element "Properties" as saving would write it now.
template <class Writer>
std::string PropertiesText(const Writer& write)
{
    TXmlWriter writer("");
    write(writer);
    return writer.Text();
}

/// ""a"", ""a", "b" and "c"".
std::string ElementsText(std::span<const std::string> names)
{
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + ('"' + names[i] + '"');
    return text;
}

/// What saving does with them.
const char* KeepsText(size_t count)
{
    return count == 1 ? "Saving keeps it." : "Saving keeps them.";
}

std::string TypeText(std::string_view type)
{
    return type.empty() ? "without a type" : "of the type \"" + std::string(type) + "\"";
}

/// Without the article: "Model node "m0"".
std::string NodeName(const TNode& node)
{
    return std::string(node.GetDesc()->GetTypeName()) + " node \"" + node.GetName() + "\"";
}

std::string NodeText(const TNode& node)
{
    return "The " + NodeName(node);
}

/// Why the node's type does not take the element as it is, as a sentence without its full stop; empty when
/// it does or the type is unknown.
std::string RefusalOf(const TNode_Desc* type, TXmlElement element)
{
    const std::string refusal = type ? type->RefusalOf(element.Child("Properties")) : "";
    if (refusal.empty())
        return {};
    const char* name = element.Child("Name").Value();
    return "The " + std::string(type->GetTypeName()) + " node \"" + Cut(name ? name : "", TNode::kMaxName) +
           "\": " + refusal;
}

} // namespace

bool TSceneManager::SaveScene(const std::string& path)
{
    Stop();
    TXmlWriter writer(path);
    {
        const TXmlScope scene(writer, 1, "Scene");
        WriteXmlInt(writer, 2, "NumofNodes", CountNodes());
        for (const auto& [name, value] : kCameraValues)
            WriteXmlFloat(writer, 2, name, *value);
        WriteXmlInt(writer, 2, "folder_index", folder_index);
        WriteContent(writer, FollowerPlaces::Written);
        WriteKept(writer, 2, keptSceneElements_);
    }
    if (!writer.Close()) {
        // The file that was there may be gone with its folder: until a save succeeds, the scene is nowhere.
        savedContent_.clear();
        return false;
    }
    RememberPath(path);
    RememberContent();
    return true;
}

void TSceneManager::WriteContent(TXmlWriter& writer, FollowerPlaces followerPlaces) const
{
    {
        const TXmlScope folders(writer, 2, "sceneFolders");
        for (size_t place = 0; place <= Folders.size(); ++place) {
            for (const auto& [at, element] : keptFolderElements_)
                if (at == place || (place == Folders.size() && at > place))
                    WriteXmlCopy(writer, 3, element);
            if (place == Folders.size())
                break;
            const TSceneFolder& folder = Folders[place];
            const TXmlScope element(writer, 3, "Folder");
            WriteXmlString(writer, 4, "path", folder.path);
            WriteXmlInt(writer, 4, "state", folder.state);
            WriteKept(writer, 4, folder.kept);
        }
    }
    WriteNodes(writer, "SceneObjects", objects_, followerPlaces);
    WriteNodes(writer, "SceneControllers", controllers_, followerPlaces);
}

std::string TSceneManager::ContentText() const
{
    // The place and turn of a follower are its leader's doing, which an animation may change every frame.
    TXmlWriter writer("");
    WriteContent(writer, FollowerPlaces::LeftOut);
    return writer.Text();
}

size_t TSceneManager::ContentDigest() const
{
    return std::hash<std::string>()(ContentText());
}

void TSceneManager::RememberContent()
{
    if (editor_)
        savedContent_ = ContentText();
}

bool TSceneManager::HasUnsavedChanges() const
{
    return ContentChanged() || HoldsTypedEdits();
}

bool TSceneManager::ContentChanged() const
{
    if (!editor_)
        return false;
    // Play is no edit: what it changes is given back when it stops.
    return playing_ ? !unchangedBeforePlay_ : ContentText() != savedContent_;
}

void TSceneManager::WriteNodes(TXmlWriter& writer, const char* listName, const TNodeList& list,
                               FollowerPlaces followerPlaces) const
{
    const TXmlScope listElement(writer, 2, listName);
    const auto writeKept = [&](size_t place) {
        for (const TKeptNode& kept : keptNodes_)
            if (kept.list == &list && (kept.place == place || (place == list.size() && kept.place > place)))
                WriteXmlCopy(writer, 3, kept.element);
    };
    for (size_t place = 0; place <= list.size(); ++place) {
        writeKept(place);
        if (place == list.size())
            break;
        const TNodePtr& node = list[place];
        const TXmlScope element(writer, 3, "Node");
        WriteXmlString(writer, 4, "Name", node->GetName());
        WriteXmlString(writer, 4, "TreePath", node->GetTreePath());
        WriteXmlString(writer, 4, "Type", node->GetDesc()->GetTypeName());
        WriteProperties(writer, *node, followerPlaces);
        for (const TGFXPtr& gfx : node->GFX)
            WriteGFX(writer, *gfx);
        WriteKept(writer, 4, node->KeptGFX);
        WriteKept(writer, 4, node->KeptElements);
    }
}

bool TSceneManager::LoadScene(const std::string& path)
{
    return ReadSceneWithinMemory(path, /*replace=*/false);
}

bool TSceneManager::ReplaceScene(const std::string& path)
{
    return ReadSceneWithinMemory(path, /*replace=*/true);
}

bool TSceneManager::ReadSceneWithinMemory(const std::string& path, bool replace)
{
    loadFailure_.clear();
    try {
        return ReadScene(path, replace);
    } catch (const std::bad_alloc&) {
        // Part of a scene is none to go on with, nor to be saved over the file that holds all of it.
        Clear();
        SceneFolder.clear();
        SceneFile.clear();
        loadFailure_ = "there is not enough memory for all that it holds";
        g_TextLog.Write("%s is not loaded: %s.", path.c_str(), loadFailure_.c_str());
        return false;
    }
}

bool TSceneManager::ReadScene(const std::string& path, bool replace)
{
    loadWarnings_.clear();
    const TXmlDocument document = TXmlDocument::FromFile(path);
    const TXmlElement scene = document.Root("Scene");
    loadFailure_ = document.MemoryFailure();
    if (!scene)
        return false;
    if (replace)
        Clear();
    // Only now: after a failed load, the next save must not go to the file that could not be read.
    RememberPath(path);

    for (const auto& [name, value] : kCameraValues)
        ReadXmlFloat(scene, name, *value);
    ReadXmlInt(scene, "folder_index", folder_index);
    KeepUnread(scene, kSceneElements, keptSceneElements_, "The scene");
    ReadFolders(scene);
    const size_t keptBefore = keptNodes_.size();
    ReadLists(scene, "SceneObjects", objects_);
    ReadLists(scene, "SceneControllers", controllers_);
    WarnOfKeptNodes(std::span(keptNodes_).subspan(keptBefore));
    Update(0);
    RememberContent();
    return true;
}

TNamedFiles TSceneManager::FilesNamedBy(const std::string& path)
{
    const TXmlDocument document = TXmlDocument::FromFile(path);
    const TXmlElement scene = document.Root("Scene");
    TNamedFiles files;
    for (const char* name : {"SceneObjects", "SceneControllers"})
        for (const TXmlElement list : scene.Children(name))
            for (const TXmlElement element : list.Children("Node"))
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

std::vector<std::string> TSceneManager::RefusedNodesIn(const std::string& path)
{
    const TXmlDocument document = TXmlDocument::FromFile(path);
    const TXmlElement scene = document.Root("Scene");
    std::vector<std::string> refused;
    for (const char* name : {"SceneObjects", "SceneControllers"})
        for (const TXmlElement list : scene.Children(name))
            for (const TXmlElement element : list.Children("Node"))
                if (std::string refusal = RefusalOf(FindNodeDesc(TypeOf(element)), element); !refusal.empty())
                    refused.push_back(std::move(refusal));
    return refused;
}

void TSceneManager::ReadFolders(TXmlElement scene)
{
    const std::vector<TXmlElement> lists = scene.Children("sceneFolders");
    if (lists.size() > 1)
        Warn(Format(
            "The file has %zu lists \"sceneFolders\": all their folders are loaded, and saved as one list.",
            lists.size()));
    std::vector<std::string> others;
    for (const TXmlElement list : lists)
        for (const TXmlElement element : list.Children(nullptr)) {
            if (element.Name() != "Folder") {
                keptFolderElements_.emplace_back(Folders.size(), element.Copy());
                others.emplace_back(element.Name());
                continue;
            }
            TSceneFolder& folder = Folders.emplace_back();
            ReadXmlString(element, "path", folder.path, TSceneFolder::kMaxPath);
            ReadXmlInt(element, "state", folder.state);
            KeepUnread(element, kFolderElements, folder.kept, "The folder \"" + folder.path + "\"");
        }
    if (!others.empty())
        Warn("The list of folders holds " + ElementsText(others) + ", which " +
             (others.size() == 1 ? "is no folder. " : "are no folders. ") + KeepsText(others.size()));
}

void TSceneManager::ReadLists(TXmlElement scene, const char* name, TNodeList& list)
{
    const std::vector<TXmlElement> lists = scene.Children(name);
    if (lists.size() > 1)
        Warn(Format("The file has %zu lists \"%s\": all their nodes are loaded, and saved as one list.",
                    lists.size(), name));
    for (const TXmlElement element : lists)
        ReadNodes(element, list);
}

void TSceneManager::KeepUnread(TXmlElement element, std::span<const std::string_view> taken,
                               std::vector<TXmlCopy>& kept, const std::string& where)
{
    std::vector<std::string> names;
    for (const TXmlElement child : element.Children(nullptr))
        if (std::ranges::find(taken, child.Name()) == taken.end()) {
            kept.push_back(child.Copy());
            names.emplace_back(child.Name());
        }
    if (!names.empty())
        Warn(where + " holds " + ElementsText(names) + ", unknown to this program. " +
             KeepsText(names.size()));
}

void TSceneManager::KeepUnreadProperties(TXmlElement properties, const std::string& written, TSceneItem& item,
                                         const std::string& where)
{
    const TXmlDocument document = TXmlDocument::FromText(written);
    const TXmlElement writtenProperties = document.Root("Properties");
    if (!writtenProperties)
        return; // never so: the writer escapes every value
    std::vector<std::string> names;
    for (const TXmlElement child : writtenProperties.Children(nullptr))
        names.emplace_back(child.Name());
    const std::vector<std::string_view> taken(names.begin(), names.end());
    KeepUnread(properties, taken, item.KeptProperties, where);
}

void TSceneManager::ReadNodes(TXmlElement listElement, TNodeList& list)
{
    // Every element, not only the nodes: what another program's version put there is kept, not dropped.
    for (const TXmlElement element : listElement.Children(nullptr)) {
        if (KeepLoading && !KeepLoading())
            return;
        if (element.Name() != "Node") {
            keptNodes_.push_back({&list, list.size(), std::string(element.Name()), element.Copy(), false});
            continue;
        }
        const TNode_Desc* type = FindNodeDesc(TypeOf(element));
        if (type && !HasRoomFor(*type)) {
            keptNodes_.push_back(
                {&list, list.size(), std::string(TypeOf(element)), element.Copy(), true, true});
            continue;
        }
        if (std::string refusal = RefusalOf(type, element); !refusal.empty()) {
            Warn(refusal + ". It is left out of the scene, and saving keeps it in the file as it is.");
            keptNodes_.push_back({&list, list.size(), std::string(TypeOf(element)), element.Copy(), true,
                                  false, std::move(refusal)});
            continue;
        }
        TNodePtr node = CreateNode(TypeOf(element));
        if (!node) {
            keptNodes_.push_back({&list, list.size(), std::string(TypeOf(element)), element.Copy()});
            continue;
        }
        ReadXmlString(element, "Name", node->Name, TNode::kMaxName);
        ReadXmlString(element, "TreePath", node->TreePath, TNode::kMaxName);
        KeepUnread(element, kNodeElements, node->KeptElements, NodeText(*node));
        if (const TXmlElement properties = element.Child("Properties")) {
            ReadProperties(properties, *node);
            WarnOfCutSoundPaths(properties, *node);
            KeepUnreadProperties(properties, PropertiesText([&](TXmlWriter& writer) {
                                     WriteProperties(writer, *node, FollowerPlaces::Written);
                                 }),
                                 *node, NodeText(*node) + ", in its properties,");
        }
        node->Dirty = 2;
        for (const TXmlElement gfxElement : element.Children("GFX"))
            ReadGFX(gfxElement, *node);
        list.push_back(std::move(node));
    }
}

void TSceneManager::ReadGFX(TXmlElement element, TNode& owner)
{
    const std::string_view type = TypeOf(element);
    TNode_GFX* gfx = CreateGFX(type, owner);
    if (!gfx) {
        owner.KeptGFX.push_back(element.Copy());
        Warn(NodeText(owner) + " has a sub-node " + TypeText(type) + ", which " +
             (FindGFXDesc(type) ? "a node of its type cannot carry" : "is unknown to this program") +
             ". It is left out, and saving keeps it in the file as it is.");
        return;
    }
    const std::string where = "the sub-node " + std::string(type) + " of the " + NodeName(owner);
    KeepUnread(element, kGFXElements, gfx->KeptElements, "T" + where.substr(1));
    if (const TXmlElement properties = element.Child("Properties")) {
        gfx->LoadXML(properties);
        KeepUnreadProperties(properties,
                             PropertiesText([&](TXmlWriter& writer) { WriteGFXProperties(writer, *gfx); }),
                             *gfx, "T" + where.substr(1) + ", in its properties,");
    }
}

void TSceneManager::WarnOfCutSoundPaths(TXmlElement properties, const TNode& node)
{
    for (const char* element : node.GetDesc()->SoundElements())
        if (const char* path = properties.Child(element).Value();
            path && std::string_view(path).size() > TNode_Desc::kMaxSoundPath)
            Warn(
                Format("%s names the sound file \"%s\", longer than the %zu characters that a node keeps. It "
                       "takes \"%s\" instead, which saving and publishing keep.",
                       NodeText(node).c_str(), path, TNode_Desc::kMaxSoundPath,
                       Cut(path, TNode_Desc::kMaxSoundPath).c_str()));
}

void TSceneManager::WarnOfKeptNodes(std::span<const TKeptNode> kept)
{
    // One sentence a type: a file of another program's making may hold many nodes of one.
    struct TKind {
        std::string_view type;
        bool isNode;
        int count;
    };
    std::vector<TKind> kinds;
    std::vector<std::pair<const TSceneLimit*, int>> pastLimits;
    for (const TKeptNode& node : kept) {
        if (!node.refusal.empty())
            continue; // said as it was read, each of its own
        if (node.pastLimit) {
            const TSceneLimit* limit = FindNodeDesc(node.type)->Limit();
            const auto known =
                std::ranges::find(pastLimits, limit, &std::pair<const TSceneLimit*, int>::first);
            if (known == pastLimits.end())
                pastLimits.emplace_back(limit, 1);
            else
                ++known->second;
            continue;
        }
        const auto known = std::ranges::find_if(
            kinds, [&](const TKind& kind) { return kind.type == node.type && kind.isNode == node.isNode; });
        if (known == kinds.end())
            kinds.push_back({node.type, node.isNode, 1});
        else
            ++known->count;
    }
    for (const auto& [limit, count] : pastLimits)
        Warn(
            Format("The file has %i %s more than the %zu that a scene takes, for the memory that each holds. "
                   "They are left out of the scene, and saving keeps them in the file as they are.",
                   count, limit->what, limit->most));
    for (const auto& [type, isNode, count] : kinds) {
        const std::string what =
            isNode ? (count == 1 ? "a node " : Format("%i nodes ", count)) + TypeText(type) +
                         (type.empty() ? "" : ", which is unknown to this program")
                   : (count == 1 ? "an element " : Format("%i elements ", count)) + "\"" + std::string(type) +
                         "\" among its nodes, which is no node this program knows";
        Warn("The file has " + what +
             (count == 1
                  ? ". It is left out of the scene, and saving keeps it in the file as it is."
                  : ". They are left out of the scene, and saving keeps them in the file as they are."));
    }
}

void TSceneManager::Warn(const std::string& text)
{
    loadWarnings_.push_back(text);
    g_TextLog.Write("%s", text.c_str());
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

std::string TSceneManager::ScenePath() const
{
    return CurrentDirectory() + SceneFolder + SceneFile;
}

void TSceneManager::RememberPath(std::string_view path)
{
    SceneFolder = PathTail(CurrentDirectory(), FolderOf(path));
    SceneFile = FileNameOf(path);
}
