// Parameter lists: one table of a node class's fields drives its part of the scene file and of its panel.
#pragma once

#include "scene/node.h"

#include <variant>

/// The field of a file parameter. The node loads the file in ReloadResources.
struct TFileParam {
    std::string name;
    /// Relative to the current directory, with a separator at its end.
    std::string folder;
    /// The files that the open dialog offers.
    const char* pattern = "*.*";
};

/// A field of one node. A Vec4 is a colour.
using TValueField = std::variant<bool*, int*, float*, std::string*, Vec4*, TFileParam*>;

/// How to reach a field in any node of a class. Made by kField.
struct TFieldAccess {
    /// A null pointer of the field's type.
    TValueField type;
    TValueField (*in)(TNode& node);
};

template <class Class, class Member>
Class* OwnerOfMember(Member Class::*);

/// kField<&TNode_Sun::sun_pow>, or through a nested struct kField<&TNode_X::spawn, &TSpawn::Gravity>.
template <auto First, auto... Rest>
inline constexpr TFieldAccess kField = [] {
    using Node = decltype(OwnerOfMember(First));
    constexpr auto address = [](TNode& node) { return &((static_cast<Node>(&node)->*First).*....*Rest); };
    return TFieldAccess{decltype(address(std::declval<TNode&>()))(),
                        [](TNode& node) -> TValueField { return decltype(address)()(node); }};
}();

struct TValueParam {
    /// The label, and the name or stem of the elements in the scene file.
    const char* name;
    /// The caption of its rollout.
    const char* group;
    TFieldAccess field;
};

/// A class derives its list from this and gives the constructor its table. There is one instance a type,
/// bound to a node only for the length of a call, so it can never act on a node that is gone or no longer
/// selected.
class TValueContainer {
public:
    explicit TValueContainer(std::vector<TValueParam> params) : params_(std::move(params)) {}

    void WriteXML(const TNode& node, TXmlWriter& writer, int level) const;
    /// A missing element leaves its field as it is.
    void ReadXML(TNode& node, TXmlElement properties) const;
    /// Appends the paths that the node's file parameters name, whether or not this device loads them.
    void CollectFiles(TNode& node, std::vector<std::string>& paths) const;

    /// Adds one rollout a group to that panel; nothing when the name is empty.
    void BuildRollout(std::string_view dialogName);
    /// Shows the node's values in the controls.
    void UpdateGui(TNode& node) const;
    /// Applies this frame's events of the controls to the node.
    void ReadGui(TNode& node) const;

private:
    static constexpr size_t kMaxText = 255;

    std::vector<TValueParam> params_;
    /// The name of each parameter's control; empty before BuildRollout.
    std::vector<std::string> controls_;
};

/// The one instance of a list, made at its first use.
template <class List>
TValueContainer& ValueContainerOf()
{
    static List list;
    return list;
}
