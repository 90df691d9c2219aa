#include "game/editor/level_editor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include <glm/trigonometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/utf8_text.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/custom_levels.h"
#include "game/editor/editor_session.h"
#include "game/editor/level_file.h"
#include "game/level/level_link.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "game/flow/guest_level.h"
#include "game/level/board_on_screen.h"
#include "game/level/level_builder.h"
#include "toolkit/core/handler.h"

namespace Tagalong {

namespace {

using engine::KeyCode;
using KestrelTools::Core::Handler;

struct NamedTool {
    const char* name;
    Tool tool;
    KeyCode key;
};
constexpr NamedTool kTools[] = {
    {"runner", Tool::Runner, KeyCode::Alpha1},   {"wall", Tool::Wall, KeyCode::Alpha2},
    {"bot", Tool::Bot, KeyCode::Alpha3},         {"coin", Tool::Coin, KeyCode::Alpha4},
    {"erase", Tool::Erase, KeyCode::Alpha5},     {"stop", Tool::Stop, KeyCode::Alpha6},
    {"arrow", Tool::Arrow, KeyCode::Alpha7},     {"portal", Tool::Portal, KeyCode::Alpha8},
    {"sleeper", Tool::Sleeper, KeyCode::Alpha9},
};

// Around the grid the board shows a margin, and above its back row the height of the
// walls and figures standing there, which the tilted view shows.
constexpr float kMargin = 0.3f;
constexpr float kFigureHeight = 1.2f;

// The status line label's bottom, of its pill's height: over both rows, or the first alone.
constexpr float kOneLineBottom = 0.48f;
constexpr float kTwoLinesBottom = 0.72f;

// Where the desktop writes a level to pass on, in the player's folder.
constexpr const char* kSharedFolder = "Tagalong levels";

// A saved level's file keeps its name (a new share of it replaces the last); a level not
// saved yet takes a new name, so that no file already there is written over. A name from
// the settings file never leaves the folder: only letters, digits, blanks, '-' and '_'.
std::string SharedFileName(const std::filesystem::path& dir, const std::string& name) {
    // Replaces every other character with '_', path separators and dots included: "A/B.1" gives
    // "A_B_1.json".
    std::string safe;
    for (const char c : name)
        safe += std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_' ? c : '_';
    if (!safe.empty()) return safe + ".json";
    std::error_code ec;
    // With files 1 and 2 present this returns "NEW LEVEL 3.json". The error code keeps `exists`
    // from throwing; a failed lookup counts as absent, which also ends the loop.
    for (int n = 1;; ++n) {
        std::string file = "NEW LEVEL " + std::to_string(n) + ".json";
        if (!std::filesystem::exists(dir / file, ec)) return file;
    }
}

// The position of cell (0, 0) that centres the grid on the world's origin: 5 by 7 gives (-2, 0,
// -3), so the columns run from -2 to 2. FrameCamera's sums rely on this centring.
glm::vec3 GridOrigin(glm::ivec2 size) {
    return {-static_cast<float>(size.x - 1) * 0.5f, 0.0f, -static_cast<float>(size.y - 1) * 0.5f};
}

}  // namespace

template <class F>
void LevelEditor::ForEachBinding(F bind) {
    using H = Handler<std::string>;
    bind(Events::kEditorTool, H::Of<&LevelEditor::OnTool>(this));
    bind(Events::kEditorSize, H::Of<&LevelEditor::OnSize>(this));
    bind(Events::kEditorMoves, H::Of<&LevelEditor::OnMoves>(this));
    bind(Events::kEditorStars, H::Of<&LevelEditor::OnStars>(this));
    bind(Events::kEditorSuggest, H::Of<&LevelEditor::OnSuggest>(this));
    bind(Events::kEditorUndo, H::Of<&LevelEditor::OnUndo>(this));
    bind(Events::kEditorRedo, H::Of<&LevelEditor::OnRedo>(this));
    bind(Events::kEditorNew, H::Of<&LevelEditor::OnNew>(this));
    bind(Events::kEditorTest, H::Of<&LevelEditor::OnTest>(this));
    bind(Events::kEditorSave, H::Of<&LevelEditor::OnSave>(this));
    bind(Events::kEditorShare, H::Of<&LevelEditor::OnShare>(this));
    bind(Events::kEditorHome, H::Of<&LevelEditor::OnHome>(this));
    bind(Events::kSavesNotice, H::Of<&LevelEditor::OnSavesNotice>(this));
}

void LevelEditor::OnStart() {
    ForEachBinding([](const auto& event, const auto& h) { Game::Event().Bind(event, h); });
    Game::Data().Set(Keys::kCanvasEditorVisible, true);  // its screen shows while it is open, as the flow's do
    EditorSession& session = Session();
    if (std::optional<LevelData> opened = TakeLevelToEdit(engine())) session.OpenSaved(std::move(*opened));
    // a saved level deleted on the map since it was on this board stays here, unnamed, so
    // that a save makes it a new one rather than bringing the deleted one back by surprise
    const std::string& id = session.edit().level().id;
    if (session.file().empty() && !id.empty()) {
        const std::vector<LevelData> saved = CustomLevels::Load(engine());
        if (std::none_of(saved.begin(), saved.end(), [&](const LevelData& l) { return l.id == id; }))
            session.edit().KeepAs("", "");
    }
    PickTool(Session().tool);
    Show();
}

void LevelEditor::OnDestroyed() {
    // bindings the bus already dropped at a scene unload are simply not found
    ForEachBinding([](const auto& event, const auto& h) { Game::Event().Unbind(event, h); });
}

// Keys come first so that their edits show in the same frame. The camera comes last, so it frames
// the grid at its current size.
void LevelEditor::OnFrame() {
    Keys();
    if (Session().edit().revision() != shown_) Show();
    if (!status_.done()) {
        status_.Step(kSwipesPerFrame);
        // Removes the note that the autoplayer is still trying, which makes room for the
        // suggestion or warning.
        if (status_.done() && noteUntilDone_) note_.clear();
        ShowStatus();
    }
    FrameCamera();
}

EditorSession& LevelEditor::Session() const { return EditorSession::Get(engine()); }

void LevelEditor::Keys() {
    const engine::Input& in = engine().input;
    const bool command = in.GetKey(KeyCode::LeftControl) || in.GetKey(KeyCode::RightControl) ||
        in.GetKey(KeyCode::LeftCommand) || in.GetKey(KeyCode::RightCommand);
    const bool shift = in.GetKey(KeyCode::LeftShift) || in.GetKey(KeyCode::RightShift);
    // With a command key held, the number keys do not pick tools, since the method returns here.
    if (command) {
        if (in.GetKeyDown(KeyCode::Z) && !shift) OnUndo({});
        if ((in.GetKeyDown(KeyCode::Z) && shift) || in.GetKeyDown(KeyCode::Y)) OnRedo({});
        if (in.GetKeyDown(KeyCode::S)) OnSave({});
        return;
    }
    for (const NamedTool& t : kTools)
        if (in.GetKeyDown(t.key)) PickTool(t.tool);
}

void LevelEditor::PickTool(Tool tool) {
    Session().tool = tool;
    for (const NamedTool& t : kTools) Game::Data().Set(Keys::kEditorTool, t.name, t.tool == tool);
}

void LevelEditor::Show() {
    LevelEdit& edit = Session().edit();
    shown_ = edit.revision();
    const LevelData& level = edit.level();
    if (board_) engine().Destroy(*board_);
    board_ = nullptr;
    if (board) {
        if (engine::SceneObject* made = engine().Instantiate(*board)) {
            board_ = made;
            if (auto* builder = made->GetComponent<LevelBuilder>()) builder->data = std::make_shared<LevelData>(level);
        }
    }
    status_.Check(level, Game::Settings().suicideChance);
    note_.clear();
    ShowStatus();
    Game::Data().Set(Keys::kEditorTitle, Title());
    Game::Data().Set(Keys::kEditorWidth, std::to_string(level.levelSize.x));
    Game::Data().Set(Keys::kEditorDepth, std::to_string(level.levelSize.y));
    Game::Data().Set(Keys::kEditorMoves, level.moves > 0 ? std::to_string(level.moves) : std::string("-"));
    Game::Data().Set(Keys::kEditorStars,
                     level.stars.size() == 2 ? std::to_string(level.stars[0]) + "/" + std::to_string(level.stars[1])
                                             : std::string("-"));
    // written when they change only: each write resets a button's tint
    if (canUndo_ != edit.CanUndo())
        Game::Data().Set(Keys::kButtonActive, Events::kEditorUndo.text(), *(canUndo_ = edit.CanUndo()));
    if (canRedo_ != edit.CanRedo())
        Game::Data().Set(Keys::kButtonActive, Events::kEditorRedo.text(), *(canRedo_ = edit.CanRedo()));
}

void LevelEditor::ShowStatus() {
    // written when they change only: every write is a binder's trace line
    const std::string line = status_.Line();
    if (line != line_) Game::Data().Set(Keys::kEditorStatus, line_ = line);
    const std::string more = status_.LineRest();
    if (more != moreShown_ || !statusPlaced_) {
        Game::Data().Set(Keys::kEditorStatusMore, moreShown_ = more);
        if (auto* rt = statusLine ? dynamic_cast<engine::RectTransform*>(&statusLine->transform()) : nullptr)
            rt->anchorMin.y = more.empty() ? kOneLineBottom : kTwoLinesBottom;
        statusPlaced_ = true;
    }
    const std::string note = !note_.empty() ? note_ : status_.Offer(Session().edit().level());
    if (note != noteShown_) Game::Data().Set(Keys::kEditorNote, noteShown_ = note);
    const std::string warning = status_.Warning();
    if (warning != warningShown_) Game::Data().Set(Keys::kEditorWarning, warningShown_ = warning);
}

// Resets `noteUntilDone_`, so a caller that wants the note to go when the check ends must set the
// flag after this call.
void LevelEditor::Note(const std::string& text) {
    note_ = text;
    noteUntilDone_ = false;
    ShowStatus();
}

std::string LevelEditor::Title() const {
    const std::string& file = Session().file();
    if (!file.empty()) return BarTitle(engine::PathText(std::filesystem::path(file).filename()));
    const std::string& name = Session().edit().level().name;
    return name.empty() ? "NEW LEVEL" : BarTitle(name);
}

// The tilted view shows the grid's depth at cos(tilt) of a cell a row, and the height of
// what stands on it at sin(tilt): the view is sized and placed so that all of it fills
// this element's rectangle.
void LevelEditor::FrameCamera() {
    engine::Camera* camera = engine::Camera::main(engine());
    const auto* rt = dynamic_cast<const engine::RectTransform*>(&transform());
    const std::optional<engine::ScreenRect> area = rt ? rt->ScreenRectangle() : std::nullopt;
    // An empty rectangle would make the scale below zero and then divide by it.
    if (!camera || !area || area->width <= 0 || area->height <= 0) return;
    const glm::vec2 size(Session().edit().level().levelSize);
    const float t = glm::radians(engine::Camera::kViewTiltDegrees);
    const float wide = size.x + 2 * kMargin;
    const float tall = size.y * std::cos(t) + kFigureHeight * std::sin(t) + 2 * kMargin;
    // The tighter direction decides, so that the whole grid fits: at 900 by 1600 pixels, a view
    // 5.6 wide and 10 tall allows 160.7 and 160 pixels a unit, and 160 is used.
    const float pixelsPerUnit = std::min(area->width / wide, area->height / tall);
    const engine::Screen& s = engine().screen;
    // The orthographic size is half the view's height in world units: a screen 1920 pixels high at
    // 160 a unit gives 6.
    camera->orthographicSize = static_cast<float>(s.height) / (2.0f * pixelsPerUnit);
    // the grid's middle at the rectangle's middle; its height above the back row lifts it
    const float x = (static_cast<float>(s.width) * 0.5f - (area->x + area->width * 0.5f)) / pixelsPerUnit;
    // How far the rectangle's middle lies above the screen's middle, in units: y 200 and height
    // 1600 on a 1920 screen give 40 pixels, or 0.25 at 160 a unit.
    const float up = (area->y + area->height * 0.5f - static_cast<float>(s.height) * 0.5f) / pixelsPerUnit;
    // Moving the camera back makes the board appear higher, hence the minus. Depth is
    // foreshortened by the tilt, so the distance on screen is divided by its cosine to get one
    // along z.
    const float z = (kFigureHeight * std::sin(t) * 0.5f - up) / std::cos(t);
    glm::vec3 eye = camera->transform().position();
    // Only x and z follow the layout; the camera keeps its height.
    camera->transform().SetPosition({x, eye.y, z});
}

// Uses the same centred origin as the camera framing and the level's current size, so picking
// follows a resize at once. Without a main camera there is no cell.
std::optional<glm::ivec2> LevelEditor::CellAt(glm::vec2 screen) const {
    const engine::Camera* camera = engine::Camera::main(engine());
    if (!camera) return std::nullopt;
    const LevelData& level = Session().edit().level();
    return BoardOnScreen(level, GridOrigin(level.levelSize)).Pick(*camera, screen);
}

void LevelEditor::OnPointerPress(const engine::PointerEventData& e) {
    dragCell_ = CellAt(e.position);
    // A press off the grid starts no stroke, and LevelEdit then refuses the drags that follow.
    if (dragCell_) Session().edit().Press(Session().tool, *dragCell_);
}

void LevelEditor::OnPointerDrag(const engine::PointerEventData& e) {
    const std::optional<glm::ivec2> cell = CellAt(e.position);
    // Many moves fall within one cell, and only entering another one acts. Off the grid the last
    // cell is kept, so coming back to it does nothing.
    if (!cell || cell == dragCell_) return;
    dragCell_ = cell;
    Session().edit().Drag(*cell);
}

void LevelEditor::OnPointerRelease(const engine::PointerEventData&) {
    dragCell_.reset();
    Session().edit().Release();
}

void LevelEditor::OnTool(const Text& arg) {
    for (const NamedTool& t : kTools)
        if (arg == t.name) PickTool(t.tool);
}

// An unknown argument leaves the delta at zero and is ignored. A refused change shows its reason:
// "width-" on a grid 2 wide notes that the width is at least 2.
void LevelEditor::OnSize(const Text& arg) {
    const glm::ivec2 delta = arg == "width+" ? glm::ivec2(1, 0)
        : arg == "width-"                    ? glm::ivec2(-1, 0)
        : arg == "depth+"                    ? glm::ivec2(0, 1)
        : arg == "depth-"                    ? glm::ivec2(0, -1)
                                             : glm::ivec2(0);
    std::string why;
    if (delta != glm::ivec2(0) && !Session().edit().Resize(delta, why)) Note(why);
}

void LevelEditor::OnMoves(const Text& arg) {
    const LevelData& level = Session().edit().level();
    // SetMarks clamps the result, so "-" at 0 asks for -1, gets 0 again and adds no undo step.
    Session().edit().SetMarks(level.moves + (arg == "+" ? 1 : -1), level.stars);
}

// Both marks move together; below one move the marks go, and come back from [1, 2].
void LevelEditor::OnStars(const Text& arg) {
    const LevelData& level = Session().edit().level();
    const int step = arg == "+" ? 1 : -1;
    // A copy, as the level itself may change only through SetMarks, which stores the undo step.
    // Moving both marks keeps their distance: 5/8 becomes 6/9.
    std::vector<int> stars = level.stars;
    if (stars.size() != 2)
        stars = step > 0 ? std::vector<int>{1, 2} : std::vector<int>{};
    else if (stars[0] + step < 1)
        stars.clear();
    else
        stars = {stars[0] + step, stars[1] + step};
    Session().edit().SetMarks(level.moves, std::move(stars));
}

void LevelEditor::OnSuggest(const Text&) {
    if (!status_.done()) {
        Note("a careful player is still trying the level");
        noteUntilDone_ = true;  // the suggestion, once there, takes its place
        return;
    }
    if (!status_.suggestion())
        return Note(status_.HasErrors() ? "no suggestion for a level that cannot be played"
                                        : "no suggestion: a careful player wins under 90% of games");
    Session().edit().SetMarks(status_.suggestion()->moves, status_.suggestion()->stars);
}

void LevelEditor::OnUndo(const Text&) { Session().edit().Undo(); }
void LevelEditor::OnRedo(const Text&) { Session().edit().Redo(); }

void LevelEditor::OnNew(const Text&) {
    LevelData blank = LevelEdit::Blank();
    // a file keeps its name; a new level of the player's gets one when it is first saved
    if (!Session().file().empty()) blank.name = Session().edit().level().name;
    // Goes in as one step, so undo brings the previous level back.
    Session().edit().Replace(std::move(blank));
}

// An empty result means go ahead. It does not ask whether the check is done, so a level without
// reported errors can be saved while the autoplayer is still at work.
std::string LevelEditor::Refusal(const char* doing) const {
    if (!status_.HasErrors()) return "";
    const std::string why = std::string("not ") + doing + ": " + status_.report().errors.front().what;
    // A reason too long for the note's line gives way to a pointer to the status lines.
    return why.size() <= LevelStatus::kNoteChars ? why : std::string("not ") + doing + ": the lines above say why";
}

void LevelEditor::OnTest(const Text&) {
    if (std::string no = Refusal("tested"); !no.empty()) return Note(no);
    // A copy, so the short title stays out of the edited level and its saves.
    LevelData level = Session().edit().level();
    level.name = "TEST";  // the game's top bar has room for a short title only
    PlayGuest(engine(), std::move(level), true);
}

void LevelEditor::OnSave(const Text&) {
    if (std::string no = Refusal("saved"); !no.empty()) return Note(no);
    EditorSession& session = Session();
    if (!session.file().empty()) {
        std::string error;
        if (!session.fileProblem().empty())
            Note("not saved: " + engine::PathText(session.file()) + " could not be read, so it is left as it was");
        else if (WriteLevelFile(session.file(), session.edit().level(), error))
            Note("saved to " + Title());
        else
            Note("not saved: " + error);
        return;
    }
    LevelData level = session.edit().level();
    if (level.name.empty()) level.name = CustomLevels::FreeName(engine());
    if (!CustomLevels::Put(engine(), level)) return Note("not saved: the settings cannot be written");
    session.edit().KeepAs(level.name, level.id);
    Game::Data().Set(Keys::kEditorTitle, Title());
    Note("saved as " + level.name);
}

void LevelEditor::OnShare(const Text&) {
    if (std::string no = Refusal("shared"); !no.empty()) return Note(no);
    const LevelData& level = Session().edit().level();
    if (std::optional<std::string> told = engine().application.ShareLink(LevelLinkFragment(level))) return Note(*told);
    // the desktop: a level file for the player to pass on
    const std::string& folder = engine().application.playerFolder;
    if (folder.empty()) return Note("not shared: there is no folder to write the level to");
    const std::filesystem::path dir = std::filesystem::path(folder) / kSharedFolder;
    const std::string file = SharedFileName(dir, level.name);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string error;
    if (ec || !WriteLevelFile((dir / file).string(), level, error))
        return Note("not shared: " + (ec ? ec.message() : error));
    engine().console.Log("level file written: " + engine::PathText(dir / file));
    Note("written: " + std::string(kSharedFolder) + "/" + file);
}

void LevelEditor::OnHome(const Text&) { LeaveEditor(engine()); }

void LevelEditor::OnSavesNotice(const Text& text) {
    if (text) Note(*text);
}

}  // namespace Tagalong
