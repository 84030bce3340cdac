// _start_round fails at run time; the calls after it must still run.
void _initialize() {}
void _deinitialize() {}
void _start_game() {}
void _start_round()
{
    team@ nobody;
    print("[before]\n");
    nobody.set_name("never");
    print("[after]\n");
}
void _start_play() { print("[start_play]\n"); }
void _end_round() {}
void _end_game() {}
void _team_point() {}
