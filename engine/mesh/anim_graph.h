#pragma once

#include "engine/formats/graph_file.h"
#include "engine/mesh/anim_clip.h"
#include "engine/mesh/animation.h"

#include <functional>

class TXmlDocument;

/// Plays the nodes of an animation-graph file: each loops its clip or leads on when it ends, and fires its
/// timed events. A link to no node is never taken, and a node without a clip rests in the bind pose for as
/// long as an unloaded clip lasts. A graph without nodes does nothing.
class TAnimGraph final : public TAnimation {
public:
    /// It may call TriggerLink, but must not load or destroy the graph.
    using TEventHandler = std::function<void(const TAnimEventParameters&)>;

    TAnimGraph() = default;
    TAnimGraph(const TAnimGraph&) = delete;
    TAnimGraph& operator=(const TAnimGraph&) = delete;

    /// Takes the document's nodes, loads its clips through g_AnimManager and restarts. False, and nothing
    /// changed, when it holds no graph.
    bool LoadXML(const TXmlDocument& document);
    /// The files of the clips, loaded or not.
    const std::vector<TAnimSequence>& Sequences() const { return sequences_; }

    /// Has `handler` called for the events whose command is `name`, in any case. A name keeps its first.
    void RegisterEvent(std::string_view name, TEventHandler handler);
    /// Takes the current node's first link with that command, looking through the logic nodes that it links
    /// to as well. False when there is none.
    bool TriggerLink(std::string_view command);
    /// Enters the start node without a blend; a looped one at a random time.
    void Restart();

    /// The first node of that name, in any case, or null.
    const TAnimNode* FindNode(std::string_view name) const;
    const TAnimNode* CurrentNode() const { return current_; }
    /// Milliseconds into the current node's clip.
    int Elapsed() const { return elapsed_; }

    /// Stops playing and forgets the bones and the handlers.
    void Clear() override;
    void Update(float dt) override;
    void EvaluateBones() override;
    void AddTechniqueSuffix(std::string& technique) const override;
    Vec3 GetObjectPosition(int row, int track) const override;
    int FindObject(std::string_view name) const override;

private:
    struct TAnimEventHandler {
        std::string name;
        TEventHandler call;
    };

    void LoadClips(const std::vector<TAnimSequence>& sequences);
    /// The first clip that has a skeleton gives the graph its bones.
    void LoadSkeleton(const TAnimClip& clip);
    /// Null without a current node, or when that has no clip.
    const TAnimClip* CurrentClip() const;
    int CurrentLength() const;

    void EnterNode(const TAnimNode& node, float blendTime);
    bool TakeLink(const TAnimLink& link, std::string_view command);
    void FollowDefaultLink();
    void FireDueEvents();
    void FireEvent(const TAnimEvent& event) const;

    std::vector<TAnimNode> nodes_;
    std::vector<TAnimSequence> sequences_;
    std::vector<std::unique_ptr<TAnimClip>> clips_;
    std::vector<TAnimEventHandler> handlers_;

    const TAnimNode* start_ = nullptr;
    const TAnimNode* current_ = nullptr;
    /// For the current node's events; long enough for any node's.
    std::vector<bool> fired_;
    int elapsed_ = 0;
    float blendLength_ = 0;
    float blendRemaining_ = 0;
    /// The first default link after a restart is not blended.
    bool blendDefaultLinks_ = false;
};
