// The default game.

void _initialize()
{
}

void _deinitialize()
{
}

void _start_game()
{
}

void _start_round()
{
}

void _start_play()
{
}

void _end_round()
{
}

void _end_game()
{
}

void _team_point()
{
}
