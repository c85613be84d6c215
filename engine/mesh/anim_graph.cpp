/*
 * Plays clips as the nodes of a graph. Update moves the clock on, fires due events and, past the
 * end of a clip, loops or follows the default link; EvaluateBones then turns the clock into
 * skinning matrices. Nodes change through EnterNode, which resets the clock, the blend and the
 * fired flags together. start_ and current_ point into nodes_, so they have to be set anew
 * whenever the nodes are replaced. Without a current node, updating and evaluating do nothing.
 */
#include "engine/mesh/anim_graph.h"

#include "engine/base/math.h"
#include "engine/base/text.h"
#include "engine/mesh/anim_manager.h"

#include <algorithm>

namespace {

const TAnimLink* LinkAt(const TAnimNode& node, int index)
{
    return index >= 0 && index < std::ssize(node.links) ? &node.links[size_t(index)] : nullptr;
}

/// The link by which a logic node leads on.
const TAnimLink* ChooseLink(const TAnimNode& node)
{
    // The factor keeps the index below the count even for a fraction of 1: 4 links give 3.996,
    // which is index 3. Without links the index is 0, and LinkAt gives null.
    return LinkAt(node,
                  node.rndLinkMove ? TruncToInt(RandomFraction() * float(node.links.size()) * 0.999f) : 0);
}

/// Rotation and translation are mixed apart, so that a limb keeps its length on the way.
Mat4 BlendPoses(const Mat4& from, const Mat4& to, float fraction)
{
    return WithTranslation(RotationMatrix(Slerp(RotationOf(from), RotationOf(to), fraction)),
                           Lerp(from.Translation(), to.Translation(), fraction));
}

} // namespace

bool TAnimGraph::LoadXML(const TXmlDocument& document)
{
    std::optional<TAnimGraphFile> file = ReadAnimGraph(document);
    if (!file)
        return false;

    nodes_ = std::move(file->nodes);
    for (TAnimNode& node : nodes_) {
        if (node.defLink == -1 && !node.links.empty())
            node.defLink = 0;
        // The flags grow to the largest event count of any node, so entering a node only has to
        // clear them.
        fired_.resize(std::max(fired_.size(), node.events.size()));
    }
    LoadClips(file->sequences);

    // The old pointer led into the nodes just replaced. If the new graph is empty, Restart returns
    // early and this null stays.
    current_ = nullptr;
    start_ = FindNode(file->startNode);
    if (!start_ && !nodes_.empty())
        start_ = &nodes_.front();
    Restart();
    return true;
}

void TAnimGraph::LoadClips(const std::vector<TAnimSequence>& sequences)
{
    sequences_.clear();
    clips_.clear();
    bones_.clear();
    for (const TAnimSequence& sequence : sequences) {
        std::unique_ptr<TAnimClip> clip = TAnimClip::ForFile(sequence.name);
        if (!clip)
            continue;
        g_AnimManager.LoadClip(*clip, sequence.name, sequence.path);
        // A clip without bones leaves the list empty, so the next clip is tried.
        if (bones_.empty())
            LoadSkeleton(*clip);
        // Both lists grow together, so one index names a sequence and its clip.
        sequences_.push_back(sequence);
        clips_.push_back(std::move(clip));
    }
}

void TAnimGraph::LoadSkeleton(const TAnimClip& clip)
{
    // Bones are matched by index and keys are in model space, so names and parents are of no use here.
    bones_.resize(clip.BoneCount());
}

void TAnimGraph::RegisterEvent(std::string_view name, TEventHandler handler)
{
    if (std::ranges::none_of(handlers_, [&](const auto& known) { return EqualsNoCase(known.name, name); }))
        handlers_.push_back({Cut(name, kMaxAnimEventText), std::move(handler)});
}

const TAnimNode* TAnimGraph::FindNode(std::string_view name) const
{
    const auto found =
        std::ranges::find_if(nodes_, [&](const auto& n) { return EqualsNoCase(n.name, name); });
    return found != nodes_.end() ? &*found : nullptr;
}

const TAnimClip* TAnimGraph::CurrentClip() const
{
    const int index = current_ ? current_->sequence : -1;
    return index >= 0 && index < std::ssize(clips_) ? clips_[size_t(index)].get() : nullptr;
}

int TAnimGraph::CurrentLength() const
{
    const TAnimClip* clip = CurrentClip();
    return clip ? clip->GetLength() : TAnimClip::kUnloadedLength;
}

void TAnimGraph::Clear()
{
    // The nodes, the clips and start_ stay, so Restart can play again, but the bones come back
    // only with LoadXML and the handlers have to be registered anew.
    bones_.clear();
    handlers_.clear();
    current_ = nullptr;
    elapsed_ = 0;
    blendLength_ = blendRemaining_ = 0;
    blendDefaultLinks_ = false;
}

void TAnimGraph::Restart()
{
    if (!start_)
        return;
    // This has to come first: it sets the node whose length is read below, and it zeroes the clock
    // that a looped node then moves.
    EnterNode(*start_, 0);
    if (start_->looped)
        elapsed_ = TruncToInt(RandomFraction() * float(CurrentLength()));
    blendDefaultLinks_ = false;
}

void TAnimGraph::EnterNode(const TAnimNode& node, float blendTime)
{
    current_ = &node;
    elapsed_ = 0;
    blendLength_ = blendRemaining_ = blendTime;
    // The pose last evaluated is kept, even one that was itself half blended, so a change in the
    // middle of a blend does not jump.
    for (TAnimBone& bone : bones_)
        bone.blendFrom = bone.skinning;
    fired_.assign(fired_.size(), false);
}

bool TAnimGraph::TakeLink(const TAnimLink& link, std::string_view command)
{
    // A matching command whose target does not exist counts as not taken, and TriggerLink goes on
    // searching.
    const TAnimNode* target = EqualsNoCase(link.command, command) ? FindNode(link.target) : nullptr;
    if (target)
        EnterNode(*target, link.blendTime);
    return target != nullptr;
}

bool TAnimGraph::TriggerLink(std::string_view command)
{
    if (!current_)
        return false;
    const auto take = [&](const TAnimLink& link) { return TakeLink(link, command); };
    // Each link is tried itself before the links of the logic node behind it, one level deep. The
    // search stops at the first link taken, so one call enters at most one node.
    return std::ranges::any_of(current_->links, [&](const TAnimLink& link) {
        const TAnimNode* target = FindNode(link.target);
        return take(link) || (target && target->logicNode && std::ranges::any_of(target->links, take));
    });
}

void TAnimGraph::FollowDefaultLink()
{
    const TAnimLink* link = LinkAt(*current_, current_->defLink);
    const TAnimNode* next = link ? FindNode(link->target) : nullptr;
    // Only one logic node is passed through. If its link leads to another, that one is entered
    // like any node.
    if (next && next->logicNode) {
        link = ChooseLink(*next);
        next = link ? FindNode(link->target) : nullptr;
    }
    if (!next)
        return;
    // The blend time is that of the new node's own default link; failing that, of the link that led there.
    const TAnimLink* onward = LinkAt(*next, next->defLink);
    EnterNode(*next, blendDefaultLinks_ ? (onward ? onward : link)->blendTime : 0);
    blendDefaultLinks_ = true;
}

void TAnimGraph::FireEvent(const TAnimEvent& event) const
{
    for (const TAnimEventHandler& handler : handlers_)
        if (EqualsNoCase(handler.name, event.command))
            handler.call(event.parameters);
}

void TAnimGraph::FireDueEvents()
{
    // A handler may switch nodes, which ends the round.
    const TAnimNode* node = current_;
    for (size_t i = 0; current_ == node && i < node->events.size(); ++i) {
        // Event times are in seconds and the clock in milliseconds: an event at 0.5 fires once the
        // clock reads 501 or more.
        if (!fired_[i] && node->events[i].time * 1000 < float(elapsed_)) {
            // Set before the call, because a handler may enter another node, which clears the
            // flags. Set afterwards, it would mark an event of the new node as fired.
            fired_[i] = true;
            FireEvent(node->events[i]);
        }
    }
}

void TAnimGraph::Update(float dt)
{
    if (!current_)
        return;
    blendRemaining_ = std::max(blendRemaining_ - dt, 0.0f);
    // The sum is made in double, so it cannot overflow an int. A negative dt does not turn the
    // clock back.
    elapsed_ = TruncToInt(double(elapsed_) + std::max(TruncToInt(dt * 1000), 0));
    FireDueEvents();

    // Read only after the events, since a handler may have entered a node with another clip.
    const int length = CurrentLength();
    if (elapsed_ <= length)
        return;
    // The end of the clip still belongs to the lap before.
    elapsed_ = length > 0 ? (elapsed_ - 1) % length + 1 : 0;
    // The clock has been wrapped by now: with a length of 1000, 2300 becomes 300 and 2000 becomes
    // 1000. Looping keeps that rest and lets the events fire again. A node that has nowhere to go
    // plays on as well, but its flags stay set, so events already fired stay silent.
    if (current_->looped)
        fired_.assign(fired_.size(), false);
    else
        FollowDefaultLink();
}

void TAnimGraph::EvaluateBones()
{
    if (!current_)
        return;
    const TAnimClip* clip = CurrentClip();
    for (size_t i = 0; i < bones_.size(); ++i) {
        TAnimBone& bone = bones_[i];
        // The inverse bind matrix takes a vertex into the bone's space, and the clip's matrix
        // takes it from there to the posed place in model space. Without a clip the identity
        // leaves the bind pose.
        bone.skinning = clip ? bone.inverseBind * clip->GetBoneMatrix(float(elapsed_), int(i)) : Mat4();
        // The fraction is the share of the old pose: with 0.1 of 0.4 seconds left it is 0.25, and
        // it falls to 0 as the blend ends.
        if (blendRemaining_ > 0)
            bone.skinning = BlendPoses(bone.skinning, bone.blendFrom, blendRemaining_ / blendLength_);
    }
}

void TAnimGraph::AddTechniqueSuffix(std::string& technique) const
{
    if (const TAnimClip* clip = CurrentClip())
        clip->AddTechniqueSuffix(technique);
}

Vec3 TAnimGraph::GetObjectPosition(int row, int track) const
{
    const TAnimClip* clip = CurrentClip();
    return clip ? clip->GetObjectPosition(float(elapsed_), row, track) : Vec3();
}

int TAnimGraph::FindObject(std::string_view name) const
{
    const TAnimClip* clip = CurrentClip();
    return clip ? clip->FindObject(name) : -1;
}
