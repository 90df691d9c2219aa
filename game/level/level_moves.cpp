// One move in the scene: the swipe's direction, the grid rules' plan and slide, the
// figures' animations, knock-outs and the win test.
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/flow/cosmetic_random.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "game/level/level_builder.h"
#include "game/level/level_view.h"
#include "toolkit/core/ez.h"
#include "toolkit/core/log.h"

namespace Tagalong {

using KestrelTools::Controls::JoystickSignal;
using KestrelTools::Controls::JoystickState;
using KestrelTools::Core::AppendTextOf;
using KestrelTools::Core::EZ;
using KestrelTools::Core::Log;

namespace {

constexpr float kFade = 0.1f;  // seconds of every animator cross-fade
// After the last move has settled: a catch of instant slides, seen in the next physics
// step, still wins before the level counts as lost.
constexpr float kLoseGrace = 0.25f;
// Then the bots left cheer this long before the loss is shown.
constexpr float kCheerTime = 0.8f;

const glm::vec4 kKnockedOutColor{0.5f, 0.5f, 0.5f, 1.0f};

// "x,y;x,y", in the bots' order: what the headless runner's `dump` shows of cells, written
// over `text`.
const std::string& CellsText(std::string& text, const std::vector<glm::ivec2>& cells) {
    text.clear();
    for (const glm::ivec2& c : cells) {
        if (!text.empty()) text += ';';
        AppendTextOf(text, c.x);
        text += ',';
        AppendTextOf(text, c.y);
    }
    return text;
}

void FadeTo(const engine::Ref<engine::Animator>& anim, const char* state) {
    if (anim) anim->CrossFade(state, kFade);
}

// A knocked-out figure's grey look: one variant of each figure material for the whole run
// (materials are loaded once per engine), shared by every figure knocked out, instead of a
// copy of its own for each.
class KnockedOutLooks {
public:
    explicit KnockedOutLooks(engine::Engine&) {}
    std::shared_ptr<engine::Material> Of(const std::shared_ptr<engine::Material>& look) {
        for (const auto& [from, grey] : looks_)
            if (from == look) return grey;
        auto grey = std::make_shared<engine::Material>(*look);
        grey->color = kKnockedOutColor;
        looks_.emplace_back(look, grey);
        return grey;
    }

private:
    std::vector<std::pair<std::shared_ptr<engine::Material>, std::shared_ptr<engine::Material>>> looks_;
};

// A figure standing still keeps the way it faces.
void Face(engine::Transform& tf, const glm::vec3& along) {
    if (glm::dot(along, along) > 0.0f) tf.LookAlong(along, {0.0f, 1.0f, 0.0f});
}

// Puts a sliding figure `t` (0 to 1) of the way along, facing where it goes; a portal's jump
// on the way carries its colliders across without touching what lies between. The units
// group has no rotation or scale, so a jump in its space is the same in the world's. The
// group never turns either, so a figure still facing along the same stretch as at its last
// frame keeps the very rotation that turning it again would give.
template <class Motion>
void Advance(engine::Transform& tf, Motion& m, float t) {
    const float along = m.way.Length() * glm::clamp(t, 0.0f, 1.0f);
    m.way.ForEachJumpBetween(m.done, along, [&](const SlideWay::Jump& j) {
        tf.localPosition = j.at;
        tf.object().ForEachInChildren<engine::Collider>([&](engine::Collider& c) { c.Jumping(j.by); });
    });
    tf.localPosition = m.way.At(along);
    const glm::vec3 heading = m.way.Heading(along);
    // the very bits set last: -0 and 0 differ and a NaN equals itself
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    if (heading != m.facing || std::memcmp(&tf.localRotation, &m.turned, sizeof m.turned) != 0) {
        Face(tf, heading);
        m.facing = heading;
        m.turned = tf.localRotation;
    }
    m.done = along;
}

}  // namespace

void LevelBuilder::ProcessInput(const JoystickSignal& obj) {
    if (obj.state == JoystickState::Press) {
        moveDone = false;
        return;
    }
    if (obj.state != JoystickState::Move || moveDone) return;
    const glm::vec2 v = obj.value;
    if (glm::dot(v, v) < 1e-10f) return;
    if (glm::length(v) < Game::Settings().SwipeLength) return;
    moveDone = true;
    // by sign, not by normalising: however short the swipe, the step is a whole cell
    const glm::ivec2 dir =
        v.x * v.x > v.y * v.y ? glm::ivec2{v.x > 0.0f ? 1 : -1, 0} : glm::ivec2{0, v.y > 0.0f ? 1 : -1};
    Move(dir);
}

void LevelBuilder::Move(glm::ivec2 dir) {
    Log::DebugFormat("Move({0})", isMoving);
    if (isMoving) return;
    if (won_ || OutOfMoves()) return;
    KeepBefore();  // what an undo brings back, before anything of this move is decided or drawn
    knockedOut_.clear();
    HideHint();
    recent_.push_back(rules_->runner());
    if (recent_.size() > kRecalled) recent_.erase(recent_.begin());
    isMoving = true;
    catches = 0;
    ++movesUsed;
    ShowCounts();
    // this move takes over whatever of the last one still slides
    if (settling_) settling_->Kill();
    settled_ = false;
    if (!planned_) DrawPlan();
    planned_ = false;
    HidePlan();
    if (finger_) Game::Data().Set(Keys::kFingerDir, std::string());
    rules_->TakePlan(plan_);
    ShowAsleep(plan_.asleep);

    const glm::ivec2 src = rules_->runner();
    const glm::ivec2 dest = rules_->SlideRunner(dir, runnerLegs_);
    if (dest == src) {
        Game::Event().Invoke(Events::kMoveBlocked, dir);
        isMoving = false;
        // the bots' new cells are already written: show them, so figures and grid agree
        const float slides = AnimateBots();
        QueueEndOfMove(*EZ::SpawnPlay(), slides);
        SettleAfter(slides);
        return;
    }

    // the runner's slide before has arrived, so its motion is free for this one
    const std::shared_ptr<Motion> way = runnerMotion_;
    way->way.Assign(runnerLegs_.data(), runnerLegs_.data() + runnerLegs_.size());
    way->done = 0.0f;
    const engine::Ref<engine::Transform> player = Player;
    const engine::Ref<engine::Animator> playerAnim =
        Player ? Player->object().GetComponent<engine::Animator>() : nullptr;
    const engine::Ref<LevelBuilder> self(this);
    auto q = EZ::SpawnPlay();
    q->Add([=] {
        if (player) Face(*player, way->way.Heading(0.0f));
        FadeTo(playerAnim, "Walk");
        Game::Event().Invoke(Events::kMoveStarted, dir);
    });
    const float slide = way->way.Length() * Game::Settings().StepDuration;
    q->Add(slide, [=](float t) {
        if (player) Advance(*player, *way, t);
    });
    q->Add([=] {
        // the runner has arrived: the next swipe may come while bots still slide
        if (self) self->isMoving = false;
        FadeTo(playerAnim, "Idle");
        Game::Event().Invoke(Events::kMoveEnded, dir);
    });

    const float slides = AnimateBots();
    QueueEndOfMove(*q, slides);
    SettleAfter(glm::max(slide, slides));
}

void LevelBuilder::DrawPlan() {
    rules_->PlanBots(engine().random, plan_);
    planned_ = true;
    for (int i : plan_.stuck) {
        const engine::Ref<engine::Transform>& figure = Bots[static_cast<size_t>(i)];
        engine().console.Warning("Can't solve, moving bad", figure ? &figure->object() : nullptr);
    }
}

bool LevelBuilder::PlansShown() const { return Game::Data().Get(Keys::kSettingsPlans, true); }

void LevelBuilder::SetPlansShown(const bool& on) {
    if (!on) {
        HidePlan();
        return;
    }
    if (!planned_ && settled_ && !won_ && !Bots.empty() && !OutOfMoves()) DrawPlan();
    if (planned_) ShowPlan();
}

void LevelBuilder::ShowPlan() {
    Game::Data().Set(Keys::kBotPlans, CellsText(cellsText_, plan_.bots));
    if (marks_) marks_->Show(rules_->bots(), plan_);
}

void LevelBuilder::HidePlan() {
    Game::Data().Set(Keys::kBotPlans, std::string());
    if (marks_) marks_->Hide();
}

void LevelBuilder::OnSettled() {
    settled_ = true;
    ShowBoosters();
    Game::Data().Set(Keys::kBotCells, CellsText(cellsText_, rules_->bots()));
    if (!won_ && !Bots.empty()) ShowStarsInReach();  // a move that caught the last bot keeps its marks
    asleep_.clear();
    if (!won_ && !OutOfMoves())
        for (size_t i = 0; i < Bots.size(); ++i)
            if (rules_->Asleep(i)) asleep_.push_back(static_cast<int>(i));
    ShowAsleep(asleep_);
    if (won_ || Bots.empty() || OutOfMoves() || !PlansShown()) {
        HidePlan();
        return;
    }
    if (!planned_) DrawPlan();  // one kept from before an undo is the one to show
    ShowPlan();
    ShowFinger();
}

void LevelBuilder::ShowFinger() {
    if (!finger_) return;
    // the careful player's swipe against the plan shown; its imagined replies draw from a
    // generator of its own, never the game's
    const std::optional<glm::ivec2> dir = finger_->Choose(*rules_, plan_, fingerGuesses_);
    Game::Data().Set(Keys::kFingerDir, dir ? LevelArrow::DirText(*dir) : std::string());
}

void LevelBuilder::SettleAfter(float seconds) {
    // a physics step after the last figure stopped: a catch of its last frame is in by then
    const engine::Ref<LevelBuilder> self(this);
    settling_ = EZ::SpawnPlay();
    settling_->Wait(seconds + engine().time.fixedDeltaTime)->Add([self] {
        if (self) self->OnSettled();
    });
}

void LevelBuilder::QueueEndOfMove(EZ::EZQueue& q, float after) {
    ++pendingWinTests;
    const engine::Ref<LevelBuilder> self(this);
    q.Wait(after)->Add([self] {
        if (!self) return;
        --self->pendingWinTests;
        self->EndOfMove();
        self->ShowBoosters();
    });
}

void LevelBuilder::EndOfMove() {
    if (Bots.empty()) {
        Win();
        return;
    }
    // moves end in any order, so only the last to settle decides
    if (!OutOfMoves() || pendingWinTests > 0) return;
    const engine::Ref<LevelBuilder> self(this);
    EZ::SpawnPlay()
        ->Wait(kLoseGrace)
        ->Add([self] {
            if (self && !self->Bots.empty()) self->Cheer();
        })
        ->Wait(kCheerTime)
        ->Add([self] {
            if (!self || self->Bots.empty()) return;
            const size_t left = self->Bots.size();
            Game::Data().Set(Keys::kCanContinue, !self->continued_ && !self->unaided_);
            Game::Data().Set(Keys::kLoseReason,
                             "OUT OF MOVES: " + std::to_string(left) + (left == 1 ? " BOT LEFT" : " BOTS LEFT"));
            Game::Fsm().Signal(Signals::kLose);
        });
}

void LevelBuilder::Cheer() {
    for (const engine::Ref<engine::Transform>& bot : Bots)
        if (bot) FadeTo(bot->object().GetComponent<engine::Animator>(), "Cheer");
    Game::Event().Invoke(Events::kLevelLost, static_cast<int>(Bots.size()));
}

void LevelBuilder::Win() {
    if (won_) return;
    won_ = true;
    Game::Data().Set(Keys::kMovesUsed, movesUsed);
    Game::Data().Set(Keys::kResultStars, StarsFor(*data, movesUsed));
    Game::Data().Set(Keys::kResultMarks, MarksText(*data, movesUsed));
    // sent once a physics step has seen the runner where it stopped: a coin it takes in that
    // step, after the catch, is counted before the win banks the level's coins
    EZ::SpawnPlay()->Wait(engine().time.fixedDeltaTime)->Add([] { Game::Fsm().Signal(Signals::kWin); });
}

float LevelBuilder::AnimateBots() {
    const float stepDuration = Game::Settings().StepDuration;
    float longest = 0.0f;
    MakeBotSlides();
    for (size_t i = 0; i < Bots.size(); ++i) {
        const engine::Ref<engine::Transform> tf = Bots[i];
        if (!tf) continue;
        // on from where the figure is: what is left of a slide still running, then the new one;
        // its queue is killed below, before it could step the motion again
        BotSlide& slide = botSlides_[i];
        const std::shared_ptr<Motion> motion = slide.motion;
        nextWay_.AssignRest(motion->way, motion->done);
        const GridRules::Routes& routes = plan_.routes;
        nextWay_.Append(routes.begin(i), routes.end(i));
        std::swap(motion->way, nextWay_);
        motion->done = 0.0f;
        const engine::Ref<engine::Animator> anim = tf->object().GetComponent<engine::Animator>();
        const bool animated = static_cast<bool>(anim);
        const float d = motion->way.Length() * stepDuration;
        longest = glm::max(longest, d);

        if (slide.queue) slide.queue->Kill();
        auto ez1 = EZ::SpawnPlay();
        slide.queue = ez1;
        EZ::EZQueue* queue = ez1.get();  // a step may kill its own queue; a shared owner here would never be freed
        ez1->Add([=] {
            FadeTo(anim, "Run");
            if (tf) Face(*tf, motion->way.Heading(motion->done));
        });
        ez1->Add(d, [=](float t) {
            // knocked out (its animator off) or gone: the figure is no longer ours to move
            if (!tf || (animated && (!anim || !anim->enabled()))) {
                queue->Kill();
                return;
            }
            Advance(*tf, *motion, t);
        });
        ez1->Add([=] { FadeTo(anim, "Idle"); });
    }
    return longest;
}

void LevelBuilder::MakeBotSlides() {
    botSlides_.resize(Bots.size());
    for (BotSlide& slide : botSlides_)
        if (!slide.motion) {
            slide.motion = std::make_shared<Motion>();
            slide.motion->way.Reserve(wayRoom_);
        }
}

void LevelBuilder::KillBot(int index) {
    auto& e = engine();
    if (index < 0 || index >= static_cast<int>(Bots.size())) {
        // every trigger contact is taken as a bot; one that is not must not reach past the lists
        e.console.Error("KillBot(" + std::to_string(index) + "): no bot in play at that index", &object());
        return;
    }
    e.application.Vibrate(100);
    const engine::Ref<engine::Transform> bot = Bots[static_cast<size_t>(index)];
    Game::Event().Invoke(Events::kBotCaught, BotCatch{++catches, bot});
    if (bot)
        if (auto* collider = bot->object().GetComponent<engine::Collider>()) e.Destroy(*collider);
    rules_->RemoveBot(index);
    Bots.erase(Bots.begin() + index);
    // its slide, if one runs, ends itself at its next step: the animator is off
    if (static_cast<size_t>(index) < botSlides_.size()) botSlides_.erase(botSlides_.begin() + index);
    if (static_cast<size_t>(index) < sleepMarks_.size()) {
        if (const engine::Ref<engine::SceneObject> zzz = sleepMarks_[static_cast<size_t>(index)]) e.Destroy(*zzz);
        sleepMarks_.erase(sleepMarks_.begin() + index);
    }
    if (bot) KnockOut(*bot);
    ShowCounts();
    // a catch seen only after its move's win test (instant slides, a slow frame) still wins
    if (Bots.empty() && pendingWinTests == 0) Win();
}

void LevelBuilder::KnockOut(engine::Transform& bot) {
    auto& e = engine();
    engine::SceneObject& figure = bot.object();
    // detached, so the bots after it move down one place among the group's children too
    bot.SetParent(nullptr, true);
    knockedOut_.emplace_back(&figure);  // an undo of this move takes it off the board
    if (bot.childCount() > 0) bot.GetChild(0)->object().SetActive(true);
    if (auto* anim = figure.GetComponent<engine::Animator>()) anim->SetEnabled(false);
    if (auto* body = figure.GetComponentInChildren<engine::Body>()) {
        const glm::vec3 r = CosmeticRandom(e).OnUnitSphere();
        const glm::vec3 v = glm::normalize(glm::vec3(r.x, 1.0f, r.z));
        body->AddVelocityChange(20.0f * (v + glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    if (auto* mesh = figure.GetComponentInChildren<engine::SkinnedMeshRenderer>()) {
        if (mesh->hasOwnMaterial() || !mesh->sharedMaterial())
            mesh->material().color = kKnockedOutColor;
        else
            mesh->SetSharedMaterial(e.Service<KnockedOutLooks>().Of(mesh->sharedMaterial()));
    }
    const engine::Ref<engine::SceneObject> gone(&figure);
    EZ::SpawnPlay()->Wait(Game::Settings().botTimeout)->Add([gone, &e] {
        if (gone) e.Destroy(*gone);
    });
}

}  // namespace Tagalong
