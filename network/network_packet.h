#pragma once
// Byte buffer for one network message: values are appended in the wire
// encoding and read back in the same order. A read that would run past the end
// clears `valid` and leaves its target untouched; every later read then fails
// at once, so a handler can read a whole message and check validity once.

#include <cstdint>
#include <string>
#include <vector>

class network_packet {
public:
    std::vector<uint8_t> data;
    uint32_t read_pos = 0;
    uint32_t send_pos = 0;  // reserved for partial sends; never changed
    bool valid = true;

    network_packet() = default;
    virtual ~network_packet() = default;

    // Bytes to hand to the transport; `size` receives their count.
    virtual const void* onSend(unsigned int& size);
    // Bytes received from the transport; the default appends them.
    virtual void onReceive(const void* bytes, unsigned int size);

    void append(const void* bytes, unsigned int size);
    void clear();
    const void* getData() const;
    unsigned int getDataSize() const;
    bool endOfPacket() const;
    explicit operator bool() const { return valid; }
    bool checkSize(unsigned int size);

    network_packet& operator<<(bool value);
    network_packet& operator<<(int8_t value);
    network_packet& operator<<(uint8_t value);
    network_packet& operator<<(int16_t value);
    network_packet& operator<<(uint16_t value);
    network_packet& operator<<(int32_t value);
    network_packet& operator<<(uint32_t value);
    network_packet& operator<<(float value);
    network_packet& operator<<(double value);
    network_packet& operator<<(const char* value);
    network_packet& operator<<(const std::string& value);
    network_packet& operator<<(const wchar_t* value);
    network_packet& operator<<(const std::wstring& value);

    network_packet& operator>>(bool& value);
    network_packet& operator>>(int8_t& value);
    network_packet& operator>>(uint8_t& value);
    network_packet& operator>>(int16_t& value);
    network_packet& operator>>(uint16_t& value);
    network_packet& operator>>(int32_t& value);
    network_packet& operator>>(uint32_t& value);
    network_packet& operator>>(float& value);
    network_packet& operator>>(double& value);
    network_packet& operator>>(char* value) = delete;  // no bound: read into std::string
    network_packet& operator>>(std::string& value);
    network_packet& operator>>(std::wstring& value);

private:
    // Reads n raw bytes into out, or marks the packet invalid.
    bool read_raw(void* out, unsigned int n);
    void write_be16(uint16_t v);
    void write_be32(uint32_t v);
};
