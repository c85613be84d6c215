#pragma once

#include "content/bake/show/element.h"
#include "content/bake/show/particles.h"
#include "content/bake/show/prop.h"

/// A node of a TStage.
class TStageNode {
public:
    explicit TStageNode(TElement& node) : node_(node), properties_(node.Add("Properties")) {}

    /// Its properties.
    TElement* operator->() const { return &properties_; }
    /// Adds a sub-node and gives that one's properties.
    TElement& AddGFX(const char* type) const;

    void Mirror() const { AddGFX("Reflection"); }
    void Ride(const std::string& track) const;
    /// A `locator` of -1 is the model itself.
    void Attach(const std::string& model, int locator, const Mat4& offset = {}) const;

private:
    TElement& node_;
    TElement& properties_;
};

/// A camera that glides along a smooth curve with its eye on one point.
struct TFlight {
    const char* name;
    float fov, seconds;
    Vec3 target;
    std::vector<Vec3> way;
};

struct TStill {
    const char* name;
    float fov, seconds;
    Vec3 target, eye;
};

/// A scene under construction. Nodes update, and within a layer draw, in the order in which they are added.
class TStage {
public:
    TStage();

    /// The folder of the editor's node list that the next nodes go into.
    void BeginFolder(const std::string& name);
    TStageNode Add(const char* type, const std::string& name, bool active = true, bool shown = true);

    /// `climate` names the sky's textures.
    void AddSky(const std::string& climate);

    /// The prop at its modelled size.
    TStageNode AddModel(const std::string& name, const TProp& prop, const Mat4& placement = {},
                        const char* effect = "Single", bool shown = true);
    /// A halo of `size` about each lamp.
    TStageNode AddGlows(const std::string& name, const std::vector<Vec3>& lamps, float size);
    TStageNode AddEmitter(const std::string& name, Vec3 position, const TSprites& sprites,
                          bool active = true);
    TStageNode AddEmitter(const std::string& name, Vec3 position, const TCopies& copies);
    /// A closed track through `way`, ridden at `speed` units a second.
    void AddCircuit(const std::string& name, const std::vector<Vec3>& way, float speed);
    /// Each command is a node's name, a verb and its parameters.
    void AddTrigger(const std::string& name, bool active, float delay,
                    const std::vector<std::vector<std::string>>& commands);
    /// Activates one node after the other, for ever: a `pause`, then `seconds` of activity.
    void AddRota(const std::string& name, const std::vector<std::string>& nodes, float pause, float seconds);
    void AddMusic(const std::string& opening, const std::string& loop, float volume);
    /// Heard alike everywhere, without end.
    void AddAmbience(const std::string& name, const std::string& file, float volume);
    void AddCamera(const TFlight& flight);
    void AddCamera(const TStill& still);
    /// A still that travels with a model; its points are relative to that model.
    void AddCamera(const TStill& still, const std::string& model);

    /// The editor opens the scene at the last still.
    void Write(const TBakeOutput& output, const std::string& name) const;

private:
    TElement folders_{"sceneFolders"}, objects_{"SceneObjects"}, controllers_{"SceneControllers"};
    std::string folder_;
    TStill opening_ = {};
};

/// A rotation that takes +y to `up`.
Mat4 Tilt(Vec3 up);
