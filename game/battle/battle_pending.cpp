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
double scr_isphase(std::string_view) { eng::report_not_built("scr_isphase"); return 0; }
double scr_monsterpop() { eng::report_not_built("scr_monsterpop"); return 0; }
void scr_turntimer(double) { eng::report_not_built("scr_turntimer"); }
void scr_blconskip(eng::Instance&, double) { eng::report_not_built("scr_blconskip"); }
void scr_endturn() { eng::report_not_built("scr_endturn"); }
void scr_attackphase() { eng::report_not_built("scr_attackphase"); }
void scr_mnendturn() { eng::report_not_built("scr_mnendturn"); }
void scr_wincombat() { eng::report_not_built("scr_wincombat"); }
void scr_endcombat() { eng::report_not_built("scr_endcombat"); }
void scr_nexthero() { eng::report_not_built("scr_nexthero"); }
void scr_prevhero() { eng::report_not_built("scr_prevhero"); }
double scr_charcan(double) { eng::report_not_built("scr_charcan"); return 0; }
void scr_battlecursor_memory_reset() { eng::report_not_built("scr_battlecursor_memory_reset"); }
void scr_retarget(eng::Instance&, double) { eng::report_not_built("scr_retarget"); }
void scr_retarget_spell(eng::Instance&) { eng::report_not_built("scr_retarget_spell"); }
void scr_spellmenu_setup() { eng::report_not_built("scr_spellmenu_setup"); }
void scr_boltcheck(eng::Instance&, double) { eng::report_not_built("scr_boltcheck"); }
void scr_boltcheck_onebutton(eng::Instance&) { eng::report_not_built("scr_boltcheck_onebutton"); }
double scr_fight_damage(double, double, double) { eng::report_not_built("scr_fight_damage"); return 0; }
void scr_fight_hit(eng::Instance&) { eng::report_not_built("scr_fight_hit"); }
void scr_actinfo_temp(eng::Instance&, double) { eng::report_not_built("scr_actinfo_temp"); }
void scr_actselect(eng::Instance&, double, double) { eng::report_not_built("scr_actselect"); }
void scr_nextact() { eng::report_not_built("scr_nextact"); }
void scr_act_simul() { eng::report_not_built("scr_act_simul"); }
double scr_simultext(eng::Instance&, const std::string&) { eng::report_not_built("scr_simultext"); return 0; }
double scr_terminate_writer() { eng::report_not_built("scr_terminate_writer"); return 0; }
double scr_act_charsprite(eng::Instance&, const std::string&, double, double, double) { eng::report_not_built("scr_act_charsprite"); return 0; }
void scr_act_charsprite_end(eng::Instance&) { eng::report_not_built("scr_act_charsprite_end"); }
double scr_battletext(eng::Instance&) { eng::report_not_built("scr_battletext"); return 0; }
double scr_battletext_default(eng::Instance&) { eng::report_not_built("scr_battletext_default"); return 0; }
void scr_charbox(eng::Instance&) { eng::report_not_built("scr_charbox"); }
void scr_selectionmatrix(eng::Instance&, double, double) { eng::report_not_built("scr_selectionmatrix"); }
void scr_levelup() { eng::report_not_built("scr_levelup"); }
void scr_gameover() { eng::report_not_built("scr_gameover"); }
void scr_damage(eng::Instance&) { eng::report_not_built("scr_damage"); }
void scr_damage_proportional(eng::Instance&) { eng::report_not_built("scr_damage_proportional"); }
void scr_damage_all(eng::Instance&) { eng::report_not_built("scr_damage_all"); }
void scr_damage_all_overworld(eng::Instance&) { eng::report_not_built("scr_damage_all_overworld"); }
double scr_damage_calculation(double, double) { eng::report_not_built("scr_damage_calculation"); return 0; }
double scr_element_damage_reduction(double, double) { eng::report_not_built("scr_element_damage_reduction"); return 0; }
double scr_party_hpaverage() { eng::report_not_built("scr_party_hpaverage"); return 0; }
void scr_dead(double) { eng::report_not_built("scr_dead"); }
void scr_damage_cache() { eng::report_not_built("scr_damage_cache"); }
void scr_damage_check() { eng::report_not_built("scr_damage_check"); }
void scr_weaken_party(bool) { eng::report_not_built("scr_weaken_party"); }
void scr_elementlist() { eng::report_not_built("scr_elementlist"); }
double scr_heal(double, double) { eng::report_not_built("scr_heal"); return 0; }
void scr_healall(double) { eng::report_not_built("scr_healall"); }
void scr_revive(double) { eng::report_not_built("scr_revive"); }
double scr_healitemspell(eng::Instance&, double) { eng::report_not_built("scr_healitemspell"); return 0; }
void scr_healallitemspell(eng::Instance&, double) { eng::report_not_built("scr_healallitemspell"); }
void scr_bullet_heal(eng::Instance&, double) { eng::report_not_built("scr_bullet_heal"); }
void scr_tensionheal(double) { eng::report_not_built("scr_tensionheal"); }
void scr_raise_party() { eng::report_not_built("scr_raise_party"); }
void scr_mercyadd(double, double) { eng::report_not_built("scr_mercyadd"); }
void scr_spare(double) { eng::report_not_built("scr_spare"); }
void scr_recruit(eng::Instance&) { eng::report_not_built("scr_recruit"); }
void scr_monsterdefeat(eng::Instance&) { eng::report_not_built("scr_monsterdefeat"); }
void scr_defeatrun(eng::Instance&) { eng::report_not_built("scr_defeatrun"); }
double scr_oflash(eng::Instance&) { eng::report_not_built("scr_oflash"); return 0; }
double scr_spareanim(eng::Instance&) { eng::report_not_built("scr_spareanim"); return 0; }
double scr_fakespare(eng::Instance&) { eng::report_not_built("scr_fakespare"); return 0; }
void scr_spellconsumeb(eng::Instance&) { eng::report_not_built("scr_spellconsumeb"); }
void scr_itemconsumeb(eng::Instance&) { eng::report_not_built("scr_itemconsumeb"); }
void scr_spell(eng::Instance&, double, double) { eng::report_not_built("scr_spell"); }
void scr_damage_enemy(eng::Instance&, double, double) { eng::report_not_built("scr_damage_enemy"); }
void scr_spelltext(eng::Instance&, double, double) { eng::report_not_built("scr_spelltext"); }
