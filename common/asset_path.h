#pragma once
// Where a mod's files are found. Every asset a mod or a server names (a mesh,
// a texture, a sound) is looked up first in the mod's own folder and then in
// the shared one: "data/mods/<mod>/<folder>/<name>", then "data/<folder>/<name>".
// Names come from scripts and, later, from the network, so a name that could
// leave those folders is refused before it becomes a path.

#include <string>

// The asset folders, the same below data/ and below a mod's folder.
inline constexpr const char* ASSET_FOLDER_MESH = "mesh";
inline constexpr const char* ASSET_FOLDER_TEXTURES = "textures";
inline constexpr const char* ASSET_FOLDER_SOUND = "sound";
// The texture shown when a mod's texture is found nowhere.
inline constexpr const char* ASSET_PLACEHOLDER_TEXTURE = "data/textures/placeholder.png";

// A relative name that stays below the folder it is looked up in: not empty,
// not absolute, no ".." part, no backslash, no drive or scheme colon, no NUL.
// Sub-folders ("puck/puck_tap_1.ogg") are fine.
bool is_safe_asset_name(const std::string& name);
// One plain folder name, as a mod name must be: not empty, no leading "."
// (so neither "." nor ".." nor a hidden folder), no "/", "\", ":" or NUL.
bool is_plain_folder_name(const std::string& name);

// The mod's copy of `name` in `folder`, else the shared copy; empty when
// neither exists or the name is refused (which prints one line). A mod name
// that is not a plain folder name skips the mod folder.
std::string resolve_asset(const std::string& mod, const char* folder, const std::string& name);
// resolve_asset for textures, with the placeholder when nothing is found.
std::string resolve_texture(const std::string& mod, const std::string& name);
// "data/mods/<mod>/mod.as", or empty for a mod name that is not plain.
std::string mod_script_path(const std::string& mod);
