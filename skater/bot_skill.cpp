/*
 * Looks up the fixed tuning values a bot plays with at each level.
 */
#include "skater/bot_skill.h"

bot_skill bot_skill::for_level(int level)
{
    bot_skill s;
    switch (level) {
    case 1:
        // Values are positional: reordering the class's fields would silently reassign them.
        s = {1, 45, 40, 0.72f, 0.14f, 0.30f, 210.0f};
        break;
    case 2:
        s = {2, 22, 24, 0.88f, 0.07f, 0.12f, 330.0f};
        break;
    case 3:
        s = {3, 8, 12, 1.0f, 0.025f, 0.03f, 435.0f};
        break;
    default:
        break;
    }
    return s;
}
