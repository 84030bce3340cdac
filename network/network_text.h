#pragma once
// Bounds for texts that arrive from the network. Names and chat lines are cut
// to a length no player would reach rather than refused, so an odd client or
// server still gets through; file names are refused instead, because a cut
// path names a different file.

#include <cstddef>
#include <string>

// Player names (identification, client joined, client listing): characters.
constexpr std::size_t NETWORK_NAME_MAX_LENGTH = 32;
// Chat lines, notices, the server's name and message of the day: characters.
constexpr std::size_t NETWORK_TEXT_MAX_LENGTH = 256;
// Mesh, texture and mod names: bytes; longer ones are refused.
constexpr std::size_t NETWORK_FILE_NAME_MAX_LENGTH = 255;

enum class network_text_rule : unsigned char {
    player_name,  // control characters removed, then cut to NETWORK_NAME_MAX_LENGTH
    chat_text,    // cut to NETWORK_TEXT_MAX_LENGTH
};

// Brings a received text within its rule, in place.
void sanitize_network_text(std::string& text, network_text_rule rule);
void sanitize_network_text(std::wstring& text, network_text_rule rule);

// A received file name the wire passes on (the receiver still checks it is a
// path inside the data folders before it touches a file).
inline bool network_file_name_fits(const std::string& name)
{
    return name.size() <= NETWORK_FILE_NAME_MAX_LENGTH;
}
