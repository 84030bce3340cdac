// _initialize starts play itself: _start_play runs inside that call.
void _initialize()
{
    print("[initialize begin]\n");
    _engine.start_play();
    print("[initialize end]\n");
}
void _deinitialize() {}
void _start_game() {}
void _start_round() {}
void _start_play() { print("[start_play]\n"); }
void _end_round() {}
void _end_game() {}
void _team_point() {}
