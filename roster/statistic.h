#pragma once
// A statistic column made by the mod. It holds no values: every client keeps
// one float per statistic, indexed by the statistic's place in the engine's
// registry (not by its id).

#include <cstdint>
#include <string>

class game_instance;

class statistic {
public:
    int32_t id = 0;
    game_instance* game = nullptr;
    std::wstring name = L"Statistic";
    // The match flow credits goals to "G" and assists to "A".
    std::wstring abbreviation = L"S";

    void set_name(std::string new_name);
    void set_abbreviation(std::string new_abbreviation);

    // Removes the first registry entry with this id and deletes the
    // statistic. Client values are left alone; the next create_statistic
    // resizes them.
    void unload();
};
