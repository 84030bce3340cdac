/*
 * Copies a match event to and from its wire message field by field, with parameter N at index N in
 * both directions, and ends its life by removing it from the engine's queue before freeing it.
 */
#include "engine/game_action.h"

#include "app/game_instance.h"
#include "engine/engine_instance.h"
#include "network/network_messages_play.h"

game_action_message game_action::to_message() const
{
    game_action_message m;
    m.action_id = id;
    m.type = type;
    m.value = value;
    m.params = {param_0, param_1, param_2, param_3, param_4, param_5, param_6, param_7};
    return m;
}

void game_action::take_from(const game_action_message& message)
{
    id = message.action_id;
    type = message.type;
    value = message.value;
    param_0 = message.params[0];
    param_1 = message.params[1];
    param_2 = message.params[2];
    param_3 = message.params[3];
    param_4 = message.params[4];
    param_5 = message.params[5];
    param_6 = message.params[6];
    param_7 = message.params[7];
}

void game_action::unload()
{
    if (game && game->engine) remove_from_registry(game->engine->game_actions, this);
    // The action must come from new, and no pointer to it may be used afterwards.
    delete this;
}
