#pragma once

#include "scene/camera.h"
#include "scene/editor/output_result.h"
#include "scene/named_files.h"
#include "scene/node.h"

#include <functional>

class TSceneEditor;

/// A folder of the editor's node list.
struct TSceneFolder {
    static constexpr size_t kMaxPath = 511;

    std::string path;
    /// Not 0 while it is expanded.
    int state = 0;
    /// What its element held besides these two, to be saved again.
    std::vector<TXmlCopy> kept = {};
};

using TNodeList = std::vector<TNodePtr>;

/// Whether a scene's text holds the place and turn of the nodes that follow others (those not Movable).
enum class FollowerPlaces { Written, LeftOut };

/// What the nodes of a scene file name, in the file's order, whether or not anything has loaded it.
struct TNamedFiles {
    std::vector<std::string> sounds;
    /// Those of the parameter lists, as folder and name.
    std::vector<std::string> parameterFiles;
    /// The other files that the nodes and their sub-nodes load, but for the files that node types always
    /// load.
    std::vector<TNamedFile> media;
};

/// Owns the scene's nodes, and plays, draws, loads and saves them. Nodes hold resources of the engine's
/// managers, so an application calls Clear before it shuts those down. Main thread only.
class TSceneManager {
public:
    TSceneManager();
    ~TSceneManager();

    /// Once, after the device and, in the editors, the GUI exist. The built-in editor starts only when the
    /// GUI holds the windows of "Scene_GUI.txt".
    void Init();
    /// The step of Init that loads every type's panel into the window "IDD_NODEED".
    static void LoadPanels();

    /// Adds the file's nodes and folders to the scene and takes its camera. False, with nothing changed, when
    /// the file is no scene or there is not the memory to read it. A node or sub-node of a type that cannot
    /// be made is left out of the scene but kept, to be saved again where it stood; that and a text cut to
    /// its limit are in LoadWarnings. When the memory runs out while the nodes are made, the scene is left
    /// empty and without a file, and false is returned too; LoadFailure names the cause of either.
    bool LoadScene(const std::string& path);
    /// As LoadScene, but a file that is a scene takes the place of the present one.
    bool ReplaceScene(const std::string& path);
    /// Why the last load failed when memory was the cause, else empty: "there is not enough memory ...".
    const std::string& LoadFailure() const { return loadFailure_; }
    /// Fills a new node from its element "Properties".
    static void ReadProperties(TXmlElement properties, TNode& node);
    /// What the last load could not take as the file has it, one sentence each; each was also logged. The
    /// editor shows them, the show does not.
    const std::vector<std::string>& LoadWarnings() const { return loadWarnings_; }
    /// Whether the scene takes one more node of that type (TSceneLimit).
    bool HasRoomFor(const TNode_Desc& type) const;
    /// One more, from a node that is being read.
    void AddLoadWarning(const std::string& text) { Warn(text); }
    /// Reads the file without changing the scene. Nothing when it is no scene. Sound paths come as the nodes
    /// read them, cut to their limit.
    static TNamedFiles FilesNamedBy(const std::string& path);
    /// The nodes of the file whose type refuses what it holds (TNode_Desc::RefusalOf), which a load leaves
    /// out of the scene: one sentence each, without its full stop. Nothing when the file is no scene.
    static std::vector<std::string> RefusedNodesIn(const std::string& path);
    /// False when the file could not be written; an earlier one is then still there if its folder is, and
    /// the scene has unsaved changes until a save succeeds. Play stops first, so that the file holds the
    /// scene as it was edited.
    [[nodiscard]] bool SaveScene(const std::string& path);
    /// Deletes every node and folder.
    void Clear();
    /// Whether, in the editor, the nodes or the folders differ from what was last loaded, saved or cleared,
    /// compared by their text in the file, or the panel holds a typed edit (HoldsTypedEdits). Left out, since
    /// they are no edits: the camera, the place and turn of a node that follows another, and what play leaves
    /// behind in a scene without changes. During play, whether there were unsaved changes when it started.
    bool HasUnsavedChanges() const;
    /// Whether the editor's panel holds text that was typed and not yet entered, which would change a node.
    bool HoldsTypedEdits() const;
    /// Gives the nodes what HoldsTypedEdits names, as entering it would: before a save.
    void TakeTypedEdits();
    /// Stands for what HasUnsavedChanges compares: it changes with every edit, but for a rare chance.
    size_t ContentDigest() const;

    /// Appends the node to the list of its family.
    TNode& AddNode(TNodePtr node);
    /// Deletes a node of either list, with its sub-nodes.
    void DeleteNode(const TNode& node);
    /// Nodes and sub-nodes.
    int CountNodes() const;
    const TNodeList& Controllers() const { return controllers_; }
    const TNodeList& Objects() const { return objects_; }

    /// Calls `visit` with each controller, then each object: the order of play.
    template <class Visit>
    void ForEachNode(Visit visit) const
    {
        for (const TNodeList* list : {&controllers_, &objects_})
            for (const TNodePtr& node : *list)
                visit(*node);
    }

    void Start();
    /// Asked between nodes while a scene is loaded and started. When it answers false the rest is left out:
    /// the show passes its window's messages there, so that a key ends a start that takes long.
    std::function<bool()> KeepLoading;
    /// Leaves every node visible and inactive, and the camera where Start found it.
    void Stop();
    bool IsPlaying() const { return playing_; }
    /// A step that is negative or not finite counts as 0.
    void Update(float dt);
    /// Runs the render passes and, while not playing, draws the editor's items after them, or before and
    /// after.
    void Render(bool editorItemsFirst);

    // The editor's share of a frame, in the order of the calls.

    /// After the GUI's mouse pass: the manipulator, Shift copies and picking.
    void OnMouse(const TEditorMouse& mouse);
    /// After the GUI's keyboard pass. While the panels are hidden their shortcuts do nothing.
    void OnKeys(bool panelsShown);
    /// Carries out this frame's GUI command, and the keys that stand for one. Only while the panels are
    /// shown.
    void OnPanelCommand();
    /// Exchanges values with the selection's panel and with an open transform dialog.
    void ReadEditorDialogs();

    /// `gfx` is null or one of the node's; a null node clears the selection.
    void SelectNode(TNode* node, TNode_GFX* gfx = nullptr);
    TNode* SelectedNode() const;
    /// Selects the copy. A controller or a node of a type that cannot be copied is not copied, and the
    /// control panel's title says so.
    void CopySelectedNode(bool switchToMove);
    void DeleteSelectedNode();

    // What the editor makes of a scene (docs/publishing.md). The first two take the scene's file as it was
    // last saved, and the media that are loaded now.

    /// Makes a screensaver as the INI file at that absolute path describes it. A job that is refused or fails
    /// leaves the output folder as it was.
    TOutputResult PublishSaver(const std::string& iniPath) const;
    /// Replaces the folder "Out" with the scene and its media, or, when that fails, leaves it as it was.
    TOutputResult ExportSceneData() const;
    /// Writes the view around the camera to "cubemap.dds".
    TOutputResult CaptureCubeMap();

    bool ShowMarkers = true;
    std::vector<TSceneFolder> Folders;
    /// The number in the name of the next new folder.
    int folder_index = 0;
    /// Of the file loaded or saved last; the folder is what follows the current directory: "\Data\Scenes\".
    std::string SceneFolder;
    std::string SceneFile;
    /// The full path of that file; only the folder when there is none.
    std::string ScenePath() const;

private:
    /// An element of a node list that made no node: written back into its list at the place where it stood,
    /// or at the end when the list has grown shorter.
    struct TKeptNode {
        const TNodeList* list;
        size_t place;
        /// The node's type, or the element's name when it is no "Node" at all.
        std::string type;
        TXmlCopy element;
        bool isNode = true;
        /// A node of a known type, beyond the number that a scene takes.
        bool pastLimit = false;
        /// Why its type does not take its properties (TNode_Desc::RefusalOf); empty for the others.
        std::string refusal = {};
    };

    bool ReadScene(const std::string& path, bool replace);
    void ReadFolders(TXmlElement scene);
    /// Every list of that name, of which a file should have one.
    void ReadLists(TXmlElement scene, const char* name, TNodeList& list);
    void ReadNodes(TXmlElement listElement, TNodeList& list);
    /// A sub-node of the node, or what is kept of it.
    void ReadGFX(TXmlElement element, TNode& owner);
    /// Keeps what of the element the readers passed over, and names it. `taken` are the names read, and
    /// `where` says whose element it is.
    void KeepUnread(TXmlElement element, std::span<const std::string_view> taken, std::vector<TXmlCopy>& kept,
                    const std::string& where);
    /// The same for the element "Properties" of a node or sub-node: what its writer does not write, it did
    /// not read either.
    void KeepUnreadProperties(TXmlElement properties, const std::string& written, TSceneItem& item,
                              const std::string& where);
    bool ReadSceneWithinMemory(const std::string& path, bool replace);
    void WriteNodes(TXmlWriter& writer, const char* listName, const TNodeList& list,
                    FollowerPlaces followerPlaces) const;
    void WarnOfCutSoundPaths(TXmlElement properties, const TNode& node);
    /// Those of one load.
    void WarnOfKeptNodes(std::span<const TKeptNode> kept);
    void Warn(const std::string& text);
    /// The folders and the nodes, as the file holds them.
    void WriteContent(TXmlWriter& writer, FollowerPlaces followerPlaces) const;
    /// What of them the user edits.
    std::string ContentText() const;
    void RememberPath(std::string_view path);
    void RememberContent();
    /// HasUnsavedChanges without what is typed.
    bool ContentChanged() const;

    TNodeList controllers_;
    TNodeList objects_;
    std::vector<TKeptNode> keptNodes_;
    /// The elements of the folder list that are no folder, each with the number of folders before it.
    std::vector<std::pair<size_t, TXmlCopy>> keptFolderElements_;
    /// The scene's own elements that no reader took, written back after the lists.
    std::vector<TXmlCopy> keptSceneElements_;
    std::vector<std::string> loadWarnings_;
    std::string loadFailure_;
    bool playing_ = false;
    /// Play is no edit: what it leaves changed in a scene that had no unsaved changes does not count.
    bool unchangedBeforePlay_ = false;
    TCameraPose cameraBeforePlay_;
    /// Null in a program without the editor.
    std::unique_ptr<TSceneEditor> editor_;
    /// The content text when the scene was last loaded, saved or cleared, and empty after a failed save; kept
    /// only in the editor, where serialising every node is worth its time.
    std::string savedContent_;
};

extern TSceneManager g_SceneManager;
