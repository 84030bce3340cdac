#include "network/network_text.h"

#include <algorithm>
#include <type_traits>

namespace {

// Below space and DEL: line breaks, tabs, escapes and the like, which would
// let a name break the chat overlay or the console lines it is printed in.
template <typename C>
bool is_control(C c)
{
    const unsigned long u = static_cast<unsigned long>(static_cast<std::make_unsigned_t<C>>(c));
    return u < 0x20 || u == 0x7F;
}

template <typename S>
void sanitize(S& text, network_text_rule rule)
{
    std::size_t limit = NETWORK_TEXT_MAX_LENGTH;
    if (rule == network_text_rule::player_name) {
        text.erase(std::remove_if(text.begin(), text.end(), [](auto c) { return is_control(c); }), text.end());
        limit = NETWORK_NAME_MAX_LENGTH;
    }
    if (text.size() <= limit) return;
    text.resize(limit);
    // Wide texts are UTF-16 code units: do not leave half of a pair at the cut.
    if constexpr (sizeof(typename S::value_type) > 1)
        if (text.back() >= 0xD800 && text.back() <= 0xDBFF) text.pop_back();
}

}  // namespace

void sanitize_network_text(std::string& text, network_text_rule rule)
{
    sanitize(text, rule);
}

void sanitize_network_text(std::wstring& text, network_text_rule rule)
{
    sanitize(text, rule);
}
