// Every global with a default at a new game, and the start-up's run-wide globals.
// Member initialisers hold the static defaults; scr_gamestart sets them again at every
// new game and load (those that need assets or randomness only there). Globals that the
// start-up tests for existence before giving a first value are eng::Value (undefined
// until then), so they survive a restart.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/value.h"

template <class T, size_t N>
constexpr std::array<T, N> vel_filled(const T& v) {
    std::array<T, N> a{};
    a.fill(v);
    return a;
}

struct CoreGlobals {
    // ---- Start-up, run-wide ----
    bool is_console = false;
    double debug = 0;
    bool launcher = false;
    eng::Value switchlogin;  // Switch user id; undefined until first chosen
    std::string screen_border_id = "";
    bool screen_border_active = true;
    double savedata_async_id = -1;
    bool savedata_async_load = false;
    bool savedata_error = false;
    std::string savedata_debuginfo = "";
    eng::Value savedata;         // console save map: file name -> whole text
    eng::Value savedata_buffer;  // buffer of the awaited container operation
    std::string version = "1.41";
    bool game_won = false;
    double damagefont = -1, damagefontgold = -1, hpfont = -1;
    // Temporary flags of the run; [11] may hold a song file name, hence Value.
    std::array<eng::Value, 100> tempflag = vel_filled<eng::Value, 100>(eng::Value(0));
    double heartx = 300, hearty = 220;
    eng::Value prefetchtexload;  // undefined until the texture screen creates it
    eng::Value steamdeck;        // cached answer of onSteamDeck()

    // ---- Story and run state ----
    double chapter = 2;
    double darkzone = 0;
    double filechoice = 0;
    double plot = 0;
    std::string truename = "";
    std::array<std::string, 7> othername{};
    double time = 0;
    double interact = 0;
    double entrance = 0;
    double facing = 0;
    std::array<double, 3> char_{1, 0, 0};
    double charselect = -1;
    std::array<double, 20> menucoord{};
    double gold = 0;
    double xp = 0;
    double lv = 1;

    // ---- Characters, by character id 0..19 ----
    std::array<double, 20> hp{};
    std::array<double, 20> maxhp{};
    std::array<double, 20> at{};
    std::array<double, 20> df{};
    std::array<double, 20> mag{};
    std::array<double, 20> guts{};
    std::array<double, 20> weaponstyle{};
    std::array<double, 20> charweapon{};
    std::array<double, 20> chararmor1{};
    std::array<double, 20> chararmor2{};
    std::array<std::string, 20> charname = vel_filled<std::string, 20>(" ");
    std::array<double, 20> charauto{};
    std::array<std::array<double, 12>, 20> spell{};
    // Equipment bonus tables [character id][slot 0 weapon, 1-2 armours, 3 unused].
    using EquipTable = std::array<std::array<double, 4>, 20>;
    EquipTable itemat{}, itemdf{}, itemmag{}, itembolts{}, itemgrazeamt{}, itemgrazesize{},
        itemboltspeed{}, itemspecial{}, itemelement{}, itemelementamount{};
    std::string lcharname = "Vrell";
    double boltspeed = 100, grazeamt = 100, grazesize = 100, maxtension = 250;

    // ---- Inventory (0 = empty) ----
    std::array<double, 13> item{};
    std::array<double, 13> keyitem{1};
    std::array<double, 72> pocketitem{};
    std::array<double, 48> weapon{};
    std::array<double, 48> armor{};

    // ---- Battle state ----
    double fighting = 0;
    double encounterno = 1;
    double specialbattle = 0;
    double ambush = 0;
    double tension = 0;
    double myfight = 0, mnfight = 0;
    double turntimer = 0;
    double inv = 0;
    double invc = 1;
    double bmenuno = 0;
    std::array<std::array<double, 20>, 20> bmenucoord{};
    std::array<double, 3> heromakex = vel_filled<double, 3>(100);
    std::array<double, 3> heromakey = vel_filled<double, 3>(200);
    std::array<double, 3> charmove{}, charcantarget{}, chardead{}, charaction{}, faceaction{},
        charcond{};
    std::array<double, 3> monstermakex = vel_filled<double, 3>(500);
    std::array<double, 3> monstermakey = vel_filled<double, 3>(240);
    // -1 names no object type; the encounter table sets it before use.
    std::array<double, 3> monsterinstancetype = vel_filled<double, 3>(-1);
    std::array<double, 3> monster = vel_filled<double, 3>(1);
    std::array<double, 3> monstertype = vel_filled<double, 3>(1);
    std::array<std::string, 3> monstername = vel_filled<std::string, 3>("ECHIDNA");
    std::array<double, 3> monsterat = vel_filled<double, 3>(3);
    std::array<double, 3> monsterdf = vel_filled<double, 3>(2);
    std::array<double, 3> monsterhp = vel_filled<double, 3>(20);
    std::array<double, 3> monstermaxhp = vel_filled<double, 3>(20);
    std::array<double, 3> sparepoint{};
    std::array<std::string, 3> monsterattackname = vel_filled<std::string, 3>(" ");

    // ---- Text state ----
    std::array<std::string, 100> msg = vel_filled<std::string, 100>(" ");
    double msc = 0, msgno = 0;
    double fc = 0, fe = 0;
    double typer = 5;
    double battletyper = 4;
    double choice = -1;
    std::array<std::string, 4> choicemsg{"Yes", "No", "Maybe", "Don't know"};
    std::array<double, 10> writersnd = vel_filled<double, 10>(-1);  // sound indices
    std::array<double, 10> writerimg = vel_filled<double, 10>(-1);  // sprite indices

    // ---- Small-face slots [0..9] (slot 1 differs) ----
    std::array<double, 10> smxx{100, 700, 100, 100, 100, 100, 100, 100, 100, 100};
    std::array<double, 10> smyy{110, 70, 110, 110, 110, 110, 110, 110, 110, 110};
    std::array<double, 10> smdir{90, 180, 90, 90, 90, 90, 90, 90, 90, 90};
    std::array<double, 10> smspeed{2, 40, 2, 2, 2, 2, 2, 2, 2, 2};
    std::array<double, 10> smalarm{20, 15, 20, 20, 20, 20, 20, 20, 20, 20};
    std::array<double, 10> smtype{0, 3, 0, 0, 0, 0, 0, 0, 0, 0};
    std::array<double, 10> smsprite = vel_filled<double, 10>(-1);  // sprite indices
    std::array<double, 10> smimage{}, smimagespeed{};
    std::array<double, 10> sminstance = vel_filled<double, 10>(-4);
    std::array<double, 10> smcolor = vel_filled<double, 10>(16777215);
    std::array<std::string, 10> smstring = vel_filled<std::string, 10>(" ");

    // ---- Audio handles: 259 is the placeholder that names no song ----
    std::array<double, 2> currentsong{259, 259};
    std::array<double, 2> batmusic{259, 259};

    // ---- Light world ----
    std::array<double, 9> litem{};
    std::array<std::string, 9> litemname{" ", "", "", "", "", "", "", "", ""};
    std::array<double, 9> phone{201};
    std::array<std::string, 9> phonename{"Home", "", "", "", "", "", "", "", ""};
    double lweapon = 2, larmor = 3;
    double lxp = 0, llv = 1, lgold = 2;
    double lhp = 20, lmaxhp = 20;
    double lat = 10, ldf = 10;
    double lwstrength = 1, ladef = 0;

    // ---- Flags ----
    std::vector<double> flag = std::vector<double>(9999, 0.0);

    // ---- Input ----
    std::array<double, 10> input_pressed{}, input_held{}, input_released{};
    std::array<double, 10> input_k{40, 39, 38, 37, 90, 88, 67, 13, 16, 17};
    std::array<double, 10> input_g{32782, 32784, 32781, 32783, 32769,
                                   32770, 32772, 999,   999,   999};
    double button0 = 32769, button1 = 32770, button2 = 32772;
    std::string gamepad_type = "N/A";  // kept across restarts
    // Key names by key code; "" = no name.
    std::array<std::string, 256> asc_def{};

    // ---- Followers: party slot + 1; scenes lead up to five ----
    std::array<double, 5> cinstance = vel_filled<double, 5>(-4);

    // ---- Trophies ----
    eng::Value trophy_data;  // list of records; undefined until the manager's init()
    eng::Value trophies;     // ids known to be unlocked

    // ---- Console screen border ----
    bool disable_border = false;
    double window_scale = 1;
    eng::Value chapter_return;  // set by the menu (2) and the file select (-1)

    template <class G>
    static void reflect(eng::FieldTable& t) {
        using C = CoreGlobals;
#define VEL_G(name) eng::add_field<G>(t, #name, &C::name)
        VEL_G(is_console); VEL_G(debug); VEL_G(launcher); VEL_G(switchlogin);
        VEL_G(screen_border_id); VEL_G(screen_border_active); VEL_G(savedata_async_id);
        VEL_G(savedata_async_load); VEL_G(savedata_error); VEL_G(savedata_debuginfo);
        VEL_G(savedata); VEL_G(savedata_buffer); VEL_G(version); VEL_G(game_won);
        VEL_G(damagefont); VEL_G(damagefontgold); VEL_G(hpfont); VEL_G(tempflag);
        VEL_G(heartx); VEL_G(hearty); VEL_G(prefetchtexload); VEL_G(steamdeck);

        VEL_G(chapter); VEL_G(darkzone); VEL_G(filechoice); VEL_G(plot); VEL_G(truename);
        VEL_G(othername); VEL_G(time); VEL_G(interact); VEL_G(entrance); VEL_G(facing);
        eng::add_field<G>(t, "char", &C::char_);
        VEL_G(charselect); VEL_G(menucoord); VEL_G(gold); VEL_G(xp); VEL_G(lv);

        VEL_G(hp); VEL_G(maxhp); VEL_G(at); VEL_G(df); VEL_G(mag); VEL_G(guts);
        VEL_G(weaponstyle); VEL_G(charweapon); VEL_G(chararmor1); VEL_G(chararmor2);
        VEL_G(charname); VEL_G(charauto); VEL_G(spell);
        VEL_G(itemat); VEL_G(itemdf); VEL_G(itemmag); VEL_G(itembolts); VEL_G(itemgrazeamt);
        VEL_G(itemgrazesize); VEL_G(itemboltspeed); VEL_G(itemspecial); VEL_G(itemelement);
        VEL_G(itemelementamount); VEL_G(lcharname); VEL_G(boltspeed); VEL_G(grazeamt);
        VEL_G(grazesize); VEL_G(maxtension);

        VEL_G(item); VEL_G(keyitem); VEL_G(pocketitem); VEL_G(weapon); VEL_G(armor);

        VEL_G(fighting); VEL_G(encounterno); VEL_G(specialbattle); VEL_G(ambush);
        VEL_G(tension); VEL_G(myfight); VEL_G(mnfight); VEL_G(turntimer); VEL_G(inv);
        VEL_G(invc); VEL_G(bmenuno); VEL_G(bmenucoord); VEL_G(heromakex); VEL_G(heromakey);
        VEL_G(charmove); VEL_G(charcantarget); VEL_G(chardead); VEL_G(charaction);
        VEL_G(faceaction); VEL_G(charcond); VEL_G(monstermakex); VEL_G(monstermakey);
        VEL_G(monsterinstancetype); VEL_G(monster); VEL_G(monstertype); VEL_G(monstername);
        VEL_G(monsterat); VEL_G(monsterdf); VEL_G(monsterhp); VEL_G(monstermaxhp);
        VEL_G(sparepoint); VEL_G(monsterattackname);

        VEL_G(msg); VEL_G(msc); VEL_G(msgno); VEL_G(fc); VEL_G(fe); VEL_G(typer);
        VEL_G(battletyper); VEL_G(choice); VEL_G(choicemsg); VEL_G(writersnd);
        VEL_G(writerimg);

        VEL_G(smxx); VEL_G(smyy); VEL_G(smdir); VEL_G(smspeed); VEL_G(smalarm);
        VEL_G(smtype); VEL_G(smsprite); VEL_G(smimage); VEL_G(smimagespeed);
        VEL_G(sminstance); VEL_G(smcolor); VEL_G(smstring);

        VEL_G(currentsong); VEL_G(batmusic);

        VEL_G(litem); VEL_G(litemname); VEL_G(phone); VEL_G(phonename); VEL_G(lweapon);
        VEL_G(larmor); VEL_G(lxp); VEL_G(llv); VEL_G(lgold); VEL_G(lhp); VEL_G(lmaxhp);
        VEL_G(lat); VEL_G(ldf); VEL_G(lwstrength); VEL_G(ladef);

        VEL_G(flag);

        VEL_G(input_pressed); VEL_G(input_held); VEL_G(input_released); VEL_G(input_k);
        VEL_G(input_g); VEL_G(button0); VEL_G(button1); VEL_G(button2);
        VEL_G(gamepad_type); VEL_G(asc_def);

        VEL_G(cinstance);
        VEL_G(trophy_data); VEL_G(trophies);
        VEL_G(disable_border); VEL_G(window_scale); VEL_G(chapter_return);
#undef VEL_G
    }
};
