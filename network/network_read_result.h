#pragma once
// What a message read found. Every read fills its struct as far as the bytes
// allow and says whether the handler may apply it.

#include <cstdint>

enum class read_status : uint8_t {
    ok = 0,         // every field was there and acceptable
    cut_short = 1,  // the packet ended inside the message
    bad_value = 2,  // a field holds a value the message cannot carry
};

class read_result {
public:
    read_status status = read_status::ok;
    // The handler may apply what was read. False for a fixed layout that is
    // cut short or holds a bad value; a property list cut short after its
    // header stays usable, read as far as it goes.
    bool usable = true;
    // Properties, input tags or snapshot entries left out because a value was
    // not acceptable (a float that is not finite, an over-long file name).
    uint32_t dropped = 0;

    static read_result fixed(bool packet_valid)
    {
        read_result r;
        if (!packet_valid) {
            r.status = read_status::cut_short;
            r.usable = false;
        }
        return r;
    }
    static read_result refused()
    {
        read_result r;
        r.status = read_status::bad_value;
        r.usable = false;
        return r;
    }
};
