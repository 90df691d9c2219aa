#pragma once
// Every data key, event and signal the game's code names, with its type and what the
// game's code does with it (toolkit/core/typed_names.h): code uses the constants
// (Tagalong::Keys::kGameTitle), content names them by their texts. A new name is one line.
// Names the game's components take from their scene files are reported by the components;
// a name given here with no use (0) is such a field's default.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "game/flow/bot_catch.h"
#include "toolkit/core/a_signal.h"
#include "toolkit/core/joystick_signal.h"
#include "toolkit/core/time_span.h"
#include "toolkit/core/toolkit_names.h"
#include "toolkit/core/typed_names.h"

namespace Modules::RaceTools::Scripts {
class BotInfo;
using BotList = std::vector<std::shared_ptr<BotInfo>>;  // game/race/bot_info.h
}  // namespace Modules::RaceTools::Scripts

// clang-format off
#define TAGALONG_GAME_NAMES(KEY, FAMILY, EVENT, SIGNAL)                                                   \
    /* the flow's screens */                                                                            \
    KEY(kGameTitle, std::string, "game_title", kWrites)                                                   \
    KEY(kTotalCoins, std::string, "total_coins", kWrites)                                                 \
    KEY(kPendingCoins, int, "pending_coins", kWrites | kReads)                                            \
    /* what the screens show of the coins: the banked ones, and in play those still pending ("+2") */    \
    KEY(kBankedCoins, std::string, "banked_coins", kWrites | kReads)                                     \
    KEY(kPendingCoinsShown, std::string, "pending_coins_shown", kWrites)                                  \
    KEY(kGuestCoins, int, "guest_coins", kWrites | kReads)                                                \
    KEY(kGuestPlaying, bool, "guest_playing", kWrites | kReads)                                           \
    KEY(kLoaderProgress, float, "loader_progress", kWrites)                                               \
    KEY(kLevelTitle, std::string, "level_title", kWrites)                                                 \
    KEY(kLevelDisplay, std::string, "level_display", kWrites)                                             \
    KEY(kLevelCur, std::string, "level_cur", kWrites)                                                     \
    KEY(kLevelNext, std::string, "level_next", kWrites)                                                   \
    KEY(kSkipLobby, bool, "skip_lobby", kWrites | kReads)                                                 \
    KEY(kSkipLobbyOnce, bool, "skip_lobby_once", kWrites | kReads)                                        \
    KEY(kReplayLevel, int, "replay_level", kWrites | kReads)                                              \
    KEY(kIsPlaying, bool, "is_playing", kWrites | kReads)                                                 \
    KEY(kCanvasLobbyVisible, bool, "canvas_lobby_visible", kWrites)                                       \
    KEY(kCanvasGameplayVisible, bool, "canvas_gameplay_visible", kWrites)                                 \
    KEY(kCanvasTrialVisible, bool, "canvas_trial_visible", kWrites)                                       \
    KEY(kCanvasMessageVisible, bool, "canvas_message_visible", kWrites)                                   \
    KEY(kCanvasResultVisible, bool, "canvas_result_visible", kWrites)                                     \
    KEY(kCanvasMapVisible, bool, "canvas_map_visible", kWrites | kReads)                                  \
    KEY(kMessageText, std::string, "message_text", kWrites)                                               \
    KEY(kMessageDetail, std::string, "message_detail", kWrites)                                           \
    KEY(kMessageButtonText, std::string, "message_button_text", kWrites)                                  \
    KEY(kMessagePaused, bool, "message_paused", kWrites)                                                  \
    KEY(kMessageDaily, bool, "message_daily", kWrites)                                                    \
    KEY(kMessageMapShown, bool, "message_map_shown", kWrites)                                             \
    /* a level's hint card, and the first level's finger showing a good swipe */                        \
    KEY(kHintText, std::string, "hint_text", kWrites)                                                     \
    KEY(kHintVisible, bool, "hint_visible", kWrites)                                                      \
    KEY(kHintAvailable, bool, "hint_available", kWrites)                                                  \
    KEY(kFingerDir, std::string, "finger_dir", kWrites)                                                   \
    KEY(kResultTitle, std::string, "result_title", kWrites)                                               \
    KEY(kResultButtonText, std::string, "result_button_text", kWrites)                                    \
    KEY(kResultEarned, std::string, "result_earned", kWrites)                                             \
    /* what the coins are close to buying: "12 MORE FOR THE FOX" */                                      \
    KEY(kResultGoal, std::string, "result_goal", kWrites)                                                 \
    /* what ResultHold shows once the last caught bot has flown */                                      \
    KEY(kResultPanelVisible, bool, "result_panel_visible", 0)                                             \
    KEY(kHudVisible, bool, "hud_visible", 0)                                                              \
    /* the level in play */                                                                             \
    KEY(kLevelName, std::string, "level_name", kWrites | kReads)                                          \
    KEY(kMovesUsed, int, "moves_used", kWrites | kReads)                                                  \
    KEY(kResultStars, int, "result_stars", kWrites | kReads)                                              \
    KEY(kLoseReason, std::string, "lose_reason", kWrites | kReads)                                        \
    KEY(kMovesLimited, bool, "moves_limited", kWrites)                                                    \
    KEY(kMovesLeft, std::string, "moves_left", kWrites)                                                   \
    /* the most stars a win may still earn (3 to 1), and within how many more moves: "IN 4" */          \
    KEY(kStarsInReach, int, "stars_in_reach", kWrites)                                                    \
    KEY(kStarsInReachMoves, std::string, "stars_in_reach_moves", kWrites)                                 \
    /* the win's moves against the marks: "5 MOVES: 3 STARS NEED 3 OR FEWER" */                         \
    KEY(kResultMarks, std::string, "result_marks", kWrites)                                               \
    KEY(kBotsLeft, std::string, "bots_left", kWrites)                                                     \
    KEY(kLevelProgress, float, "level_progress", kWrites)                                                 \
    KEY(kCameraDistance, float, "camera_distance", kWrites | kReads)                                      \
    /* the bots' cells once a move has settled, and the plan shown for the next: "x,y;x,y" */          \
    KEY(kBotCells, std::string, "bot_cells", kWrites)                                                     \
    KEY(kBotPlans, std::string, "bot_plans", kWrites)                                                     \
    /* the boosters in play: the swipe a hint shows ("up"…, empty for none), the undos to be had */    \
    /* without paying, and what the next undo and hint cost ("FREE", "2 READY", "3 COINS") */            \
    KEY(kHintSwipe, std::string, "hint_swipe", kWrites)                                                   \
    KEY(kUndosLeft, std::string, "undos_left", kWrites)                                                   \
    KEY(kUndoCost, std::string, "undo_cost", kWrites)                                                     \
    KEY(kHintCost, std::string, "hint_cost", kWrites)                                                     \
    /* a lost level: whether this try may still continue, what the loss offers and its price */        \
    KEY(kCanContinue, bool, "can_continue", kWrites | kReads)                                             \
    KEY(kMessageContinue, bool, "message_continue", kWrites)                                              \
    KEY(kContinueText, std::string, "continue_text", kWrites)                                             \
    KEY(kContinueMoves, std::string, "continue_moves", kWrites)                                           \
    /* a level's coins taken since it was last won, by level name: "2 5" */                             \
    FAMILY(kCoinsTaken, std::string, "coins_taken_*", kWrites | kReads)                                   \
    /* of those, how many the next win banks, by level name */                                          \
    FAMILY(kCoinsPending, int, "coins_pending_*", kWrites | kReads)                                       \
    KEY(kSessionSwipes, int, "session_swipes", 0)                                                         \
    KEY(kSettingsSound, bool, "settings_sound", kWrites | kReads)                                         \
    KEY(kSettingsVibration, bool, "settings_vibration", kWrites | kReads)                                 \
    KEY(kSettingsPlans, bool, "settings_plans", kWrites | kReads)                                         \
    KEY(kSettingsReducedMotion, bool, "settings_reduced_motion", kWrites | kReads)                        \
    KEY(kSettingsLargerBoard, bool, "settings_larger_board", kWrites | kReads)                            \
    /* the language in use, in its own words ("DEUTSCH"), and the button that chooses the next */       \
    KEY(kSettingsLanguageName, std::string, "settings_language_name", kWrites)                            \
    /* the pause's sheet of more settings, put away whenever the pause closes */                        \
    KEY(kSettingsSheetVisible, bool, "settings_sheet_visible", kWrites)                                   \
    EVENT(kSettingsLanguageNext, std::string, "settings_language_next", kReceives)                        \
    KEY(kScoreboard, std::shared_ptr<Modules::RaceTools::Scripts::BotList>, "scoreboard", kWrites | kReads) \
    KEY(kRoundTime, KestrelTools::Core::TimeSpan, "round_time", kWrites)                                  \
    /* the level map */                                                                                 \
    KEY(kMapRound, std::string, "map_round", kWrites)                                                     \
    KEY(kMapStars, std::string, "map_stars", kWrites)                                                     \
    /* the daily board: its date "YYYY-MM-DD", the days played in a row, today's word and stars */      \
    KEY(kCanvasDailyVisible, bool, "canvas_daily_visible", kWrites | kReads)                              \
    KEY(kDailyDate, std::string, "daily_date", kWrites)                                                   \
    KEY(kDailyStreak, std::string, "daily_streak", kWrites)                                               \
    KEY(kDailyStatus, std::string, "daily_status", kWrites)                                               \
    KEY(kDailyStars, int, "daily_stars", kWrites)                                                         \
    KEY(kDailyPlayText, std::string, "daily_play_text", kWrites)                                          \
    /* today's board is still to play: the lobby's DAILY says NEW */                                    \
    KEY(kDailyNew, bool, "daily_new", kWrites)                                                            \
    /* the day has a result to pass on: SHARE shows (the result's, after a scored try) */               \
    KEY(kDailyShareable, bool, "daily_shareable", kWrites)                                                \
    KEY(kResultDaily, bool, "result_daily", kWrites)                                                      \
    KEY(kDailyMonth, std::string, "daily_month", kWrites)                                                 \
    /* the lobby opens on the daily screen once, coming back from the daily */                          \
    KEY(kDailyReturn, bool, "daily_return", kWrites | kReads)                                             \
    /* the shop: the look picked and what its button does, each booster's price and stock by name */    \
    KEY(kCanvasShopVisible, bool, "canvas_shop_visible", kWrites | kReads)                                \
    KEY(kShopSelected, std::string, "shop_selected", kWrites)                                             \
    /* the figure file of the look worn, once the player chooses another */                             \
    KEY(kWornFigure, std::string, "worn_figure", kWrites | kReads)                                        \
    KEY(kShopActionText, std::string, "shop_action_text", kWrites)                                        \
    FAMILY(kShopName, std::string, "shop_name_*", kWrites)                                                \
    FAMILY(kShopPrice, std::string, "shop_price_*", kWrites)                                              \
    FAMILY(kShopStock, std::string, "shop_stock_*", kWrites)                                              \
    /* the level editor */                                                                              \
    KEY(kCanvasEditorVisible, bool, "canvas_editor_visible", kWrites)                                     \
    KEY(kEditorTitle, std::string, "editor_title", kWrites)                                               \
    KEY(kEditorWidth, std::string, "editor_width", kWrites)                                               \
    KEY(kEditorDepth, std::string, "editor_depth", kWrites)                                               \
    KEY(kEditorMoves, std::string, "editor_moves", kWrites)                                               \
    KEY(kEditorStars, std::string, "editor_stars", kWrites)                                               \
    KEY(kEditorStatus, std::string, "editor_status", kWrites)                                             \
    KEY(kEditorStatusMore, std::string, "editor_status_more", kWrites)                                    \
    KEY(kEditorNote, std::string, "editor_note", kWrites)                                                 \
    KEY(kEditorWarning, std::string, "editor_warning", kWrites)                                           \
    /* true for the tool in hand: "editor_tool_wall" */                                                 \
    FAMILY(kEditorTool, bool, "editor_tool_*", kWrites)                                                   \
    /* a swipe's step, from the joystick or the keys, as the play state passes it on */                 \
    EVENT(kJoystickUpdated, KestrelTools::Controls::JoystickSignal, "joystick_updated", kRaises | kReceives) \
    /* a move, told to the effects: the swipe's step, the runner blocked, sliding, arrived */           \
    EVENT(kMoveBlocked, glm::ivec2, "move_blocked", kRaises | kReceives)                                  \
    EVENT(kMoveStarted, glm::ivec2, "move_started", kRaises | kReceives)                                  \
    EVENT(kMoveEnded, glm::ivec2, "move_ended", kRaises | kReceives)                                      \
    EVENT(kBotCaught, BotCatch, "bot_caught", kRaises | kReceives)                                        \
    /* the last move has settled with bots left, their number: they cheer before the loss shows */      \
    EVENT(kLevelLost, int, "level_lost", kRaises | kReceives)                                             \
    EVENT(kResetLevel, KestrelTools::Core::AnyObject, "reset_level", kRaises | kReceives)                 \
    /* what the player hears of the saves (game/flow/save_notices.h), for the editor's note */          \
    EVENT(kSavesNotice, std::string, "saves_notice", kRaises | kReceives)                                 \
    /* the map's buttons, with their argument */                                                        \
    EVENT(kMapTile, std::string, "map_tile", kReceives)                                                   \
    EVENT(kMapMake, std::string, "map_make", kReceives)                                                   \
    EVENT(kMapMineMode, std::string, "map_mine_mode", kReceives)                                          \
    EVENT(kMapDelete, std::string, "map_delete", kReceives)                                               \
    /* the boosters in play, and the moves a continue adds */                                          \
    EVENT(kPlayUndo, std::string, "play_undo", kReceives)                                                 \
    EVENT(kPlayHint, std::string, "play_hint", kReceives)                                                 \
    EVENT(kLevelContinue, int, "level_continue", kRaises | kReceives)                                     \
    /* the daily screen's buttons (and the result's SHARE) */                                          \
    EVENT(kDailyPlay, std::string, "daily_play", kRaises | kReceives)                                     \
    EVENT(kDailyShare, std::string, "daily_share", kReceives)                                             \
    /* the shop's buttons: a look's id, a booster's name */                                             \
    EVENT(kShopSkin, std::string, "shop_skin", kReceives)                                                 \
    EVENT(kShopBooster, std::string, "shop_booster", kReceives)                                           \
    EVENT(kShopAction, std::string, "shop_action", kReceives)                                             \
    /* the editor's buttons, with their argument */                                                     \
    EVENT(kEditorTool, std::string, "editor_tool", kReceives)                                             \
    EVENT(kEditorSize, std::string, "editor_size", kReceives)                                             \
    EVENT(kEditorMoves, std::string, "editor_moves", kReceives)                                           \
    EVENT(kEditorStars, std::string, "editor_stars", kReceives)                                           \
    EVENT(kEditorSuggest, std::string, "editor_suggest", kReceives)                                       \
    EVENT(kEditorUndo, std::string, "editor_undo", kReceives)                                             \
    EVENT(kEditorRedo, std::string, "editor_redo", kReceives)                                             \
    EVENT(kEditorNew, std::string, "editor_new", kReceives)                                               \
    EVENT(kEditorTest, std::string, "editor_test", kReceives)                                             \
    EVENT(kEditorSave, std::string, "editor_save", kReceives)                                             \
    EVENT(kEditorShare, std::string, "editor_share", kReceives)                                           \
    EVENT(kEditorHome, std::string, "editor_home", kReceives)                                             \
    /* the flow's signals */                                                                            \
    SIGNAL(kBtnPlay, std::string, "btn_play", kAnswers)                                                   \
    SIGNAL(kPause, std::string, "pause", kSends | kAnswers)                                               \
    SIGNAL(kRestart, std::string, "restart", kAnswers)                                                    \
    SIGNAL(kWin, std::string, "win", kSends | kAnswers)                                                   \
    SIGNAL(kLose, std::string, "lose", kSends | kAnswers)                                                 \
    SIGNAL(kGetCoin, std::string, "get_coin", kAnswers)                                                   \
    SIGNAL(kHome, std::string, "home", kAnswers)                                                          \
    SIGNAL(kMsgOk, std::string, "msg_ok", kAnswers)                                                       \
    SIGNAL(kMsgRestart, std::string, "msg_restart", kAnswers)                                             \
    SIGNAL(kMsgHome, std::string, "msg_home", kAnswers)                                                   \
    SIGNAL(kMsgHint, std::string, "msg_hint", kAnswers)                                                   \
    SIGNAL(kMsgContinue, std::string, "msg_continue", kAnswers)                                           \
    SIGNAL(kResultOk, std::string, "result_ok", kAnswers)                                                 \
    SIGNAL(kMapPlay, std::string, "map_play", kSends | kAnswers)                                          \
    /* a racer's figure has met something: its record */                                                \
    SIGNAL(kFinish, KestrelTools::Core::ASignal, "finish", kSends)

// The toolkit's names as the game's code uses them: TOOLKIT(Keys, kConstant, uses).
#define TAGALONG_TOOLKIT_NAMES(TOOLKIT)                                                                   \
    TOOLKIT(Keys, kLoaderVisible, kWrites)                                                                \
    TOOLKIT(Keys, kButtonActive, kWrites)                                                                 \
    TOOLKIT(Events, kSoundPlay, kRaises)
// clang-format on

#define TAGALONG_TOOLKIT_NAME(space, constant, uses) \
    namespace space {                                \
    using ::KestrelTools::space::constant;           \
    }
#define TAGALONG_TOOLKIT_INFO(space, constant, uses) KESTREL_NAME_INFO(::KestrelTools::space, constant, uses)

namespace Tagalong {

KESTREL_NAMES_DECLARE(TAGALONG_GAME_NAMES)
TAGALONG_TOOLKIT_NAMES(TAGALONG_TOOLKIT_NAME)

// The lists, for the test that sets them against the content.
inline constexpr KestrelTools::Core::NameInfo kGameNames[] = {KESTREL_NAMES_INFO(TAGALONG_GAME_NAMES)
                                                                  TAGALONG_TOOLKIT_NAMES(TAGALONG_TOOLKIT_INFO)};

}  // namespace Tagalong
