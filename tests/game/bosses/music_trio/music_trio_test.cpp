// The music trio's battle played through the battle tester as a player would: dances, the
// companions' lesson, the win by dancing (flag 552, no rewards), the waves that follow the
// solo track's chart with the placeholder and with a dropped-in Ogg, and frames of a wave
// that ask the heap for nothing of their own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/base/paths.h"
#include "engine/core/world.h"
#include "game/battle/battle_common.h"
#include "game/battle/fight.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/battle/present/heart.h"
#include "game/bosses/music_trio/controller.h"
#include "game/bosses/music_trio/end_show.h"
#include "game/bosses/music_trio/trio.h"
#include "game/bosses/music_trio/wave.h"
#include "game/core/flags.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_mainchara.h"
#include "game/story/cyber/trio_scene.h"
#include "game/bosses/music_trio/figures.h"
#include "game/battle/present/heroes.h"
#include "game/state/globals.h"
#include "game/text/obj_writer.h"
#include "tests/game/enemies/steady_wave.h"
#include "tests/game/minigames/rhythm/silent_ogg.h"
#include "tests/support/audio_frame.h"
#include "engine/base/random.h"
#include "game/screen/afterimages.h"

namespace {

namespace fs = std::filesystem;
using ow_test::Button;

class MusicTrio : public steady_test::SteadyWave {
protected:
    void SetUp() override {
        SteadyWave::SetUp();
        eng::audio_init(true);
        eng::sound_catalog_load(eng::data_dir());
    }
    void TearDown() override {
        // The world goes before the audio, because Ruzer holds handles to the battle's tracks.
        eng::world().reset();
        eng::audio_reset();
        SteadyWave::TearDown();
    }
    // The waves are timed by the solo track's position, so the audio has to advance together with
    // the frames; a plain frame() would not do here.
    void tick(int n = 1) { test_support::step_with_audio(n); }
    // One tick with the button down and one with it up, so two taps in a row count as two presses.
    // A tap therefore costs two ticks.
    void tap(Button b) {
        global.input_pressed[size_t(b)] = 1;
        global.input_held[size_t(b)] = 1;
        tick();
        release_all();
        tick();
    }
    // The high default HP lets the party outlast thousands of ticks of waves; the maximum is
    // raised with it so that HP never starts above its limit.
    void start(double hp = 9999) {
        party({1, 2, 3}, hp);
        for (int c = 1; c <= 3; ++c) global.maxhp[size_t(c)] = hp;
        // This flag holds the number of another flag: the battle's outcome is written to flag 552,
        // which the tests read as global.flag[552].
        global.flag[velflags::encounterflagno] = 552;
        global.flag[velflags::battlemusic] = 2;
        global.batmusic[0] = -1;
        global.encounterno = 62;
        player(200, 200);
        eng::instance_create<obj_battleback>(0, 0);
        eng::instance_create<obj_encounterbasic>(0, 0);
        // The enemies appear some ticks after the encounter object is made, so this waits for
        // Ruzer, up to 200 ticks.
        for (int i = 0; i < 200 && !eng::exists<obj_ruzer_enemy>(); ++i) tick();
        ASSERT_TRUE(eng::exists<obj_ruzer_enemy>());
    }
    // The cursor of the hero now choosing; each hero has a separate position in each menu.
    double coord(int menu) const { return global.bmenucoord[size_t(menu)][size_t(global.charturn)]; }
    // What a player does next: the protagonist dances with Ruzer; before the lesson the
    // companions defend, after it Zunka dances with Q_Q and Akwen with Vod'a; texts are read.
    void play_step() {
        // One call makes at most one tap in the menus, so a single choice takes several calls.
        // With the cursor at 0 and 4 wanted, four calls move right and a fifth confirms. Callers
        // loop until the state they wait for is reached.
        obj_ruzer_enemy* l = eng::find<obj_ruzer_enemy>();
        const bool learned = l && l->learnedhowtoact == 1;
        // Menus are worked just while neither side is acting and no lesson is running (dancecon is
        // 0); at other times the same buttons would go to texts or to the wave.
        if (global.myfight == 0 && global.mnfight == 0 && l && l->dancecon == 0 && eng::exists<obj_battlecontroller>()) {
            const int h = int(global.charturn);
            // The clamp keeps the lookup inside the three party slots, whatever charturn holds
            // between turns.
            const double ch = global.char_[size_t(std::min(h, 2))];
            const int menu = int(global.bmenuno);
            if (menu == 0) {
                // In menu 0, position 1 leads to the dances and position 4 is defend. Character 1
                // takes 1 from the first turn, the others once learnedhowtoact is 1.
                const double want = ch == 1 || learned ? 1 : 4;
                tap(coord(0) != want ? Button::right : Button::confirm);
            } else if (menu == 11) {
                tap(coord(11) != 0 ? Button::up : Button::confirm);
            } else if (menu == 9) {
                tap(coord(9) != 1 ? Button::right : Button::confirm);
            } else if (menu == 2) {
                tap(coord(2) != 0 ? Button::left : Button::confirm);
            } else if (menu == 13) {
                const double want = ch == 2 ? 1 : 2;
                // The cursor may start on either side of the target, so it moves down when below
                // the wanted number and up when above it. Character 2 wants 1, character 3 wants
                // 2.
                tap(coord(13) < want ? Button::down : coord(13) > want ? Button::up : Button::confirm);
            } else {
                // A menu this player does not know is backed out of, so a stray tap cannot leave
                // the loop stuck there.
                tap(Button::cancel);
            }
            return;
        }
        // This branch lasts eight ticks, two for the tap and six of waiting, against four for the
        // idle one, so a count of steps is not a count of frames.
        if (eng::exists<obj_writer>() || global.mnfight == 1) {
            tap(Button::confirm);
            tick(6);
        } else {
            tick(4);
        }
    }
    // The solo track of the battle at `seconds`.
    void seek_solo(double seconds) {
        obj_ruzer_enemy* l = eng::find<obj_ruzer_enemy>();
        ASSERT_NE(l, nullptr);
        eng::sound_set_position(int(l->solo_music), seconds);
    }
};

TEST_F(MusicTrio, DancingAllThreeAtOnceAfterTheLessonWinsWithFlag552AndNoRewards) {
    start();
    const double gold = global.gold, xp = global.xp;
    bool lesson = false, all_danced = false, show = false, dance_x_gone = false, snapped = false;
    int frames = 0;
    // The bound ends a battle that never gets won; the flag check after the loop then reports it.
    for (; frames < 30000 && global.flag[552] != 2; ++frames) {
        play_step();
        if (obj_ruzer_enemy* l = eng::find<obj_ruzer_enemy>()) {
            // These states come and go during the battle, so each is latched with |= when seen;
            // looking once at the end would miss them.
            lesson |= l->dancecon > 0;
            // Looked at just after the lesson, because the group dance still stands in the menus
            // before it.
            if (l->learnedhowtoact == 1) dance_x_gone |= global.canact[0][2] == 0 && global.canact[1][2] == 0;
            all_danced |= trio_all_dancing();
        }
        eng::with<obj_musictrio_member>([&](obj_musictrio_member& m) { snapped |= m.hurtstate2 == 1; });
        show |= eng::exists<obj_musical_battle_end>();
    }
    EXPECT_EQ(global.flag[552], 2) << "won by dancing after " << frames << " steps";
    EXPECT_TRUE(snapped) << "a solo dance ran out and the member snapped out";
    EXPECT_TRUE(lesson) << "the companions learned to dance";
    EXPECT_TRUE(dance_x_gone) << "the group dance left every menu";
    EXPECT_EQ(global.flag[velflags::oldspellmenu], 0);
    EXPECT_TRUE(all_danced);
    EXPECT_TRUE(show) << "the closing show played";
    EXPECT_EQ(global.gold, gold);
    EXPECT_EQ(global.xp, xp);
}

TEST_F(MusicTrio, AFightHitThatWouldBeatAMemberLeavesOneHpAndTheNextTurnHealsWithMilk) {
    start();
    obj_qq_enemy* q = eng::find<obj_qq_enemy>();
    ASSERT_NE(q, nullptr);
    // Vrell's FIGHT hit, far stronger than the member's whole HP, as the hit rule deals it.
    eng::Instance* vrell = bt::hero_object(0);
    ASSERT_NE(vrell, nullptr);
    // The hit is dealt directly, without going through the menus: target, attack and points are
    // what is set up for it, and the huge attack makes sure that the one HP left comes from a
    // floor and not from a weak blow.
    global.chartarget[0] = q->slot();
    global.battleat[0] = 999;
    bt::set(*vrell, "points", 150);
    scr_fight_hit(*vrell);
    ASSERT_EQ(global.monsterhp[q->slot()], 1) << "the hit leaves one HP";
    EXPECT_TRUE(eng::exists<obj_qq_enemy>()) << "and the member stays";
    bool milk = false;
    // The loop ends once the HP is back at its maximum, or after 3000 rounds, in which case the
    // last check fails.
    for (int i = 0; i < 3000 && global.monsterhp[q->slot()] < global.monstermaxhp[q->slot()]; ++i) {
        if (global.myfight == 0 && global.mnfight == 0) {
            // Every hero defends so the turn ends at once.
            tap(coord(0) != 4 ? Button::right : Button::confirm);
            // The tap has already advanced the frames, so the checks below are left for rounds in
            // which the turn is being played out.
            continue;
        }
        EXPECT_FALSE(eng::exists<obj_musicalbullet_controller>()) << "nobody attacks in a milk turn";
        if (obj_musical_controller* c = eng::find<obj_musical_controller>()) milk |= c->scon >= 2;
        play_step();
    }
    EXPECT_TRUE(milk);
    EXPECT_EQ(global.monsterhp[q->slot()], global.monstermaxhp[q->slot()]);
}


class MusicChart : public MusicTrio {
public:
    // Plays up to the next wave with the solo track moved to `from` seconds, then returns the solo
    // frame of each tick on which the wave gave orders. The wave ending, or 300 ticks, closes the
    // list.
    std::vector<int> wave_orders(double from) {
        start();
        for (int i = 0; i < 3000 && !eng::exists<obj_musicalbullet_controller>(); ++i) {
            if (global.myfight == 0 && global.mnfight == 0) {
                tap(coord(0) != 4 ? Button::right : Button::confirm);
                // myfight leaves 0 with the tap that completes the party's choices. Seeking then,
                // and not earlier, keeps the time spent in the menus from carrying the track past
                // the wanted place.
                if (global.myfight != 0) seek_solo(from);
                continue;
            }
            play_step();
        }
        std::vector<int> out;
        // orders is a running count, so a change means something was fired on this tick. Two
        // orders on one frame, as at 1679, still add a single entry.
        double seen = 0;
        for (int i = 0; i < 300; ++i) {
            tick();
            const obj_musicalbullet_controller* w = eng::find<obj_musicalbullet_controller>();
            if (!w) break;
            if (w->orders != seen) out.push_back(int(w->lastorderframe));
            seen = w->orders;
        }
        return out;
    }
};

TEST_F(MusicChart, TheChartHoldsItsFramesAndFrame1679OrdersANoteThenTheDancers) {
    // 283 listed frames and the dancers' extra entry at 1679, inside the notes' group.
    EXPECT_EQ(music_chart::size(), 284u);
    std::vector<music_chart::Op> at1679;
    for (size_t i = 0; i < music_chart::size(); ++i)
        if (music_chart::entries()[i].frame == 1679) at1679.push_back(music_chart::entries()[i].op);
    // Comparing the vectors checks the order too: the note has to be listed before the dancers.
    EXPECT_EQ(at1679, (std::vector<music_chart::Op>{music_chart::Op::note, music_chart::Op::dancers_single}));
    EXPECT_EQ(music_chart::entries()[0].frame, 1);
    EXPECT_EQ(music_chart::entries()[music_chart::size() - 1].frame, 3219);
}

TEST_F(MusicChart, AWaveFiresOnTheSoloTracksChartFramesWithThePlaceholderAndARealOgg) {
    // The solo track runs at 30 chart frames a second, so this seeks to frame 3000, which leaves
    // the 219 frames up to the chart's end at 3219.
    const std::vector<int> placeholder = wave_orders(3000.0 / 30);
    ASSERT_FALSE(placeholder.empty());
    std::set<int> chart;
    for (size_t i = 0; i < music_chart::size(); ++i) chart.insert(music_chart::entries()[i].frame);
    for (int f : placeholder) EXPECT_TRUE(chart.count(f)) << "an order off the chart at solo frame " << f;
    EXPECT_EQ(placeholder.back(), 3219) << "the wave reaches the chart's last frame";

    // The same wave with the solo track dropped in as a real song of the catalogued length.
    const fs::path dir = fs::temp_directory_path() / ("velmorise_trio_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "mus");
    const std::string data = eng::data_dir();
    // The temporary data directory links to everything in the real one except "mus", which is a
    // real directory holding just the song written below. The real data is not written to.
    for (const auto& e : fs::directory_iterator(data))
        if (e.path().filename() != "mus") fs::create_symlink(e.path(), dir / e.path().filename());
    // The length comes from the catalogue, so the silent song ends where the placeholder does and
    // a difference in orders cannot come from its length.
    const eng::SongInfo* info = eng::music_info("cyber_battle_backing_solo.ogg");
    ASSERT_NE(info, nullptr);
    silent_ogg::write_silent_ogg(dir / "mus" / "cyber_battle_backing_solo.ogg", info->length);
    // The second run needs a fresh start in this order: instances, audio, data directory, then the
    // catalogue, which is read from that directory. The reset also took the room away, so it is
    // entered again after the seed is set.
    eng::world().reset();
    eng::audio_reset();
    eng::set_data_dir(dir.string());
    eng::audio_init(true);
    eng::sound_catalog_load(eng::data_dir());
    eng::random_set_seed(11);
    enter(room("room_battle_present_test"));
    const std::vector<int> real = wave_orders(3000.0 / 30);
    obj_ruzer_enemy* l = eng::find<obj_ruzer_enemy>();
    // Has to be asked before the reset below, which removes Ruzer and closes the stream.
    const bool dropped_in = l && !eng::sound_is_placeholder(int(l->solo_stream));
    eng::world().reset();
    eng::audio_reset();
    eng::set_data_dir(data);
    // remove_all deletes the links themselves, not the files they point to.
    fs::remove_all(dir);
    EXPECT_TRUE(dropped_in) << "the wave played the real file";
    EXPECT_EQ(placeholder, real) << "a dropped-in song gives the same order frames";
}

TEST_F(MusicChart, WavesFrom1101To1239ComeFromTheRightBoomboxThenTheLeft) {
    start();
    obj_ruzer_enemy* l = eng::find<obj_ruzer_enemy>();
    auto* w = eng::instance_create<obj_musicalbullet_controller>(l->x, l->y);
    // The two boxes share a type and differ in place alone: one 300 px to the left of Ruzer, the
    // other 100 px to the right.
    auto* left = eng::instance_create<obj_musicenemy_boombox>(l->x - 300, l->y + 80);
    auto* right = eng::instance_create<obj_musicenemy_boombox>(l->x + 100, l->y + 80);
    global.turntimer = 300;
    struct Case {
        int frame;
        const obj_musicenemy_boombox* to;
    };
    // The frames on both sides of the switch are tried: 1239 still goes right and 1253 already
    // goes left. run_frame is called directly, so no track has to play.
    for (Case c : {Case{1101, right}, Case{1239, right}, Case{1253, left}, Case{1396, left}}) {
        // Cleared for each case, so a 2 found afterwards can come from this frame's order alone.
        left->makebullet = right->makebullet = 0;
        w->run_frame(c.frame);
        EXPECT_EQ(c.to->makebullet, 2) << "wave at " << c.frame;
    }
    // Cleared so that the burst starts without a side carried over from the waves above.
    w->forcedir = 0;
    // The burst at 2787 goes to the left boombox with six volleys.
    left->makebullet = right->makebullet = 0;
    w->run_frame(2787);
    EXPECT_EQ(left->makebullet, 2);
    // The segments count from 0, so a maximum of 5 makes six volleys.
    EXPECT_EQ(left->segmentcountmax, 5);
}

TEST_F(MusicChart, TheSoloPositionsSkippedFrameIsTestedAndAStillOneRepeats) {
    start();
    obj_ruzer_enemy* l = eng::find<obj_ruzer_enemy>();
    auto* w = eng::instance_create<obj_musicalbullet_controller>(l->x, l->y);
    struct Case {
        double previous, now, tested;
    };
    // A jump of exactly two frames tests the one in between, 101 for 100 to 102. A jump of three
    // tests the new position, 103, and a position that has not moved is tested again.
    for (Case c : {Case{100, 102, 101}, Case{100, 103, 103}, Case{100, 100, 100}, Case{100, 101, 101}}) {
        w->solotimerprevious = c.previous;
        // Reset to a value no chart frame has, so the 8 expected below must be set by this step.
        w->lastorderframe = -1;
        // Make the tested frame one of the chart's by shifting the case onto note frame 8.
        const double shift = 8 - c.tested;
        // For 100 to 102 with 101 tested, the shift is 8 - 101 = -93, so the track goes from 7 to
        // 9 and the step has to find 8. Without the shift a frame missing from the chart would
        // give no order to see.
        l->solotimer = c.now + shift;
        w->solotimerprevious = c.previous + shift;
        w->step();
        EXPECT_EQ(w->lastorderframe, 8) << c.previous << " -> " << c.now;
    }
}

class MusicSteady : public MusicTrio {};

TEST_F(MusicSteady, FramesOfAWaveAskTheHeapForNothingOfTheirOwn) {
    start();
    for (int i = 0; i < 3000 && !eng::exists<obj_musicalbullet_controller>(); ++i) {
        if (global.myfight == 0 && global.mnfight == 0) {
            tap(coord(0) != 4 ? Button::right : Button::confirm);
            if (global.myfight != 0) seek_solo(1800.0 / 30);  // the densest stretch: waves and dancers
            continue;
        }
        play_step();
    }
    ASSERT_TRUE(eng::exists<obj_musicalbullet_controller>());
    // The first sixty ticks are left uncounted, so that what is allocated once when a wave starts
    // does not weigh on the sixty that are measured.
    tick(60);
    steady(60);
}

}  // namespace

namespace {

class TrioScene : public MusicTrio {
protected:
    void walk_in(double plot) {
        // The story value has to stand before the room and the scene object are made, since it
        // decides whether the trio is there: present at 52, gone at 60.
        global.plot = plot;
        global.darkzone = 1;
        party({1, 2, 3}, 9999);
        for (int c = 1; c <= 3; ++c) global.maxhp[size_t(c)] = 9999;
        enter(room("room_dw_cyber_music_final", 2480, 480));
        eng::instance_create<obj_ch2_cyber01>(1700, 200);
    }
    obj_mainchara* lead(double x, double y) {
        obj_mainchara* p = player(x, y);
        // The followers start 40 and 80 px behind the lead, and their ids go into cinstance in the
        // same order.
        if (auto* z = scr_makecaterpillar(x - 40, y, 2, 0)) global.cinstance[0] = z->id;
        if (auto* a = scr_makecaterpillar(x - 80, y, 3, 1)) global.cinstance[1] = a->id;
        return p;
    }
};

TEST_F(TrioScene, FromItsRoomTheSceneStartsEncounter62AndLeavesTheStoryAt60) {
    walk_in(52);
    obj_ch2_cyber01* s = eng::find<obj_ch2_cyber01>();
    ASSERT_NE(s, nullptr);
    obj_mainchara* p = lead(1700, 170);
    hold({Button::right});
    for (int i = 0; i < 600 && s->con < 20; ++i) tick();
    // The button has to be let go before play_step takes over, or it would keep steering menus.
    release_all();
    EXPECT_GE(s->con, 20) << "Ruzer's table reached the meeting point";
    EXPECT_GE(camerax(), 1770);
    double hx = 0, hy = 0, rx = 0, ry = 0;
    bool fought = false;
    // The same player drives meeting, battle and closing scene: without Ruzer the menu branch is
    // skipped, and texts are confirmed or time passes.
    for (int i = 0; i < 40000 && global.plot < 60; ++i) {
        play_step();
        if (eng::exists<obj_ruzer_enemy>()) fought = true;
        // Positions are noted while the intro is in state 2 and overwritten on each round, so the
        // last ones before the fight remain. hx at 0 means none has been noted yet.
        if (const obj_battlecontroller* b = battlecontroller(); b && b->intro == 2) {
            if (const eng::Instance* h = eng::find<obj_herovrell>()) hx = h->x, hy = h->y;
            if (const eng::Instance* r = eng::find<obj_ruzer_enemy>()) rx = r->x, ry = r->y;
        }
        // In state 34 actors stand in for the battle's figures; exact equality shows that they
        // took over in place.
        if (s->con == 34 && hx != 0) {
            const obj_actor* v = eng::get<obj_actor>(int(s->vr_actor));
            const obj_actor* r = eng::get<obj_actor>(int(s->ruzer_actor));
            ASSERT_NE(v, nullptr);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(v->x, hx) << "the party does not fly back from this battle";
            EXPECT_EQ(v->y, hy);
            EXPECT_EQ(r->x, rx);
            EXPECT_EQ(r->y, ry);
            hx = -1;
        }
    }
    EXPECT_TRUE(fought);
    EXPECT_EQ(global.flag[552], 2);
    EXPECT_EQ(global.plot, 60);
    EXPECT_EQ(global.interact, 0);
    EXPECT_EQ(global.flag[velflags::oldspellmenu], 0);
    EXPECT_EQ(global.tempflag[27], 1) << "a retry would play the short meeting";
    EXPECT_FALSE(eng::exists<obj_battlecontroller>());
    EXPECT_FALSE(eng::exists<obj_monsterparent>());
    EXPECT_FALSE(eng::exists<obj_musical_controller>()) << "the stage manager went with the battle";
    EXPECT_TRUE(p->visible);
}

TEST_F(TrioScene, AtStory60TheTrioIsGoneAndAWallKeepsThePartyFromWalkingBack) {
    walk_in(60);
    EXPECT_FALSE(eng::exists<obj_ch2_cyber01>());
    EXPECT_FALSE(eng::exists<obj_qq_npc>());
    bool wall = false;
    // Every dark solid is visited and one match is enough, as the room may hold others.
    eng::with<obj_soliddark>([&](obj_soliddark& w) { wall |= w.x == 1880 && w.y == 200 && w.image_yscale == 7; });
    EXPECT_TRUE(wall);
}

}  // namespace

namespace {

// The trio's dancing figures scatter their notes in the meeting and in the battle alike; how long
// they dance must not move the waves that follow.
TEST_F(TrioScene, DancingFiguresScatterNotesWithoutDrawingFromTheGamesGenerator) {
    walk_in(52);
    auto* qq = eng::instance_create<obj_qq_npc>(1800, 200);
    auto* ruzer = eng::instance_create<obj_ruzer_npc>(1900, 200);
    qq->dancing = ruzer->dancing = 1;
    // Two ticks let the figures settle first, so draws made while they are created do not count
    // against the dance.
    tick(2);
    const uint64_t before = eng::random_get_state();
    int notes = 0;
    for (int i = 0; i < 60; ++i) {
        tick();
        // Notes fade while new ones rise, so the peak on screen is kept, not a total.
        notes = std::max(notes, eng::count<obj_afterimage>());
    }
    EXPECT_GE(notes, 4) << "two figures dancing for 60 frames let notes rise";
    // A single draw would change the generator's state, so equality covers all 60 frames.
    EXPECT_EQ(eng::random_get_state(), before);
}

}  // namespace
