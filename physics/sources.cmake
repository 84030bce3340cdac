target_sources(korvane_core PRIVATE
  physics/contact_rules.cpp
  physics/physics_contacts.cpp
  physics/physics_instance.cpp
  physics/physics_joint.cpp
  physics/physics_material.cpp
  physics/physics_object.cpp
)
