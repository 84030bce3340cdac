#pragma once
// Contact surface parameters of a physics object, used when no fixed contact
// rule covers a pair (the two materials are then mixed).

class physics_instance;

class physics_material {
public:
    int id = 0;
    physics_instance* owner = nullptr;
    int mode = 28;  // ODE dContact* flags; create_material sets 20 (bounce + soft CFM)
    float mu = 0.0001f;
    float mu2 = 0.0f;
    float slip1 = 0.0f;
    float slip2 = 0.0f;
    float bounce = 0.4f;      // restitution, 0..1
    float bounce_vel = 0.2f;  // minimum incoming speed for a bounce
    float soft_cfm = 0.0001f;
    float soft_erp = 0.99f;

    // Leaves the owner's registry (if listed there) and frees the material.
    // Objects still using it fall back to the owner's default material.
    void unload();
};
