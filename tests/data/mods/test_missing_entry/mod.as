// Everything but _start_round.
void _initialize() { print("[initialize]\n"); }
void _deinitialize() {}
void _start_game() { print("[start_game]\n"); }
void _start_play() { print("[start_play]\n"); }
void _end_round() {}
void _end_game() {}
void _team_point() {}
