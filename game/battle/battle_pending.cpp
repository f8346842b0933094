// Stand-ins for the battle operations still being filled in.
#include "engine/core/diag.h"
#include "game/battle/battle_start.h"
#include "game/battle/turns.h"
#include "game/battle/hero_order.h"
#include "game/battle/fight.h"
#include "game/battle/act.h"
#include "game/battle/battletext.h"
#include "game/battle/victory.h"
#include "game/battle/damage.h"
#include "game/battle/heal.h"
#include "game/battle/mercy.h"
#include "game/battle/spells.h"

void scr_battle(double, double, double, double, double) { eng::report_not_built("scr_battle"); }
void scr_ambush() { eng::report_not_built("scr_ambush"); }
// The parameters have no names because the body reads none of them; the instance passed in is left
// as it was.
void scr_boltcheck(eng::Instance&, double) { eng::report_not_built("scr_boltcheck"); }
void scr_boltcheck_onebutton(eng::Instance&) { eng::report_not_built("scr_boltcheck_onebutton"); }
// The 0 gives callers a defined value; it is not a computed damage.
double scr_fight_damage(double, double, double) { eng::report_not_built("scr_fight_damage"); return 0; }
void scr_fight_hit(eng::Instance&) { eng::report_not_built("scr_fight_hit"); }
// Menu 9 reads canact and acttpcost straight after this call, so it works with whatever they
// already hold.
void scr_actinfo_temp(eng::Instance&, double) { eng::report_not_built("scr_actinfo_temp"); }
// The menus have already stored the choice and deducted its tension when they call this, and they
// call scr_nexthero() afterwards.
void scr_actselect(eng::Instance&, double, double) { eng::report_not_built("scr_actselect"); }
void scr_nextact() { eng::report_not_built("scr_nextact"); }
void scr_act_simul() { eng::report_not_built("scr_act_simul"); }
double scr_simultext(eng::Instance&, const std::string&) { eng::report_not_built("scr_simultext"); return 0; }
double scr_terminate_writer() { eng::report_not_built("scr_terminate_writer"); return 0; }
double scr_act_charsprite(eng::Instance&, const std::string&, double, double, double) { eng::report_not_built("scr_act_charsprite"); return 0; }
void scr_act_charsprite_end(eng::Instance&) { eng::report_not_built("scr_act_charsprite_end"); }
// Creates no writer, so the command row, which calls this whenever it finds none, calls it again
// on its next run.
double scr_battletext(eng::Instance&) { eng::report_not_built("scr_battletext"); return 0; }
double scr_battletext_default(eng::Instance&) { eng::report_not_built("scr_battletext_default"); return 0; }
void scr_charbox(eng::Instance&) { eng::report_not_built("scr_charbox"); }
void scr_selectionmatrix(eng::Instance&, double, double) { eng::report_not_built("scr_selectionmatrix"); }
void scr_levelup() { eng::report_not_built("scr_levelup"); }
void scr_gameover() { eng::report_not_built("scr_gameover"); }
// For a spell without a target list, menus() has already set the menu to 0 and does not call
// scr_nexthero() itself, so the same hero is back in the command row.
void scr_spellconsumeb(eng::Instance&) { eng::report_not_built("scr_spellconsumeb"); }
// Leaves tempitem alone, so the chosen item stays in the list.
void scr_itemconsumeb(eng::Instance&) { eng::report_not_built("scr_itemconsumeb"); }
void scr_spell(eng::Instance&, double, double) { eng::report_not_built("scr_spell"); }
void scr_damage_enemy(eng::Instance&, double, double) { eng::report_not_built("scr_damage_enemy"); }
void scr_spelltext(eng::Instance&, double, double) { eng::report_not_built("scr_spelltext"); }
