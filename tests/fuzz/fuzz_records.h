#pragma once
// The framing of one fuzz input for the message targets: a run of records,
// each a kind byte, a big-endian 16-bit length and that many bytes (a record
// cut short takes what is left). What a kind means is up to the target: who
// sent the message, or "let the match run a few steps". The capture tool
// writes the same framing, so a seed is a real exchange of messages.

#include <cstddef>
#include <cstdint>
#include <vector>

class fuzz_records {
public:
    const uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;

    fuzz_records(const uint8_t* bytes, std::size_t count) : data(bytes), size(count) {}

    // The next record, or false at the end of the input.
    bool next(uint8_t& kind, const uint8_t*& bytes, std::size_t& count)
    {
        if (pos >= size) return false;
        kind = data[pos++];
        std::size_t length = 0;
        for (int i = 0; i < 2 && pos < size; ++i) length = (length << 8) | data[pos++];
        bytes = data + pos;
        count = length < size - pos ? length : size - pos;
        pos += count;
        return true;
    }

    static void append(std::vector<uint8_t>& out, uint8_t kind, const std::vector<uint8_t>& bytes)
    {
        const std::size_t n = bytes.size() > 0xFFFF ? 0xFFFF : bytes.size();
        out.push_back(kind);
        out.push_back(static_cast<uint8_t>(n >> 8));
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    }
};
