// Column-header tooltips of the eleven entry tables.
#pragma once

namespace quarnel {

class MainWindowForm;

enum class EntryTable {
    CandidateSpecies,
    HabitatTypes,
    JurisUnits,
    LandUses,
    Bins,
    Functions,
    HabitatHetero,
    JurisUnitHetero,
    LandUsesVulnerability,
    Functionality,
    SocioEcon,
};

// MouseMove of an entry table: over a header cell the table's tooltip explains that column; over
// any other row it is emptied. Staying in one header cell sets nothing again.
void showEntryTableTip(MainWindowForm& f, EntryTable table);

}  // namespace quarnel
