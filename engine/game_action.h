#pragma once
// One queued match event (state change, team point, game over, positional
// sound), applied by the engine's action loop and, on a server, broadcast.

#include <cstdint>

class game_instance;
class game_action_message;

class game_action {
public:
    game_instance* game = nullptr;
    int32_t id = 0;     // 0 on a client until the server's id arrives
    uint8_t type = 0;   // GAME_ACTION_TYPE_*
    uint8_t value = 0;  // type 1: the new game state
    int32_t param_0 = 0;
    int32_t param_1 = 0;
    int32_t param_2 = 0;
    int32_t param_3 = 0;
    int32_t param_4 = 0;
    int32_t param_5 = 0;
    int32_t param_6 = 0;
    int32_t param_7 = 0;

    // The action as message 70 (id, type, value and the eight parameters),
    // and back: a client fills an action it received from the message.
    game_action_message to_message() const;
    void take_from(const game_action_message& message);

    // Removes the first queued action with this id and deletes this action.
    void unload();
};
