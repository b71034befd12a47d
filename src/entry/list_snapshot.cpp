/*
 * Copies the tables that a change of one entry list can reach, together with the project's globals
 * and the unsaved-changes flag, and swaps them back on request. tables_ and copies_ run in
 * parallel: the copy at position i belongs to the table at position i.
 */
#include "entry/list_snapshot.h"

#include <utility>

#include "app/main_window_form.h"
#include "common/error_report.h"
#include "common/general_utilities.h"

namespace quarnel {

std::vector<plat::Grid*> tablesFollowing(MainWindowForm& f, EntryList list) {
    switch (list) {
        case EntryList::Species: {
            // Every per-species table: the summary tables and the score tables.
            std::vector<plat::Grid*> tables = {&f.flxCandidateSpecies};
            for (plat::Grid& table : f.flxSummary) tables.push_back(&table);
            for (plat::Grid& table : f.flxScores) tables.push_back(&table);
            for (plat::Grid& table : f.flxScoresSort) tables.push_back(&table);
            return tables;
        }
        case EntryList::HabitatTypes:
            return {&f.flxHabitatTypes, &f.flxHabitatHetero, &f.HabitatHeterogeneitySummary,
                    &f.HabitatHeterogeneityDetailedSummary};
        case EntryList::JurisUnits:
            return {&f.flxJurisUnits, &f.flxJurisUnitHetero, &f.ManagZonesHeterogeneitySummary,
                    &f.ManagZonesHeterogeneityDetailedSummary};
        case EntryList::LandUses:
            return {&f.flxLandUses, &f.flxLandUsesVulnerability, &f.VulnerabilitySummary,
                    &f.VulnerabilityBySpeciesSummary, &f.VulnerabilityByThreatSummary};
        case EntryList::Bins:
            return {&f.flxBins};
        case EntryList::Functions:
            return {&f.flxFunctions, &f.flxFunctionality, &f.FunctionalitySummary};
    }
    // Reached only by a value outside the enum; a snapshot then covers just the globals and the
    // flag.
    return {};
}

// The live tables are only read here, so a copy that fails halfway leaves them untouched. tables_
// holds plain pointers into the form, which has to outlive the snapshot.
ListChangeSnapshot::ListChangeSnapshot(MainWindowForm& f, EntryList list)
    : f_(f), tables_(tablesFollowing(f, list)), state_(f.g), changed_(f.mProjectChanged) {
    copies_.reserve(tables_.size());
    for (const plat::Grid* table : tables_) {
        copies_.push_back(std::make_unique<plat::Grid>(nullptr, std::string()));
        copies_.back()->copyContentsOf(*table);
    }
}

ListChangeSnapshot::~ListChangeSnapshot() = default;

// Swapping hands the saved contents back without copying them. The copies then hold the failed
// change, so a second call would bring it back.
void ListChangeSnapshot::restore() noexcept {
    for (std::size_t i = 0; i < tables_.size(); ++i) tables_[i]->swapContents(*copies_[i]);
    std::swap(f_.g, state_);
    f_.mProjectChanged = changed_;
}

void tellGrowthOutOfMemory(MainWindowForm& f, const char* list, int n) {
    try {
        tellOutOfMemory(
            f.sys,
            "add " + std::to_string(n) + (n == 1 ? " entry" : " entries") + " to the " + list + " list",
            "Nothing has been added; the project is as it was.");
    } catch (...) {
        // Must be asked inside the handler, while the exception is still current.
        if (!handlingOutOfMemory()) throw;
    }
}

}  // namespace quarnel
