/*
 * Turns mod and asset names into relative paths below data/, so results depend on the working
 * directory. Names are checked as text before any path is built from them. Textures go through the
 * general lookup, so a refused name also ends in the placeholder. Nothing is cached: each lookup
 * tests for the files again.
 */
#include "common/asset_path.h"

#include <cstdio>

#include "common/helpers.h"

bool is_safe_asset_name(const std::string& name)
{
    if (name.empty() || name.front() == '/') return false;
    for (char c : name)
        if (c == '\\' || c == ':' || c == '\0') return false;
    // No ".." between separators (or at either end).
    std::size_t start = 0;
    // Walks the parts between slashes: "a/../b" gives "a", then "..", and is refused, while "a..b"
    // is one harmless part and passes. At start == size the last part is empty, which compare()
    // accepts, and the next start ends the loop.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

bool is_plain_folder_name(const std::string& name)
{
    // No leading dot either: ".", "..", and hidden folders are never mods.
    if (name.empty() || name[0] == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    return true;
}

std::string resolve_asset(const std::string& mod, const char* folder, const std::string& name)
{
    if (!is_safe_asset_name(name)) {
        // Printed without the NUL and what follows it, if any.
        std::printf("Refusing asset name \"%s\": it must stay inside the data folders\n", name.c_str());
        return std::string();
    }
    if (is_plain_folder_name(mod)) {
        const std::string own = "data/mods/" + mod + "/" + folder + "/" + name;
        if (file_exists(own)) return own;
    }
    const std::string shared = std::string("data/") + folder + "/" + name;
    if (file_exists(shared)) return shared;
    return std::string();
}

std::string resolve_texture(const std::string& mod, const std::string& name)
{
    const std::string found = resolve_asset(mod, ASSET_FOLDER_TEXTURES, name);
    return found.empty() ? std::string(ASSET_PLACEHOLDER_TEXTURE) : found;
}

std::string mod_script_path(const std::string& mod)
{
    if (!is_plain_folder_name(mod)) return std::string();
    return "data/mods/" + mod + "/mod.as";
}
