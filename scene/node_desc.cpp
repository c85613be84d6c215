/*
 * Finds node and sub-node types by exact name in the two descriptor lists, and makes, copies and
 * inspects objects through the row of function pointers and constants in the descriptor found. A
 * new object goes from the row's make function through Init to the caller. Copying adds CopyFrom
 * after Init, and CloneNode then rebuilds the sub-nodes through their own descriptors. The free
 * functions pass on a failed lookup or a refused copy as null or false.
 */
#include "scene/node_desc.h"

#include "engine/base/text.h"
#include "scene/value_container.h"

#include <algorithm>

namespace {

std::string PanelFile(std::string_view stem)
{
    return "Data\\Editor\\Node GUI\\" + std::string(stem) + "_GUI.txt";
}

} // namespace

std::string TNode_Desc::GetGUIFile() const
{
    return PanelFile(row_.guiStem);
}

TNodePtr TNode_Desc::Create() const
{
    TNodePtr node = row_.make();
    node->Init();
    return node;
}

TNodePtr TNode_Desc::Clone(const TNode& source) const
{
    if (!CanCopy())
        return nullptr;
    // Init has already run when CopyFrom starts, so the copied settings replace the defaults; the
    // other way round, Init could reset them.
    TNodePtr copy = Create();
    copy->CopyFrom(source);
    return copy;
}

std::span<const char* const> TNode_Desc::SoundElements() const
{
    // Unused slots of the fixed array are null, and the span ends at the first of them: one name
    // followed by null gives a span of one, and a row that names no sounds gives an empty span.
    const auto used = std::ranges::find(row_.soundFiles, nullptr);
    return {row_.soundFiles.begin(), used};
}

void TNode_Desc::CollectFiles(TXmlElement properties, std::vector<std::string>& sounds,
                              std::vector<std::string>& parameterFiles) const
{
    // A missing or empty element adds nothing, and a path that occurs twice is listed twice.
    for (const char* element : SoundElements())
        if (const char* path = properties.Child(element).Value(); path && *path)
            sounds.push_back(Cut(path, kMaxSoundPath));
    if (const TValueContainer* values = GetValueContainer()) {
        // Made but not initialised, and deleted without a release: it holds nothing and joins nothing.
        const std::unique_ptr<TNode> node(row_.make().release());
        // The temporary node has to be filled from the file first, because CollectFiles takes the
        // names from the node and not from the XML.
        values->ReadXML(*node, properties);
        values->CollectFiles(*node, parameterFiles);
    }
}

std::string TNode_GFX_Desc::GetGUIFile() const
{
    return PanelFile(row_.guiStem);
}

bool TNode_GFX_Desc::AllowsParent(std::string_view nodeType) const
{
    // Rows with fewer than 20 parents leave empty names in the array, so an empty nodeType would
    // match one of those slots if it were not refused first.
    return !nodeType.empty() && std::ranges::find(row_.parentTypes, nodeType) != row_.parentTypes.end();
}

TGFXPtr TNode_GFX_Desc::Create(TNode& owner) const
{
    TGFXPtr gfx = row_.make();
    gfx->Init(&owner);
    return gfx;
}

const TNode_Desc* FindNodeDesc(std::string_view typeName)
{
    // The list holds pointers, so the iterator found points to a pointer and is dereferenced once
    // to give the descriptor.
    const auto found = std::ranges::find(g_NodeDescs, typeName, &TNode_Desc::GetTypeName);
    return found != g_NodeDescs.end() ? *found : nullptr;
}

TNodePtr CreateNode(std::string_view typeName)
{
    const TNode_Desc* desc = FindNodeDesc(typeName);
    return desc ? desc->Create() : nullptr;
}

TNodePtr CloneNode(const TNode& source)
{
    TNodePtr copy = source.GetDesc()->Clone(source);
    if (!copy)
        return nullptr;
    copy->Dirty = 2;
    // Sub-nodes are initialised for the copy, not for the source, and are already in its list when
    // their settings are copied.
    for (const TGFXPtr& gfx : source.GFX)
        copy->GFX.emplace_back(gfx->GetDesc()->Create(*copy))->CopySettings(*gfx);
    return copy;
}

const TNode_GFX_Desc* FindGFXDesc(std::string_view gfxType)
{
    const auto found = std::ranges::find(g_GFXDescs, gfxType, &TNode_GFX_Desc::GetName);
    return found != g_GFXDescs.end() ? *found : nullptr;
}

bool IsGFXAllowed(std::string_view nodeType, std::string_view gfxType)
{
    const TNode_GFX_Desc* desc = FindGFXDesc(gfxType);
    return desc && desc->AllowsParent(nodeType);
}

TNode_GFX* CreateGFX(std::string_view gfxType, TNode& owner)
{
    // This check also fails for an unknown gfxType, so the second lookup below cannot give null.
    // The pointer returned does not own the sub-node; the owner's list does.
    if (!IsGFXAllowed(owner.GetDesc()->GetTypeName(), gfxType))
        return nullptr;
    return owner.GFX.emplace_back(FindGFXDesc(gfxType)->Create(owner)).get();
}
