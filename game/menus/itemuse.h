// Using an item from the dark-world menu: the heal of every consumable, the texts of the
// items that stay, and the results the ITEM page reads back (usable, replaceable).
#pragma once

class obj_darkcontroller;

void scr_itemuse(obj_darkcontroller& self, double id);
// Heals a party slot, never past its maximum.
void scr_healitem(obj_darkcontroller& self, double slot, double amount);
void scr_healitem_all(obj_darkcontroller& self, double amount);
// Closes the menu for a text box showing the messages as already set.
void scr_itemdialoguer(obj_darkcontroller& self);
// A spell cast from the POWER page on global.charselect.
void scr_spell_overworld(obj_darkcontroller& self, double spell);
