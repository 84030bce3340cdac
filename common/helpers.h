#pragma once
// Small text, angle and file helpers shared by every subsystem.

#include <string>

// Narrow text to wide with the C library's multibyte conversion for the
// current locale (one wide character per byte in the "C" locale).
std::wstring wide_std_string(const std::string& narrow);

// Wide text to 7-bit narrow text: units below 128 are kept, any other becomes
// '?'; a high surrogate (0xD800-0xD8FF) also swallows the unit after it.
std::string std_wide_to_narrow(const std::wstring& wide);

// "h:m:ss" clock text; see the definition for the exact shape.
std::string seconds_to_string(int seconds, bool long_form);

double deg2rad(double x);
double rad2deg(double x);

// Clamps v to [-b, b].
float max_float(float v, float b);
// Clamps v against hi first, then against lo (lo wins when lo > hi).
float range_float(float v, float lo, float hi);

// True when the file can be opened for reading.
bool file_exists(const std::string& path);

#include <array>

struct dxBody;
typedef struct dxBody* dBodyID;
// Pitch, yaw and roll (radians) of a body's rotation matrix R:
// atan2(-R12, R11), atan2(-R20, R00), asin(R10). A null body gives zeros.
std::array<double, 3> dBodyGetPitchYawRoll(dBodyID body);
