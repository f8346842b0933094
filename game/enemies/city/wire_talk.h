// How the wire enemies and the city rival share the enemies' talk. A wire enemy with
// `talkwait` 2 makes its balloon and then leaves the end of the talk to the rival: once no
// wire balloon is left it tells the rival, whose area fills this in before main runs.
#pragma once

class obj_zipcoil_enemy;

struct WireTalkCalls {
    void (*rival_hears_wires_done)(obj_zipcoil_enemy& wire) = nullptr;
};
WireTalkCalls& wire_talk_calls();
