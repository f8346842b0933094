// The climax on the mansion's top when Vrell came by the alternate route: no Ivrana, no rescue
// and no duel. The Queen admits her quest failed, tries to recruit a new Knight from her giant
// robot, learns from Akwen what the Roaring would bring, gives up and lets Vrell go on. Past the
// roof's far end Zunka leaves to see Ivrana, Akwen stays with the Queen, and Vrell walks on alone
// to the fountain (story value 170).
#pragma once

class obj_ch2_scene26;

namespace altroute {

class Surrender {
public:
    // Appends the surrender to the climax's queue, after the Queen's narration of her plan.
    static void queue(obj_ch2_scene26& s);
    // The scene's stages from the end of that queue on (`con` 11, 30, 31, 32); true when it
    // handled the frame.
    static bool step(obj_ch2_scene26& s);
    // The requests the queue sets on the scene (the talking figures); run before they clear.
    static void requests(obj_ch2_scene26& s);

    // Where the reminder pushes Vrell back from, and where the farewell starts.
    static constexpr double kLeftEdge = 1650, kFarewellX = 2300;

private:
    static void queue_farewell(obj_ch2_scene26& s);
};

}  // namespace altroute
