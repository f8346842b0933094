/*
 * Hands out one shared callback table, built on first use.
 */
#include "game/enemies/city/wire_talk.h"

WireTalkCalls& wire_talk_calls() {
    static WireTalkCalls calls;
    return calls;
}
