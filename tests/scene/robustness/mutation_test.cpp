// Damaged scene and graph files are loaded, played and drawn. Nothing may trap, crash, hang or hoard.
// VEIL_MUTATION_SEEDS="FIRST COUNT" picks the rounds; each prints its seed and leaves its file as mutant.xml.
#include "engine/base/bytes.h"
#include "engine/base/text.h"
#include "engine/mesh/anim_manager.h"
#include "engine/mesh/mesh_manager.h"
#include "tests/support/heap/heap_counter.h"
#include "tests/support/scene/scene_test.h"

#include <random>
#include <sstream>

namespace {

/// A file as TXmlWriter lays it out, one tag a line.
class TMutableFile {
public:
    // Files each opening line under the latest Type line plus its own tag, so the same tag in two
    // types of node makes two kinds. Type is taken over before the filing, so a Type line belongs
    // to the type it names.
    explicit TMutableFile(std::string_view text)
    {
        std::istringstream stream{std::string(text)};
        std::string type;
        for (std::string line; std::getline(stream, line);) {
            const std::string tag = TagOf(line);
            if (tag == "Type")
                type = line;
            // Closing tags and the XML declaration are no targets for a blow, but they stay in
            // lines_, since byKind_ holds positions in it.
            if (!tag.starts_with('/') && !tag.starts_with('?'))
                byKind_[type + tag].push_back(lines_.size());
            lines_.push_back(line);
        }
    }

    /// Every kind of element is equally likely, or a terrain's thousands of heights would take all the blows.
    /// The `numberBlows` only replace numbers, so that bad values meet in nodes that are still there.
    std::string Mutated(std::mt19937& random, int blows, int numberBlows = 0) const
    {
        const std::string values[] = {
            "0",   "-1", "-1e30", "1e30", "3e38", "1e-30", "2147483647", "-2147483648",         "nan",
            "inf", "1",  "1000",  "1e-6", "1e9",  "-1000", "",           std::string(5000, 'W')};
        // Blows change this copy. Kinds, tags and ends of elements are read from the intact
        // lines_, because a line here may already be blank or hold a bad value.
        std::vector<std::string> lines = lines_;
        for (int blow = 0; blow < blows + numberBlows; ++blow) {
            // The text must have at least one element, or the remainder would be taken by zero.
            const auto& places = std::next(byKind_.begin(), random() % byKind_.size())->second;
            const size_t at = places[random() % places.size()];
            const std::string tag = TagOf(lines_[at]);
            // There are 17 values and 19 outcomes. The two spare ones delete an element that has a
            // value, and an element without one is deleted one time in four.
            const size_t choice = random() % (std::size(values) + 2);
            // A blow on a line that is already erased is spent without effect. Number blows go on
            // only with a replacement value and a number to replace, so they never delete.
            if (lines[at].empty() ||
                (blow >= blows && !(choice < std::size(values) && HoldsNumber(lines_[at]))))
                continue;
            // The new line is again an opening tag, so the closing tag further down still matches.
            // Deletion blanks everything up to that closing tag, which keeps the file well nested.
            if (choice < std::size(values) && ContainsText(lines_[at], "val="))
                lines[at] = "<" + tag + " val=\"" + values[choice] + "\">";
            else if (random() % 4 == 0 || ContainsText(lines_[at], "val="))
                std::fill(lines.begin() + at, lines.begin() + EndOf(at) + 1, "");
        }
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        return text;
    }

private:
    static std::string TagOf(const std::string& line)
    {
        // Gives "/Node" for a closing tag and "?xml" for the declaration, which is how callers
        // tell them apart. On a line without a bracket, npos + 1 wraps to 0 and the search starts
        // at the front.
        const size_t start = line.find('<') + 1;
        return line.substr(start, line.find_first_of(" >", start) - start);
    }

    static bool HoldsNumber(const std::string& line)
    {
        // Looks only at the character after the first quote: "-300" counts as a number, "cyan.tga"
        // and an empty value do not.
        const size_t quote = line.find('"');
        return quote != line.npos && line.find_first_of("-0123456789", quote) == quote + 1;
    }

    // Must start at an opening tag. Lines that open, open, close, close give depths 1, 2, 1, 0, so
    // the fourth is the end. An element that is never closed makes at() throw.
    size_t EndOf(size_t at) const
    {
        for (int depth = 0;; ++at)
            if ((depth += TagOf(lines_.at(at)).starts_with('/') ? -1 : 1) == 0)
                return at;
    }

    std::vector<std::string> lines_;
    std::map<std::string, std::vector<size_t>> byKind_;
};

struct Mutation : TSceneTest {
    void SetUp() override
    {
        TSceneTest::SetUp();
        g_MeshManager.Quiet = true;
    }

    /// Runs `round(random)` once for each seed.
    static void ForEachSeed(const std::function<void(std::mt19937&)>& round)
    {
        const char* chosen = std::getenv("VEIL_MUTATION_SEEDS");
        unsigned first = 0, count = 0;
        // Without the variable, seeds 1 to 12 run, and "7 1" repeats round 7 alone. Text that is
        // no number leaves the count at 0, and no round runs.
        std::istringstream(chosen ? chosen : "1 12") >> first >> count;
        for (unsigned seed = first; seed < first + count; ++seed) {
            std::printf("%u ", seed);
            // Written out before the round starts, so the seed is on the screen even if the
            // process dies in it.
            std::fflush(stdout);
            std::mt19937 random(seed);
            // Covers code under test that draws from std::rand, which would otherwise carry on
            // from the round before.
            std::srand(seed);
            round(random);
        }
        std::puts("");
    }

    static void LoadPlayAndDraw(const std::string& path)
    {
        // The result is ignored on purpose of the check: a damaged file may be refused, and
        // whatever scene is then present must still play and draw.
        g_SceneManager.ReplaceScene(path);
        DrawScene();
        g_SceneManager.Start();
        // An ordinary frame, a long stall and a jump of two hours. The short step after each shows
        // whether the state it left can still be carried on.
        for (const float dt : {0.02f, 1.5f, 7200.0f}) {
            g_SceneManager.Update(dt);
            g_SceneManager.Update(0.02f);
            ASSERT_TRUE(IsFinite(CameraPosition()) && IsFinite(CameraPose().heading.Direction()));
            DrawScene();
            // 256 << 20 is 256 MiB, a ceiling for damaged counts and sizes that ask for far too
            // much.
            ASSERT_LT(HeapBytesInUse(), 256u << 20);
        }
        g_SceneManager.Stop();
        // Whatever was accepted from the damaged file must also be writable again.
        ASSERT_TRUE(g_SceneManager.SaveScene("saved.xml"));
    }

    static void MutatePresentScene()
    {
        // Read once, before the first round replaces the scene, so each round damages the intact
        // text and not the last mutant. Saving it also gives the one-tag-a-line layout the class
        // needs.
        const TMutableFile file(SavedText());
        ForEachSeed([&](std::mt19937& random) {
            // The remainder is taken before the shift, which gives 40, 80, 160 and so on up to
            // 1280 blows.
            const int numberBlows = 40 << random() % 6;
            ASSERT_TRUE(WriteFileBytes("mutant.xml", AsBytes(file.Mutated(random, 30, numberBlows))));
            LoadPlayAndDraw("mutant.xml");
        });
    }
};

} // namespace

TEST_F(Mutation, Lighthouse)
{
    ASSERT_TRUE(g_SceneManager.LoadScene("Data/Scenes/Lighthouse.xml"));
    MutatePresentScene();
}

TEST_F(Mutation, Lagoon)
{
    ASSERT_TRUE(g_SceneManager.LoadScene("Data/Scenes/Lagoon.xml"));
    MutatePresentScene();
}

TEST_F(Mutation, EveryTypeAsItIsCreated)
{
    // Each node type carries every kind of effect, so combinations that no shipped scene has are
    // saved and damaged as well.
    for (const TNode_Desc* type : g_NodeDescs) {
        TNode& node = Add(type->GetTypeName(), type->GetTypeName());
        node.SetPosition({0, 0, 8});
        for (const TNode_GFX_Desc* gfx : g_GFXDescs)
            CreateGFX(gfx->GetName(), node);
    }
    MutatePresentScene();
}

TEST_F(Mutation, Graphs)
{
    ASSERT_TRUE(g_SceneManager.LoadScene("Data/Scenes/Lighthouse.xml"));
    // Collected first and deleted afterwards, so the list of nodes does not change while it is
    // being walked.
    std::vector<TNode*> scenery;
    g_SceneManager.ForEachNode([&](TNode& node) {
        if (node.GetDesc() != &TNode_Model_Desc)
            scenery.push_back(&node);
    });
    for (TNode* node : scenery)
        g_SceneManager.DeleteNode(*node);
    PlaceCamera({-300, 20, 0}, {});
    ASSERT_TRUE(g_SceneManager.SaveScene("models.xml"));

    // The intact contents by path, read before the first damage. Each round starts from them, and
    // the end of the test restores them.
    std::map<std::string, Bytes> graphs;
    for (const auto& file : g_AnimManager.Files())
        if (const auto bytes = ReadFileBytes(file.path + file.name))
            graphs[file.path + file.name] = *bytes;
    // Without this, a scene that loads no graphs would let the test pass with nothing damaged.
    ASSERT_FALSE(graphs.empty());
    ForEachSeed([&](std::mt19937& random) {
        for (const auto& [path, bytes] : graphs)
            ASSERT_TRUE(WriteFileBytes(path, AsBytes(TMutableFile(AsText(bytes)).Mutated(random, 5))));
        LoadPlayAndDraw("models.xml");
    });
    // The rounds wrote over the files at their real paths, where later tests would find them. A
    // failed assertion in a round leaves just that lambda, so this still runs.
    for (const auto& [path, bytes] : graphs)
        ASSERT_TRUE(WriteFileBytes(path, bytes));
}
