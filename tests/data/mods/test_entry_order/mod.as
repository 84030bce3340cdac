// Marks every entry point so the order of the calls can be checked.
void _initialize() { print("[initialize]\n"); }
void _deinitialize() { print("[deinitialize]\n"); }
void _start_game() { print("[start_game]\n"); }
void _start_round() { print("[start_round]\n"); }
void _start_play() { print("[start_play]\n"); }
void _end_round() { print("[end_round]\n"); }
void _end_game() { print("[end_game]\n"); }
void _team_point() { print("[team_point]\n"); }
