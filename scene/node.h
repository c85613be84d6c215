// The two base classes of everything in a scene: nodes, and the GFX sub-nodes that they carry.
#pragma once

#include "engine/base/geometry.h"
#include "engine/base/xml_reader.h"
#include "engine/system/input.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TGizmo;
class TNode;
class TNode_Desc;
class TNode_GFX;
class TNode_GFX_Desc;
class TXmlWriter;

/// Destroys in the two steps that every node and sub-node expects: Release, then the destructor. A node's
/// sub-nodes go first.
struct TReleaseAndDelete {
    void operator()(TNode* node) const;
    void operator()(TNode_GFX* gfx) const;
};
using TNodePtr = std::unique_ptr<TNode, TReleaseAndDelete>;
using TGFXPtr = std::unique_ptr<TNode_GFX, TReleaseAndDelete>;

/// The indent level of a node's or sub-node's own values in the scene file.
inline constexpr int kPropertyLevel = 5;

/// The parameters of a scene command.
using TCommandParams = std::span<const std::string>;

/// The editor's cursor in one frame.
struct TEditorMouse {
    Vec2 cursor; ///< in fractions of the screen
    Vec2 pixels;
    Vec2 screenSize;
    float factor = 1;
    /// False while the windows are hidden, as in flight: the mouse then turns the camera, and a press aims
    /// at nothing.
    bool panelsShown = true;
    /// The left button's press as the one that is given this sees it: None unless the press is its own.
    PressPhase press = PressPhase::None;
};

/// What nodes and sub-nodes have in common: the hooks through which the scene manager and the editor drive
/// them. Every hook does nothing unless a class overrides it.
class TSceneItem {
public:
    TSceneItem() = default;
    TSceneItem(const TSceneItem&) = delete;
    TSceneItem& operator=(const TSceneItem&) = delete;
    virtual ~TSceneItem() = default;

    /// The class's own values, at kPropertyLevel.
    virtual void SaveXML(TXmlWriter&) const {}
    /// Reads them from the element "Properties". Every value is optional.
    virtual void LoadXML(TXmlElement) {}

    /// What its element of the scene file held that no reader took, inside the element itself and inside its
    /// "Properties": written back after the rest of each. A copy of the node does not have them.
    std::vector<TXmlCopy> KeptElements, KeptProperties;

    /// Reached through the render passes, after RegisterRender.
    virtual void Render() {}
    /// `dt` is in seconds, finite and not negative, but has no upper limit.
    virtual void Update(float /*dt*/) {}
    /// Saves what the editor set up and starts.
    virtual void OnPlayStart() {}
    /// Restores what OnPlayStart saved.
    virtual void OnPlayStop() {}
    /// Undoes the class's registrations and frees its resources. Called once, before the destructor.
    virtual void Release() {}

    virtual void SetSelected(bool selected) { Selected = selected; }
    virtual void SetGizmo(TGizmo* gizmo) { Gizmo = gizmo; }
    /// Takes the manipulator's transform; every editor frame while selected.
    virtual void PullGizmo() {}
    /// Gives the manipulator its transform, or hides it.
    virtual void PushGizmo() {}
    /// Called as a dialog of exact values opens. What it gives puts back, on Cancel, what PullGizmo changed
    /// since, and gives the manipulator its transform again. Nothing for a class that takes the
    /// manipulator's values as they are, since the editor puts back the manipulator.
    virtual std::function<void()> KeepForCancel() { return nullptr; }
    /// Shows or hides the class's panel, and fills its controls.
    virtual void ShowEditorDialog(bool /*show*/) {}
    /// Reacts to the panel's events; every editor frame while selected.
    virtual void HandleEditorPanel() {}
    /// Exchanges values with the panel's controls; every editor frame while selected.
    virtual void OnEditorChange() {}
    virtual void OnEditorMouse(const TEditorMouse&) {}
    virtual void OnEditorKeys() {}

    /// The editor's manipulator while this is selected, else null.
    TGizmo* Gizmo = nullptr;
    /// Set while the class uses the mouse itself; the editor then does no picking.
    bool MouseCaptured = false;
    bool Selected = false;

protected:
    /// The PushGizmo of a class that has no transform to offer.
    void HideGizmo();
};

/// The fields that the copy of a node takes over as they are.
struct TNodeState {
    /// The key of the node's render pass; also its rank in node groups, so set it before joining one.
    int Layer = 0;
    bool ActiveOnStartUp = true;
    bool ShowOnStartUp = true;
    bool Visible = true;
    bool Active = false;
    bool AutoUpdate = true;

    float x = 0, y = 0, z = 0;
    float sx = 1, sy = 1, sz = 1;
    Mat4 Mat_Rotate;
    /// Set to 2 by a change of the transform and counted down by Update; classes rebuild their cached
    /// placement while it is positive.
    int Dirty = 2;
    Mat4 World;

    /// The node's folder in the editor's list, and the address of commands to a group.
    std::string TreePath;
    /// The address of commands.
    std::string Name;

    /// Whether the editor can pick the node by Box, which is relative to the position.
    bool HasBox = true;
    TBoundBox Box{0.5f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f};
    /// A sub-node draws the node in place of the node's own Render.
    bool DrawnByGFX = false;
    /// Whether the editor's manipulator may move the node.
    bool Movable = true;
};

/// An object of the scene. Made by its descriptor (CreateNode) and owned by the scene manager.
class TNode : public TSceneItem, public TNodeState {
public:
    static constexpr size_t kMaxName = 255;

    ~TNode() override;

    virtual const TNode_Desc* GetDesc() const = 0;
    /// Sets the layer, registers, joins groups and loads default resources. Called once, after construction.
    virtual void Init() {}
    /// Makes this freshly initialised node a copy of `source`, which has the same class. The base copies
    /// TNodeState; classes add their own fields. Sub-nodes are not copied.
    virtual void CopyFrom(const TNode& source);
    /// Loads what the node's file parameters name; after LoadXML and after the editor changed one.
    virtual void ReloadResources() {}

    /// Counts Dirty down.
    void Update(float dt) override;
    /// Knows "Show", "Hide", "Activate" and "Deactivate", in any case. Classes pass on the verbs that are not
    /// theirs.
    virtual void Command(std::string_view verb, TCommandParams params);

    virtual void SetVisible(bool visible) { Visible = visible; }
    virtual void SetActive(bool active) { Active = active; }
    /// Also marks the node dirty.
    virtual void SetPosition(Vec3 position);
    void SetScale(Vec3 scale);
    void SetAutoUpdate(bool on) { AutoUpdate = on; }
    void SetName(std::string_view name);
    void SetTreePath(std::string_view path);

    bool IsVisible() const { return Visible; }
    bool IsActive() const { return Active; }
    bool IsAutoUpdate() const { return AutoUpdate; }
    Vec3 Position() const { return {x, y, z}; }
    Vec3 Scale() const { return {sx, sy, sz}; }
    const std::string& GetName() const { return Name; }
    const std::string& GetTreePath() const { return TreePath; }

    /// After moving the node from outside: lets it rebuild its placement now instead of in the next frame.
    void RefreshPlacement();

    /// In the order in which they were added.
    std::vector<TGFXPtr> GFX;
    /// The sub-nodes of its scene file that it cannot carry, unknown or not allowed on its type: nothing but
    /// what saving writes back after the others. A copy of the node does not have them.
    std::vector<TXmlCopy> KeptGFX;

protected:
    /// PullGizmo and PushGizmo of a node that is only moved, or moved and turned.
    enum class GizmoUse { Position, PositionAndRotation };
    void PullTransform(GizmoUse use);
    void PushTransform(GizmoUse use);

private:
    template <class T>
    friend class TNodeRef;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// An effect or modifier carried by a node, which owns it.
class TNode_GFX : public TSceneItem {
public:
    virtual const TNode_GFX_Desc* GetDesc() const = 0;
    /// Called once, before anything else. Overrides call the base first.
    virtual void Init(TNode* owner) { Owner = owner; }
    /// Takes the settings of `source`, which has the same class, when the owner is duplicated.
    virtual void CopySettings(const TNode_GFX& /*source*/) {}

    TNode* Owner = nullptr;
};

/// How one node keeps another: a pointer that becomes null when its node is deleted.
template <class T>
class TNodeRef {
public:
    TNodeRef() = default;
    TNodeRef(T* node) : node_(node), alive_(node ? static_cast<const TNode*>(node)->alive_ : nullptr) {}

    T* Get() const { return alive_ && *alive_ ? node_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* node_ = nullptr;
    std::shared_ptr<const bool> alive_;
};
