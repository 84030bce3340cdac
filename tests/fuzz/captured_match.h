#pragma once
// A real exchange of messages, recorded from a server match with the
// default mod driven through its own message handlers: Ann joins and enters
// play, Ben joins while she plays (everything the server sends him is kept),
// then Ann skates for a while with scripted input while the server sends the
// clock and a snapshot at its tick rate. The seeds of the message fuzz
// targets are cut from it, and the client target starts from the first part
// of Ben's join.
//
// It runs a whole match with the process clock faked; make it while no other
// match lives in the process.

#include <cstdint>
#include <vector>

using message_bytes = std::vector<uint8_t>;

class captured_match {
public:
    std::vector<message_bytes> first_join;     // Ann: identification, entering play
    std::vector<message_bytes> second_join;    // the server to Ben, in order, while he joined
    std::vector<message_bytes> second_joined;  // Ben: identification, a chat line, entering play, leaving
    std::vector<message_bytes> second_answered;  // the server to Ben: the chat line, his entering and leaving
    // One entry per simulation step of play: Ann's input message, and what
    // the server sent Ben during that step (clock, snapshot, announcements).
    std::vector<message_bytes> play_input;
    std::vector<std::vector<message_bytes>> play_output;

    void record(int play_seconds);
    // How many messages of second_join come before the first listing of a
    // play object: the part a client has taken in "mid-join".
    std::size_t mid_join_length() const;
};
