/*
 * Turns the tables, rank order and thresholds left by the last selection run into a plain-text
 * report, and writes it to a file the user picks. exportResults drives it: it asks for the path,
 * has resultsReportText gather all the lines, converts the text to file bytes and only then
 * replaces the target. The helpers shape the selection table's lines and find the units nothing
 * covers. The row codes are read from cell colours, so the run's painting must still be on the
 * table when the report is built.
 */
#include "files/results_report.h"

#include <string>
#include <vector>

#include "files/data_exchange.h"
#include "form/main_window_form.h"
#include "platform/error.h"
#include "platform/file_writer.h"
#include "platform/numbers.h"
#include "platform/text_file.h"
#include "scoring/complementarity_coverage.h"
#include "tables/table_schemas.h"

namespace quarnel {

namespace {

// Width of the code and name that open each line of the selection table.
constexpr std::size_t kNameField = 27;

std::string fitName(const std::string& text) {
    // Counted in characters, not with text.size(), so that a name with multi-byte letters is
    // padded and cut to the same width as a plain one.
    const std::size_t chars = plat::charCount(text);
    // This early return also keeps the subtraction below from wrapping, since both numbers are
    // unsigned. The two characters of rowCode count towards the width: a 30-character name arrives
    // as 32, is cut to 27 and keeps its first 25 letters.
    if (chars > kNameField) return plat::leftChars(text, kNameField);
    return text + std::string(kNameField - chars, ' ');
}

// S, X or M from the colours the selection run painted, or blanks.
std::string rowCode(plat::Grid& table, int r) {
    // cellBackColor reads the current cell, so the cell must be selected first. The Rank cell
    // tells chosen and removed rows apart.
    table.select(r, OverallComplementarityCol::Rank);
    const plat::Bgr rowColor = table.cellBackColor();
    if (rowColor == kChosenSpeciesColor) return "S ";
    if (rowColor == kRemovedSpeciesColor) return "X ";
    // The margin colour is looked for on the Name cell, and only after the Rank cell matched
    // neither colour, so S and X win over M. Each result is two characters long, which keeps the
    // names in line.
    table.select(r, OverallComplementarityCol::Name);
    if (table.cellBackColor() == kMarginSpeciesColor) return "M ";
    return "  ";
}

// Names of the units whose coverage cell is empty, joined by ", ".
std::string uncovered(const plat::Grid& coverage, const plat::Grid& units, int count) {
    std::string names;
    // Row u must mean the same unit in both tables. With three units and only row 2 filled in, the
    // result is the names of units 1 and 3; with a count of 0 it is empty, which the caller takes
    // as fully covered.
    for (int u = 1; u <= count; ++u) {
        if (!coverage.text(u, CoverageCol::FirstCoveredBy).empty()) continue;
        if (!names.empty()) names += ", ";
        names += units.text(u, EntryListCol::Name);
    }
    return names;
}

}  // namespace

std::string resultsReportText(MainWindowForm& f) {
    const ProjectState& g = f.g;
    std::vector<std::string> lines;

    if (g.gNumExcludedSpecies > 0) {
        lines.push_back(
            g.gNumExcludedSpecies == 1
                ? std::string("The following species was excluded due to its high Current "
                              "Conservation Status value:")
                : "The following " + std::to_string(g.gNumExcludedSpecies) +
                      " species was excluded due to their high Current Conservation Status value:");
        lines.push_back(f.g.gExcludedSpeciesList);
        lines.emplace_back();
    }

    lines.emplace_back("Tarvel by Rank with Aggregate Score:");
    for (int r = 1; r <= g.gNumSpecies; ++r) {
        // Ranks start at 1 and the list at 0. The bounds are checked by hand because operator[]
        // does not check them, and the list may be shorter than gNumSpecies.
        const auto rank = static_cast<std::size_t>(r - 1);
        if (rank >= g.gSpeciesRankOrder.size()) plat::raiseSubscript();
        // The list holds table rows in rank order: if it starts with 3, the line "1." shows row 3.
        // The same row is used in both tables, so they must list the species in the same order.
        const int row = g.gSpeciesRankOrder[rank];
        lines.push_back(std::to_string(r) + ". " +
                        f.flxCandidateSpecies.text(row, CandidateSpeciesCol::CommonName) + "  (" +
                        f.NormalizedScores.text(row, NormalizedScoresCol::Aggregate) + ")");
    }
    lines.emplace_back();
    lines.emplace_back();

    // The thresholds come from the project state, not from the text boxes on the Complementarity
    // page.
    lines.push_back(plat::formatNumber(g.gErrorMargin) + " % Error margin");
    lines.push_back(plat::formatNumber(g.gThreatRep) + " Threat representation");
    lines.push_back(plat::formatNumber(g.gCCSRep) + " Conservation status representation");
    lines.emplace_back();

    lines.emplace_back("The Suite of Tarvel:");
    // Row 0 is skipped as the heading, so a table with one row adds no lines here.
    for (int i = 1; i < f.flxKTSuite.rows(); ++i) {
        lines.push_back(std::to_string(i) + ". " + f.flxKTSuite.text(i, KTSuiteCol::CommonName));
    }
    lines.emplace_back();
    lines.emplace_back();

    lines.emplace_back("The complementarity data:");
    lines.emplace_back("S = selected species");
    lines.emplace_back("X = excluded species");
    lines.emplace_back("M = margin of error species");
    lines.push_back(std::string(10, '\t') + "Additional");
    lines.emplace_back(
        "Species             \tRank\tScore\tHetero\tArea\tVuln\tFunc\tSE\tHabs\tMZones\tThreats");

    // Not const, because rowCode moves the table's current cell.
    plat::Grid& overall = f.OverallComplementarity;
    for (int r = 1; r < overall.rows(); ++r) {
        std::string line = fitName(rowCode(overall, r) + overall.text(r, OverallComplementarityCol::Name));
        // Stops before the table's last column, which is not reported. The cells must stay in the
        // order of the heading line above.
        for (int c = OverallComplementarityCol::Rank; c <= overall.cols() - 2; ++c) {
            line += overall.text(r, c);
            line += '\t';
        }
        lines.push_back(std::move(line));
    }

    // All three lists are built before any is written, because the sentence for full coverage
    // needs all of them to be empty.
    const std::string habitats = uncovered(f.HabitatsCovered, f.flxHabitatTypes, g.gNumHabitatTypes);
    const std::string zones = uncovered(f.JurisUnitsCovered, f.flxJurisUnits, g.gNumJurisUnits);
    const std::string threats = uncovered(f.ThreatsCovered, f.flxLandUses, g.gNumLandUses);
    lines.emplace_back();
    lines.emplace_back();
    if (habitats.empty() && zones.empty() && threats.empty()) {
        lines.emplace_back(
            "All habitat types, management zones and threats are covered by the current suite of tarvel.");
    } else {
        lines.emplace_back("The following are not covered by the current suite of tarvel:\r");
        if (!habitats.empty()) lines.push_back("Habitat types: " + habitats);
        if (!zones.empty()) lines.push_back("Management Zones: " + zones);
        if (!threats.empty()) lines.push_back("Threats: " + threats);
    }

    std::string text;
    for (const std::string& line : lines) {
        // Every entry gets a line end, the last one too, so an empty entry becomes a blank line.
        text += line;
        text += "\r\n";
    }
    return text;
}

void exportResults(MainWindowForm& f) {
    try {
        plat::FileDialog& dialog = f.cdgFileDialog;
        // The dialog is shared, so name, filter and extension are set again before it is shown.
        dialog.fileName = "ResultsData.txt";
        dialog.filter = "Text Files (*.txt)|*.txt";
        dialog.defaultExt = ".txt";
        dialog.showSave();
        // Read only after showSave, when it holds the user's choice instead of the suggested name.
        const std::string path = dialog.fileName;
        // The whole report is gathered first, so a failing read leaves no half-written file.
        const std::string bytes = plat::textFileBytes(resultsReportText(f));
        // A failed write needs its own handler: the outer one would swallow it, and the user would
        // not learn that the file is missing.
        try {
            plat::replaceFile(path, bytes);
        } catch (const plat::AppError& e) {
            showFileError(f, path, true, e.description);
        }
    } catch (const plat::AppError&) {
        // A Cancel in the dialog and a failing table or list read end the command without a word.
    }
}

}  // namespace quarnel
