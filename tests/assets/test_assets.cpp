// Checks the generated data folder the way the game uses it: meshes and
// images through the 3D engine (null driver, no window), sounds through
// vorbisfile, and the generator's output for repeatability.

#include <gtest/gtest.h>
#include <irrlicht/irrlicht.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace irr;

namespace
{

// The folder is a macro set by the build, so the tests do not depend on the working directory.
std::string data_path(const std::string& relative)
{
    return std::string(KORVANE_TEST_DATA_DIR) + "/" + relative;
}

// Vertex extent and centre of one mesh buffer, in mesh units.
struct buffer_extent
{
    core::vector3df min, max, mean;
};

buffer_extent extent_of(const scene::IMeshBuffer* buffer)
{
    // The buffer must hold at least one vertex: vertex 0 seeds min and max, and the count is a
    // divisor below. mean starts at zero because vector3df clears itself.
    buffer_extent e;
    e.min = e.max = buffer->getPosition(0);
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
    {
        const core::vector3df& p = buffer->getPosition(i);
        e.min.set(std::min(e.min.X, p.X), std::min(e.min.Y, p.Y), std::min(e.min.Z, p.Z));
        e.max.set(std::max(e.max.X, p.X), std::max(e.max.Y, p.Y), std::max(e.max.Z, p.Z));
        e.mean += p;
    }
    // This is the average of the vertices, not the middle of the box, so finely divided areas pull
    // it towards themselves.
    e.mean /= float(buffer->getVertexCount());
    return e;
}

class null_device_test : public ::testing::Test
{
protected:
    // One device serves the whole suite; meshes it has loaded stay cached between tests.
    static IrrlichtDevice* device;

    static void SetUpTestSuite()
    {
        // The null driver opens no window and needs no graphics card, yet still loads meshes and
        // images.
        device = createDevice(video::EDT_NULL);
        ASSERT_NE(device, nullptr);
        device->getLogger()->setLogLevel(ELL_ERROR);
    }
    static void TearDownTestSuite()
    {
        // The teardown also runs when creation failed, so the pointer may be null here.
        if (device)
            device->drop();
        device = nullptr;
    }
    // Null when the file cannot be loaded. The scene manager's cache owns the mesh, so callers
    // must not drop it, and asking again for the same file gives the same object.
    scene::IAnimatedMesh* mesh(const std::string& file)
    {
        return device->getSceneManager()->getMesh(data_path(file).c_str());
    }
};
IrrlichtDevice* null_device_test::device = nullptr;

// The game scales the skater meshes by 19, turns them half a turn about Y and
// hangs the legs from the ice and the upper body 19 units above it.
const float skater_scale = 19.0f;
const float upper_body_lift = 19.0f;

// A mesh height of 1 is 19 units above the ice for the legs and 1 * 19 + 19 = 38 for the upper
// body.
float world_y(float mesh_y, bool upper_body)
{
    return mesh_y * skater_scale + (upper_body ? upper_body_lift : 0.0f);
}

TEST_F(null_device_test, skater_meshes_stand_about_45_units_tall_on_the_ice)
{
    scene::IAnimatedMesh* legs = mesh("mesh/player_legs.b3d");
    scene::IAnimatedMesh* upper = mesh("mesh/player_upper_body.b3d");
    ASSERT_NE(legs, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(legs->getMeshBufferCount(), 4u);
    EXPECT_EQ(upper->getMeshBufferCount(), 6u);

    // Start values far outside any real height, so the first buffer replaces them.
    float bottom = 1e9f, top = -1e9f;
    for (u32 b = 0; b < legs->getMeshBufferCount(); ++b)
        bottom = std::min(bottom, world_y(extent_of(legs->getMeshBuffer(b)).min.Y, false));
    for (u32 b = 0; b < upper->getMeshBufferCount(); ++b)
        top = std::max(top, world_y(extent_of(upper->getMeshBuffer(b)).max.Y, true));
    EXPECT_NEAR(bottom, 0.0f, 0.5f);
    // In the upper body's own units the top must lie between (42 - 19) / 19 = 1.21 and (50 - 19) /
    // 19 = 1.63.
    EXPECT_GT(top, 42.0f);
    EXPECT_LT(top, 50.0f);
}

// The team colours are applied by buffer index; each index must hold the part
// it is painted as. Heights are in world units above the ice.
TEST_F(null_device_test, skater_buffers_hold_the_parts_the_team_colours_expect)
{
    struct case_t
    {
        const char* file;
        bool upper_body;
        u32 buffer;
        const char* part;
        float centre_min, centre_max; // world height of the buffer's vertex mean
    };
    // Ranges are wide enough for changes of shape, and some overlap: socks may reach 16 while
    // pants start at 14. The jersey's 24 to 36 means a mean mesh height of about 0.26 to 0.89.
    const case_t cases[] = {
        {"mesh/player_legs.b3d", false, 0, "socks", 5.0f, 16.0f},
        {"mesh/player_legs.b3d", false, 1, "pants", 14.0f, 24.0f},
        {"mesh/player_legs.b3d", false, 2, "skate blades", 0.0f, 2.0f},
        {"mesh/player_legs.b3d", false, 3, "skate boots", 1.0f, 7.0f},
        {"mesh/player_upper_body.b3d", true, 0, "jersey", 24.0f, 36.0f},
        {"mesh/player_upper_body.b3d", true, 1, "pants waist", 16.0f, 23.0f},
        {"mesh/player_upper_body.b3d", true, 2, "gloves", 21.0f, 30.0f},
        {"mesh/player_upper_body.b3d", true, 3, "helmet", 42.0f, 49.0f},
        {"mesh/player_upper_body.b3d", true, 4, "stripes", 20.0f, 32.0f},
        {"mesh/player_upper_body.b3d", true, 5, "skin", 38.0f, 46.0f},
    };
    for (const case_t& c : cases)
    {
        scene::IAnimatedMesh* m = mesh(c.file);
        ASSERT_NE(m, nullptr) << c.file;
        // Stops the test before an index past the last buffer is used.
        ASSERT_LT(c.buffer, m->getMeshBufferCount()) << c.part;
        const float centre = world_y(extent_of(m->getMeshBuffer(c.buffer)).mean.Y, c.upper_body);
        EXPECT_GE(centre, c.centre_min) << c.part;
        EXPECT_LE(centre, c.centre_max) << c.part;
    }
    // The game turns the meshes half a turn: the hands must be on the mesh's
    // −Z side to end up in front of the skater, where the stick is.
    EXPECT_LT(extent_of(mesh("mesh/player_upper_body.b3d")->getMeshBuffer(2)).mean.Z * skater_scale, -8.0f);
    // The helmet is the top of the skater.
    scene::IAnimatedMesh* upper = mesh("mesh/player_upper_body.b3d");
    // Heights are compared in mesh units, which is enough because these buffers share one scale
    // and one lift.
    for (u32 b = 0; b < upper->getMeshBufferCount(); ++b)
        EXPECT_LE(extent_of(upper->getMeshBuffer(b)).max.Y, extent_of(upper->getMeshBuffer(3)).max.Y) << b;
}

// The game recalculates the skater normals from the triangle winding, so the
// winding must agree with the stored (outward) normals, or the lit side flips.
TEST_F(null_device_test, triangle_winding_matches_vertex_normals)
{
    for (const char* file : {"mesh/player_legs.b3d", "mesh/player_upper_body.b3d", "mesh/puck.b3d"})
    {
        scene::IAnimatedMesh* m = mesh(file);
        ASSERT_NE(m, nullptr) << file;
        for (u32 b = 0; b < m->getMeshBufferCount(); ++b)
        {
            const scene::IMeshBuffer* buffer = m->getMeshBuffer(b);
            const u16* idx = buffer->getIndices();
            ASSERT_GT(buffer->getIndexCount(), 0u) << file << " buffer " << b;
            u32 disagreeing = 0;
            // Three indices make a triangle; the bound leaves out an incomplete group at the end.
            for (u32 i = 0; i + 2 < buffer->getIndexCount(); i += 3)
            {
                const core::vector3df a = buffer->getPosition(idx[i]), p = buffer->getPosition(idx[i + 1]), c = buffer->getPosition(idx[i + 2]);
                // The cross product gives the side the winding faces. For a = (0,0,0), p =
                // (0,0,1), c = (1,0,0) it is (0,1,0), upward; with p and c swapped it points down.
                // Its length does not matter, as only the sign of the dot product is used.
                const core::vector3df face = (p - a).crossProduct(c - a);
                const core::vector3df n = buffer->getNormal(idx[i]) + buffer->getNormal(idx[i + 1]) + buffer->getNormal(idx[i + 2]);
                // Zero counts as disagreement too, which also catches triangles without area and
                // normals that cancel out.
                if (face.dotProduct(n) <= 0.0f)
                    ++disagreeing;
            }
            EXPECT_EQ(disagreeing, 0u) << file << " buffer " << b;
        }
    }
    // And the normals point outward: the helmet's highest point faces up.
    const scene::IMeshBuffer* helmet = mesh("mesh/player_upper_body.b3d")->getMeshBuffer(3);
    // Winding and normals could agree and both point inward, so one normal with a known direction
    // settles it.
    u32 highest = 0;
    for (u32 i = 0; i < helmet->getVertexCount(); ++i)
        if (helmet->getPosition(i).Y > helmet->getPosition(highest).Y)
            highest = i;
    // For a unit normal, 0.9 allows a tilt of about 26 degrees from vertical.
    EXPECT_GT(helmet->getNormal(highest).Y, 0.9f);
}

// The puck node is scaled (radius × 14, length × 18.45, radius × 14) and
// lowered by length × 0.549 under the centre of its collision box, so for a
// unit puck the mesh must span about one radius and sit centred on the box.
TEST_F(null_device_test, puck_mesh_matches_the_game_scaling)
{
    scene::IAnimatedMesh* puck = mesh("mesh/puck.b3d");
    ASSERT_NE(puck, nullptr);
    ASSERT_EQ(puck->getMeshBufferCount(), 1u);
    const scene::IMeshBuffer* buffer = puck->getMeshBuffer(0);
    const buffer_extent e = extent_of(buffer);
    // The largest reach from the axis along X or Z, scaled as for a puck of radius 1. The limits
    // below equal a mesh radius of about 0.057 to 0.089.
    const float radius = std::max(std::max(e.max.X, -e.min.X), std::max(e.max.Z, -e.min.Z)) * 14.0f;
    EXPECT_GT(radius, 0.8f);
    EXPECT_LT(radius, 1.25f);
    // The lowering cancels out, so the mesh must start near Y = 0 and end near 2 * 0.549 / 18.45 =
    // 0.0595. Its origin is therefore at its base, not its middle.
    EXPECT_NEAR(e.min.Y * 18.45f - 0.549f, -0.549f, 0.05f);
    EXPECT_NEAR(e.max.Y * 18.45f - 0.549f, 0.549f, 0.05f);
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
    {
        // Coordinates inside 0 to 1 keep the texture from repeating over the puck.
        const core::vector2df uv = buffer->getTCoords(i);
        EXPECT_TRUE(uv.X >= 0 && uv.X <= 1 && uv.Y >= 0 && uv.Y <= 1) << "vertex " << i;
    }
}

TEST_F(null_device_test, images_load_with_power_of_two_sizes)
{
    struct case_t
    {
        const char* file;
        u32 width, height;
    };
    const case_t cases[] = {
        {"textures/placeholder.png", 64, 64},   {"textures/puck.png", 128, 128},      {"textures/active_cube.png", 128, 128},
        {"textures/active_ball.png", 128, 128}, {"textures/active_object_shadow.png", 64, 64}, {"textures/ice.png", 256, 256},
        {"textures/boards.png", 256, 256},      {"textures/glass.png", 128, 128},     {"textures/net.png", 128, 128},
        // The map draws the circles with the source rectangle (0, 0)-(64, 64).
        {"images/circle.png", 64, 64},          {"images/circle_bordered.png", 64, 64}, {"images/map/player.png", 64, 64},
    };
    for (const case_t& c : cases)
    {
        // createImageFromFile hands over a reference of our own, so each image is dropped after
        // the check.
        video::IImage* image = device->getVideoDriver()->createImageFromFile(data_path(c.file).c_str());
        ASSERT_NE(image, nullptr) << c.file;
        EXPECT_EQ(image->getDimension().Width, c.width) << c.file;
        EXPECT_EQ(image->getDimension().Height, c.height) << c.file;
        image->drop();
    }
}

// Alpha is what makes the tinted markers, the shadow blob, the glass and the
// netting work; check the shapes where they matter.
TEST_F(null_device_test, image_alpha_shapes)
{
    // Loads the file anew for each pixel. ASSERT cannot be used in a lambda that returns a value,
    // so a missing image is reported and then read as transparent black.
    auto pixel = [&](const char* file, u32 x, u32 y) {
        video::IImage* image = device->getVideoDriver()->createImageFromFile(data_path(file).c_str());
        EXPECT_NE(image, nullptr) << file;
        const video::SColor c = image ? image->getPixel(x, y) : video::SColor(0);
        if (image)
            image->drop();
        return c;
    };
    // Returns the average alpha from 0 to 255, or -1 for a missing image, which the comparisons on
    // the result then reject.
    auto mean_alpha = [&](const char* file) {
        video::IImage* image = device->getVideoDriver()->createImageFromFile(data_path(file).c_str());
        EXPECT_NE(image, nullptr) << file;
        if (!image)
            return -1.0;
        double sum = 0;
        u32 opaque = 0, clear = 0;
        const core::dimension2du size = image->getDimension();
        for (u32 y = 0; y < size.Height; ++y)
            for (u32 x = 0; x < size.Width; ++x)
            {
                const u32 a = image->getPixel(x, y).getAlpha();
                sum += a;
                // Counts only fully opaque pixels, as the next line counts only fully clear ones;
                // values in between go into the sum alone.
                opaque += a == 255;
                clear += a == 0;
            }
        image->drop();
        // The netting needs the pixel counts, which exist only in here: some solid strands, and
        // more than half of the area fully clear.
        if (std::string(file) == "textures/net.png")
        {
            EXPECT_GT(opaque, 0u);
            EXPECT_GT(clear, size.Width * size.Height / 2);
        }
        return sum / (size.Width * size.Height);
    };

    // Markers: white so the colour of the draw call tints them.
    EXPECT_EQ(pixel("images/circle.png", 32, 32), video::SColor(255, 255, 255, 255));
    EXPECT_EQ(pixel("images/circle.png", 0, 0).getAlpha(), 0u);
    // The bordered circle is a ring: its centre is clear, and 28 pixels to the right of it the
    // white border is solid.
    EXPECT_EQ(pixel("images/circle_bordered.png", 32, 32).getAlpha(), 0u);
    EXPECT_EQ(pixel("images/circle_bordered.png", 32 + 28, 32), video::SColor(255, 255, 255, 255));
    EXPECT_EQ(pixel("images/map/player.png", 32, 36), video::SColor(255, 255, 255, 255));

    const video::SColor shadow_centre = pixel("textures/active_object_shadow.png", 32, 32);
    EXPECT_GT(shadow_centre.getAlpha(), 120u);
    EXPECT_EQ(shadow_centre.getRed(), 0u);
    EXPECT_EQ(pixel("textures/active_object_shadow.png", 0, 0).getAlpha(), 0u);
    // The blob must fade outward: 24 pixels from the centre less than half of the alpha is left.
    EXPECT_LT(pixel("textures/active_object_shadow.png", 32 + 24, 32).getAlpha(), shadow_centre.getAlpha() / 2);

    const double glass = mean_alpha("textures/glass.png");
    EXPECT_GT(glass, 10.0);
    EXPECT_LT(glass, 80.0);
    // Called for the netting checks inside; the average itself is not used.
    mean_alpha("textures/net.png");
    // An exact comparison holds only if each pixel has alpha 255, and the sums are whole numbers
    // that a double stores exactly.
    EXPECT_EQ(mean_alpha("textures/ice.png"), 255.0);

    // The placeholder must be unmistakable: neighbouring checks differ.
    EXPECT_NE(pixel("textures/placeholder.png", 0, 0), pixel("textures/placeholder.png", 8, 0));
    // Eight pixels along one axis must change the colour, and eight along both must bring it back.
    EXPECT_EQ(pixel("textures/placeholder.png", 0, 0), pixel("textures/placeholder.png", 8, 8));
}

// The first channel of a decoded file. ok becomes true only when the end of the stream was
// reached, so samples may hold a part of a file that failed.
struct decoded_sound
{
    bool ok = false;
    int channels = 0;
    long rate = 0;
    std::vector<float> samples;

    double seconds() const { return rate ? double(samples.size()) / double(rate) : 0.0; }
    double rms() const
    {
        double sum = 0;
        for (float s : samples)
            sum += double(s) * s;
        return samples.empty() ? 0.0 : std::sqrt(sum / double(samples.size()));
    }
    // Zero crossings per second: a rough measure of brightness.
    double crossing_rate() const
    {
        // A pure tone crosses zero twice per cycle, so 1000 Hz measures about 2000. The tiny
        // divisor limit below makes an empty sound give 0 instead of dividing by zero.
        size_t crossings = 0;
        for (size_t i = 1; i < samples.size(); ++i)
            crossings += (samples[i - 1] < 0) != (samples[i] < 0);
        return double(crossings) / std::max(seconds(), 1e-9);
    }
};

decoded_sound decode(const std::string& path)
{
    decoded_sound d;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0)
        return d;
    vorbis_info* info = ov_info(&file, -1);
    d.channels = info->channels;
    d.rate = info->rate;
    int section = 0;
    for (;;)
    {
        float** pcm = nullptr;
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        // Any negative result fails the file, gaps in the stream included, whereas
        // sound_source::load skips gaps: shipped sounds must decode without one.
        if (n < 0)
        {
            ov_clear(&file);
            return d;
        }
        if (n == 0)
            break;
        // pcm points into the decoder's own memory, which the next read reuses, so the samples are
        // copied now.
        d.samples.insert(d.samples.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&file);
    d.ok = true;
    return d;
}

const char* const sound_kinds[] = {"tap", "slap", "boards", "glass", "post"};

// Numbers run from 1, as in puck_tap_1.ogg; five kinds of five give the 25 sounds counted in the
// generator test.
std::string sound_file(const std::string& kind, int number)
{
    return data_path("sound/puck/puck_" + kind + "_" + std::to_string(number) + ".ogg");
}

TEST(sound_assets, every_puck_sound_is_short_audible_mono_vorbis)
{
    for (const char* kind : sound_kinds)
        for (int number = 1; number <= 5; ++number)
        {
            const std::string path = sound_file(kind, number);
            const decoded_sound s = decode(path);
            ASSERT_TRUE(s.ok) << path;
            EXPECT_EQ(s.channels, 1) << path;
            EXPECT_TRUE(s.rate == 44100 || s.rate == 22050) << path;
            EXPECT_GE(s.seconds(), 0.1) << path;
            EXPECT_LE(s.seconds(), 0.8) << path;
            // Full scale is 1.0, so this asks for an average level of at least about 3%.
            EXPECT_GT(s.rms(), 0.03) << path;
        }
}

TEST(sound_assets, the_five_variants_of_a_kind_differ)
{
    for (const char* kind : sound_kinds)
    {
        std::vector<decoded_sound> variants;
        for (int number = 1; number <= 5; ++number)
            variants.push_back(decode(sound_file(kind, number)));
        // Compares each pair once, ten pairs for five variants.
        for (size_t a = 0; a < variants.size(); ++a)
            for (size_t b = a + 1; b < variants.size(); ++b)
            {
                // Lengths may differ, so only the part that both sounds have is compared.
                const size_t n = std::min(variants[a].samples.size(), variants[b].samples.size());
                double diff = 0;
                for (size_t i = 0; i < n; ++i)
                    diff += std::pow(double(variants[a].samples[i]) - variants[b].samples[i], 2);
                // Identical sounds give 0. With levels of 0.10 and 0.08 the difference must exceed
                // 0.25 * 0.10 = 0.025. If nothing was decoded both sides are 0 and the check
                // fails.
                const double rms_diff = std::sqrt(diff / double(std::max<size_t>(n, 1)));
                EXPECT_GT(rms_diff, 0.25 * std::max(variants[a].rms(), variants[b].rms())) << kind << " " << a + 1 << " vs " << b + 1;
            }
    }
}

// The kinds must sound like what they are named for: the board thud is the
// darkest sound, the post ping and the slap crack are bright.
TEST(sound_assets, board_thuds_are_darker_than_post_pings_and_slaps)
{
    std::map<std::string, double> brightness;
    // A new map entry starts at 0, and adding a fifth of each variant leaves the mean of the five.
    for (const char* kind : sound_kinds)
        for (int number = 1; number <= 5; ++number)
            brightness[kind] += decode(sound_file(kind, number)).crossing_rate() / 5.0;
    for (const char* kind : {"tap", "slap", "glass", "post"})
        EXPECT_LT(brightness["boards"], brightness[kind]) << kind;
    EXPECT_GT(brightness["post"], 2.0 * brightness["boards"]);
    EXPECT_GT(brightness["slap"], 2.0 * brightness["boards"]);
}

std::map<std::string, std::string> read_tree(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
    {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // Keys are relative paths with forward slashes, so trees under different roots can be
        // compared by name.
        files[fs::relative(entry.path(), root).generic_string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

int run_generator(const fs::path& out)
{
    // The quotes keep paths with spaces whole, and error output stays visible. The result is the
    // raw status from system(), good only for telling 0 from failure.
    return std::system(("\"" + std::string(KORVANE_ASSETS_EXE) + "\" \"" + out.string() + "\" > /dev/null").c_str());
}

TEST(asset_generator, two_runs_write_identical_bytes)
{
    const fs::path root = fs::path(::testing::TempDir()) / "korvane_assets_determinism";
    fs::remove_all(root);
    // The test does not create the folders, so the generator has to make the missing parents
    // itself.
    ASSERT_EQ(run_generator(root / "a"), 0);
    ASSERT_EQ(run_generator(root / "b"), 0);
    const std::map<std::string, std::string> a = read_tree(root / "a"), b = read_tree(root / "b");
    EXPECT_EQ(a.size(), 12u + 3u + 25u + 1u); // images, meshes, sounds, font
    // Equal sizes, with each name of the first tree found in the second, mean that both hold the
    // same set of files.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a)
    {
        ASSERT_TRUE(b.count(name)) << name;
        // A plain truth check keeps a failure from printing whole binary files.
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between runs";
    }
    EXPECT_TRUE(a.count("fonts/NotoSans-Regular.ttf"));
    fs::remove_all(root);
}

TEST(asset_generator, fails_when_the_output_cannot_be_written)
{
    const fs::path root = fs::path(::testing::TempDir()) / "korvane_assets_blocked";
    fs::remove_all(root);
    fs::create_directories(root);
    // A regular file in the folder's place blocks the generator even for root, which missing write
    // permission would not.
    std::ofstream(root / "data") << "a file where the data folder should be";
    EXPECT_NE(run_generator(root / "data"), 0);
    fs::remove_all(root);
}

} // namespace
