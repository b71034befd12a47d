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
    void buildProject(const ProjectShape& shape) {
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
        sizeTable(f->HabitatHeterogeneitySummary, nS, shape.habitats + 1);
        sizeTable(f->ManagZonesHeterogeneitySummary, nS, shape.zones + 1);
        sizeTable(f->HabitatHeterogeneityDetailedSummary, nS * shape.habitats, 3);
        sizeTable(f->ManagZonesHeterogeneityDetailedSummary, nS * shape.zones, 3);
        sizeTable(f->VulnerabilityBySpeciesSummary, nS * shape.activities, 7);
        sizeTable(f->VulnerabilityByThreatSummary, nS * shape.activities, 5);
        sizeTable(f->AreaSummary, nS, 5);
        sizeTable(f->VulnerabilitySummary, nS, shape.activities + 3);
        sizeTable(f->FunctionalitySummary, nS, shape.functions + 1);
        sizeTable(f->SocioEconSummary, nS, 6);
        sizeTable(f->DataQualitySummary, nS, 6);
        sizeTable(f->flxHabitatHetero, shape.habitats, 2);
        sizeTable(f->flxJurisUnitHetero, shape.zones, 2);
        sizeTable(f->flxLandUsesVulnerability, shape.activities, 4);
        sizeTable(f->flxFunctionality, shape.functions, 2);
        for (plat::Grid* table : {&f->NormalizedScores, &f->OriginalScores, &f->SortedNormalizedScores,
                                  &f->SortedOriginalScores}) {
            table->setRows(nS + 1);
        }
        for (int s = 1; s <= nS; ++s) {
            f->SortedNormalizedScores.setText(s, 8, std::to_string(s));
            f->SortedOriginalScores.setText(s, 6, std::to_string(s));
        }

        sizeList(f->flxHabitatTypes, shape.habitats, "Habitat ");
        sizeList(f->flxJurisUnits, shape.zones, "Zone ");
        sizeList(f->flxLandUses, shape.activities, "Activity ");
        sizeList(f->flxFunctions, shape.functions, "Function ");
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
            setSpeciesName(s, speciesName(s));
        }

        for (int s = 1; s <= nS; ++s) {
            for (int h = 1; h <= shape.habitats; ++h) setHabitatLevel(s, h, "1");
            for (int z = 1; z <= shape.zones; ++z) setZoneLevel(s, z, "1");
            setArea(s, "Y", "Y", "10", "0.5");
            f->VulnerabilitySummary.setText(s, 1, "0.5");
            for (int t = 1; t <= shape.activities; ++t) setThreat(s, t, "1", "1", "1", "1", "1");
            for (int c = 1; c <= shape.functions; ++c) f->FunctionalitySummary.setText(s, c, "1");
            for (int c = 1; c <= 5; ++c) f->SocioEconSummary.setText(s, c, "1");
        }
    }

    static std::string speciesName(int s) { return "Species " + std::to_string(s); }

    // The list copies the name into its dependent tables; the tables the scores read and write
    // get it here as well, in species order.
    void setSpeciesName(int s, const std::string& name) {
        f->flxCandidateSpecies.setText(s, 1, name);
        for (plat::Grid* table : {&f->NormalizedScores, &f->OriginalScores, &f->SortedNormalizedScores,
                                  &f->SortedOriginalScores, &f->AreaSummary, &f->VulnerabilitySummary}) {
            table->setText(s, 0, name);
        }
    }

    // A level of use, in the matrix and in the detailed list alike.
    void setHabitatLevel(int s, int h, const std::string& level) {
        f->HabitatHeterogeneitySummary.setText(s, h, level);
        f->HabitatHeterogeneityDetailedSummary.setText((s - 1) * shape_.habitats + h, 2, level);
    }
    void setZoneLevel(int s, int z, const std::string& level) {
        f->ManagZonesHeterogeneitySummary.setText(s, z, level);
        f->ManagZonesHeterogeneityDetailedSummary.setText((s - 1) * shape_.zones + z, 2, level);
    }
    void setArea(int s, const std::string& dispersal, const std::string& connectivity,
                 const std::string& homeRange, const std::string& occupied) {
        f->AreaSummary.setText(s, 1, dispersal);
        f->AreaSummary.setText(s, 2, connectivity);
        f->AreaSummary.setText(s, 3, homeRange);
        f->AreaSummary.setText(s, 4, occupied);
    }
    void setThreat(int s, int t, const std::string& urgency, const std::string& probability,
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
    static void sizeList(plat::Grid& list, int n, const std::string& prefix) {
        list.setRows(n + 1);
        for (int r = 1; r <= n; ++r) {
            list.setText(r, 0, std::to_string(r));
            list.setText(r, 1, prefix + std::to_string(r));
        }
    }
    // `rows` data rows and `cols` columns.
    static void sizeTable(plat::Grid& table, int rows, int cols) {
        table.setRows(rows + 1);
        if (table.cols() != cols) table.setCols(cols);
    }
};

}  // namespace quarnel::testing
