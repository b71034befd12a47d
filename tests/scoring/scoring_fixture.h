// A main window whose project tables are filled directly, complete and valid, so that the scoring
// procedures can run on it; tests then change the cells they are about.
#pragma once

#include <string>

#include "support/main_window_fixture.h"

namespace quarnel::testing {

struct ProjectShape {
    int species = 3;
    int habitats = 2;
    int zones = 2;
    int activities = 2;
    int functions = 2;
};

class ScoringTest : public MainWindowTest {
protected:
    // Sizes every table that follows the six lists to `shape` and fills it with complete data:
    // every level of use 1, dispersal and connectivity "Y", continuous home range 10, Landscape
    // Occupied 0.5, status 0.5, every threat factor 1, every rating 1.
    void BuildProject(const ProjectShape& shape) {
        shape_ = shape;
        g.gNumSpecies = shape.species;
        g.gNumHabitatTypes = shape.habitats;
        g.gNumJurisUnits = shape.zones;
        g.gNumLandUses = shape.activities;
        g.gNumFunctions = shape.functions;
        f->mHomeRangeType = 0;
        const int nS = shape.species;

        // The dependent tables first, so that the names written into the lists afterwards find
        // their copies in place.
        SizeTable(f->HabitatHeterogeneitySummary, nS, shape.habitats + 1);
        SizeTable(f->ManagZonesHeterogeneitySummary, nS, shape.zones + 1);
        SizeTable(f->HabitatHeterogeneityDetailedSummary, nS * shape.habitats, 3);
        SizeTable(f->ManagZonesHeterogeneityDetailedSummary, nS * shape.zones, 3);
        SizeTable(f->VulnerabilityBySpeciesSummary, nS * shape.activities, 7);
        SizeTable(f->VulnerabilityByThreatSummary, nS * shape.activities, 5);
        SizeTable(f->AreaSummary, nS, 5);
        SizeTable(f->VulnerabilitySummary, nS, shape.activities + 3);
        SizeTable(f->FunctionalitySummary, nS, shape.functions + 1);
        SizeTable(f->SocioEconSummary, nS, 6);
        SizeTable(f->DataQualitySummary, nS, 6);
        SizeTable(f->flxHabitatHetero, shape.habitats, 2);
        SizeTable(f->flxJurisUnitHetero, shape.zones, 2);
        SizeTable(f->flxLandUsesVulnerability, shape.activities, 4);
        SizeTable(f->flxFunctionality, shape.functions, 2);
        for (plat::Grid* table : {&f->NormalizedScores, &f->OriginalScores, &f->SortedNormalizedScores,
                                  &f->SortedOriginalScores}) {
            table->setRows(nS + 1);
        }
        for (int s = 1; s <= nS; ++s) {
            f->SortedNormalizedScores.setText(s, 8, std::to_string(s));
            f->SortedOriginalScores.setText(s, 6, std::to_string(s));
        }

        SizeList(f->flxHabitatTypes, shape.habitats, "Habitat ");
        SizeList(f->flxJurisUnits, shape.zones, "Zone ");
        SizeList(f->flxLandUses, shape.activities, "Activity ");
        SizeList(f->flxFunctions, shape.functions, "Function ");
        for (int h = 1; h <= shape.habitats; ++h) {
            f->flxHabitatTypes.setText(h, 2, "1");
            f->flxHabitatTypes.setText(h, 3, "2");
        }
        for (int z = 1; z <= shape.zones; ++z) {
            f->flxJurisUnits.setText(z, 2, "1");
            f->flxJurisUnits.setText(z, 3, "2");
        }
        for (int t = 1; t <= shape.activities; ++t) {
            f->flxLandUses.setText(t, 2, "1");
            f->flxLandUses.setText(t, 3, "1");
        }
        f->flxCandidateSpecies.setRows(nS + 1);
        for (int s = 1; s <= nS; ++s) {
            f->flxCandidateSpecies.setText(s, 0, std::to_string(s));
            SetSpeciesName(s, SpeciesName(s));
        }

        for (int s = 1; s <= nS; ++s) {
            for (int h = 1; h <= shape.habitats; ++h) SetHabitatLevel(s, h, "1");
            for (int z = 1; z <= shape.zones; ++z) SetZoneLevel(s, z, "1");
            SetArea(s, "Y", "Y", "10", "0.5");
            f->VulnerabilitySummary.setText(s, 1, "0.5");
            for (int t = 1; t <= shape.activities; ++t) SetThreat(s, t, "1", "1", "1", "1", "1");
            for (int c = 1; c <= shape.functions; ++c) f->FunctionalitySummary.setText(s, c, "1");
            for (int c = 1; c <= 5; ++c) f->SocioEconSummary.setText(s, c, "1");
        }
    }

    static std::string SpeciesName(int s) { return "Species " + std::to_string(s); }

    // The list copies the name into its dependent tables; the tables the scores read and write
    // get it here as well, in species order.
    void SetSpeciesName(int s, const std::string& name) {
        f->flxCandidateSpecies.setText(s, 1, name);
        for (plat::Grid* table : {&f->NormalizedScores, &f->OriginalScores, &f->SortedNormalizedScores,
                                  &f->SortedOriginalScores, &f->AreaSummary, &f->VulnerabilitySummary}) {
            table->setText(s, 0, name);
        }
    }

    // A level of use, in the matrix and in the detailed list alike.
    void SetHabitatLevel(int s, int h, const std::string& level) {
        f->HabitatHeterogeneitySummary.setText(s, h, level);
        f->HabitatHeterogeneityDetailedSummary.setText((s - 1) * shape_.habitats + h, 2, level);
    }
    void SetZoneLevel(int s, int z, const std::string& level) {
        f->ManagZonesHeterogeneitySummary.setText(s, z, level);
        f->ManagZonesHeterogeneityDetailedSummary.setText((s - 1) * shape_.zones + z, 2, level);
    }
    void SetArea(int s, const std::string& dispersal, const std::string& connectivity,
                 const std::string& homeRange, const std::string& occupied) {
        f->AreaSummary.setText(s, 1, dispersal);
        f->AreaSummary.setText(s, 2, connectivity);
        f->AreaSummary.setText(s, 3, homeRange);
        f->AreaSummary.setText(s, 4, occupied);
    }
    void SetThreat(int s, int t, const std::string& urgency, const std::string& probability,
                   const std::string& severity, const std::string& recovery, const std::string& proportion) {
        const int r = (s - 1) * shape_.activities + t;
        f->VulnerabilityBySpeciesSummary.setText(r, 2, urgency);
        f->VulnerabilityBySpeciesSummary.setText(r, 3, probability);
        f->VulnerabilityBySpeciesSummary.setText(r, 4, severity);
        f->VulnerabilityBySpeciesSummary.setText(r, 5, recovery);
        f->VulnerabilityBySpeciesSummary.setText(r, 6, proportion);
    }

    ProjectShape shape_;

private:
    // An entry list with `n` numbered, named rows.
    static void SizeList(plat::Grid& list, int n, const std::string& prefix) {
        list.setRows(n + 1);
        for (int r = 1; r <= n; ++r) {
            list.setText(r, 0, std::to_string(r));
            list.setText(r, 1, prefix + std::to_string(r));
        }
    }
    // `rows` data rows and `cols` columns.
    static void SizeTable(plat::Grid& table, int rows, int cols) {
        table.setRows(rows + 1);
        if (table.cols() != cols) table.setCols(cols);
    }
};

}  // namespace quarnel::testing
