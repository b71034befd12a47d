/*
 * Settles which species a selection step takes when several aggregate scores lie close together.
 * Check4ErrorMargin finds the first available row of a block, colours it and the available rows
 * within the margin, and hands back its offset and a row count. SelectErrorMarginSpecies turns
 * these two numbers into a list of candidates, asks the user to choose by a score or by number,
 * and returns a table row. Both expect the block ordered by aggregate score, highest first, and
 * must see the same row order and the same unavailable flags.
 */
#include "scoring/complementarity_margin.h"

#include <string>

#include "common/error_report.h"
#include "platform/grid.h"
#include "platform/numbers.h"
#include "platform/services.h"
#include "scoring/complementarity_coverage.h"
#include "scoring/complementarity_evaluation.h"
#include "scoring/selection_thresholds.h"

namespace quarnel {

namespace {

constexpr char kCR = '\r';

// Species are numbered from 1 and the flags from 0, so species 5 is looked up at index 4. The
// species comes from the row's own cell, because the rows of a block need not be in species order;
// at() throws for a number outside the flags.
bool isAvailable(const plat::Grid& table, int r, const std::vector<bool>& unavailable) {
    const std::int32_t species = wholeCellNumber(table.text(r, OverallComplementarityCol::Species));
    return !unavailable.at(static_cast<std::size_t>(species - 1));
}

// A score of the dialogue: the cell's number rounded to 3 decimals.
double roundedScore(const plat::Grid& table, int r, int c) {
    // The choice by score works on these rounded numbers, so scores the prompt shows as equal also
    // compare as equal: 0.71234 and 0.71248 both become 0.712.
    return roundScore(plat::toDouble(table.text(r, c)));
}

// The row is kept so that the answer can be returned as a table row. The added units stay as cell
// texts, since they are only shown and never compared.
struct Candidate {
    int row;
    std::string name;
    double aggregate, hetero, vulnerability, socioEcon;
    std::string habitats, zones, threats;
};

// Joins one text per candidate in list order, so three names give {A; B; C}. Each line of the
// prompt uses the same order, which lets the user match a score to a name by its position.
template <class Text>
std::string braced(const std::vector<Candidate>& candidates, Text text) {
    std::string list = "{";
    for (std::size_t m = 0; m < candidates.size(); ++m) {
        if (m > 0) list += "; ";
        list += text(candidates[m]);
    }
    return list + "}";
}

std::string scores(const std::vector<Candidate>& candidates, double Candidate::*value) {
    return braced(candidates, [value](const Candidate& c) { return plat::formatNumber(c.*value); });
}

std::string texts(const std::vector<Candidate>& candidates, std::string Candidate::*value) {
    return braced(candidates, [value](const Candidate& c) { return c.*value; });
}

std::string optionPrompt(const std::vector<Candidate>& c) {
    std::string p;
    p += "To select between ";
    p += kCR;
    p += texts(c, &Candidate::name) + kCR;
    p += "use either (scores for each species shown in brackets):";
    p += kCR;
    p += "(a)   the aggregate score " + scores(c, &Candidate::aggregate) + kCR;
    p += "(b)   the heterogeneity score " + scores(c, &Candidate::hetero) + kCR;
    p += "(c)   the threats score " + scores(c, &Candidate::vulnerability) + kCR;
    p += "(d)   the socio-economic value or " + scores(c, &Candidate::socioEcon) + kCR;
    p += "(e)   select the species yourself";
    p += kCR;
    p += kCR;
    p += "NOTE: Each species covers";
    p += kCR;
    p += "      " + texts(c, &Candidate::habitats) + " additional habitats" + kCR;
    p += "      " + texts(c, &Candidate::zones) + " additional management zones" + kCR;
    p += "      " + texts(c, &Candidate::threats) + " additional threats" + kCR;
    return p;
}

// Numbers the candidates from 1 in list order; SelectErrorMarginSpecies compares the answer with
// the same m + 1, so the two must change together.
std::string numberPrompt(const std::vector<Candidate>& candidates) {
    std::string p = "Enter the number of the candidate species";
    p += kCR;
    for (std::size_t m = 0; m < candidates.size(); ++m) {
        p += std::to_string(m + 1) + ": " + candidates[m].name + kCR;
    }
    return p;
}

void invalidValue(plat::System& system, const std::string& message) {
    system.dialogs().msgBox(message, plat::MsgButtons::Ok, plat::MsgIcon::Exclamation, "Invalid value");
}

}  // namespace

// Returns an offset from blockStart, not a table row, and -1 if no species in the block is
// available or the block is empty.
int firstAvailableOffset(const plat::Grid& OverallComplementarity, int blockStart, int blockSize,
                         const std::vector<bool>& unavailable) {
    for (int j = 0; j < blockSize; ++j) {
        if (isAvailable(OverallComplementarity, blockStart + j, unavailable)) return j;
    }
    return -1;
}

std::int32_t Check4ErrorMargin(double errorMargin, plat::Grid& OverallComplementarity, int blockStart,
                               int blockSize, const std::vector<bool>& unavailable,
                               std::int32_t& bestOffset) {
    return reportErrors("QuarnelUtilities.Check4ErrorMargin", [&]() -> std::int32_t {
        plat::Grid& table = OverallComplementarity;
        // The scan stops at the end of the block, so a block without an available species chooses
        // nothing instead of reading the separator row and beyond.
        int j = 0;
        // Declared outside the loop because the score of the row where the scan stops is the
        // reference for the margin test below.
        double bestScore = 0;
        for (; j < blockSize; ++j) {
            bestScore = plat::toDouble(table.text(blockStart + j, OverallComplementarityCol::Aggregate));
            if (isAvailable(table, blockStart + j, unavailable)) break;
        }
        // An offset of -1 tells the caller that there is no species to take; it must not be passed
        // on to SelectErrorMarginSpecies, which would add it to blockStart.
        if (j == blockSize) {
            bestOffset = -1;
            return 0;
        }
        bestOffset = j;
        // The colour call names no cell and acts on the selected one, so each row is selected
        // first.
        table.select(blockStart + j, OverallComplementarityCol::Name);
        table.setCellBackColor(kMarginSpeciesColor);

        std::int32_t marginCount = 0;
        for (int i = j + 1; i < blockSize; ++i) {
            const int r = blockStart + i;
            if (!withinErrorMargin(bestScore,
                                   plat::toDouble(table.text(r, OverallComplementarityCol::Aggregate)),
                                   errorMargin)) {
                continue;
            }
            // Unavailable rows count too, because the caller uses the number as a span of rows
            // below the best one. If the best is at offset 0, offset 1 is unavailable and offset 2
            // is available, both within the margin, the count is 2; counting only available rows
            // would give 1 and the span would end before offset 2.
            ++marginCount;
            if (isAvailable(table, r, unavailable)) {
                table.select(r, OverallComplementarityCol::Name);
                table.setCellBackColor(kMarginSpeciesColor);
            }
        }
        return marginCount;
    });
}

std::int32_t SelectErrorMarginSpecies(plat::System& system, const plat::Grid& OverallComplementarity,
                                      int blockStart, std::int32_t bestOffset, std::int32_t marginCount,
                                      const std::vector<bool>& unavailable) {
    return reportErrors("QuarnelUtilities.SelectErrorMarginSpecies", [&]() -> std::int32_t {
        const plat::Grid& table = OverallComplementarity;
        // With blockStart 10, bestOffset 2 and marginCount 3, the best row is 12 and rows 13 to 15
        // are looked at as further candidates.
        const int bestRow = blockStart + bestOffset;

        std::vector<Candidate> candidates;
        auto add = [&](int r) {
            candidates.push_back(Candidate{r, table.text(r, OverallComplementarityCol::Name),
                                           roundedScore(table, r, OverallComplementarityCol::Aggregate),
                                           roundedScore(table, r, OverallComplementarityCol::Hetero),
                                           roundedScore(table, r, OverallComplementarityCol::Vuln),
                                           roundedScore(table, r, OverallComplementarityCol::SocioEcon),
                                           table.text(r, OverallComplementarityCol::AddedHabitats),
                                           table.text(r, OverallComplementarityCol::AddedZones),
                                           table.text(r, OverallComplementarityCol::AddedThreats)});
        };
        // Added first, so the front of the list is the species with the best aggregate score and
        // number 1 in the second prompt.
        add(bestRow);
        for (int r = bestRow + 1; r <= bestRow + marginCount; ++r) {
            if (isAvailable(table, r, unavailable)) add(r);
        }
        // When the other rows within the margin are all unavailable there is nothing to choose,
        // and no dialogue appears.
        if (candidates.size() == 1) return bestRow;

        const std::string answer = plat::trimBlanks(system.dialogs().inputBox(
            optionPrompt(candidates), "Species with aggregate score within the set margin of error", "a"));

        // The best row stands unless another candidate has a higher value of the chosen score.
        int chosen = bestRow;
        bool askByNumber = false;
        auto highest = [&](double Candidate::*value) {
            double top = candidates.front().*value;
            for (std::size_t m = 1; m < candidates.size(); ++m) {
                const double v = candidates[m].*value;
                if (v > top) {
                    chosen = candidates[m].row;
                    top = v;
                } else if (v == top) {
                    askByNumber = true;
                }
            }
        };
        if (plat::equalsNoCase(answer, "a")) {
            chosen = bestRow;
        } else if (plat::equalsNoCase(answer, "b")) {
            highest(&Candidate::hetero);
        } else if (plat::equalsNoCase(answer, "c")) {
            highest(&Candidate::vulnerability);
        } else if (plat::equalsNoCase(answer, "d")) {
            highest(&Candidate::socioEcon);
        } else if (plat::equalsNoCase(answer, "e")) {
            askByNumber = true;
        } else {
            // An unknown letter ends the choice here with the best row; the second prompt is not
            // shown.
            invalidValue(system,
                         "The option entered was invalid. The first species will be added to the suite.");
            return bestRow;
        }

        if (askByNumber) {
            const std::string number = plat::trimBlanks(system.dialogs().inputBox(
                numberPrompt(candidates), "Select the species within the margin or error", "1"));
            // The answer is compared as text, so "2" picks the second candidate, while "02"
            // matches none and leads to the message and the best row.
            for (std::size_t m = 0; m < candidates.size(); ++m) {
                if (number == plat::formatLong(m + 1)) return candidates[m].row;
            }
            invalidValue(
                system,
                "The species number entered was invalid. The first species will be added to the suite.");
            return bestRow;
        }
        return chosen;
    });
}

}  // namespace quarnel
