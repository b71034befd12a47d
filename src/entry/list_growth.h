// Growth of every table whose shape follows an entry list, after the list has gained rows and
// its count global holds the new count. Block tables get their new blocks or block rows where the
// block-row addresses put them; a list that was empty hands its template rows to its first item.
#pragma once

#include "tables/project_facts.h"

namespace quarnel {

class MainWindowForm;

// The sizes of the six entry lists, from their count globals.
ListSizes currentListSizes(const MainWindowForm& f);
// Whether lists of the sizes `after` a growth or an import stay within the project's size limits.
// When they do not, a box names the limit and says that nothing has been added; the caller then
// changes nothing.
bool growthFits(MainWindowForm& f, const ListSizes& after);

// gNumSpecies has grown by nAdded from nOldSpecies. Nothing happens while there is no species.
void UpdateOtherSpeciesFlexGrids(MainWindowForm& f, int nAdded, int nOldSpecies);
// gNumHabitatTypes has grown by nAdded; flxHabitatHetero still has its old rows.
void UpdateOtherHabitatFlexGrids(MainWindowForm& f, int nAdded);
// gNumJurisUnits has grown by nAdded; flxJurisUnitHetero still has its old rows.
void UpdateOtherJurisUnitFlexGrids(MainWindowForm& f, int nAdded);
// gNumLandUses has grown by nAdded; flxLandUsesVulnerability still has its old rows.
void UpdateOtherLandUseFlexGrids(MainWindowForm& f, int nAdded);

}  // namespace quarnel
