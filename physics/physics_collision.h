#pragma once
// One contact point of the last step between two physics objects. Records are
// made by the collision callback and deleted at the start of the next step.

class physics_object;

class physics_collision {
public:
    physics_object* other = nullptr;  // object on the other side of the contact
    float depth = 0.0f;               // penetration depth of the contact point, world units
    // Spare slots that no reader needs yet; always 0.
    float spare_0 = 0.0f;
    float spare_1 = 0.0f;
    float spare_2 = 0.0f;
};
