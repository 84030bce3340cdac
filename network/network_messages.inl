// The message table: one row per message layout.
//
//   MESSAGE(id, name, direction, channel, delivery)
//
// id        the NETWORK_MESSAGE_TYPE_ constant (common/constants.h holds the
//           values; this table never restates a number)
// name      short name; the layout is the struct `<name>_message`
// direction server_to_client or client_to_server (message_direction)
// channel   ENet channel the sender uses
// delivery  reliable or unreliable_fragment (message_delivery)
//
// The chat message has one layout per direction, so its id has two rows;
// every other id has exactly one. Define MESSAGE, include this file, undef.

// Joining and the server's own settings
MESSAGE(NETWORK_MESSAGE_TYPE_REQUEST_IDENTIFICATION, request_identification, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_SUPPLY_IDENTIFICATION, supply_identification, client_to_server, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_CONFIRM_IDENTIFICATION, confirm_identification, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_INVALID_VERSION, invalid_version, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_SERVER_NAME, server_name, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_SERVER_MOTD, server_motd, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_SERVER_MOD, server_mod, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_SERVER_MAP_SIZE, server_map_size, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_SERVER_TICK_RATE, server_tick_rate, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_SERVER_CLEAR_MOD, server_clear_mod, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_ENGINE_OPTIONS, engine_options, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)

// Listings of what exists
MESSAGE(NETWORK_MESSAGE_TYPE_TEAM_LISTING, team_listing, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_POSITION_LISTING, position_listing, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_STATISTIC_LISTING, statistic_listing, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_NET_LISTING, net_listing, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_ACTIVE_OBJECT_LISTING, active_object_listing, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_ENVIRONMENT_OBJECT_LISTING, environment_object_listing, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_GAME_OBJECT_LISTING, game_object_listing, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_CLIENT_LISTING, client_listing, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)

// The roster: participants, entering and leaving play, statistics, scores, chat
MESSAGE(NETWORK_MESSAGE_TYPE_CLIENT_CONNECTED, client_connected, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_CLIENT_DISCONNECTED, client_disconnected, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_REQUEST_ENTER_GAMEPLAY, request_enter_gameplay, client_to_server, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_ANNOUNCE_ENTER_GAMEPLAY, announce_enter_gameplay, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_REQUEST_LEAVE_GAMEPLAY, request_leave_gameplay, client_to_server, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_ANNOUNCE_LEAVE_GAMEPLAY, announce_leave_gameplay, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_STATISTIC_UPDATE, statistic_update, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_SCORE_UPDATE, score_update, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_CHAT_MESSAGE, chat_to_server, client_to_server, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_CHAT_MESSAGE, chat_to_client, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)

// Play: input, motion, the match flow
MESSAGE(NETWORK_MESSAGE_TYPE_ACTIVE_OBJECT_REMOVE, active_object_remove, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_CLIENT_USER_UPDATE, client_user_update, client_to_server, NETWORK_CHANNEL_MOTION, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_TRANSLATION_PACK_UPDATE, translation_pack_update, server_to_client, NETWORK_CHANNEL_MOTION, unreliable_fragment)
MESSAGE(NETWORK_MESSAGE_TYPE_ANNOUNCE_NEW_GAME, announce_new_game, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_GAME_ACTION, game_action, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_GAME_UPDATE, game_update, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
MESSAGE(NETWORK_MESSAGE_TYPE_FOCUS_ACTIVE_OBJECT, focus_active_object, server_to_client, NETWORK_CHANNEL_DEFAULT, reliable)
