// Animation-graph files (.eap), as the player, the graph editor and the bakers share them. Reading and
// writing keep the values as they stand: an index or a target may name nothing.
#pragma once

#include "engine/base/vector.h"
#include "engine/base/xml_reader.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

inline constexpr size_t kMaxAnimName = 63;      ///< Of nodes, link commands and link targets.
inline constexpr size_t kMaxAnimEventText = 31; ///< Of an event's command and parameters.
inline constexpr size_t kMaxAnimPath = 127;     ///< Of a sequence's name and folder.

struct TAnimLink {
    std::string command = {};
    /// The name of a node.
    std::string target = {};
    /// Seconds.
    float blendTime = 0.2f;
    /// Elements that no reader takes, as a file made by hand or by another version may have them. Each
    /// struct keeps its own, and writing puts them back after the rest.
    std::vector<TXmlCopy> kept = {};
    bool operator==(const TAnimLink&) const = default;
};

/// "p1" to "p7". For the command "command": a scene node, a verb and the verb's five parameters.
using TAnimEventParameters = std::array<std::string, 7>;

struct TAnimEvent {
    /// Seconds into the node's clip.
    float time = 0;
    std::string command = "command";
    TAnimEventParameters parameters = {};
    std::vector<TXmlCopy> kept = {};
    bool operator==(const TAnimEvent&) const = default;
};

struct TAnimNode {
    std::string name = {};
    /// Into the file's sequences; -1 for none.
    int sequence = -1;
    bool looped = true;
    /// The link followed when the clip ends; -1 for none.
    int defLink = -1;
    /// Plays nothing: it leads on by its first link, or by a random one.
    bool logicNode = false;
    bool rndLinkMove = false;
    std::vector<TAnimLink> links = {};
    std::vector<TAnimEvent> events = {};
    /// Stored, but never played.
    int startFrame = -1, endFrame = -1;
    /// Where the editor shows the node, in screen fractions.
    Vec2 position = {0.5f, 0.5f};
    std::vector<TXmlCopy> kept = {};
    bool operator==(const TAnimNode&) const = default;
};

/// A clip file.
struct TAnimSequence {
    std::string name;
    /// Below the current directory, between separators.
    std::string path = "\\Data\\Meshes\\";
    std::vector<TXmlCopy> kept = {};
    bool operator==(const TAnimSequence&) const = default;
};

struct TAnimGraphFile {
    std::string startNode = {};
    std::vector<TAnimNode> nodes = {};
    std::vector<TAnimSequence> sequences = {};
    /// Numbers the editor's next default name.
    int counter = 0;
    std::vector<TXmlCopy> kept = {};
    bool operator==(const TAnimGraphFile&) const = default;
};

/// Nothing without the root "AnimGraph". What a node, link or event lacks keeps the default above, except
/// that a node without a name is called "Node" and the counter, and an event without a command gets
/// `missingEventCommand`. What no reader takes is kept.
std::optional<TAnimGraphFile> ReadAnimGraph(const TXmlDocument& document,
                                            const char* missingEventCommand = "");

/// Rounds times and positions to three decimals. On failure an existing file is left as it was.
[[nodiscard]] bool WriteAnimGraph(const std::string& path, const TAnimGraphFile& graph);
