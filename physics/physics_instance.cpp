#include "physics/physics_instance.h"

#include <cmath>
#include <cstdio>


#include "app/game_instance.h"
#include "common/constants.h"
#include "physics/physics_collision.h"
#include "physics/physics_joint.h"
#include "physics/physics_material.h"
#include "physics/physics_object.h"

namespace {

const char* const BANNER_LINE = "===============================";

// Contacts may push apart this fast (world units per second); as large as the
// scaled forces of the small step need.
constexpr dReal CONTACT_MAX_CORRECTING_VEL = 245.0 * 10016.0;
constexpr dReal CONTACT_SURFACE_LAYER = 0.0001;

bool is_client(const game_instance* game)
{
    return game && game->network_type.is_client();
}

}  // namespace

bool physics_instance::initialize()
{
    if (initialized) return true;
    std::printf("%s\nInitializing Physics...\n%s\n", BANNER_LINE, BANNER_LINE);

    dInitODE2(0);
    dAllocateODEDataForThread(dAllocateMaskAll);
    world = dWorldCreate();

    space_default = dSimpleSpaceCreate(nullptr);
    space_ground = dSimpleSpaceCreate(nullptr);
    space_boundary = dSimpleSpaceCreate(nullptr);
    space_ground_stick = dSimpleSpaceCreate(nullptr);
    space_environment = dSimpleSpaceCreate(nullptr);
    space_players = dSimpleSpaceCreate(nullptr);
    space_player_tools = dSimpleSpaceCreate(nullptr);
    space_active_objects = dSimpleSpaceCreate(nullptr);
    space_generic_objects = dSimpleSpaceCreate(nullptr);
    space_nets = dSimpleSpaceCreate(nullptr);
    space_goals = dSimpleSpaceCreate(nullptr);
    space_triggers = dSimpleSpaceCreate(nullptr);
    contact_group = dJointGroupCreate(0);

    std::printf("%d\n", game ? static_cast<int>(game->network_type.value) : -1);

    // The client only mirrors poses from the server: nothing may fall there.
    if (is_client(game))
        set_gravity(0.0f, 0.0f, 0.0f);
    else
        set_gravity(gravity[0], gravity[1], gravity[2]);

    dWorldSetAutoDisableFlag(world, 0);
    dWorldSetLinearDamping(world, 0);
    dWorldSetAngularDamping(world, 0);
    dWorldSetContactMaxCorrectingVel(world, CONTACT_MAX_CORRECTING_VEL);
    dWorldSetContactSurfaceLayer(world, CONTACT_SURFACE_LAYER);

    initialized = true;
    default_material = create_material();
    return true;
}

bool physics_instance::deinitialize()
{
    if (!initialized) return false;
    std::printf("%s\nDe-Initializing Physics...\n%s\n", BANNER_LINE, BANNER_LINE);

    unload_objects();
    while (!materials.empty()) materials.back()->unload();
    default_material = nullptr;
    while (!joints.empty()) joints.back()->unload();

    for (dSpaceID* space : {&space_default, &space_ground, &space_boundary, &space_ground_stick, &space_environment,
                            &space_players, &space_player_tools, &space_active_objects, &space_generic_objects,
                            &space_nets, &space_goals, &space_triggers}) {
        dSpaceDestroy(*space);
        *space = nullptr;
    }
    dJointGroupEmpty(contact_group);
    dJointGroupDestroy(contact_group);
    contact_group = nullptr;
    dWorldDestroy(world);
    world = nullptr;
    dCloseODE();
    initialized = false;
    return true;
}

void physics_instance::set_gravity(float x, float y, float z)
{
    gravity[0] = x;
    gravity[1] = y;
    gravity[2] = z;
    // Before initialize only the values are kept; initialize applies them.
    if (!world) return;
    // A client's bodies are placed from server updates: a mod asking for
    // gravity there must not make them fall between updates.
    if (is_client(game)) {
        dWorldSetGravity(world, 0, 0, 0);
        return;
    }
    dWorldSetGravity(world, x * STEP_MULTIPLIER, y * STEP_MULTIPLIER, z * STEP_MULTIPLIER);
}

void physics_instance::process()
{
    if (!initialized) return;
    ++step_count;

    // The client never detects collisions: its poses come from the server.
    if (!is_client(game)) {
        for (physics_object* object : objects) {
            object->clear_collisions();
            if (object->geom) dGeomSetData(object->geom, object);
        }
        collisions_tick();
    }

    dWorldStep(world, STEP_SIZE);
    dJointGroupEmpty(contact_group);

    for (physics_object* object : objects) {
        if (object->type == physics_object_type_plane || !object->visual || !object->sync_visual || !object->geom)
            continue;
        const dReal* p = dGeomGetPosition(object->geom);
        const presentation_hooks& hooks = game->hooks;
        if (hooks.place_visual)
            hooks.place_visual(object->visual, static_cast<float>(p[0]), static_cast<float>(p[1]),
                               static_cast<float>(p[2]));
        dQuaternion q;
        dGeomGetQuaternion(object->geom, q);
        float euler[3];
        QuaternionToEuler(q, euler);
        // ODE cylinders lie along Z, the visual's cylinder along Y.
        if (object->type == physics_object_type_cylinder) euler[0] -= 90.0f;
        if (hooks.turn_visual) hooks.turn_visual(object->visual, euler[0], euler[1], euler[2]);
    }
}

void physics_instance::unload_objects()
{
    while (!objects.empty()) objects.back()->unload();
    // The stepper keeps its working memory from step to step, sized for the
    // largest step so far; what the unloaded mod needed is given back here
    // rather than freed and taken again every step.
    if (world) dWorldCleanupWorkingMemory(world);
}

void physics_instance::QuaternionToEuler(const dQuaternion quaternion, float euler[3])
{
    constexpr double to_degrees = 180.0 / 3.141592653589793;
    const double w = quaternion[0], x = quaternion[1], y = quaternion[2], z = quaternion[3];
    euler[0] = static_cast<float>(std::atan2(2.0 * (y * z + x * w), w * w + z * z - x * x - y * y) * to_degrees);
    euler[1] = static_cast<float>(std::asin(-2.0 * (x * z - y * w)) * to_degrees);
    euler[2] = static_cast<float>(std::atan2(2.0 * (x * y + z * w), x * x - y * y - z * z + w * w) * to_degrees);
}

physics_material* physics_instance::create_material()
{
    if (!initialized) return nullptr;
    physics_material* material = new physics_material();
    material->mode = dContactBounce | dContactSoftCFM;
    material->id = ++next_material_id;
    material->owner = this;
    materials.push_back(material);
    return material;
}

physics_object* physics_instance::create_plane(int ox, int oy, int oz, float depth)
{
    if (!initialized) return nullptr;
    if (!std::isfinite(depth)) {
        std::printf("Refusing plane with a non-finite depth\n");
        return nullptr;
    }
    // ODE copes with a zero normal (it falls back to +X), so no check for it.
    dGeomID geom = dCreatePlane(space_default, ox, oy, oz, depth);
    physics_object* object = new physics_object();
    object->id = ++next_object_id;
    object->owner = this;
    object->type = physics_object_type_plane;
    object->material = default_material;
    object->geom = geom;
    objects.push_back(object);
    dGeomSetData(geom, object);
    return object;
}

bool physics_instance::visuals_wanted() const
{
    return make_visuals && game && game->hooks.make_box_visual;
}

bool physics_instance::creation_allowed(const char* what, float x, float y, float z, const float* sizes,
                                        int size_count, float mass) const
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || !std::isfinite(mass)) {
        std::printf("Refusing %s with a non-finite position or mass\n", what);
        return false;
    }
    // ODE aborts the process on a negative size, and a zero size with a mass
    // gives an infinite density that poisons the whole world with NaN.
    for (int i = 0; i < size_count; ++i) {
        if (!std::isfinite(sizes[i]) || sizes[i] < 0.0f || (mass > 0.0f && sizes[i] == 0.0f)) {
            std::printf("Refusing %s with an invalid size\n", what);
            return false;
        }
    }
    return true;
}

physics_object* physics_instance::add_object(int type, dGeomID geom, float x, float y, float z, float mass)
{
    physics_object* object = new physics_object();
    object->id = ++next_object_id;
    object->owner = this;
    object->type = type;
    object->collision_group = COLLISION_GROUP_NONE;
    object->material = default_material;
    object->mass = mass;
    object->geom = geom;
    dGeomSetPosition(geom, x, y, z);
    if (mass > 0.0f) {
        object->body = dBodyCreate(world);
        dBodySetPosition(object->body, x, y, z);
        dGeomSetBody(geom, object->body);
        dBodySetAutoDisableFlag(object->body, 0);
    }
    objects.push_back(object);
    dGeomSetData(geom, object);
    return object;
}

physics_object* physics_instance::create_cube(float x, float y, float z, float width, float height, float depth,
                                              float mass)
{
    if (!initialized) return nullptr;
    const float sizes[3] = {width, height, depth};
    if (!creation_allowed("box", x, y, z, sizes, 3, mass)) return nullptr;

    graphics_object* visual =
        visuals_wanted() ? game->hooks.make_box_visual(game, width, height, depth, x, y, z) : nullptr;
    physics_object* object =
        add_object(physics_object_type_box, dCreateBox(space_default, width, height, depth), x, y, z, mass);
    object->visual = visual;
    if (object->body) {
        dMass m;
        dMassSetBoxTotal(&m, mass, width, height, depth);
        dBodySetMass(object->body, &m);
    }
    return object;
}

physics_object* physics_instance::create_sphere(float x, float y, float z, float radius, float mass)
{
    if (!initialized) return nullptr;
    if (!creation_allowed("sphere", x, y, z, &radius, 1, mass)) return nullptr;

    graphics_object* visual = visuals_wanted() && game->hooks.make_sphere_visual
                                  ? game->hooks.make_sphere_visual(game, radius, x, y, z)
                                  : nullptr;
    physics_object* object =
        add_object(physics_object_type_sphere, dCreateSphere(space_default, radius), x, y, z, mass);
    object->visual = visual;
    if (object->body) {
        dMass m;
        dMassSetSphereTotal(&m, mass, radius);
        dBodySetMass(object->body, &m);
    }
    return object;
}

physics_object* physics_instance::create_cylinder(float x, float y, float z, float radius, float length, float mass)
{
    if (!initialized) return nullptr;
    const float sizes[2] = {radius, length};
    if (!creation_allowed("cylinder", x, y, z, sizes, 2, mass)) return nullptr;

    graphics_object* visual = visuals_wanted() && game->hooks.make_cylinder_visual
                                  ? game->hooks.make_cylinder_visual(game, radius, length, x, y, z)
                                  : nullptr;
    physics_object* object =
        add_object(physics_object_type_cylinder, dCreateCylinder(space_default, radius, length), x, y, z, mass);
    object->visual = visual;
    if (object->body) {
        // The mass is that of a cylinder along the body's X axis with half
        // the geometry's length, while the geometry lies along Z. The game's
        // handling is tuned to this inertia, so it is kept as it is.
        dMass m;
        dMassSetCylinderTotal(&m, mass, 1, radius, length / 2);
        dBodySetMass(object->body, &m);
    }
    return object;
}

physics_joint* physics_instance::add_joint(int type, dJointID joint)
{
    physics_joint* record = new physics_joint();
    record->id = ++next_joint_id;
    record->type = type;
    record->owner = this;
    record->joint = joint;
    joints.push_back(record);
    return record;
}

physics_joint* physics_instance::create_ball(float dx, float dy, float dz, physics_object* a, physics_object* b)
{
    if (!initialized) return nullptr;
    // ODE aborts on a joint from a body to itself, and the anchor is taken
    // from a's body.
    if (!a || !b || !a->body || a->body == b->body) {
        std::printf("Refusing ball joint without two distinct bodies\n");
        return nullptr;
    }
    dJointID joint = dJointCreateBall(world, nullptr);
    dJointAttach(joint, a->body, b->body);
    const dReal* p = dBodyGetPosition(a->body);
    dJointSetBallAnchor(joint, p[0] + dx, p[1] + dy, p[2] + dz);
    return add_joint(physics_joint_type_ball, joint);
}

physics_joint* physics_instance::create_amotor(physics_object* a, physics_object* b)
{
    if (!initialized) return nullptr;
    if (!a || !b || (a->body && a->body == b->body)) {
        std::printf("Refusing angular motor without two distinct bodies\n");
        return nullptr;
    }
    dJointID joint = dJointCreateAMotor(world, nullptr);
    dJointAttach(joint, a->body, b->body);
    dJointSetAMotorMode(joint, dAMotorEuler);
    // ODE aborts the step on an Euler motor whose axes were never set, so it
    // starts with X on the first body and Z on the second until the caller
    // sets its own.
    dJointSetAMotorAxis(joint, 0, 1, 1, 0, 0);
    dJointSetAMotorAxis(joint, 2, 2, 0, 0, 1);
    return add_joint(physics_joint_type_amotor, joint);
}
