// _start_round fails at run time; the calls after it must still run.
// The failing call takes no string: AngelScript 2.35 leaks a string argument
// already made for a method called on a null handle.
void _initialize() {}
void _deinitialize() {}
void _start_game() {}
void _start_round()
{
    team@ nobody;
    print("[before]\n");
    nobody.set_spawn(0, 0, 0, 0);
    print("[after]\n");
}
void _start_play() { print("[start_play]\n"); }
void _end_round() {}
void _end_game() {}
void _team_point() {}
