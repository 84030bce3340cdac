// _start_play starts play again from inside itself, once: the inner call
// runs while the outer one waits in the engine.
int depth = 0;
void _initialize() {}
void _deinitialize() {}
void _start_game() {}
void _start_round() {}
void _start_play()
{
    depth++;
    print("[in " + depth + "]\n");
    if (depth == 1) _engine.start_play();
    print("[out " + depth + "]\n");
    depth--;
}
void _end_round() {}
void _end_game() {}
void _team_point() {}
