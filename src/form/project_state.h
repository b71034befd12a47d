// The project's global values: the counts of the six entry lists, area data, scoring and
// selection results, thresholds and the project file. One object per program, owned by it.
#pragma once

#include <string>
#include <vector>

namespace quarnel {

struct ProjectState {
    int gNumSpecies = 0;
    int gNumHabitatTypes = 0;
    int gNumJurisUnits = 0;
    int gNumLandUses = 0;
    int gNumFunctions = 0;
    int gNumBins = 0;

    double gHabitatAreaTotal = 0;
    std::vector<double> gHabitatAreas;
    bool gHabitatAreasGiven = false;
    double gJurisUnitAreaTotal = 0;
    std::vector<double> gJurisUnitAreas;
    bool gJurisUnitAreasGiven = false;

    bool gScoresCalculated = false;
    std::vector<int> gSpeciesRankOrder;  // index rank - 1: the species row holding that rank
    int gTopSpecies = 0;

    double gErrorMargin = 0;
    double gThreatRep = 0;
    double gCCSRep = 0;
    // The names excluded by conservation status in the last selection run, joined by "; ".
    std::string gExcludedSpeciesList;
    // Only the first block of a run reports its exclusions.
    bool gReportExcludedSpecies = false;
    int gNumExcludedSpecies = 0;

    std::vector<std::string> gDefaultBinLabels;
    std::vector<std::string> gUserDefBinLabels;

    std::string gProjectFile;
    std::string gProjectVersion;
};

}  // namespace quarnel
