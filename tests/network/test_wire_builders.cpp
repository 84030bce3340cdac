// The match's own builders of messages 24 and 72 and the wire structs give
// the same bytes, so the sessions can switch to the structs without changing
// what goes over the wire. (When the builders are replaced by the structs,
// this file goes with them.)

#include <gtest/gtest.h>

#include "network/network_messages_listing.h"
#include "network/network_messages_roster.h"
#include "objects/active_object.h"
#include "roster/client.h"

TEST(wire_builders, active_object_listing_matches_the_object_builder)
{
    active_object o;
    o.id = 12;
    o.type = 3;
    o.length = 2;
    o.radius = 0.3f;
    o.mass = 1.5f;
    o.x = 1.0f;
    o.y = 2.0f;
    o.z = -3.0f;
    o.width = 0.5f;
    o.height = 0.25f;
    o.depth = 4.0f;

    active_object_listing_message m;
    m.id = o.id;
    // Filled in another order than the wire's: write() puts them right.
    m.properties = {{NETWORK_DATA_TYPE_POSITION, float3{o.x, o.y, o.z}},
                    {NETWORK_DATA_TYPE_SIZE_3D, float3{o.width, o.height, o.depth}},
                    {NETWORK_DATA_TYPE_TYPE, o.type},
                    {NETWORK_DATA_TYPE_LENGTH, o.length},
                    {NETWORK_DATA_TYPE_RADIUS, o.radius},
                    {NETWORK_DATA_TYPE_MASS, o.mass}};
    network_packet p;
    EXPECT_TRUE(m.write(p));
    EXPECT_EQ(p.data, o.build_listing_packet().data);
}

TEST(wire_builders, statistic_update_matches_the_client_builder)
{
    client c;
    c.id = 5;
    c.stats = {3.0f, 0.0f, 1.5f};
    statistic_update_message m;
    m.client_id = c.id;
    m.values = c.stats;
    network_packet p;
    m.write(p);
    EXPECT_EQ(p.data, c.build_statistic_packet().data);
}
