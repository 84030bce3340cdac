/*
 * Stores wire bytes in one vector that grows at its end, while reads move read_pos forward through
 * it. Integers are written with the high byte first; strings are preceded by a four-byte count.
 * Reads of single values and strings check the remaining size before they copy, and a failed check
 * clears valid, which then blocks later reads until clear() sets it again. The write operators
 * leave read_pos and valid alone.
 */
#include "network/network_packet.h"

#include <cstring>
#include <cwchar>

// Hands out the whole buffer, whatever has been read from it. The pointer goes stale when an
// append makes the vector reallocate.
const void* network_packet::onSend(unsigned int& size)
{
    size = getDataSize();
    return getData();
}

// Keeps read_pos and valid as they are, so a packet that is reused needs clear() first.
void network_packet::onReceive(const void* bytes, unsigned int size)
{
    append(bytes, size);
}

void network_packet::append(const void* bytes, unsigned int size)
{
    // Also lets an empty value or a null C string pass through as no bytes.
    if (bytes == nullptr || size == 0) return;
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    data.insert(data.end(), p, p + size);
}

void network_packet::clear()
{
    data.clear();
    read_pos = 0;
    valid = true;
}

const void* network_packet::getData() const
{
    return data.empty() ? nullptr : data.data();
}

unsigned int network_packet::getDataSize() const
{
    return static_cast<unsigned int>(data.size());
}

bool network_packet::endOfPacket() const
{
    return read_pos >= data.size();
}

// With 10 bytes stored and read_pos at 8, a size of 4 fails (12 > 10); a later size of 1 would fit
// but fails too, because valid stays false.
bool network_packet::checkSize(unsigned int size)
{
    // 64-bit sum: read_pos + size cannot wrap.
    valid = valid && (static_cast<uint64_t>(read_pos) + size <= data.size());
    return valid;
}

bool network_packet::read_raw(void* out, unsigned int n)
{
    if (!checkSize(n)) return false;
    std::memcpy(out, data.data() + read_pos, n);
    read_pos += n;
    return true;
}

void network_packet::write_be16(uint16_t v)
{
    const uint8_t b[2] = {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    append(b, 2);
}

// 300 becomes 00 00 01 2C, whatever the byte order of the machine.
void network_packet::write_be32(uint32_t v)
{
    const uint8_t b[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    append(b, 4);
}

network_packet& network_packet::operator<<(bool value)
{
    const uint8_t b = value ? 1 : 0;
    append(&b, 1);
    return *this;
}

network_packet& network_packet::operator<<(int8_t value) { append(&value, 1); return *this; }
network_packet& network_packet::operator<<(uint8_t value) { append(&value, 1); return *this; }
network_packet& network_packet::operator<<(int16_t value) { write_be16(static_cast<uint16_t>(value)); return *this; }
network_packet& network_packet::operator<<(uint16_t value) { write_be16(value); return *this; }
network_packet& network_packet::operator<<(int32_t value) { write_be32(static_cast<uint32_t>(value)); return *this; }
network_packet& network_packet::operator<<(uint32_t value) { write_be32(value); return *this; }

// Floats travel as their in-memory IEEE-754 bytes (little-endian here).
network_packet& network_packet::operator<<(float value) { append(&value, sizeof value); return *this; }
network_packet& network_packet::operator<<(double value) { append(&value, sizeof value); return *this; }

// A null pointer is sent like an empty string, as a count of 0. The terminator is not sent.
network_packet& network_packet::operator<<(const char* value)
{
    const std::size_t n = value ? std::strlen(value) : 0;
    write_be32(static_cast<uint32_t>(n));
    append(value, static_cast<unsigned int>(n));
    return *this;
}

network_packet& network_packet::operator<<(const std::string& value)
{
    write_be32(static_cast<uint32_t>(value.size()));
    append(value.data(), static_cast<unsigned int>(value.size()));
    return *this;
}

network_packet& network_packet::operator<<(const wchar_t* value)
{
    return *this << (value ? std::wstring(value) : std::wstring());
}

// The count is in characters, and a character takes four bytes with just its low 16 bits kept:
// "ab" gives 00 00 00 02, 00 00 00 61, 00 00 00 62.
network_packet& network_packet::operator<<(const std::wstring& value)
{
    write_be32(static_cast<uint32_t>(value.size()));
    for (wchar_t c : value) write_be32(static_cast<uint32_t>(c) & 0xFFFFu);
    return *this;
}

network_packet& network_packet::operator>>(bool& value)
{
    uint8_t b;
    if (read_raw(&b, 1)) value = b != 0;
    return *this;
}

network_packet& network_packet::operator>>(int8_t& value) { read_raw(&value, 1); return *this; }
network_packet& network_packet::operator>>(uint8_t& value) { read_raw(&value, 1); return *this; }

network_packet& network_packet::operator>>(uint16_t& value)
{
    uint8_t b[2];
    if (read_raw(b, 2)) value = static_cast<uint16_t>((b[0] << 8) | b[1]);
    return *this;
}

network_packet& network_packet::operator>>(int16_t& value)
{
    uint8_t b[2];
    if (read_raw(b, 2)) value = static_cast<int16_t>((b[0] << 8) | b[1]);
    return *this;
}

network_packet& network_packet::operator>>(uint32_t& value)
{
    uint8_t b[4];
    // The bytes are widened to uint32_t before the shift, since a byte of 0x80 or more shifted by
    // 24 would not fit a signed int.
    if (read_raw(b, 4))
        value = (static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
                (static_cast<uint32_t>(b[2]) << 8) | b[3];
    return *this;
}

network_packet& network_packet::operator>>(int32_t& value)
{
    uint8_t b[4];
    if (read_raw(b, 4))
        value = static_cast<int32_t>((static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
                                     (static_cast<uint32_t>(b[2]) << 8) | b[3]);
    return *this;
}

network_packet& network_packet::operator>>(float& value) { read_raw(&value, sizeof value); return *this; }
network_packet& network_packet::operator>>(double& value) { read_raw(&value, sizeof value); return *this; }

network_packet& network_packet::operator>>(std::string& value)
{
    uint32_t count = 0;
    *this >> count;
    value.clear();
    if (count == 0 || !valid) return *this;
    // Checked before assign(), so a count beyond the remaining bytes allocates nothing; the string
    // stays empty and the packet turns invalid.
    if (!checkSize(count)) return *this;
    value.assign(reinterpret_cast<const char*>(data.data() + read_pos), count);
    read_pos += count;
    return *this;
}

network_packet& network_packet::operator>>(std::wstring& value)
{
    uint32_t count = 0;
    *this >> count;
    value.clear();
    if (count == 0 || !valid) return *this;
    // Compare in 64 bits so a huge count cannot wrap to a small byte size.
    if (!checkSize(0)) return *this;
    // The check above ensures read_pos is not past the end, so this subtraction cannot wrap.
    const uint64_t remaining = data.size() - read_pos;
    if (static_cast<uint64_t>(count) * 4u > remaining) {
        valid = false;
        return *this;
    }
    // The count is now bounded by the bytes present, which limits the allocation and means the
    // reads in the loop have their data.
    value.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t unit = 0;
        *this >> unit;
        value.push_back(static_cast<wchar_t>(unit & 0xFFFFu));
    }
    return *this;
}
