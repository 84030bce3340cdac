// Trigger callbacks that mark every call on the console.
void _initialize() {}
void _deinitialize() {}
void _start_game() {}
void _start_round() {}
void _start_play() {}
void _end_round() {}
void _end_game() {}
void _team_point() {}

void object_touched(active_object &this_active_object)
{
    print("[object touched " + this_active_object.id + "]\n");
}
