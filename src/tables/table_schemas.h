// What each project table looks like when the window is built, and the program's default lists.
#pragma once

#include <string>
#include <vector>

namespace quarnel {

struct TableSchema {
    std::string name;  // the table's name in the program ("flxCandidateSpecies", "AreaSummary" ...)
    std::vector<std::string> headers;  // column 0, 1, 2 ... in order; the column count is their number
    bool editable = false;
    std::vector<int> hiddenCols;
};

// The 31 tables, in the order the window builds them.
const std::vector<TableSchema>& allTableSchemas();
const TableSchema& tableSchemaByName(const std::string& name);

extern const std::vector<std::string> kDefaultFunctions;
extern const std::vector<std::string> kSocioEconCriteria;
extern const std::vector<std::string> kCriteriaNames;
extern const std::vector<std::string> kDefaultBinLabels;
extern const std::vector<std::string> kSummaryChartTitles;
extern const std::vector<std::string> kSummaryChartXTitles;
extern const std::vector<std::string> kSummaryChartYTitles;

// The eleven summary tables by their index in flxSummary, which is also their order in the window.
namespace SummaryTable {
enum : int {
    HabitatHeterogeneitySummary = 0,
    ManagZonesHeterogeneitySummary,
    HabitatHeterogeneityDetailedSummary,
    ManagZonesHeterogeneityDetailedSummary,
    AreaSummary,
    VulnerabilitySummary,
    VulnerabilityBySpeciesSummary,
    VulnerabilityByThreatSummary,
    FunctionalitySummary,
    SocioEconSummary,
    DataQualitySummary,
    Last = DataQualitySummary
};
}

// Column numbers of each table, named after its headers. Tables that gain one column per unit (the use
// matrices, VulnerabilitySummary's threats, FunctionalitySummary's functions) address those by computed
// index; only their fixed columns are named here.

// Column 0 of any table: the fixed column holding each row's label (item number or name).
constexpr int kLabelCol = 0;

// Entry lists. Code serving every list uses EntryListCol (in flxBins, Name is the breakpoint); code
// serving both habitat types and management zones uses UnitListCol.
namespace EntryListCol {
enum : int { No = 0, Name };
}
namespace UnitListCol {
enum : int { No = 0, Name, Area, LevelOfUse };
}
namespace CandidateSpeciesCol {
enum : int { No = 0, CommonName, ScientificName };
}
namespace HabitatTypesCol {
enum : int { No = 0, HabitatName, Area, LevelOfUse };
}
namespace JurisUnitsCol {
enum : int { No = 0, MZName, Area, LevelOfUse };
}
namespace LandUsesCol {
enum : int { No = 0, HumanActivity, Urgency, ProbabilityOfOccurence };
}
namespace BinsCol {
enum : int { No = 0, Breakpoint };
}
namespace FunctionsCol {
enum : int { No = 0, Functions };
}

// Per-species views. HeteroViewCol serves both heterogeneity views.
namespace HeteroViewCol {
enum : int { UnitName = 0, LevelOfUse };
}
namespace HabitatHeteroCol {
enum : int { HabitatName = 0, LevelOfUse };
}
namespace JurisUnitHeteroCol {
enum : int { MZName = 0, LevelOfUse };
}
namespace LandUsesVulnerabilityCol {
enum : int { HumanActivity = 0, Severity, Recovery, ProportionAffected };
}
namespace FunctionalityCol {
enum : int { Functions = 0, HasAnEffectOn };
}
namespace SocioEconCol {
enum : int { SocioEconomic = 0, Significance };
}
// RatingViewCol serves both rating views, functionality and socio-economics.
namespace RatingViewCol {
enum : int { Item = 0, Rating };
}

// Summary tables. The two use matrices (one column per unit from column 1 on) and the functionality,
// socio-economics and data quality summaries (one column per function or criterion) share
// SummaryCol; DetailedSummaryCol serves both detailed summaries. The socio-economics and data
// quality summaries, whose five criteria are fixed, also name them.
namespace SummaryCol {
enum : int { CommonName = 0, FirstUnit };
}
namespace SocioEconSummaryCol {
enum : int {
    CommonName = 0,
    PotentialFlagshipSpecies,
    PositiveLocalCulturalValue,
    NegativeLocalCulturalValue,
    NegativeEconomicValue,
    PositiveEconomicValue,
    FirstCriterion = PotentialFlagshipSpecies,
    LastCriterion = PositiveEconomicValue
};
}
namespace DataQualitySummaryCol {
enum : int {
    CommonName = 0,
    Heterogeneity,
    Area,
    Vulnerability,
    Functionality,
    SocioEconomic,
    FirstCriterion = Heterogeneity,
    LastCriterion = SocioEconomic
};
}
namespace DetailedSummaryCol {
enum : int { CommonName = 0, UnitName, LevelOfUse };
}
namespace HabitatHeterogeneityDetailedSummaryCol {
enum : int { CommonName = 0, HabitatName, LevelOfUse };
}
namespace ManagZonesHeterogeneityDetailedSummaryCol {
enum : int { CommonName = 0, MZName, LevelOfUse };
}
namespace AreaSummaryCol {
enum : int { CommonName = 0, Dispersal, Connectivity, HomeRange, LandscapeOccupied };
}
// The threat columns follow the empty separator: threat t is column Separator + t.
namespace VulnerabilitySummaryCol {
enum : int { CommonName = 0, CCS, Separator };
}
namespace VulnerabilityBySpeciesSummaryCol {
enum : int {
    CommonName = 0,
    HumanActivity,
    Urgency,
    ProbabilityOfOccurence,
    Severity,
    Recovery,
    ProportionAffected
};
}
namespace VulnerabilityByThreatSummaryCol {
enum : int { HumanActivity = 0, CommonName, Severity, Recovery, ProportionAffected };
}

// Score tables; each sorted table adds a hidden column holding the row's species row.
namespace NormalizedScoresCol {
enum : int { CommonName = 0, Rank, Aggregate, H, A, V, F, SE };
}
namespace OriginalScoresCol {
enum : int { CommonName = 0, H, A, V, F, SE };
}
namespace SortedNormalizedScoresCol {
enum : int { CommonName = 0, Rank, Aggregate, H, A, V, F, SE, SpeciesRow };
}
namespace SortedOriginalScoresCol {
enum : int { CommonName = 0, H, A, V, F, SE, SpeciesRow };
}

// Result tables and the suite table. OverallComplementarity: name, rank in the block, the six scores,
// the units the candidate would add, and (hidden) the species' number. The three coverage tables share
// CoverageCol.
namespace OverallComplementarityCol {
enum : int {
    Name = 0,
    Rank,
    Aggregate,
    Hetero,
    Area,
    Vuln,
    Function,
    SocioEcon,
    AddedHabitats,
    AddedZones,
    AddedThreats,
    Species
};
}
namespace CoverageCol {
enum : int { UnitName = 0, FirstCoveredBy };
}
namespace KTSuiteCol {
enum : int { No = 0, CommonName, HabitatTypes, ManagZones, Threats };
}

// The widths of the tables that gain one column per item of a list, before a totals band is added
// (the use matrices, VulnerabilitySummary) or with none (FunctionalitySummary): the name column,
// for VulnerabilitySummary "CCS" and the blank column, then one column per item.
constexpr int summaryPlainCols(int items) {
    return SummaryCol::FirstUnit + items;
}
constexpr int vulnerabilitySummaryPlainCols(int threats) {
    return VulnerabilitySummaryCol::Separator + 1 + threats;
}
// The totals band of a use matrix or of VulnerabilitySummary: a blank, a total and a count column
// after the last item, and as many rows after the last species.
inline constexpr int kTotalsBandSize = 3;

// Code that serves several tables through one shared layout relies on these.
constexpr bool sameCol(int a, int b) {
    return a == b;
}
// The threats' names in the first species' block of VulnerabilityBySpeciesSummary serve as the list
// of threats, read as an entry list's names are.
static_assert(sameCol(VulnerabilityBySpeciesSummaryCol::HumanActivity, EntryListCol::Name));
static_assert(sameCol(CandidateSpeciesCol::CommonName, EntryListCol::Name) &&
              sameCol(UnitListCol::Name, EntryListCol::Name) &&
              sameCol(HabitatTypesCol::HabitatName, EntryListCol::Name) &&
              sameCol(JurisUnitsCol::MZName, EntryListCol::Name) &&
              sameCol(BinsCol::Breakpoint, EntryListCol::Name) &&
              sameCol(LandUsesCol::HumanActivity, EntryListCol::Name) &&
              sameCol(FunctionsCol::Functions, EntryListCol::Name));
// The list's name, urgency and probability are repeated in the same columns of every species' block.
static_assert(sameCol(LandUsesCol::HumanActivity, VulnerabilityBySpeciesSummaryCol::HumanActivity) &&
              sameCol(LandUsesCol::Urgency, VulnerabilityBySpeciesSummaryCol::Urgency) &&
              sameCol(LandUsesCol::ProbabilityOfOccurence,
                      VulnerabilityBySpeciesSummaryCol::ProbabilityOfOccurence));
static_assert(sameCol(HabitatTypesCol::Area, UnitListCol::Area) &&
              sameCol(JurisUnitsCol::Area, UnitListCol::Area) &&
              sameCol(HabitatTypesCol::LevelOfUse, UnitListCol::LevelOfUse) &&
              sameCol(JurisUnitsCol::LevelOfUse, UnitListCol::LevelOfUse));
static_assert(sameCol(HabitatHeteroCol::LevelOfUse, HeteroViewCol::LevelOfUse) &&
              sameCol(JurisUnitHeteroCol::LevelOfUse, HeteroViewCol::LevelOfUse));
static_assert(sameCol(SocioEconSummaryCol::FirstCriterion, SummaryCol::FirstUnit) &&
              sameCol(DataQualitySummaryCol::FirstCriterion, SummaryCol::FirstUnit));
static_assert(sameCol(FunctionalityCol::HasAnEffectOn, RatingViewCol::Rating) &&
              sameCol(SocioEconCol::Significance, RatingViewCol::Rating));
static_assert(sameCol(HabitatHeterogeneityDetailedSummaryCol::LevelOfUse, DetailedSummaryCol::LevelOfUse) &&
              sameCol(ManagZonesHeterogeneityDetailedSummaryCol::LevelOfUse, DetailedSummaryCol::LevelOfUse));

}  // namespace quarnel
