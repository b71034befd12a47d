/*
 * Chooses the tooltip of an entry table from the cell under the mouse. The EntryTable value passed
 * in picks the grid and the error source through two switches, and as a plain index it picks the
 * remembered cell and the column texts. The order of the enumerators and the order of the text
 * lists therefore have to agree. The remembered cell lives in the window between calls and decides
 * whether a header text has to be set again.
 */
#include "entry/entry_tooltips.h"

#include <array>
#include <string>
#include <vector>

#include "common/error_report.h"
#include "form/main_window_form.h"
#include "tables/tooltip_memory.h"

namespace quarnel {

namespace {

// The scale strings are built during this file's static initialisation and copied by tipTexts on
// its first call, so that call must not come from another file's static initialiser, which might
// run earlier.
const std::string kUrgencyScale =
    "Urgency in terms of timescale associated with each human activity: "
    "0 = not within next 10 years, "
    "1 = within 3-10 years, "
    "2 = within 1-3 years, "
    "3 = currently happening";
const std::string kSeverityScale =
    "Severity in terms of the effects of the human activity on the species: "
    "0 = none or positive, "
    "1 = little, "
    "2 = some, "
    "3 = serious";
const std::string kRecoveryScale =
    "Time it would take the species to recover from the threat: "
    "0 = Immediate or less than a year, "
    "1 = 1-10 years, "
    "2 = 10-100 years, "
    "3 = more than 100 years or never";
// This scale starts at 1, while the other five start at 0.
const std::string kProportionScale =
    "Proportion of the species' local distribution affected by the threat: "
    "1 = .01-.1, "
    "2 = .1-.25, "
    "3 = .25-.5, "
    "4 = >.5";
const std::string kFunctionalScale =
    "The significance of the functional role played by each species: "
    "0 = no role, "
    "1 = suspected or weak effect, "
    "2 = clear effects, "
    "3 = strong effects";
const std::string kSocioEconScale =
    "Significance of the species with respect to the socioeconomic category: "
    "0 = no significance, "
    "1 = some significance, "
    "2 = strong significance";

// The tooltip memory of each entry table's mouse-move handler (in the window's mKept), in the
// order of EntryTable.
struct EntryTableTips {
    // One slot for each EntryTable value, 0 to 10. The subscript is unchecked, so a new enumerator
    // needs a larger size here and in tipTexts.
    std::array<ToolTipMemory, 11> tables;
};

// The texts by column, in the order of EntryTable.
const std::array<std::vector<std::string>, 11>& tipTexts() {
    // Built once, on the first call. The outer position is the EntryTable value and the inner one
    // the grid column: LandUses is 3, so its column 2 gives kUrgencyScale. A list left out at the
    // end would still compile and leave an empty vector, and that table would get no header texts.
    static const std::array<std::vector<std::string>, 11> texts = {{
        {"Unique identifier number for the candidate species", "Common name of the candidate species",
         "Scientific name of the candidate species"},
        {"Unique identifier number for the habitat type", "Name of the habitat type",
         "Surface area of the habitat type", "Level of use required to cover the habitat type"},
        {"Unique identifier number for the management zone", "Name of the management zone",
         "Surface area of the management zone", "Level of use required to cover the management zone"},
        {"Unique identifier number for the human activity", "Name of the human activity", kUrgencyScale,
         "Probability (0-1) of occurence associated with the human activity"},
        {"Unique identifier number for breakpoint value",
         "Breakpoint value used to define the home range intervals"},
        {"Unique identifier number for the function", "Description of the function"},
        {"Name of the habitat type", "Select a level of use for the species for this habitat type"},
        {"Name of the management zone", "Select level of use for the species for the management zone"},
        {"Name of the human activity", kSeverityScale, kRecoveryScale, kProportionScale},
        {"Description of the function", kFunctionalScale},
        {"Description of the socio-economic indicator", kSocioEconScale},
    }};
    return texts;
}

// The last enumerator breaks out to the return below the switch, which gives every path a result;
// a value outside the enum would also get flxSocioEcon. Without a default label, compilers can
// still warn of an enumerator that has no case.
plat::Grid& gridOf(MainWindowForm& f, EntryTable table) {
    switch (table) {
        case EntryTable::CandidateSpecies:
            return f.flxCandidateSpecies;
        case EntryTable::HabitatTypes:
            return f.flxHabitatTypes;
        case EntryTable::JurisUnits:
            return f.flxJurisUnits;
        case EntryTable::LandUses:
            return f.flxLandUses;
        case EntryTable::Bins:
            return f.flxBins;
        case EntryTable::Functions:
            return f.flxFunctions;
        case EntryTable::HabitatHetero:
            return f.flxHabitatHetero;
        case EntryTable::JurisUnitHetero:
            return f.flxJurisUnitHetero;
        case EntryTable::LandUsesVulnerability:
            return f.flxLandUsesVulnerability;
        case EntryTable::Functionality:
            return f.flxFunctionality;
        case EntryTable::SocioEcon:
            break;
    }
    return f.flxSocioEcon;
}

// The results are string literals, so the pointer stays valid for the whole run and nobody has to
// free it.
const char* sourceOf(EntryTable table) {
    switch (table) {
        case EntryTable::CandidateSpecies:
            return "Quarnel.flxCandidateSpecies_MouseMove";
        case EntryTable::HabitatTypes:
            return "Quarnel.flxHabitatTypes_MouseMove";
        case EntryTable::JurisUnits:
            return "Quarnel.flxJurisUnits_MouseMove";
        case EntryTable::LandUses:
            return "Quarnel.flxLandUses_MouseMove";
        case EntryTable::Bins:
            return "Quarnel.flxBins_MouseMove";
        case EntryTable::Functions:
            return "Quarnel.flxFunctions_MouseMove";
        case EntryTable::HabitatHetero:
            return "Quarnel.flxHabitatHetero_MouseMove";
        case EntryTable::JurisUnitHetero:
            return "Quarnel.flxJurisUnitHetero_MouseMove";
        case EntryTable::LandUsesVulnerability:
            return "Quarnel.flxLandUsesVulnerability_MouseMove";
        case EntryTable::Functionality:
            return "Quarnel.flxFunctionality_MouseMove";
        case EntryTable::SocioEcon:
            break;
    }
    return "Quarnel.flxSocioEcon_MouseMove";
}

}  // namespace

void showEntryTableTip(MainWindowForm& f, EntryTable table) {
    reportErrors(sourceOf(table), [&] {
        // The enumerators have no explicit values and so count from 0: CandidateSpecies is 0 and
        // SocioEcon is 10.
        const auto index = static_cast<std::size_t>(table);
        plat::Grid& grid = gridOf(f, table);
        // Has to be a reference: a copy would lose what remember stores as soon as this call ends.
        ToolTipMemory& tip = f.mKept.get<EntryTableTips>().tables[index];
        const int row = grid.mouseRow();
        const int col = grid.mouseCol();

        // Also taken for a negative row. The cell is remembered here too, because otherwise going
        // from header column 2 to row 5 and back to header column 2 would look like staying in one
        // cell, and the tooltip emptied in between would stay empty.
        if (row != 0) {
            grid.setToolTipText("");
            tip.remember(0, row, col);
            return;
        }
        if (tip.isLastCell(0, col)) return;
        // Stored before the column is checked, so a header column without a text counts as visited
        // as well, and coming back from it to column 1 sets that column's text again.
        tip.remember(0, 0, col);
        // HabitatTypes has four texts, for instance: column 3 shows the one on the level of use,
        // and column 4 passes the end of the list.
        const std::vector<std::string>& texts = tipTexts()[index];
        // Past the last column (or outside every column) the tooltip stays as it was.
        if (col >= 0 && static_cast<std::size_t>(col) < texts.size())
            grid.setToolTipText(texts[static_cast<std::size_t>(col)]);
    });
}

}  // namespace quarnel
