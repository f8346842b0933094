// What the queen and the heroes say during her battle, each line with its localisation key.
#pragma once

struct QueenLine {
    const char* text;
    const char* key;
};

// Who speaks a balloon.
enum class QueenSpeaker { queen, akwen, zunka, rival };

struct QueenBalloon {
    QueenSpeaker who;
    QueenLine line;
};

namespace queen_lines {

// The four lines she picks from once nothing else is due.
extern const QueenLine random_talk[4];
extern const QueenLine drunk_talk;
// Her monologue, one step per enemy turn: the balloons of each step, speaker by speaker.
struct Step {
    int n;
    QueenBalloon b[4];
};
extern const Step monologue[14];
// Her remarks once her last shield is down: a chain of four, then one, two, one and one.
extern const Step final_remarks[5];
// The flavour line of the heroes' next turn.
extern const QueenLine flavour[4];
extern const QueenLine shield_down, shield_up;
// Her closing: the ordinary one and the one in which the rival frees himself.
extern const QueenBalloon closing0[6];
extern const QueenLine closing0_hp;  // the second balloon when her HP ran out
extern const QueenLine closing1_first;
extern const QueenBalloon closing1[6];

}  // namespace queen_lines
