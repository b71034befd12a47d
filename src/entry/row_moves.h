// The move buttons of five entry lists: button 0 moves the current row one place up, button 1
// one place down, carrying the current cell with it. The entry's values follow it: a species
// takes its rows and blocks of every per-species table along, a habitat type, management zone,
// human activity or function every species' value for it.
#pragma once

namespace quarnel {

class MainWindowForm;

enum class MovableList { Species, HabitatTypes, JurisUnits, LandUses, Functions };

void moveEntry(MainWindowForm& f, MovableList list, int Index);

}  // namespace quarnel
