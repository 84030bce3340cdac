#pragma once
// Connects the match to the sessions of this folder: fills the session
// entries the engine calls (open, tick, wait, send_update,
// send_full_game_contents, close) with the server session on the server
// role and the client session on the client role.

struct session_hooks;

void install_network_sessions(session_hooks& hooks);
