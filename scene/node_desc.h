// Node and sub-node types by name. A descriptor is a constant row of answers, defined beside its class;
// registry.cpp lists them all in order.
#pragma once

#include "scene/named_files.h"
#include "scene/node.h"

#include <array>

class TValueContainer;

/// How many nodes of some types a scene takes, for each holds much memory. Types may share one.
struct TSceneLimit {
    /// Plural: "terrains".
    const char* what;
    size_t most;
};

inline constexpr TSceneLimit kTerrainLimit{"terrains", 2};
inline constexpr TSceneLimit kEmitterLimit{"particle emitters", 256};

class TNode_Desc {
public:
    /// The longest sound path that a node keeps; a longer one is cut where it is read, and so the show asks
    /// for the cut one.
    static constexpr size_t kMaxSoundPath = 127;

    struct Row {
        const char* typeName;
        const char* family = "GeomObj";
        /// The editor's tab of type buttons, and the button's caption.
        const char* category;
        const char* menuName;
        /// The panel is "Data\Editor\Node GUI\" + guiStem + "_GUI.txt".
        const char* guiStem;
        /// The panel that receives the rollouts of the parameter list.
        const char* dialogName = "";
        bool canCopy = true;
        bool drawnInPlay = true;
        /// Which parts of the transform the scene file stores.
        bool hasPosition = false;
        bool hasScale = false;
        bool hasRotation = false;
        /// MakeNode<Class>.
        TNodePtr (*make)();
        /// ValueContainerOf<List>, for a type that has a parameter list.
        TValueContainer& (*values)() = nullptr;
        /// The elements of its properties in the scene file that name the sound files that it plays.
        std::array<const char*, 2> soundFiles{};
        /// Those that name the other files that it loads, but for the files of its parameter list.
        std::span<const TFileElement> files = {};
        /// Null for a type that a scene may hold any number of.
        const TSceneLimit* limit = nullptr;
        /// Why a node's properties in a scene file cannot be taken as they are, as a clause ("its grid of
        /// ... is refused"); empty when they can. Null for a type that takes whatever it finds.
        std::string (*refusal)(TXmlElement properties) = nullptr;
    };

    constexpr explicit TNode_Desc(const Row& row) : row_(row) {}
    TNode_Desc(const TNode_Desc&) = delete;

    std::string_view GetTypeName() const { return row_.typeName; }
    std::string_view GetFamily() const { return row_.family; }
    std::string_view GetCategory() const { return row_.category; }
    std::string_view GetMenuName() const { return row_.menuName; }
    std::string_view GetDialogName() const { return row_.dialogName; }
    std::string GetGUIFile() const;
    /// Whether the editor puts nodes of this type into the list of controllers.
    bool IsController() const { return GetFamily() == "SceneController"; }
    bool CanCopy() const { return row_.canCopy; }
    bool IsDrawnInPlay() const { return row_.drawnInPlay; }
    bool HasPosition() const { return row_.hasPosition; }
    bool HasScale() const { return row_.hasScale; }
    bool HasRotation() const { return row_.hasRotation; }
    /// Null for a type without a parameter list.
    TValueContainer* GetValueContainer() const { return row_.values ? &row_.values() : nullptr; }
    /// The elements of its properties in the scene file that name its sound files.
    std::span<const char* const> SoundElements() const;
    /// Appends what the elements of `properties`, a node's in a scene file, name: its sound files as a node
    /// reads them, then the files of its parameter list, loaded or not; a missing element gives the
    /// parameter's default.
    void CollectFiles(TXmlElement properties, std::vector<std::string>& sounds,
                      std::vector<std::string>& parameterFiles) const;

    std::span<const TFileElement> NamedFiles() const { return row_.files; }
    const TSceneLimit* Limit() const { return row_.limit; }
    /// Empty when a node of this type takes `properties`, its element in a scene file. Otherwise the node is
    /// left out of the scene and kept as the file has it, since a node made from it would hold something
    /// else, which saving would write over the file.
    std::string RefusalOf(TXmlElement properties) const
    {
        return row_.refusal ? row_.refusal(properties) : std::string();
    }

    /// A node that is initialised, and so already drawn and in its groups, but in no list of the scene yet.
    TNodePtr Create() const;
    /// Null for a type that cannot be copied.
    TNodePtr Clone(const TNode& source) const;

private:
    Row row_;
};

class TNode_GFX_Desc {
public:
    struct Row {
        const char* name;
        const char* guiStem;
        /// The node types that may carry it.
        std::array<std::string_view, 20> parentTypes;
        /// MakeGFX<Class>.
        TGFXPtr (*make)();
        /// The elements of its properties in the scene file that name files that it loads.
        std::span<const TFileElement> files = {};
    };

    constexpr explicit TNode_GFX_Desc(const Row& row) : row_(row) {}
    TNode_GFX_Desc(const TNode_GFX_Desc&) = delete;

    std::string_view GetName() const { return row_.name; }
    std::string GetGUIFile() const;
    bool AllowsParent(std::string_view nodeType) const;
    /// Whether the editor may put two of this type on one node; no type wants that.
    bool AllowMultiple() const { return false; }

    std::span<const TFileElement> NamedFiles() const { return row_.files; }

    /// A sub-node that is already initialised for `owner`, but not in its list yet.
    TGFXPtr Create(TNode& owner) const;

private:
    Row row_;
};

template <class Class>
TNodePtr MakeNode()
{
    return TNodePtr(std::make_unique<Class>().release());
}

template <class Class>
TGFXPtr MakeGFX()
{
    return TGFXPtr(std::make_unique<Class>().release());
}

// clang-format off
extern const TNode_Desc
    TNode_BillBoards_Desc, TNode_Model_Desc, TNode_SaverController_Desc, TNode_AmbientLight_Desc,
    TNode_DirectionLight_Desc, TNode_PointLight_Desc, TNode_SkyBox_Desc, TNode_Sun_Desc,
    TNode_ParticaleBoxEmmiter_Desc, TNode_ParticaleEmmiter_Desc, TNode_ParticaleModelBoxEmmiter_Desc,
    TNode_ParticaleModelEmmiter_Desc, TNode_Terra_Desc, TNode_FlatOcean_Desc, TNode_Ocean_Desc, TNode_Track_Desc,
    TNode_CameraTrack_Desc, TNode_StaticCamera_Desc, TNode_DualTriger_Desc, TNode_Triger_Desc, TNode_Music_Desc,
    TNode_Sound_Desc, TNode_Fade_Desc, TNode_PostEff_Glow_Desc;
extern const TNode_GFX_Desc
    TNode_GFX_Attach_Desc, TNode_GFX_PerPixelLighting_Desc, TNode_GFX_PL_Flare_Desc,
    TNode_GFX_GlobalTerra_Desc, TNode_GFX_TerraDecal_Desc, TNode_GFX_TerraGrass_Desc,
    TNode_GFX_OceanProj_Desc, TNode_GFX_Reflection_Desc, TNode_GFX_Track_Desc;
// clang-format on

/// Every type, in the order of the editor's buttons and lists.
extern const std::span<const TNode_Desc* const> g_NodeDescs;
extern const std::span<const TNode_GFX_Desc* const> g_GFXDescs;

// Type names are compared exactly; an unknown one gives null or false.

const TNode_Desc* FindNodeDesc(std::string_view typeName);
TNodePtr CreateNode(std::string_view typeName);
/// A copy with sub-nodes of its own, in no list of the scene yet; null for a type that cannot be copied.
TNodePtr CloneNode(const TNode& source);

const TNode_GFX_Desc* FindGFXDesc(std::string_view gfxType);
bool IsGFXAllowed(std::string_view nodeType, std::string_view gfxType);
/// Makes a sub-node, initialises it for `owner` and appends it to the owner's list. Null when the type is not
/// allowed on that node.
TNode_GFX* CreateGFX(std::string_view gfxType, TNode& owner);
