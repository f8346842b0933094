// The master's queue as a scene meets it: back-to-back runs, the four waits, the two
// endings, binding at run time, delayed commands and the queue's size.
#include <algorithm>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/audio/audio.h"
#include "engine/base/paths.h"
#include "engine/assets/image.h"
#include "game/core/sound.h"
#include "cutscene_fixture.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_mainchara.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "game/util/tweens.h"

using namespace cs_test;

namespace {

TEST_F(Scene, CommandsBetweenWaitsRunInOneFrameAndAWaitOfNResumesNFramesLater) {
    // The wait's length is a script value and not a plain number, so the same table can also hold
    // it as text. The string "5" has to wait as long as the number 5.
    struct Case {
        eng::Value frames;
        double gap;
    };
    for (const Case& c : {Case{1.0, 1}, Case{2.0, 2}, Case{5.0, 5}, Case{"5", 5}, Case{30.0, 30}}) {
        // The scene lives through all the cases, so the frames recorded by the last one are
        // cleared before the new queue adds its own.
        scene->hit_frames.clear();
        make_master();
        auto* a = actor(0, 100, 100);
        c_sel(0);
        // Each mark queues a call that notes the frame it runs in. The first two enclose the
        // sprite and walk commands, so equal numbers prove that nothing between them cost a frame.
        mark();
        c_sprite(eng::sprite_find("spr_vrelld"));
        c_walk("r", 2, 3);
        mark();
        c_wait(c.frames);
        mark();
        frame();
        ASSERT_EQ(scene->hit_frames.size(), 2u) << c.frames.str();
        EXPECT_EQ(scene->hit_frames[0], scene->hit_frames[1]) << "one frame for the whole batch";
        EXPECT_EQ(a->x, 102) << "the walk started in that same frame";
        // The queue ran its first batch in the frame before, so the third mark is due after
        // exactly this many more frames less one. The spare frame lets a late resume show up as a
        // wrong gap.
        frame(int(c.gap) + 1);
        ASSERT_EQ(scene->hit_frames.size(), 3u) << c.frames.str();
        EXPECT_EQ(scene->hit_frames[2] - scene->hit_frames[1], c.gap) << c.frames.str();
        frame(2);
        EXPECT_FALSE(master_alive()) << "the trailing terminate ends it";
        // The actor goes as well, so the next case starts with a fresh one at x 100.
        a->instance_destroy();
    }
}

TEST_F(Scene, BoxAndDialogueWaitsWithNoBoxEndInTheirOwnStepAndCostOneFrame) {
    for (const char* wait : {"waitbox", "waitdialoguer"}) {
        scene->hit_frames.clear();
        make_master();
        mark();
        // The command is queued by its raw name, so both waits go through the same test. With no
        // box on screen the wait is over at once, yet the next command still runs one frame later.
        c_cmd(wait, 2.0);
        mark();
        frame(3);
        ASSERT_EQ(scene->hit_frames.size(), 2u) << wait;
        EXPECT_EQ(scene->hit_frames[1] - scene->hit_frames[0], 1) << wait;
    }
}

TEST_F(Scene, WaitingForTheBoxFollowsTheTypewriterAndTheDialogueWaitTheBoxGoing) {
    make_master();
    c_msgset(0, "* One./");
    c_msgnext("* Two./");
    c_msgnext("* Three./%");
    c_talk();
    // Entries count from 0, so this holds until the typewriter is on the second text. The mark
    // after it records that moment, and the mark after the next wait records the box going.
    c_wait_box(1);
    mark();
    c_waittalk();
    mark();
    frame(4);
    EXPECT_TRUE(scene->hit_frames.empty()) << "the typewriter is still on entry 0";
    auto* box = eng::find<obj_dialoguer>(0);
    ASSERT_NE(box, nullptr);
    auto* w = eng::get<obj_writer>(int(box->writer));
    ASSERT_NE(w, nullptr);
    // The player reads on to the second entry.
    for (int k = 0; k < 200 && scene->hit_frames.empty(); ++k) {
        // The button goes down for one frame in ten and is up for the other nine, so each press is
        // a new one and not a long hold. The loop is limited to 200 frames, so a wait that did not
        // end would fail the test instead of hanging it.
        global.input_pressed[4] = global.input_held[4] = k % 10 == 0 ? 1 : 0;
        frame();
    }
    // The button is released before the next checks, or the last press could carry the box on to
    // another entry.
    global.input_pressed[4] = global.input_held[4] = 0;
    ASSERT_EQ(scene->hit_frames.size(), 1u);
    // The writer is looked up again through the box, since its id may have changed while the texts
    // went by.
    w = eng::get<obj_writer>(int(box->writer));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->msgno, 1);
    frame(3);
    EXPECT_EQ(scene->hit_frames.size(), 1u) << "the box is still up";
    // The box and its writer are removed by hand, so the test knows exactly when the dialogue
    // ended and does not depend on reading the last text.
    box->instance_destroy();
    w->instance_destroy();
    const double gone = frame_no();
    frame(2);
    ASSERT_EQ(scene->hit_frames.size(), 2u);
    // The first frame without the box ends the wait, and the mark runs in the frame after that,
    // which makes 2 from the last frame that had the box.
    EXPECT_EQ(scene->hit_frames[1] - gone, 2) << "resumes in the frame after the box went";
}

TEST_F(Scene, ACustomWaitHandsOverToTheSceneAndItsNextBatchRunsFromTheMastersNextStep) {
    make_master();
    auto* a = actor(0, 100, 100);
    c_sel(0);
    c_waitcustom();
    frame();
    // Reaching the custom wait sets this to 1, which tells the scene that it is its turn.
    EXPECT_EQ(scene->customcon, 1);
    frame(10);
    EXPECT_TRUE(master_alive()) << "only a release ends a custom wait";
    // The scene clears its own turn, then releases the master. The release alone lets the queue go
    // on.
    scene->customcon = 0;
    c_waitcustom_end();
    // These are added to a master that is already running. They go in ahead of the trailing
    // terminate, so all five run in the next step and move the actor from 100 to 105 before the
    // master ends.
    for (int k = 0; k < 5; ++k) c_addxy(1, 0);
    frame();
    EXPECT_EQ(a->x, 105);
    EXPECT_FALSE(master_alive()) << "then the trailing terminate";
    EXPECT_TRUE(a->is_alive()) << "terminate leaves the actors";
}

TEST_F(Scene, TerminateKillActorsDestroysTheSlotsActorsAndNothingElse) {
    make_master();
    auto* a = actor(0, 10, 10);
    // The slots 0 and 7 are not neighbours, so the command has to look past the empty ones between
    // them. The third actor is in no slot and must be spared.
    auto* b = actor(7, 20, 10);
    auto* bystander = eng::instance_create<obj_actor>(30, 10);
    // The ids are taken first, because the pointers are no good once the actors have been
    // destroyed.
    const int ia = a->id, ib = b->id;
    c_terminatekillactors();
    frame();
    EXPECT_EQ(eng::world().find_id(ia), nullptr);
    EXPECT_EQ(eng::world().find_id(ib), nullptr);
    EXPECT_TRUE(bystander->is_alive());
    EXPECT_FALSE(master_alive());
}

TEST_F(Scene, AMasterWithNothingQueuedEndsInItsFirstStepAndLaterAppendsAreLost) {
    // A new master's queue holds one terminate and nothing else, so its first step ends it.
    // Commands for a scene have to be queued before the next frame runs.
    make_master();
    frame();
    EXPECT_FALSE(master_alive());
    c_wait(5.0);  // no master: nothing happens
    EXPECT_FALSE(master_alive());
}

TEST_F(Scene, SelectBindsTheActorWhenItRunsNotWhenQueued) {
    make_master();
    auto* first = actor(2, 0, 0);
    // The wait puts the select into the second frame. That leaves time to refill slot 2 while the
    // select is already in the queue.
    c_wait(1.0);
    c_sel(2);
    c_setxy(50, 60);
    // Refilled after queuing, before the select runs.
    auto* second = eng::instance_create<obj_actor>(0, 0);
    scr_actor_setup(2, *second, "akwen");
    frame(3);
    EXPECT_EQ(second->x, 50);
    EXPECT_EQ(second->y, 60);
    // The actor that was in the slot at queuing time must not move. A select bound too early would
    // have sent it to 50, 60 instead.
    EXPECT_EQ(first->x, 0);
}

TEST_F(Scene, DelayedCommandsActOnTheActorSelectedWhenTheyWereQueuedUpAndDropWhenItIsGone) {
    make_master();
    auto* three = actor(3, 0, 0);
    auto* one = actor(1, 0, 0);
    c_sel(3);
    // The delayed command keeps the actor selected at this point in the queue, slot 3. The select
    // of slot 1 that follows must not redirect it, though it runs long before the twenty frames
    // are over.
    c_delaycmd(20, "visible", 0.0);
    c_sel(1);
    c_visible(0);
    // The wait is longer than the delay, so the master is still alive when the delayed command
    // acts.
    c_wait(30.0);
    frame();
    EXPECT_FALSE(one->visible);
    EXPECT_TRUE(three->visible);
    frame(19);
    EXPECT_TRUE(three->visible) << "nineteen frames on";
    frame();
    EXPECT_FALSE(three->visible) << "twenty frames on";
}

TEST_F(Scene, ADelayedCommandWhoseActorIsGoneIsDroppedWithoutATrace) {
    make_master();
    auto* three = actor(3, 0, 0);
    auto* other = actor(1, 0, 0);
    c_sel(3);
    c_delaycmd(20, "visible", 0.0);
    c_sel(1);
    c_wait(30.0);
    frame();
    // The actor goes after the delayed command has been set up and before it is due. The command
    // must then neither fall on the actor now selected nor leave its waiting object behind.
    three->instance_destroy();
    frame(25);
    EXPECT_TRUE(other->visible);
    EXPECT_EQ(eng::count<obj_cutscene_delaycmd>(), 0);
}

TEST_F(Scene, ADelayBelowOneNeverFires) {
    make_master();
    auto* a = actor(0, 0, 0);
    c_sel(0);
    // With a delay of 0 the command does not run at once. Its object stays, even after the master
    // has ended, so after forty frames the actor is still visible and one object is still counted.
    // Use a delay of at least 1.
    c_delaycmd(0, "visible", 0.0);
    frame(40);
    EXPECT_TRUE(a->visible);
    EXPECT_EQ(eng::count<obj_cutscene_delaycmd>(), 1);
}

TEST_F(Scene, AFrameWaitOfZeroHoldsUntilReleased) {
    make_master();
    // Zero does not mean going straight on: the queue stops here like a custom wait, and the same
    // release starts it again. A length worked out at run time must not come to 0 unless something
    // will release it.
    c_wait(0.0);
    mark();
    frame(20);
    EXPECT_TRUE(scene->hit_frames.empty());
    c_waitcustom_end();
    frame();
    EXPECT_EQ(scene->hit_frames.size(), 1u);
}

TEST_F(Scene, ArgObjectXYHandsTheNextCommandWhereTheInstanceIsWhenItRuns) {
    make_master();
    auto* a = actor(0, 0, 0);
    auto* post = eng::instance_create<obj_actor>(10, 10);
    c_sel(0);
    c_wait(1.0);
    // This replaces the arguments of the next command with the instance's position plus 10, -5.
    // The zeros given to the move below are placeholders.
    c_arg_objectxy(post->id, 10, -5);
    c_setxy(0, 0);
    frame();
    // The instance moves while the queue is still waiting. Taken when the command runs, the
    // position gives 200 + 10 and 150 - 5; taken at queuing time it would have given 20 and 5.
    post->x = 200;
    post->y = 150;
    frame(2);
    EXPECT_EQ(a->x, 210);
    EXPECT_EQ(a->y, 145);
}

TEST_F(Scene, AQueueOf799CommandsRunsAndThe800thAppendIsRefusedWithAMessage) {
    make_master();
    auto* a = actor(0, 0, 0);
    c_sel(0);
    // The loop adds 797 moves. With the select before it and the wait after it that makes 799
    // commands, and the trailing terminate takes the last of the 800 slots.
    for (int k = 1; k < 798; ++k) c_addxy(1, 0);
    c_wait(1.0);  // the 799th command
    obj_cutscene_master* m = cutscene_master();
    EXPECT_EQ(m->maximum_command, 800);
    // The flag is raised around this one call alone, so an error message at another point in the
    // test still counts as a failure.
    expect_errors = true;
    // The step of 1000 is large on purpose. If the refused command ran after all, the actor would
    // end at 1797 and not at 797.
    c_addxy(1000, 0);
    expect_errors = false;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("full"), std::string::npos) << errors[0];
    EXPECT_EQ(m->maximum_command, 800);
    EXPECT_EQ(m->command[799], "terminate");
    frame();
    EXPECT_EQ(a->x, 797);
    // The wait of 1 resumes in the second frame and reaches the terminate in slot 799. Had the
    // refused command overwritten it, the queue would have no end.
    frame(2);
    EXPECT_FALSE(master_alive()) << "the kept terminate in slot 799 ends it";
    EXPECT_EQ(a->x, 797);
}

TEST_F(Scene, AnUnknownCommandOrGlobalIsToldToTheAuthorAndTheRunGoesOn) {
    make_master();
    auto* a = actor(0, 0, 0);
    c_sel(0);
    // An unknown command reports its name when it runs, not when it is queued, and is then passed
    // over. The move queued last shows that the rest of the batch is still carried out.
    c_cmd("wlak", "r", 2.0, 10.0);
    c_var("no_such_field", 3.0);
    c_globalvar("no_such_global", 3.0);
    c_addxy(5, 0);
    expect_errors = true;
    frame();
    expect_errors = false;
    // An actor keeps a variable its class does not declare; a global must exist.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("wlak"), std::string::npos);
    EXPECT_NE(errors[1].find("no_such_global"), std::string::npos);
    EXPECT_EQ(a->field("no_such_field").num(), 3);
    EXPECT_EQ(a->x, 5);
}

// The two lists must match exactly, so a new command has to be added here too, and one that is
// removed or renamed has to be changed in both places.
TEST_F(Scene, EveryCommandNameOfTheVocabularyHasAHandler) {
    const std::vector<std::string> names = {"select",
                                            "wait",
                                            "waitbox",
                                            "waitdialoguer",
                                            "waitcustom",
                                            "terminate",
                                            "terminatekillactors",
                                            "delaycmd",
                                            "msgset",
                                            "msgnext",
                                            "msgface",
                                            "msgfacenext",
                                            "msgside",
                                            "voiceoffscreen",
                                            "talk",
                                            "speaker",
                                            "fe",
                                            "msc",
                                            "soundplay",
                                            "mus",
                                            "music",
                                            "pan",
                                            "panspeed",
                                            "panobj",
                                            "pannable",
                                            "fadeout",
                                            "shake",
                                            "shakex",
                                            "var",
                                            "globalvar",
                                            "script",
                                            "instancecreate",
                                            "arg_objectxy",
                                            "actortovrell",
                                            "actortocaterpillar",
                                            "saveload",
                                            "walk",
                                            "walkdirect",
                                            "jump",
                                            "jumpinplace",
                                            "jumpsprite",
                                            "setxy",
                                            "addxy",
                                            "stick",
                                            "facing",
                                            "spin",
                                            "sprite",
                                            "specialsprite",
                                            "visible",
                                            "imagespeed",
                                            "imageindex",
                                            "animate",
                                            "flip",
                                            "halt",
                                            "autowalk",
                                            "autofacing",
                                            "autodepth",
                                            "depth",
                                            "depthobject",
                                            "emote",
                                            "shakeobj",
                                            "actortoobject"};
    std::vector<std::string> known = cutscene_command_names();
    // Both lists are sorted first, so the order in which handlers are registered does not matter.
    // A name listed twice would still fail, since repeats are kept.
    std::sort(known.begin(), known.end());
    std::vector<std::string> want = names;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(known, want);
}

TEST_F(Scene, VariablesAreSetAtOnceOrTweenedWithTheQueuedEase) {
    make_master();
    auto* a = actor(0, 0, 0);
    c_sel(0);
    c_var("x", 100.0);
    // The tween is queued for an instance by its id and not for the selected actor. It runs 20
    // frames from the step that starts it, and its ease type and direction must reach the tween
    // object unchanged.
    c_var_lerp_instance(a->id, "y", "init", 300, 20, 2, "out");
    frame();
    EXPECT_EQ(a->x, 100);
    auto* tw = eng::find<obj_lerpvar>(0);
    ASSERT_NE(tw, nullptr);
    EXPECT_EQ(tw->easetype, 2);
    EXPECT_EQ(tw->easeinout, "out");
    // Twenty more frames finish the tween. The end value must be 300 itself, without a remainder
    // from the easing.
    frame(20);
    EXPECT_DOUBLE_EQ(a->y, 300);
}

TEST_F(Scene, AScriptRepeatsAtItsRateUntilTheSameScriptAndTargetAreStopped) {
    make_master();
    c_script_instance(scene->id, script_ref("cs_test_hit"), 3);
    c_wait(10.0);
    // The stop finds the repeating call by its instance and script, so both must be the same as
    // when it was started.
    c_script_instance_stop(scene->id, script_ref("cs_test_hit"));
    c_wait(10.0);
    frame(25);
    ASSERT_GE(scene->hit_frames.size(), 2u);
    for (size_t k = 1; k < scene->hit_frames.size(); ++k)
        EXPECT_EQ(scene->hit_frames[k] - scene->hit_frames[k - 1], 3);
    // After the call in frame 7 the next is due in 7 + 3 = 10, the very frame in which the wait
    // ends. The count stays at 3 because the master steps before the repeating call does.
    EXPECT_EQ(scene->hits, 3) << "frames 1, 4 and 7; the stop in frame 10 comes before its call";
    EXPECT_EQ(eng::count<obj_script_delayed>(), 0);
}

}  // namespace

namespace {

TEST_F(Scene, TheBoxSideAppliesToEveryLaterTalkOfTheMaster) {
    eng::instance_create<obj_mainchara>(100, 50);  // high up: the box would go to the bottom
    make_master();
    // The side stays set until another command changes it, so it applies to the first talk, and
    // "any" gives the choice back before the second.
    c_msgside("top");
    c_msgset(0, "* Hi./%");
    c_talk();
    // Set between the two talks, this reaches the second box alone. The first one keeps 0.
    c_msgzurasu(1);
    c_msgside("any");
    c_talk();
    c_wait(2.0);
    frame();
    std::vector<double> sides, fixed;
    // There is no wait between the talks, so one frame makes both boxes. They are visited in the
    // order they were made, which lets the checks use 0 for the first and 1 for the second.
    eng::with<obj_dialoguer>([&](obj_dialoguer& d) {
        sides.push_back(d.side);
        fixed.push_back(d.zurasu);
    });
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_EQ(sides[0], 0);
    EXPECT_EQ(fixed[0], 0);
    EXPECT_EQ(sides[1], 1) << "the box's own choice again";
    EXPECT_EQ(fixed[1], 1);
}

TEST_F(Scene, ThePartyTakesBackTheActorsPlacesAndFacing) {
    auto* p = eng::instance_create<obj_mainchara>(10, 10);
    auto* z = scr_makecaterpillar(20, 10, 2, 0);
    // The party starts hidden and the actors visible, as during a scene. The last two commands
    // have to swap that as well as copy the places, or a character would be seen twice or not at
    // all.
    p->visible = z->visible = false;
    make_master();
    auto* vr = actor(0, 300, 200, "vrell");
    auto* zu = actor(1, 330, 210, "zunka");
    c_sel(0);
    c_facing(eng::Value("u"));
    c_sel(1);
    c_facing(eng::Value("l"));
    c_actortovrell();
    c_actortocaterpillar();
    frame();
    EXPECT_EQ(p->x, 300);
    EXPECT_EQ(p->y, 200);
    EXPECT_TRUE(p->visible);
    EXPECT_FALSE(vr->visible);
    // The player's actor was turned up before the swap, and up is 2 in the global facing.
    EXPECT_EQ(global.facing, 2);
    EXPECT_EQ(z->x, 330);
    EXPECT_EQ(z->y, 210);
    EXPECT_TRUE(z->visible);
    EXPECT_FALSE(zu->visible);
}


// The substituting message calls put their values into the texts the box will show.
TEST_F(Scene, SubstitutingMessagesFillTheirValuesIn) {
    make_master();
    // The values replace ~1 and ~2 in order, and the number 3 goes in as "3" with no decimals. The
    // slash that ends the text must come through untouched.
    c_msgsetsub(0, "* ~1 has ~2 apples./", "Zunka", 3);
    // The next message goes into the entry after the last one set, here entry 1.
    c_msgnextsub("* And ~1 more./", 2);
    // The last argument is the key of a translated text and not a value to fill in. There is no
    // text under this key, so the one given here is used, and its ^1 must not be taken for a ~1.
    c_msgnextsubloc("* Thanks^1, ~1./", "Vrell", "cs_test_no_such_key");
    c_msgsetsubloc(3, "* ~1 and ~2./%", "Akwen", "Ivrana", "cs_test_no_such_key");
    frame();
    EXPECT_EQ(global.msg[0], "* Zunka has 3 apples./");
    EXPECT_EQ(global.msg[1], "* And 2 more./");
    EXPECT_EQ(global.msg[2], "* Thanks^1, Vrell./");
    EXPECT_EQ(global.msg[3], "* Akwen and Ivrana./%");
}

// Each party actor walks to its member: the protagonist's to the player, slot k + 1 to
// follower k, the third follower's (slot 3) too.
TEST_F(Scene, EveryPartyActorWalksToItsMember) {
    auto* p = eng::instance_create<obj_mainchara>(50, 60);
    make_master();
    std::vector<obj_actor*> actors;
    for (int slot = 0; slot <= 3; ++slot) actors.push_back(actor(slot, 100, 100));
    const double fx[3] = {200, 300, 400}, fy[3] = {210, 220, 230};
    // The followers are put into the party list by hand at three different places. An actor that
    // walked to the wrong member would then end at a position that fails its check.
    for (int k = 0; k < 3; ++k) global.cinstance[size_t(k)] = eng::instance_create<obj_caterpillarchara>(fx[k], fy[k])->id;
    // With no waits between them, all four walks start in the same frame and last ten frames,
    // whatever the distance. The actor in slot 1 goes from 100, 100 to 200, 210, which is 10 and
    // 11 a frame.
    for (int slot = 0; slot <= 3; ++slot) c_actormoveparty_single(slot, 10);
    frame(12);
    EXPECT_EQ(actors[0]->x, p->x);
    EXPECT_EQ(actors[0]->y, p->y);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k + 1));
        EXPECT_NEAR(actors[size_t(k + 1)]->x, fx[k], 1e-9);
        EXPECT_NEAR(actors[size_t(k + 1)]->y, fy[k], 1e-9);
    }
}


// Every scene makes a master. The next one takes the tables of one gone before, and nothing of
// its queue: the commands, their arguments and the actors' slots start as a new queue's.
TEST_F(Scene, ANewMasterTakesAGoneOnesTablesAndStartsWithAnEmptyQueue) {
    auto* gone = make_master();
    // The text is long so that the string needs memory of its own. Such a value left in a reused
    // table would be easy to tell from the plain 0 of a new one.
    c_msgset(0, "* A line too long to be kept inside its string./%");
    c_msgnext("* And a second line for the box./%");
    c_wait(50.0);
    // The addresses of the six argument tables and the name table are noted while the first master
    // lives. They serve for comparison alone and are not read through after it has gone.
    std::vector<const eng::Value*> buffers;
    for (auto* v : {&gone->command_arg1, &gone->command_arg2, &gone->command_arg3, &gone->command_arg4,
                    &gone->command_arg5, &gone->command_arg6})
        buffers.push_back(v->data());
    const std::string* names = gone->command.data();
    frame();
    // The master is stopped in the middle of its wait, so the next one also has to start with a
    // cleared waiting state.
    ASSERT_EQ(gone->waiting, 1);
    gone->instance_destroy();
    frame();  // let go at the end of the frame

    auto* next = make_master();
    EXPECT_EQ(next->command.data(), names);
    for (auto* v : {&next->command_arg1, &next->command_arg2, &next->command_arg3, &next->command_arg4,
                    &next->command_arg5, &next->command_arg6}) {
        // The six tables may be handed out in another order than before, so each is looked for
        // among all the old addresses. The name table is of another type and must be the very same
        // one.
        EXPECT_NE(std::find(buffers.begin(), buffers.end(), v->data()), buffers.end());
        ASSERT_EQ(v->size(), size_t(cutscene_slots));
        // The first three slots held the gone queue's two messages and its wait, and the last slot
        // stands for the far end of the table.
        for (size_t k : {size_t(0), size_t(1), size_t(2), size_t(cutscene_slots - 1)})
            EXPECT_EQ((*v)[k], eng::Value(0.0)) << k;
    }
    ASSERT_EQ(next->command.size(), size_t(cutscene_slots));
    for (size_t k : {size_t(0), size_t(1), size_t(2), size_t(cutscene_slots - 1)}) {
        EXPECT_EQ(next->command[k], "terminate") << k;
        EXPECT_EQ(next->command_actor[k], eng::noone) << k;
    }
    // A new queue counts 1 because its closing terminate is already in it.
    EXPECT_EQ(next->maximum_command, 1);
    EXPECT_EQ(next->waiting, 0);
    // Its own queue runs as the first one's would.
    global.msg[0] = "";
    c_msgset(0, "* The new scene's line./%");
    frame();
    EXPECT_EQ(global.msg[0], "* The new scene's line./%");
    frame(2);
    EXPECT_FALSE(master_alive());
}

// A wait for a sound's length takes the sound by name as by number: 0.12 s is 4 frames.
TEST_F(Scene, ASoundLengthWaitTakesTheSoundByName) {
    // The wait needs the length of the sound, so the catalog has to be loaded first. An empty one
    // stops the test here.
    ASSERT_GT(eng::sound_catalog_load(eng::data_dir()), 0);
    // The same sound is given once by name and once by the number found for that name. Both must
    // lead to the same gap of 4.
    for (const eng::Value& sound : {eng::Value("snd_select"), eng::Value(snd_find("snd_select"))}) {
        SCOPED_TRACE(sound.str());
        scene->hit_frames.clear();
        make_master();
        mark();
        c_wait_soundlength(sound);
        mark();
        frame(8);
        ASSERT_EQ(scene->hit_frames.size(), 2u);
        EXPECT_EQ(scene->hit_frames[1] - scene->hit_frames[0], 4);
        frame(3);
    }
}

}  // namespace
