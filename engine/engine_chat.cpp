// Chat and notices on every role: a local user's line is shown at once, a
// client's goes to the server, and the server passes lines and notices on to
// every network client. Commands ("/" lines) are in engine_commands.cpp.

#include <cstdio>

#include "app/game_instance.h"
#include "common/constants.h"
#include "common/helpers.h"
#include "common/process_clock.h"
#include "engine/engine_instance.h"
#include "network/network_messages_roster.h"
#include "roster/client.h"

bool engine_instance::request_send_chat(const std::wstring& text)
{
    if (game->network_type.is_server()) {
        server_send_notice(text);
        return true;
    }
    if (game->network_type.is_client()) {
        send_to_server(chat_to_server_message{text});
        return false;
    }
    handle_send_chat(local_client, text);
    return true;
}

void engine_instance::handle_send_chat(client* c, const std::wstring& text)
{
    if (game->network_type.is_client()) return;

    if (c && game->network_type.is_server()) {
        // Lines past the rate are dropped before anything reads them, so a
        // flood can neither fill every screen nor guess passwords faster.
        const chat_rate_verdict verdict = c->chat_rate.admit(process_time_ms());
        if (verdict == chat_rate_verdict::drop_and_tell)
            send_notice_to(c, wide_std_string(c->name) + L" - Too Many Chat Lines, Some Were Dropped");
        if (verdict != chat_rate_verdict::pass) return;
    }

    if (c && !text.empty() && text[0] == L'/') {
        handle_command(c, text.substr(1));
        return;
    }

    if (game->network_type.is_server()) {
        server_broadcast(chat_to_client_message{c ? c->id : 0, NETWORK_MESSAGE_CHAT_MESSAGE_TYPE_NORMAL, text});
    } else if (c) {
        add_to_chat_stack(wide_std_string(c->name) + L": " + text);
    } else {
        add_to_chat_stack(text);
    }
}

void engine_instance::server_send_notice(std::string input_text)
{
    server_send_notice(wide_std_string(input_text));
}

void engine_instance::server_send_notice(const std::wstring& input_text)
{
    if (game->network_type.is_server())
        server_broadcast(chat_to_client_message{0, NETWORK_MESSAGE_CHAT_MESSAGE_TYPE_NOTICE, input_text});
    else if (game->network_type.is_local())
        add_to_chat_stack(input_text);
}

void engine_instance::send_notice_to(client* c, const std::wstring& text)
{
    if (!c) return;
    if (game->network_type.is_server())
        server_send_to(c, chat_to_client_message{0, NETWORK_MESSAGE_CHAT_MESSAGE_TYPE_NOTICE, text});
    else if (game->network_type.is_local())
        add_to_chat_stack(text);
}
