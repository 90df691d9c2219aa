/*
 * Lays out the shipped levels, and below them the player's own, as tiles in one tall rectangle
 * that scrolls, and turns taps into playing, editing or deleting. Build records where the shipped
 * part ends, so BuildMyLevels can remake just the player's part when the saved list changes.
 * Refresh recolours the shipped tiles from progress and stars, and ScrollTo moves the rectangle
 * and switches off tiles far from the view. Taps come back as events: OnTile reads the tile's
 * argument, while mineMode_ and deleting_ decide what the tap may do.
 */
#include "game/screens/level_map.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "game/flow/coin_memory.h"
#include "game/flow/custom_levels.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "game/flow/guest_level.h"
#include "game/flow/shop.h"
#include "game/level/level_check.h"
#include "game/screens/tile_parts.h"
#include "toolkit/core/handler.h"
#include "toolkit/core/alert_params.h"
#include "toolkit/ui/buttons.h"

namespace Tagalong {

namespace {

// A finger moving this many pixels is scrolling the map, not tapping a tile.
constexpr float kTapSlop = 12.0f;

// A name on a tile's two short lines of at most kLine characters: broken at a space, the
// second line cut short if need be, never inside a character.
std::string TileName(const std::string& name) {
    constexpr size_t kLine = 11;
    // the byte where each character starts, and the end
    std::vector<size_t> starts;
    // In UTF-8 every byte of a character after its first has the top bits 10, so masking with 0xC0
    // gives 0x80 for exactly the bytes to skip.
    for (size_t i = 0; i < name.size(); ++i)
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) starts.push_back(i);
    // The extra entry lets starts[chars] stand for the end of the name, so a second line that
    // begins there is simply empty.
    starts.push_back(name.size());
    const size_t chars = starts.size() - 1;
    if (chars <= kLine) return name;
    // Without a space to break at, the first line is a full kLine characters and the name is split
    // inside a word.
    size_t cut = kLine;  // in characters
    // The search starts at index kLine, not one before it: a space there still leaves a first line
    // of exactly 11 characters. That index exists because shorter names have already returned.
    for (size_t c = kLine; c > 0; --c)
        if (name[starts[c]] == ' ') {
            cut = c;
            break;
        }
    const size_t from = name[starts[cut]] == ' ' ? cut + 1 : cut;
    std::string rest = name.substr(starts[from]);
    // Eight characters and three dots fill the line. "THE LONG WINDING ROAD HOME" has 26
    // characters and breaks at the space at 8; 17 remain from 9, so the second line is the eight
    // characters "WINDING " followed by "...".
    if (chars - from > kLine) rest = name.substr(starts[from], starts[from + kLine - 3] - starts[from]) + "...";
    return name.substr(0, starts[cut]) + "\n" + rest;
}

}  // namespace

void LevelMap::OnStart() {
    if (transform().childCount() > 0) content = dynamic_cast<engine::RectTransform*>(transform().GetChild(0));
    if (engine::Transform* window = transform().parent())
        if (engine::Transform* panel = window->Find("DeletePanel")) {
            deletePanel_ = &panel->object();
            deleteQuestion_ = Part<engine::Text>(panel->object(), "Card/Question");
        }
    // The tiles have to exist before the bindings and the call to Show below, since Show colours
    // them and scrolls to one of them.
    Build();
    Game::Data().Bind(Keys::kCanvasMapVisible, KestrelTools::Core::Handler<bool>::Of<&LevelMap::Show>(this));
    Game::Event().Bind(Events::kMapTile, KestrelTools::Core::Handler<std::string>::Of<&LevelMap::OnTile>(this));
    Game::Event().Bind(Events::kMapMake, KestrelTools::Core::Handler<std::string>::Of<&LevelMap::OnMake>(this));
    Game::Event().Bind(Events::kMapMineMode, KestrelTools::Core::Handler<std::string>::Of<&LevelMap::OnMineMode>(this));
    Game::Event().Bind(Events::kMapDelete, KestrelTools::Core::Handler<std::string>::Of<&LevelMap::OnDelete>(this));
    // shown already as its scene came (the lobby before a shut chapter): a binding is not told that
    if (Game::Data().Get(Keys::kCanvasMapVisible, false)) Show(true);
}

void LevelMap::Build() {
    auto& e = engine();
    if (!tilePrefab || !content) {
        e.console.Error("LevelMap: needs its tilePrefab set and a first child laid out as a rectangle", &object());
        return;
    }
    const std::vector<Chapter>& chapters = Game::Chapters();
    // The first chapter's name decides for all of them, so either every chapter gets a heading or
    // none does. That keeps chapters_ in step with Game::Chapters(), which Refresh walks by the
    // same index.
    const bool headed = chapterPrefab && !chapters.empty() && !chapters.front().name.empty();
    // The running distance below the content's top; each heading and each block of rows adds its
    // height to it.
    float top = margin;
    for (const Chapter& chapter : chapters) {
        // a chapter's heading, then its levels' rows from the left
        if (headed) {
            engine::SceneObject* heading = e.Instantiate(*chapterPrefab, content.get());
            if (!heading) return;
            heading->SetName("Chapter" + std::to_string(chapters_.size() + 1));
            if (auto* rt = dynamic_cast<engine::RectTransform*>(&heading->transform())) {
                // Anchored to the middle of the content's top edge, so a place further down the
                // map has a more negative y.
                rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
                rt->anchoredPosition = {0.0f, -(top + headingHeight * 0.5f)};
            }
            chapters_.push_back({Part<engine::Text>(*heading, "Name"), Part<engine::Text>(*heading, "Gate")});
            if (chapters_.back().name) chapters_.back().name->text = chapter.name;
            placed_.push_back({heading, top + headingHeight * 0.5f});
            top += headingHeight;
        }
        for (int i = chapter.begin; i < chapter.end; ++i) {
            // The slot counts from the chapter's start, so each chapter begins on a new row, while
            // the argument stays the index among all levels. With 4 columns and a chapter
            // beginning at 10, level 15 takes slot 5: second row, second column.
            engine::SceneObject* o = Place(i - chapter.begin, top, std::to_string(i));
            if (!o) return;
            const int row = (i - chapter.begin) / std::max(columns, 1);  // whole rows above its own
            // One entry for each shipped level, not for each row, so Show can look up a row by
            // level index.
            rowTops_.push_back(top + static_cast<float>(row) * pitch.y);
            o->SetName("Tile" + std::to_string(i + 1));
            Tile tile{o->GetComponent<engine::Image>(),        Part<engine::Text>(*o, "Number"),       {}, nullptr,
                      Part<engine::Text>(*o, "Pending/Label"), Part<engine::FigureImage>(*o, "Runner")};
            // A star that is not found still takes its place in the list, so position s stays star
            // s + 1; Refresh tests each one before using it.
            for (const char* star : {"Stars/Star1", "Stars/Star2", "Stars/Star3"})
                tile.stars.push_back(Part<engine::Image>(*o, star));
            if (engine::Transform* lock = o->transform().Find("Lock")) tile.lock = &lock->object();
            tiles_.push_back(std::move(tile));
        }
        // Rounded up, so a part-filled row counts whole: 10 levels in 4 columns give 13 / 4 = 3
        // rows.
        const int rows = (chapter.end - chapter.begin + columns - 1) / std::max(columns, 1);
        top += pitch.y * static_cast<float>(rows);
    }
    content->sizeDelta = {pitch.x * static_cast<float>(columns), top + margin};
    // These two marks must be set before BuildMyLevels, which cuts placed_ back to the first and
    // starts its rows at the second.
    shippedPlaced_ = placed_.size();
    shippedBottom_ = top;
    BuildMyLevels();
}

engine::SceneObject* LevelMap::Place(int i, float top, const std::string& arg) {
    engine::SceneObject* o = engine().Instantiate(*tilePrefab, content.get());
    if (!o) return nullptr;
    // `i` is the slot within the section, filled left to right and then down.
    const int row = i / columns, col = i % columns;
    const float middle = top + (static_cast<float>(row) + 0.5f) * pitch.y;
    if (auto* rt = dynamic_cast<engine::RectTransform*>(&o->transform())) {
        rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
        // Centres the row on the content: 4 columns at a pitch of 160 stand at -240, -80, 80 and
        // 240.
        rt->anchoredPosition = {(static_cast<float>(col) - static_cast<float>(columns - 1) * 0.5f) * pitch.x, -middle};
    }
    // ScrollTo uses this distance to tell whether the tile is near the view.
    placed_.push_back({o, middle});
    for (auto* button : o->GetComponents<KestrelTools::Controls::ZButtonEvent>())
        if (button->key == Events::kMapTile.text()) button->arg = arg;
    return o;
}

// Below the shipped levels: a heading, then a tile for each of the player's own levels,
// numbered from 1 in their own colour, starless. Made again whenever that list changes.
void LevelMap::BuildMyLevels() {
    // The old heading and tiles go first, and placed_ is cut back to the shipped entries, so that
    // no record of them is left for ScrollTo.
    for (const auto& o : mineObjects_)
        if (o) engine().Destroy(*o);
    mineObjects_.clear();
    placed_.resize(shippedPlaced_);
    // Set afresh from the shipped part rather than adjusted, so the height added at the end does
    // not pile up over repeated rebuilds.
    content->sizeDelta.y = shippedBottom_ + margin + footer;
    const float top = shippedBottom_;
    mine_ = CustomLevels::Load(engine());
    // Kept so that Show can compare the stored text and skip the rebuild when nothing has changed.
    mineText_ = engine().settings.GetString(CustomLevels::kKey);
    refused_.clear();
    for (const LevelData& level : mine_) {
        const LevelReport report = CheckLevel(level, Game::Settings().suicideChance, 0);
        const LevelIssue* first = report.errors.empty() ? nullptr : &report.errors.front();
        // One entry per level, empty if it passed, so refused_ shares its indices with mine_. Only
        // the first error is kept, with its place in front when it has one.
        refused_.push_back(!first ? std::string() : (first->where.empty() ? "" : first->where + ": ") + first->what);
    }
    // With no levels left, the heading and its buttons are gone, so edit or delete mode must not
    // linger.
    if (mine_.empty() || !headingPrefab) return SetMineMode(MineMode::Play);
    if (engine::SceneObject* heading = engine().Instantiate(*headingPrefab, content.get())) {
        // The heading has to be the first entry: SetMineMode takes the front of this list to find
        // the buttons.
        mineObjects_.push_back(heading);
        if (auto* rt = dynamic_cast<engine::RectTransform*>(&heading->transform())) {
            rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
            rt->anchoredPosition = {0.0f, -(top + headingHeight * 0.5f)};
        }
    }
    // A new heading carries its template's labels; applying the current mode again keeps delete
    // mode on, and its button at DONE, from one deletion to the next.
    SetMineMode(mineMode_);
    const int n = static_cast<int>(mine_.size());
    for (int i = 0; i < n; ++i) {
        // The "my:" prefix keeps these indices into mine_ apart from the shipped levels' plain
        // numbers in OnTile.
        engine::SceneObject* o = Place(i, top + headingHeight, "my:" + std::to_string(i));
        if (!o) return;
        mineObjects_.push_back(o);
        o->SetName("MyTile" + std::to_string(i + 1));
        const bool refused = !refused_[static_cast<size_t>(i)].empty();
        if (auto* back = o->GetComponent<engine::Image>()) back->color = refused ? lockedColor : myColor;
        if (auto number = Part<engine::Text>(*o, "Number")) {
            number->text = std::to_string(i + 1);
            number->color = glm::vec4(1.0f);
        }
        if (engine::Transform* t = o->transform().Find("Stars")) t->object().SetActive(false);
        if (engine::Transform* t = o->transform().Find("Lock")) t->object().SetActive(refused);
        // under its number, the name it was saved under; a locked one's lock takes that place
        if (auto name = Part<engine::Text>(*o, "Name")) {
            name->object().SetActive(!refused);
            name->text = TileName(mine_[static_cast<size_t>(i)].name);
        }
    }
    const int rows = (n + columns - 1) / std::max(columns, 1);
    // Five levels in 4 columns need 2 rows, which at the default sizes adds 110 + 360 = 470 units.
    content->sizeDelta.y += headingHeight + pitch.y * static_cast<float>(rows);
}

// Progress keeps counting past the last level, so it is wrapped: with 40 tiles, level 43 gives 3.
// The remainder of a negative number is negative in C++, so -1 is brought up to 39. Without tiles
// the result is -1.
int LevelMap::NextIndex() const {
    const int n = static_cast<int>(tiles_.size());
    if (n == 0) return -1;
    const int i = Game::Prefs().level % n;
    return i < 0 ? i + n : i;
}

// A shut chapter is tested first, so even the next level is locked while its gate is shut. With 40
// tiles and progress at 5, level 5 is next, those after it are locked and those before it open; at
// 45, level 5 is next again and the rest are open, if their chapters are.
LevelMap::State LevelMap::StateOf(int index) const {
    if (!Game::ChapterOpen(Game::ChapterOfLevel(index))) return State::Locked;
    if (index == NextIndex()) return State::Next;
    // every level has been won once the levels have come round
    const int level = Game::Prefs().level;
    return level >= 0 && level < static_cast<int>(tiles_.size()) && index > level ? State::Locked : State::Open;
}

void LevelMap::Refresh() {
    const auto& levels = Game::Levels();
    int earned = 0;
    // Bounded by both lists, as the tiles were made earlier from the chapters' ranges and the
    // levels are read now.
    for (size_t i = 0; i < tiles_.size() && i < levels.size(); ++i) {
        const Tile& t = tiles_[i];
        const State state = StateOf(static_cast<int>(i));
        const int stars = Game::Stars().StarsOf(levels[i].name);
        earned += stars;
        if (t.back) t.back->color = state == State::Next ? nextColor : state == State::Locked ? lockedColor : openColor;
        if (t.number) {
            t.number->text = std::to_string(i + 1);
            t.number->color = state == State::Open ? glm::vec4(0.16f, 0.2f, 0.42f, 1.0f) : glm::vec4(1.0f);
        }
        for (size_t s = 0; s < t.stars.size(); ++s)
            if (t.stars[s]) {
                t.stars[s]->object().SetActive(state != State::Locked);
                // With 2 stars earned, positions 0 and 1 are lit and position 2 is dimmed.
                t.stars[s]->color = static_cast<int>(s) < stars ? starColor : noStarColor;
            }
        if (t.lock) t.lock->SetActive(state == State::Locked);
        if (t.runner) {
            t.runner->object().SetActive(state == State::Next);
            // Read again at each refresh, so a change of look shows the next time the map opens.
            t.runner->mesh = WornSkin(engine()).figure;
        }
        if (t.pending) {
            const int pending = PendingCoinsOf(levels[i].name);
            // The label's parent is switched, so the whole badge disappears with its text when no
            // coins wait.
            t.pending->transform().parent()->object().SetActive(pending > 0);
            t.pending->text = "+" + std::to_string(pending);
        }
    }
    const std::vector<Chapter>& chapters = Game::Chapters();
    for (size_t k = 0; k < chapters_.size() && k < chapters.size(); ++k) {
        if (!chapters_[k].gate) continue;
        const Chapter& c = chapters[k];
        // An open chapter shows its own stars out of three a level, such as "7 OF 15 STARS" for
        // five levels; a shut one shows what its gate asks and the stars won before it.
        if (Game::ChapterOpen(static_cast<int>(k))) {
            int won = 0;
            for (int i = c.begin; i < c.end; ++i) won += Game::Stars().StarsOf(levels[static_cast<size_t>(i)].name);
            chapters_[k].gate->text = std::to_string(won) + " OF " + std::to_string(3 * (c.end - c.begin)) + " STARS";
        } else {
            chapters_[k].gate->text = std::to_string(c.stars) + " STARS OPEN IT: YOU HAVE " +
                std::to_string(StarsBefore(chapters, k, levels, Game::Stars()));
        }
    }
    const int n = static_cast<int>(levels.size());
    // With 40 levels, progress 39 is round 1, 40 is round 2 and 85 is round 3. The first round is
    // published as an empty text.
    const int round = n > 0 && Game::Prefs().level > 0 ? Game::Prefs().level / n + 1 : 1;
    Game::Data().Set(Keys::kMapRound, round > 1 ? "ROUND " + std::to_string(round) : std::string());
    Game::Data().Set(Keys::kMapStars, std::to_string(earned) + "/" + std::to_string(3 * n));
}

void LevelMap::Show(bool visible) {
    shown_ = visible;
    // Done before the early return, so closing the map drops an unanswered question and the edit
    // or delete mode just as opening it does.
    deleting_.reset();
    if (deletePanel_) deletePanel_->SetActive(false);
    SetMineMode(MineMode::Play);
    if (!visible) return;
    // another window may have saved or deleted a level of the player's since the tiles were made
    engine().settings.Refresh();
    // The settings are refreshed first, or the comparison would be with what this window last
    // read.
    if (engine().settings.GetString(CustomLevels::kKey) != mineText_) BuildMyLevels();
    Refresh();
    // the next level's row in the middle of the view
    const int next = std::max(NextIndex(), 0);
    const float rowTop = static_cast<size_t>(next) < rowTops_.size() ? rowTops_[static_cast<size_t>(next)] : margin;
    // The row's middle less half the view: a row top at 940 with a pitch of 180 and a view of 1000
    // gives 940 + 90 - 500 = 530. ScrollTo clamps this near either end of the map.
    ScrollTo(rowTop + pitch.y * 0.5f - ViewHeight() * 0.5f);
}

// Zero when there is no rectangle to measure; ScrollTo then allows scrolling through the content's
// full height.
float LevelMap::ViewHeight() const {
    const auto* rt = dynamic_cast<const engine::RectTransform*>(&transform());
    const auto rect = rt ? rt->CanvasRectangle() : std::nullopt;
    return rect ? rect->height : 0.0f;
}

void LevelMap::ScrollTo(float offset) {
    if (!content) return;
    // Content shorter than the view gives 0, which pins the map to its top and keeps the clamp's
    // bounds in order.
    const float most = std::max(0.0f, content->sizeDelta.y - ViewHeight());
    scroll_ = std::clamp(offset, 0.0f, most);
    content->anchoredPosition.y = scroll_;
    // only the rows in view (and one either side) are drawn and laid out: a player may have
    // made hundreds of levels
    const float from = scroll_ - pitch.y, to = scroll_ + ViewHeight() + pitch.y;
    // Tiles are judged by their middles, so the spare row on either side also keeps those cut by
    // the view's edge. The heading over the player's own levels is not in placed_ and so is not
    // switched here.
    for (const auto& [tile, middle] : placed_)
        if (tile) tile->SetActive(middle >= from && middle <= to);
}

void LevelMap::OnPointerDrag(const engine::PointerEventData& e) {
    // Adds up the path in both directions rather than the distance from the start, so a finger
    // that returns to where it began still counts as dragging. It stays in pixels, the unit of
    // kTapSlop.
    dragged_ += std::abs(e.delta.x) + std::abs(e.delta.y);
    const engine::Canvas* canvas = engine::CanvasOf(object());
    // Turns screen pixels into canvas units, so the tiles keep pace with the finger: at a scale of
    // 2, a drag of 30 pixels scrolls 15 units. A scale of zero or less is treated as 1 to avoid a
    // bad division.
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // the tiles follow the finger: up the screen moves them up
    ScrollTo(scroll_ + e.delta.y / (scale > 0.0f ? scale : 1.0f));
}

void LevelMap::OnFrame() {
    auto& input = engine().input;
    // the tap that ends a drag has been delivered by now, in this frame's input phase
    if (!input.pointerHeld()) dragged_ = 0.0f;
    if (!shown_) return;
    // Wheel and keys are counted in rows and applied as one scroll; a positive wheel value moves
    // towards the top.
    float rows = -input.wheel();
    if (input.GetKeyDown(engine::KeyCode::UpArrow) || input.GetKeyDown(engine::KeyCode::W)) rows -= 1.0f;
    if (input.GetKeyDown(engine::KeyCode::DownArrow) || input.GetKeyDown(engine::KeyCode::S)) rows += 1.0f;
    if (rows != 0.0f) ScrollTo(scroll_ + rows * pitch.y);
    const bool shopOver = Game::Data().Get(Keys::kCanvasShopVisible, false);  // the shop's key, not the map's
    if (!shopOver && (input.GetKeyUp(engine::KeyCode::Escape) || input.GetKeyUp(engine::KeyCode::Backspace))) {
        // While the delete question is open, the key answers it with "keep"; a second press is
        // needed to close the map.
        if (deleting_)
            OnDelete(std::string("keep"));
        else
            Game::Data().Set(Keys::kCanvasMapVisible, false);
    }
}

void LevelMap::OnMake(const KestrelTools::Core::Text&) { OpenEditor(engine()); }

void LevelMap::PlayMine(size_t index) {
    if (index >= mine_.size()) return;
    // A refused level is not started: the console gets the entry and the checker's reason, the
    // player a short alert.
    if (!refused_[index].empty()) {
        engine().console.Error("Saved level \"" + mine_[index].name + "\" (\"" + CustomLevels::kKey + "\", entry " +
                               std::to_string(index + 1) + ") cannot be played: " + refused_[index] +
                               "; it is kept as it was saved");
        KestrelTools::Utils::AlertParams::Build("CANNOT PLAY").SetTime(0.8f).Show(Game::Event(engine()));
        return;
    }
    PlayGuest(engine(), mine_[index], false);
}

// The heading's buttons: each turns its way of tapping on, or off again.
void LevelMap::OnMineMode(const KestrelTools::Core::Text& arg) {
    if (dragged_ > kTapSlop || !arg) return;
    // Any word other than "edit" or "delete" falls back to playing.
    const MineMode asked = arg == "edit" ? MineMode::Edit : arg == "delete" ? MineMode::Delete : MineMode::Play;
    SetMineMode(asked == mineMode_ ? MineMode::Play : asked);
}

// The button of the way in use says DONE, in the colour of a button held down.
void LevelMap::SetMineMode(MineMode mode) {
    mineMode_ = mode;
    // The mode is stored even when there is no heading to show it on, as after the last level is
    // deleted.
    if (mineObjects_.empty() || !mineObjects_.front()) return;
    engine::SceneObject& heading = *mineObjects_.front();
    const struct {
        const char* path;
        MineMode mode;
        const char* label;
    } buttons[] = {{"MyLevelsEdit", MineMode::Edit, "EDIT"}, {"MyLevelsDelete", MineMode::Delete, "DELETE"}};
    for (const auto& b : buttons) {
        engine::Transform* t = heading.transform().Find(b.path);
        if (!t) continue;
        if (auto label = Part<engine::Text>(t->object(), "Label")) label->text = mode == b.mode ? "DONE" : b.label;
        if (auto* shine = t->Find("Shine")) shine->object().SetActive(mode != b.mode);
    }
}

void LevelMap::AskDelete(size_t index) {
    // Without a panel the question is never opened; otherwise deleting_ would block every tile tap
    // with nothing on screen to answer.
    if (index >= mine_.size() || !deletePanel_) return;
    deleting_ = index;
    if (deleteQuestion_) deleteQuestion_->text = "DELETE \"" + BarTitle(mine_[index].name) + "\"?";
    deletePanel_->SetActive(true);
}

// A deleted level goes from the saved list alone; the map shows the list as saved now.
void LevelMap::OnDelete(const KestrelTools::Core::Text& arg) {
    if (!deleting_) return;
    const size_t index = *deleting_;
    // Cleared before the answer is looked at, so either answer ends the question and lets OnTile
    // take taps again.
    deleting_.reset();
    if (deletePanel_) deletePanel_->SetActive(false);
    if (arg != "delete" || index >= mine_.size()) return;
    // Removed by id, not by position, because another window may have changed the stored list
    // since these tiles were made.
    if (!CustomLevels::Remove(engine(), mine_[index].id))
        engine().console.Error("Saved level \"" + mine_[index].name + "\" (\"" + CustomLevels::kKey + "\", entry " +
                               std::to_string(index + 1) + ") was not deleted: the list changed or cannot be written");
    // Rebuilt after a failure too, so the tiles match the stored list. This replaces mine_, so
    // `index` must not be used on it afterwards.
    BuildMyLevels();
    // The content may now be shorter, so the old offset is clamped again, and new tiles outside
    // the view are switched off.
    ScrollTo(scroll_);
    Refresh();
}

void LevelMap::OnTile(const KestrelTools::Core::Text& arg) {
    // A release at the end of a drag, or a tap on a tile while the delete question is open, does
    // nothing.
    if (dragged_ > kTapSlop || !arg || deleting_) return;
    if (arg->rfind("my:", 0) == 0) {
        std::size_t index = 0;
        const std::string number = arg->substr(3);
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
        // The whole rest of the argument must be a number: "my:3" passes, while "my:" and "my:3x"
        // are ignored.
        if (ec != std::errc() || end != number.data() + number.size() || index >= mine_.size()) return;
        if (mineMode_ == MineMode::Edit)
            OpenEditor(engine(), mine_[index]);
        else if (mineMode_ == MineMode::Delete)
            AskDelete(index);
        else
            PlayMine(index);
        return;
    }
    int index = -1;
    try {
        // Throws on text that does not start with a number and on one too large for an int; either
        // way the tap is dropped.
        index = std::stoi(*arg);
    } catch (const std::exception&) {
        return;
    }
    if (index < 0 || index >= static_cast<int>(tiles_.size())) return;
    const State state = StateOf(index);
    if (state == State::Locked) {
        // a shut chapter says what it needs
        const int chapter = Game::ChapterOfLevel(index);
        // The chapter's gate is named only when it is shut; a level that is merely ahead of the
        // progress in an open chapter just says LOCKED.
        KestrelTools::Utils::AlertParams::Build(Game::ChapterOpen(chapter) ? "LOCKED" : Game::GateSaying(chapter))
            .SetTime(2.2f)
            .Show(Game::Event(engine()));
        return;
    }
    // Set before the signal, so the choice is in place when the signal is acted on. The next level
    // is sent as -1, not as its index, to play on from the progress; that also overwrites an
    // earlier replay choice.
    Game::Data().Set(Keys::kReplayLevel, state == State::Next ? -1 : index);
    Game::Fsm().Signal(Signals::kMapPlay);
}

}  // namespace Tagalong
