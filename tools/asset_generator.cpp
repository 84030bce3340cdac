// korvane_assets <output_data_dir>
// Writes every binary asset the game ships (meshes, textures, map images,
// puck sounds, the font) into the data folder. Everything is computed from
// this program with fixed seeds, so two runs give identical bytes.

#include "model_generator.h"
#include "ogg_writer.h"
#include "sound_synth.h"
#include "texture_generator.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// The font is copied, not computed, so the run depends on this exact path existing on the build
// machine. Without it the copy at the end fails and the program exits with 1, though the other
// assets may have been written.
const char* font_source = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";

// Prints only on failure and hands `ok` back, so callers can fold it into the overall result with
// `&=`. One failed file therefore doesn't stop the rest, and a single run names all the failures.
bool report(bool ok, const fs::path& path)
{
    if (!ok)
        std::printf("Unable to write %s\n", path.string().c_str());
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::printf("Usage: korvane_assets <output_data_dir>\n");
        return 2;
    }
    const fs::path out = argv[1];
    // Folder errors are not reported here. A folder that could not be made shows up later as a
    // failed save inside it.
    std::error_code error;
    for (const char* dir : {"mesh", "textures", "images/map", "sound/puck", "fonts"})
        fs::create_directories(out / dir, error);

    bool ok = true;

    const std::pair<const char*, b3d_writer> meshes[] = {
        {"mesh/puck.b3d", model_generator::puck()},
        {"mesh/player_legs.b3d", model_generator::legs()},
        {"mesh/player_upper_body.b3d", model_generator::upper_body()},
    };
    for (const auto& [name, mesh] : meshes)
        ok &= report(mesh.save((out / name).string()), out / name);

    // The table holds functions rather than finished images, so each picture is painted inside the
    // loop and released after its save. The meshes above are instead all built before the first is
    // written.
    const std::pair<const char*, std::function<png_writer()>> images[] = {
        {"textures/placeholder.png", texture_generator::placeholder},
        {"textures/puck.png", texture_generator::puck},
        {"textures/active_cube.png", texture_generator::active_cube},
        {"textures/active_ball.png", texture_generator::active_ball},
        {"textures/active_object_shadow.png", texture_generator::active_object_shadow},
        {"textures/ice.png", texture_generator::ice},
        {"textures/boards.png", texture_generator::boards},
        {"textures/glass.png", texture_generator::glass},
        {"textures/net.png", texture_generator::net},
        {"images/circle.png", texture_generator::circle},
        {"images/circle_bordered.png", texture_generator::circle_bordered},
        {"images/map/player.png", texture_generator::map_player},
    };
    for (const auto& [name, paint] : images)
        ok &= report(paint().save((out / name).string()), out / name);

    const sound_synth synth;
    using sound_fn = std::vector<float> (sound_synth::*)(int) const;
    // The order of this table matters beyond file names. The encoder's serial goes up by one per
    // file, so a kind inserted in the middle changes the serials of all the sounds after it. New
    // kinds at the end leave the earlier ones as they were.
    const std::pair<const char*, sound_fn> sounds[] = {
        {"tap", &sound_synth::tap}, {"slap", &sound_synth::slap}, {"boards", &sound_synth::boards}, {"glass", &sound_synth::glass}, {"post", &sound_synth::post},
    };
    ogg_writer encoder;
    encoder.sample_rate = synth.sample_rate;
    for (const auto& [kind, make] : sounds)
    {
        for (int variant = 0; variant < 5; ++variant)
        {
            // Variants count from 0 for the synth but from 1 on disk: tap with variant 0 becomes
            // puck_tap_1.ogg.
            const fs::path path = out / "sound/puck" / ("puck_" + std::string(kind) + "_" + std::to_string(variant + 1) + ".ogg");
            encoder.serial++; // distinct, fixed stream serials
            ok &= report(encoder.save(path.string(), (synth.*make)(variant)), path);
        }
    }

    const fs::path font = out / "fonts/NotoSans-Regular.ttf";
    fs::copy_file(font_source, font, fs::copy_options::overwrite_existing, error);
    ok &= report(!error, font);

    return ok ? 0 : 1;
}
