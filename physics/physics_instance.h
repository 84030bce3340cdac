#pragma once
// The rigid-body world of one match: the ODE world, twelve collision spaces,
// the contact joint group and the registries of everything the layer made.
// Every operation does nothing (creations return null) while not initialised.

#include <vector>

#include <ode/ode.h>

class game_instance;
class physics_joint;
class physics_material;
class physics_object;

class physics_instance {
public:
    bool initialized = false;
    int next_material_id = 0;
    int next_object_id = 0;
    int next_joint_id = 0;
    unsigned int step_count = 0;
    float gravity[3] = {0.0f, -45.0f, 0.0f};  // unscaled; the world gets it x STEP_MULTIPLIER
    bool make_visuals = true;  // new boxes, spheres and cylinders get a plain visual (with graphics)
    std::vector<physics_object*> objects;  // creation order
    std::vector<physics_joint*> joints;
    std::vector<physics_material*> materials;
    game_instance* game = nullptr;
    dWorldID world = nullptr;
    dJointGroupID contact_group = nullptr;  // contact joints of the current step only

    // Simple spaces, created in this order. New geometries start in
    // space_default; owners move them to the space of their kind, and the
    // space pairs tested in collisions_tick decide who can meet whom.
    dSpaceID space_default = nullptr;
    dSpaceID space_ground = nullptr;
    dSpaceID space_boundary = nullptr;
    dSpaceID space_ground_stick = nullptr;
    dSpaceID space_environment = nullptr;
    dSpaceID space_players = nullptr;
    dSpaceID space_player_tools = nullptr;
    dSpaceID space_active_objects = nullptr;
    dSpaceID space_generic_objects = nullptr;
    dSpaceID space_nets = nullptr;
    dSpaceID space_goals = nullptr;
    dSpaceID space_triggers = nullptr;

    physics_material* default_material = nullptr;  // every new object starts with it

    bool initialize();
    bool deinitialize();
    void set_gravity(float x, float y, float z);
    // One fixed step of STEP_SIZE simulated seconds.
    void process();
    // Collision detection of one step; contacts go to contact_group and to the
    // objects' records.
    void collisions_tick();
    // Releases every object still registered, last first.
    void unload_objects();

    physics_material* create_material();
    // Static plane ox*x + oy*y + oz*z = depth; stays in space_default.
    physics_object* create_plane(int ox, int oy, int oz, float depth);
    // mass <= 0 makes static geometry (no body). Sizes must be finite and not
    // negative, and not zero for a body; otherwise null and a console line.
    physics_object* create_cube(float x, float y, float z, float width, float height, float depth, float mass);
    physics_object* create_sphere(float x, float y, float z, float radius, float mass);
    physics_object* create_cylinder(float x, float y, float z, float radius, float length, float mass);
    // Ball joint anchored at a's body position + (dx, dy, dz). Both objects
    // need bodies, and different ones; otherwise null and a console line.
    physics_joint* create_ball(float dx, float dy, float dz, physics_object* a, physics_object* b);
    // Angular motor in Euler mode with axes X (first body) and Z (second
    // body) until the caller sets its own axes and parameters.
    physics_joint* create_amotor(physics_object* a, physics_object* b);

    // Euler angles in degrees (x, y, z) of the quaternion (w, x, y, z).
    static void QuaternionToEuler(const dQuaternion quaternion, float euler[3]);

private:
    bool visuals_wanted() const;
    // Shared checks of create_cube/sphere/cylinder: finite position and mass,
    // sizes that ODE accepts for the chosen kind (static or dynamic).
    bool creation_allowed(const char* what, float x, float y, float z, const float* sizes, int size_count,
                          float mass) const;
    physics_object* add_object(int type, dGeomID geom, float x, float y, float z, float mass);
    physics_joint* add_joint(int type, dJointID joint);
};

// ODE near callback for every dSpaceCollide/dSpaceCollide2 call of
// collisions_tick; `data` is the physics_instance.
void nearCallback(void* data, dGeomID first, dGeomID second);
