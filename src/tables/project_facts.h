// The facts of a project that several parts of the program hold to, each written once: the scale
// of every kind of value, the sizes a project may reach, the pages of the window and the ways home
// ranges are given. The reader, the import, the edit rules, the summary tables and the check before
// scoring all take them from here.
#pragma once

#include <cstddef>
#include <limits>
#include <string>

namespace quarnel {

// ---- Value scales -------------------------------------------------------------------------------

// The values one kind of number may take, bounds included. A number outside its scale comes from a
// file made or edited elsewhere: Open and Import keep it as it stands and name it, and the check
// before scoring refuses it.
struct ValueScale {
    double min, max;
    constexpr bool holds(double value) const { return value >= min && value <= max; }
    constexpr bool bounded() const { return max != std::numeric_limits<double>::infinity(); }

    // The bounds as the range check of a text box takes them ("0", "10000000").
    std::string minText() const;
    std::string maxText() const;
    // "0 to 3".
    std::string rangeText() const;
    // Why a number is doubtful: "outside 0 to 3", or "below 0" for a scale without an upper bound.
    std::string outsideText() const;
    // The pick list of a scale of whole steps, the steps joined by "|": "0|1|2|3".
    std::string pickList() const;
};

namespace scales {
inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();

inline constexpr ValueScale kLevelOfUse{0, 3};
inline constexpr ValueScale kUrgency{0, 3};
inline constexpr ValueScale kProbability{0, 1};
inline constexpr ValueScale kSeverity{0, 3};
inline constexpr ValueScale kRecovery{0, 3};
inline constexpr ValueScale kProportionAffected{0, 4};
inline constexpr ValueScale kFunctionalSignificance{0, 3};
inline constexpr ValueScale kSocioEconSignificance{0, 2};
inline constexpr ValueScale kDataQuality{1, 6};
inline constexpr ValueScale kConservationStatus{0, 1};
inline constexpr ValueScale kLandscapeOccupied{0, 1};
// Square kilometres, given as a number (continuous home ranges).
inline constexpr ValueScale kHomeRange{0, 10000000};
inline constexpr ValueScale kArea{0, kUnbounded};
inline constexpr ValueScale kBreakpoint{0, kUnbounded};
// The thresholds of a selection run; the conservation-status threshold has the status's scale.
inline constexpr ValueScale kErrorMargin{0, 100};  // percent
inline constexpr ValueScale kThreatRepresentation{0, 1};
}  // namespace scales

// Dispersal and connectivity are "Y" or "N", and blank while "N/A" is chosen; compared without
// regard to letter case.
inline constexpr const char* kYes = "Y";
inline constexpr const char* kNo = "N";
inline constexpr const char* kNotApplicable = "N/A";
inline constexpr const char* kYesNoPickList = "Y|N";

// Scores are kept to 3 decimals and threat scores to 2, halves to the even neighbour.
inline constexpr int kScoreDecimals = 3;
inline constexpr int kThreatScoreDecimals = 2;

// ---- Size limits --------------------------------------------------------------------------------

// The entry lists, their growth, the import and the project reader all hold to these, so that
// every project the program can save it can also open again.

// Entries in any one list.
inline constexpr int kMaxListItems = 100000;
// Rows of a block table (one row per species and habitat type, zone or human activity).
inline constexpr long long kMaxBlockRows = 2000000;
// Bytes of a project or import file.
inline constexpr std::size_t kMaxFileBytes = 256u << 20;
// Entries one press of a list's Update button adds.
inline constexpr int kMaxNewItems = 1000;

// Rows of a block table whose lists hold a and b items; an empty list counts as one item (its
// template rows) unless both are empty.
long long blockRows(long long a, long long b);

struct ListSizes {
    long long species = 0, habitatTypes = 0, jurisUnits = 0, landUses = 0, bins = 0, functions = 0;
};

// The first limit that lists of these sizes pass, as a sentence naming it; empty when they fit.
std::string sizeLimitPassed(const ListSizes& sizes);

// ---- Pages --------------------------------------------------------------------------------------

// The tabs of the main tab strip (mCurrentMainTab), from 1; page p shows fraTabContents(p - 1).
namespace MainPage {
enum : int {
    CandidateSpecies = 1,
    ParameterSpecifications,
    SelectionCriteria,
    SummaryTables,
    SummaryGraphs,
    AggregateScores,
    Complementarity,
    Last = Complementarity
};
}
// The sub-pages of Parameter Specifications (mCurrentLandCharOption), from 0 like optLandChar.
namespace LandCharOption {
enum : int {
    HabitatTypes = 0,
    ManagementZones,
    HumanActivities,
    HomeRangeDefinition,
    Functions,
    Last = Functions
};
}
// The tabs of the Selection Criteria page (mCurrentCriteriaTab), from 1. A criterion's tab is also
// its column in DataQualitySummary.
namespace CriteriaPage {
enum : int { Heterogeneity = 1, Area, Vulnerability, Functionality, SocioEconomics, Last = SocioEconomics };
}
// The tabs of the Summary Tables page (mCurrentSummaryTab), from 1.
namespace SummaryPage {
enum : int {
    Heterogeneity = 1,  // the two use matrices
    HeterogeneityBySpecies,
    Area,
    Vulnerability,
    VulnerabilityBySpecies,
    VulnerabilityByHumanActivity,
    Functionality,
    SocioEconomics,
    DataQuality,
    Last = DataQuality
};
}
// The tabs of the Summary Graphs page (mCurrentGraphTab), from 1; tab t shows chtSummary(t - 1).
namespace GraphPage {
enum : int { First = 1, Last = 8 };
}
// Summary charts 8 and 9 exist but are never shown.
inline constexpr int kSummaryChartsShown = GraphPage::Last;
// The views of the Aggregate Scores page (mScoreDisplayOption), like optScoreDisplay.
namespace ScoreDisplay {
enum : int { NormalizedValues = 0, OriginalValues };
}
// The views of the Complementarity results (optCompResults, flxCompResults).
namespace CompResults {
enum : int { Overall = 0, HabitatsCovered, JurisUnitsCovered, ThreatsCovered, Last = ThreatsCovered };
}

// ---- Home-range types ---------------------------------------------------------------------------

// How home ranges are given (mHomeRangeType), like optHomeRangeType.
namespace HomeRangeType {
enum : int { Continuous = 0, DefaultBins, UserDefinedBins, Last = UserDefinedBins };
}
// The default bins' intervals (kDefaultBinLabels).
inline constexpr int kDefaultBinCount = 6;

}  // namespace quarnel
