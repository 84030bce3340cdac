// What the layer actually plays, rendered through OpenAL Soft's loopback
// device: audibility, panning to the side a sound is on (with and without a
// camera), the volume settings, the gentle fade with distance and the voices.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <irrlicht/irrlicht.h>

#include "app/game_instance.h"
#include "presentation/graphics_instance.h"
#include "sound/sound_instance.h"
#include "sound/sound_source.h"
#include "tests/sound/sound_test_support.h"

namespace {

class sound_playback : public testing::Test {
protected:
    game_instance app;
    graphics_instance graphics;
    sound_instance sound;
    sound_source* tap = nullptr;
    int tap_frames = 0;  // the whole tap sound plus a margin, at the device rate

    void SetUp() override
    {
        std::filesystem::current_path(KORVANE_BINARY_DIR);
        app.graphics = &graphics;
        sound.game = &app;
        testing::internal::CaptureStdout();  // keep the load lines out of the test log
        ASSERT_TRUE(initialize_loopback(sound));
        tap = sound.load_sound("puck/puck_tap_1.ogg");
        testing::internal::GetCapturedStdout();
        ASSERT_NE(tap, nullptr);
        tap_frames = static_cast<int>(tap->frames * LOOPBACK_RATE / tap->frequency) + LOOPBACK_RATE / 10;
    }

    void TearDown() override { sound.deinitialize(); }

    channel_energy play_and_measure(float x, float y, float z)
    {
        EXPECT_TRUE(sound.play_3d(tap, x, y, z, 100.0f, false));
        return energy_of(render(sound, tap_frames));
    }
};

// A camera of Irrlicht's null driver, placed and aimed.
class null_camera {
public:
    irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL);
    irr::scene::ICameraSceneNode* camera = nullptr;

    null_camera(irr::core::vector3df position, irr::core::vector3df target)
    {
        camera = device->getSceneManager()->addCameraSceneNode(nullptr, position, target);
        camera->updateAbsolutePosition();
    }
    ~null_camera() { device->drop(); }
};

enum side_t { LEFT, CENTRE, RIGHT };

TEST_F(sound_playback, plays_on_the_side_of_the_listener_it_is_on)
{
    using v = irr::core::vector3df;
    struct case_t {
        const char* label;
        bool with_camera;
        v camera_position, camera_target;
        v sound_position;
        side_t expected;
    } cases[] = {
        {"no camera: right of the origin", false, {}, {}, {50, 0, 0}, RIGHT},
        {"no camera: left of the origin", false, {}, {}, {-50, 0, 0}, LEFT},
        {"no camera: straight ahead", false, {}, {}, {0, 0, 50}, CENTRE},
        {"camera looking along +z", true, {0, 0, 0}, {0, 0, 1}, {50, 0, 0}, RIGHT},
        {"camera turned around", true, {0, 0, 0}, {0, 0, -1}, {50, 0, 0}, LEFT},
        {"camera looking along +x: +z is on its left", true, {0, 0, 0}, {1, 0, 0}, {0, 0, 50}, LEFT},
        {"camera moved past the sound", true, {100, 0, 0}, {100, 0, 1}, {50, 0, 0}, LEFT},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.label);
        null_camera eye(c.camera_position, c.camera_target);
        graphics.camera = c.with_camera ? eye.camera : nullptr;
        sound.process();

        const channel_energy e = play_and_measure(c.sound_position.X, c.sound_position.Y, c.sound_position.Z);
        EXPECT_GT(e.total(), 1.0);  // audible: the tap's peak energy is far above this
        switch (c.expected) {
        case LEFT: EXPECT_GT(e.left, 2.0 * e.right); break;
        case RIGHT: EXPECT_GT(e.right, 2.0 * e.left); break;
        case CENTRE: EXPECT_NEAR(e.left / e.right, 1.0, 0.2); break;
        }
        graphics.camera = nullptr;
    }
}

TEST_F(sound_playback, unpositioned_sound_plays_centred_wherever_the_listener_is)
{
    null_camera eye({500, 0, 0}, {500, 0, 1});
    graphics.camera = eye.camera;
    sound.process();
    ASSERT_TRUE(sound.play_2d(tap, false));
    const channel_energy e = energy_of(render(sound, tap_frames));
    EXPECT_GT(e.total(), 1.0);
    EXPECT_NEAR(e.left / e.right, 1.0, 0.2);
    graphics.camera = nullptr;
}

TEST_F(sound_playback, master_and_objects_volume_scale_positional_sounds)
{
    const channel_energy full = play_and_measure(0, 0, 50);
    ASSERT_GT(full.total(), 1.0);
    struct case_t {
        float master, objects;
        double energy_fraction;  // amplitude gain squared
    } cases[] = {
        {0.0f, 1.0f, 0.0}, {1.0f, 0.0f, 0.0}, {0.5f, 1.0f, 0.25}, {1.0f, 0.5f, 0.25},
        {0.5f, 0.5f, 0.0625}, {3.0f, 1.0f, 1.0},  // above 1 is clamped, not amplified
        {-1.0f, 1.0f, 0.0},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(testing::Message() << "master " << c.master << ", objects " << c.objects);
        app.volume_master = c.master;
        app.volume_objects = c.objects;
        const channel_energy e = play_and_measure(0, 0, 50);
        if (c.energy_fraction == 0.0) {
            EXPECT_EQ(e.total(), 0.0);
        } else {
            EXPECT_NEAR(e.total() / full.total(), c.energy_fraction, 0.1 * c.energy_fraction);
        }
    }
}

TEST_F(sound_playback, fades_only_a_little_with_distance)
{
    // Within the reference distance the sound is at full volume; 1000 units
    // away it keeps 100 / (100 + 0.005 * 900) of its amplitude.
    const channel_energy near = play_and_measure(0, 0, 10);
    const channel_energy far = play_and_measure(0, 0, 1000);
    const double expected_gain = 100.0 / (100.0 + 0.005 * 900.0);
    EXPECT_NEAR(far.total() / near.total(), expected_gain * expected_gain, 0.03);
}

TEST_F(sound_playback, unloading_a_playing_sound_silences_it)
{
    ASSERT_TRUE(sound.play_3d(tap, 0, 0, 50, 100.0f, false));
    render(sound, LOOPBACK_RATE / 100);
    sound.unload_sound(tap);
    tap = nullptr;
    EXPECT_TRUE(sound.sources.empty());
    EXPECT_EQ(energy_of(render(sound, LOOPBACK_RATE / 2)).total(), 0.0);
}

// Every voice busy: a new one-shot cuts the oldest one-shot; loops are never
// cut, so with every voice looping a new sound is dropped.
TEST_F(sound_playback, a_full_set_of_voices_gives_way_to_the_newest_sound)
{
    auto right_energy_with_full_voices = [&](bool one_more) {
        EXPECT_TRUE(sound.play_3d(tap, 50, 0, 0, 100.0f, false));  // the oldest, on the right
        for (int i = 1; i < SOUND_VOICES; ++i) EXPECT_TRUE(sound.play_3d(tap, -50, 0, 0, 100.0f, true));
        if (one_more) {
            EXPECT_TRUE(sound.play_3d(tap, -50, 0, 0, 100.0f, false));
        }
        const double right = energy_of(render(sound, tap_frames)).right;
        // Stop the loops by reloading the source (unloading detaches it everywhere).
        sound.unload_sound(tap);
        testing::internal::CaptureStdout();
        tap = sound.load_sound("puck/puck_tap_1.ogg");
        testing::internal::GetCapturedStdout();
        return right;
    };
    const double kept = right_energy_with_full_voices(false);
    const double cut = right_energy_with_full_voices(true);
    EXPECT_LT(cut, 0.25 * kept);

    for (int i = 0; i < SOUND_VOICES; ++i) ASSERT_TRUE(sound.play_2d(tap, true));
    EXPECT_FALSE(sound.play_3d(tap, 0, 0, 50, 100.0f, false));
}

}  // namespace
