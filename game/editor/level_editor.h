#pragma once
// The level editor's board: the level drawn as in play and framed into this element's
// rectangle, a finger's taps and drags on it applying the tool in hand, the buttons'
// events (tools, size, budget and stars, undo and redo, new, test, save, share, home),
// the desktop's keys, and a status line from the level checker, kept up to date after
// every change, with the budget and star marks it suggests.
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_file.h"
#include "engine/ui/text.h"
#include "engine/ui/pointer_events.h"
#include "game/editor/level_edit.h"
#include "game/editor/level_status.h"
#include "toolkit/core/references.h"

namespace Tagalong {

class EditorSession;

class LevelEditor : public engine::Component,
                    public engine::PointerPressHandler,
                    public engine::PointerDragHandler,
                    public engine::PointerReleaseHandler {
    ENGINE_COMPONENT("Tagalong.LevelEditor")
public:
    // Autoplay swipes a frame: about 1 ms natively and 1.4 times that as WebAssembly, so a
    // phone's browser keeps its frame rate; the hardest level takes 100 tries in under a
    // second (bench/editor_bench.cpp).
    static constexpr int kSwipesPerFrame = 400;

    // A template with a LevelBuilder: the board's figures, as the game scene shows them.
    std::shared_ptr<const engine::Template> board;
    // The status line's label, over the rows of "editor_status" and "editor_status_more":
    // a status of one line takes both, so that it stands in the middle of its room.
    engine::Ref<engine::Text> statusLine;

    template <class F>
    static void SceneFields(F& field) {
        field("board", &LevelEditor::board);
        field("statusLine", &LevelEditor::statusLine);
    }

    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

    void OnPointerPress(const engine::PointerEventData& e) override;
    void OnPointerDrag(const engine::PointerEventData& e) override;
    void OnPointerRelease(const engine::PointerEventData& e) override;

private:
    using Text = KestrelTools::Core::Text;
    void OnTool(const Text& arg);
    void OnSize(const Text& arg);
    void OnMoves(const Text& arg);
    void OnStars(const Text& arg);
    void OnSuggest(const Text&);
    void OnUndo(const Text&);
    void OnRedo(const Text&);
    void OnNew(const Text&);
    void OnTest(const Text&);
    void OnSave(const Text&);
    void OnShare(const Text&);
    void OnHome(const Text&);
    // What the player hears of the saves (another window open, nothing saved), on the note line.
    void OnSavesNotice(const Text& text);
    template <class F>
    void ForEachBinding(F bind);

    EditorSession& Session() const;
    void Keys();
    void PickTool(Tool tool);
    // The board, the checks and the labels after a change.
    void Show();
    void ShowStatus();
    void Note(const std::string& text);
    void FrameCamera();
    std::optional<glm::ivec2> CellAt(glm::vec2 screen) const;
    // Why the level may not leave the editor yet, or empty.
    std::string Refusal(const char* doing) const;
    std::string Title() const;

    engine::Ref<engine::SceneObject> board_;
    int shown_ = -1;  // the revision on the board
    LevelStatus status_;
    std::string line_, moreShown_, note_, noteShown_, warningShown_;
    bool statusPlaced_ = false;   // the status line's label has its rows
    bool noteUntilDone_ = false;  // the note is about the tries still running
    std::optional<bool> canUndo_, canRedo_;
    std::optional<glm::ivec2> dragCell_;
};

}  // namespace Tagalong
