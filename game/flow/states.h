#pragma once
// The game's six screens as states of Game's state machine, and the editor's.
#include <memory>
#include <string>

#include "game/flow/game.h"
#include "toolkit/core/joystick_signal.h"

namespace States {

using AState = Game::StateMachine::AState;
template <class T>
using ISignalHandler = Game::StateMachine::ISignalHandler<T>;

class SInit : public AState {
public:
    void Enter() override;
    std::string ToString() const override { return "States.SInit"; }
};

// Loads the game scene; `straightIntoPlay` (a restart, a pick on the map) passes the lobby once.
class SLoad : public AState {
public:
    explicit SLoad(bool straightIntoPlay = false) : intoPlay(straightIntoPlay) {}
    void Enter() override;
    void Exit() override;
    std::string ToString() const override { return "States.SLoad"; }

    bool intoPlay;
};

class SLobby : public AState, public ISignalHandler<std::string> {
public:
    void Enter() override;
    void Exit() override;
    void Signal(const std::string& signal) override;
    std::string ToString() const override { return "States.SLobby"; }

private:
    // The level the progress stands at lies in a shut chapter.
    bool Shut() const;
    // The map over the lobby, and what the chapter still needs.
    void ShowGate();
};

class SPlay : public AState,
              public ISignalHandler<KestrelTools::Controls::JoystickSignal>,
              public ISignalHandler<std::string> {
public:
    void Enter() override;
    void Exit() override;
    void Signal(const KestrelTools::Controls::JoystickSignal& signal) override;
    void Signal(const std::string& signal) override;
    std::string ToString() const override { return "States.SPlay"; }
};

// A message with one button that leads to `next`. The pause message (`pausing`) also
// closes on "pause", restarts the level on "msg_restart" and goes home to the lobby on
// "msg_home"; it says so in "message_paused" for the screen's extra buttons. A lost daily
// board's message says "message_daily" and goes back to the daily's screen on "msg_home", where
// another level's offers the map ("message_map_shown"). A lost level's message may offer more moves (`continuing`, "message_continue"): "msg_continue" takes a
// continue from the stock or pays for one, and plays on with the same board.
class SMessage : public AState, public ISignalHandler<std::string> {
public:
    SMessage(std::string messageText, std::string buttonText, std::shared_ptr<AState> nextState, bool pausing = false,
             std::string detailText = "", bool continuing = false)
        : msgText(std::move(messageText)),
          btnText(std::move(buttonText)),
          next(std::move(nextState)),
          paused(pausing),
          detail(std::move(detailText)),
          offersContinue(continuing) {}
    void Enter() override;
    void Exit() override;
    void Signal(const std::string& signal) override;
    std::string ToString() const override { return "States.SMessage"; }

    std::string msgText;
    std::string btnText;
    std::shared_ptr<AState> next;
    bool paused;
    std::string detail;  // a line under the text: why a level was lost
    bool offersContinue;
};

class SResult : public AState, public ISignalHandler<std::string> {
public:
    SResult(std::string messageText, std::string buttonText)
        : msgText(std::move(messageText)), btnText(std::move(buttonText)) {}
    void Enter() override;
    void Exit() override;
    void Signal(const std::string& signal) override;
    std::string ToString() const override { return "States.SResult"; }

    std::string msgText;
    std::string btnText;
};

// The level editor's scene: the flow waits there, answering nothing, until the editor
// starts a trial or goes back to the game.
class SEdit : public AState {
public:
    void Enter() override;
    std::string ToString() const override { return "States.SEdit"; }
};

}  // namespace States
