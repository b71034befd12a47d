/*
 * Answers the grid events of the entry tables while cells are edited. BeforeEdit sets the grid's
 * pick list, KeyPressEdit screens each typed key, ValidateEdit checks the finished text, and
 * BeforeRowColChange applies the rules that tie one cell to another when a cell is left. The key
 * filters judge one key at a time, so the form of a whole number or a pasted name is left to
 * ValidateEdit. Handlers answer through their reference arguments: KeyAscii set to 0 drops a key,
 * Cancel set to true refuses a text. Each handler's body runs inside reportErrors.
 */
#include "entry/edit_rules.h"

#include <optional>
#include <string>

#include "common/error_report.h"
#include "common/validation_utilities.h"
#include "entry/entry_tables.h"
#include "form/main_window_form.h"
#include "tables/project_facts.h"

namespace quarnel {

namespace {

constexpr int kComma = ',';
constexpr int kLineFeed = 10;

// The pick list of column pickCol offers the steps of its scale; every other column is free text.
void setPickList(plat::Grid& grid, int Col, int pickCol, const ValueScale& scale) {
    // The pick list belongs to the whole grid, not to a column, so it is emptied for the other
    // columns; otherwise the list of the last pick column would stay in force there.
    grid.comboList = Col == pickCol ? scale.pickList() : "";
}

// The project file joins its values with commas and its lines with line breaks.
bool isSeparator(int key) {
    // The one-key twin of holdsSeparator. The two must name the same characters, or a name could
    // be typed without a beep and then be refused when finished.
    return key == kComma || key == kKeyReturn || key == kLineFeed;
}

bool holdsSeparator(const std::string& text) {
    return text.find_first_of(",\r\n") != std::string::npos;
}

// Works on the caller's KeyAscii: a separator beeps and becomes 0, while other keys, backspace
// included, pass unchanged.
void filterNameKey(MainWindowForm& f, int& KeyAscii) {
    if (!isSeparator(KeyAscii)) return;
    f.sys.beep();
    KeyAscii = 0;
}

// Cancel is only set to true here; a check that passes leaves the flag as the grid handed it over.
void refuse(MainWindowForm& f, bool& Cancel) {
    f.sys.beep();
    Cancel = true;
}

void validateName(MainWindowForm& f, plat::Grid& grid, bool& Cancel) {
    // Looks at the text being edited, not at the cell, which still has to be protected from it.
    if (holdsSeparator(grid.editText())) refuse(f, Cancel);
}

// A number of the scale, or nothing at all.
void validateNumber(MainWindowForm& f, plat::Grid& grid, const ValueScale& scale, bool& Cancel) {
    const std::string& text = grid.editText();
    // Tested before the number is read, so that a cell can be cleared whatever readNumber makes of
    // an empty text.
    if (text.empty()) return;
    const std::optional<double> value = readNumber(text);
    // Two ways to fail: a text such as "1.2.3" gives no value, and a readable number may lie
    // outside the scale. The first test also guards the dereference in the second.
    if (!value || !scale.holds(*value)) refuse(f, Cancel);
}

// Shared by habitat types and management zones, whose lists have the UnitListCol columns in
// common. Columns other than area and name get no key filter.
void unitListKeyPressEdit(MainWindowForm& f, int Col, int& KeyAscii) {
    if (Col == UnitListCol::Area) {
        KeyAscii = ValidatePositiveNumber(f.sys, KeyAscii);
    } else if (Col == UnitListCol::Name) {
        filterNameKey(f, KeyAscii);
    }
}

void unitListValidateEdit(MainWindowForm& f, plat::Grid& list, int Col, bool& Cancel) {
    if (Col == UnitListCol::Area) {
        validateNumber(f, list, scales::kArea, Cancel);
    } else if (Col == UnitListCol::Name) {
        validateName(f, list, Cancel);
    }
}

}  // namespace

// ---- Pick lists ---------------------------------------------------------------------------------

void flxHabitatTypes_BeforeEdit(MainWindowForm& f, int, int Col, bool&) {
    reportErrors("Quarnel.flxHabitatTypes_BeforeEdit", [&] {
        setPickList(f.flxHabitatTypes, Col, HabitatTypesCol::LevelOfUse, scales::kLevelOfUse);
    });
}

void flxJurisUnits_BeforeEdit(MainWindowForm& f, int, int Col, bool&) {
    reportErrors("Quarnel.flxJurisUnits_BeforeEdit",
                 [&] { setPickList(f.flxJurisUnits, Col, JurisUnitsCol::LevelOfUse, scales::kLevelOfUse); });
}

void flxLandUses_BeforeEdit(MainWindowForm& f, int, int Col, bool&) {
    reportErrors("Quarnel.flxLandUses_BeforeEdit",
                 [&] { setPickList(f.flxLandUses, Col, LandUsesCol::Urgency, scales::kUrgency); });
}

void flxHabitatHetero_BeforeEdit(MainWindowForm& f, int, int Col, bool&) {
    reportErrors("Quarnel.flxHabitatHetero_BeforeEdit", [&] {
        setPickList(f.flxHabitatHetero, Col, HabitatHeteroCol::LevelOfUse, scales::kLevelOfUse);
    });
}

void flxJurisUnitHetero_BeforeEdit(MainWindowForm& f, int, int Col, bool&) {
    reportErrors("Quarnel.flxJurisUnitHetero_BeforeEdit", [&] {
        setPickList(f.flxJurisUnitHetero, Col, JurisUnitHeteroCol::LevelOfUse, scales::kLevelOfUse);
    });
}

void flxLandUsesVulnerability_BeforeEdit(MainWindowForm& f, int, int Col, bool&) {
    reportErrors("Quarnel.flxLandUsesVulnerability_BeforeEdit", [&] {
        // Three columns offer lists here, each from its own scale, so the choice is spelled out;
        // setPickList can serve only one pick column per grid.
        plat::Grid& view = f.flxLandUsesVulnerability;
        if (Col == LandUsesVulnerabilityCol::Severity) {
            view.comboList = scales::kSeverity.pickList();
        } else if (Col == LandUsesVulnerabilityCol::Recovery) {
            view.comboList = scales::kRecovery.pickList();
        } else if (Col == LandUsesVulnerabilityCol::ProportionAffected) {
            view.comboList = scales::kProportionAffected.pickList();
        } else {
            view.comboList = "";
        }
    });
}

void flxFunctionality_BeforeEdit(MainWindowForm& f, int, int Col, bool&) {
    reportErrors("Quarnel.flxFunctionality_BeforeEdit", [&] {
        setPickList(f.flxFunctionality, Col, FunctionalityCol::HasAnEffectOn,
                    scales::kFunctionalSignificance);
    });
}

void flxSocioEcon_BeforeEdit(MainWindowForm& f, int, int Col, bool&) {
    reportErrors("Quarnel.flxSocioEcon_BeforeEdit", [&] {
        setPickList(f.flxSocioEcon, Col, SocioEconCol::Significance, scales::kSocioEconSignificance);
    });
}

// ---- Keys ---------------------------------------------------------------------------------------

void flxCandidateSpecies_KeyPressEdit(MainWindowForm& f, int, int, int& KeyAscii) {
    // Both data columns are names.
    reportErrors("Quarnel.flxCandidateSpecies_KeyPressEdit", [&] { filterNameKey(f, KeyAscii); });
}

void flxHabitatTypes_KeyPressEdit(MainWindowForm& f, int, int Col, int& KeyAscii) {
    reportErrors("Quarnel.flxHabitatTypes_KeyPressEdit", [&] { unitListKeyPressEdit(f, Col, KeyAscii); });
}

void flxJurisUnits_KeyPressEdit(MainWindowForm& f, int, int Col, int& KeyAscii) {
    reportErrors("Quarnel.flxJurisUnits_KeyPressEdit", [&] { unitListKeyPressEdit(f, Col, KeyAscii); });
}

void flxLandUses_KeyPressEdit(MainWindowForm& f, int, int Col, int& KeyAscii) {
    reportErrors("Quarnel.flxLandUses_KeyPressEdit", [&] {
        if (Col == LandUsesCol::ProbabilityOfOccurence) {
            // Signs and repeated points still get through as single keys; flxLandUses_ValidateEdit
            // judges the whole text against the scale.
            KeyAscii = ValidatePositiveNumber(f.sys, KeyAscii);
        } else if (Col == LandUsesCol::HumanActivity) {
            filterNameKey(f, KeyAscii);
        }
    });
}

void flxBins_KeyPressEdit(MainWindowForm& f, int, int Col, int& KeyAscii) {
    reportErrors("Quarnel.flxBins_KeyPressEdit", [&] {
        if (Col == BinsCol::Breakpoint) KeyAscii = ValidatePositiveNumber(f.sys, KeyAscii);
    });
}

void flxFunctions_KeyPressEdit(MainWindowForm& f, int, int Col, int& KeyAscii) {
    reportErrors("Quarnel.flxFunctions_KeyPressEdit", [&] {
        if (Col == FunctionsCol::Functions) filterNameKey(f, KeyAscii);
    });
}

// ---- Finished texts -----------------------------------------------------------------------------

void flxCandidateSpecies_ValidateEdit(MainWindowForm& f, int, int, bool& Cancel) {
    reportErrors("Quarnel.flxCandidateSpecies_ValidateEdit",
                 [&] { validateName(f, f.flxCandidateSpecies, Cancel); });
}

void flxHabitatTypes_ValidateEdit(MainWindowForm& f, int, int Col, bool& Cancel) {
    reportErrors("Quarnel.flxHabitatTypes_ValidateEdit",
                 [&] { unitListValidateEdit(f, f.flxHabitatTypes, Col, Cancel); });
}

void flxJurisUnits_ValidateEdit(MainWindowForm& f, int, int Col, bool& Cancel) {
    reportErrors("Quarnel.flxJurisUnits_ValidateEdit",
                 [&] { unitListValidateEdit(f, f.flxJurisUnits, Col, Cancel); });
}

void flxLandUses_ValidateEdit(MainWindowForm& f, int, int Col, bool& Cancel) {
    reportErrors("Quarnel.flxLandUses_ValidateEdit", [&] {
        plat::Grid& list = f.flxLandUses;
        if (Col == LandUsesCol::HumanActivity) {
            validateName(f, list, Cancel);
            return;
        }
        // Urgency passes unchecked here. It is offered as a pick list, and its tie to the
        // probability is looked at only when one of the two cells is left.
        if (Col == LandUsesCol::ProbabilityOfOccurence) validateNumber(f, list, scales::kProbability, Cancel);
    });
}

void flxFunctions_ValidateEdit(MainWindowForm& f, int, int Col, bool& Cancel) {
    reportErrors("Quarnel.flxFunctions_ValidateEdit", [&] {
        if (Col == FunctionsCol::Functions) validateName(f, f.flxFunctions, Cancel);
    });
}

// The project file keeps breakpoints as numbers; the keystroke filter alone lets "+" or "1.2.3"
// through, and a paste anything.
void flxBins_ValidateEdit(MainWindowForm& f, int, int Col, bool& Cancel) {
    reportErrors("Quarnel.flxBins_ValidateEdit", [&] {
        if (Col == BinsCol::Breakpoint) validateNumber(f, f.flxBins, scales::kBreakpoint, Cancel);
    });
}

// ---- Rules between cells ------------------------------------------------------------------------

void flxLandUses_BeforeRowColChange(MainWindowForm& f, int OldRow, int OldCol, int, int, bool&) {
    reportErrors("Quarnel.flxLandUses_BeforeRowColChange", [&] {
        plat::Grid& list = f.flxLandUses;
        // Row 0 is the header, and a row past the end has no cells to read, so both are turned
        // away before any call to text().
        if (OldRow < 1 || OldRow >= list.rows()) return;
        // Either cell can complete the forbidden pair, so leaving either one starts the check;
        // leaving another column does not.
        if (OldCol != LandUsesCol::Urgency && OldCol != LandUsesCol::ProbabilityOfOccurence) return;
        const std::string& urgencyText = list.text(OldRow, LandUsesCol::Urgency);
        const std::string& probabilityText = list.text(OldRow, LandUsesCol::ProbabilityOfOccurence);
        // A row still being filled in is left alone: urgency "3" with a blank probability brings
        // no message until both cells hold a text.
        if (urgencyText.empty() || probabilityText.empty()) return;
        const std::optional<std::int32_t> urgency = readWholeNumber(urgencyText);
        const std::optional<double> probability = readNumber(probabilityText);
        if (!urgency || !probability) return;
        // Urgency 3 with probability 0.5 goes on to the message; 3 with 1, or 2 with 0.5, ends
        // here.
        if (*urgency != 3 || *probability == 1) return;
        // The user is told before the cell changes. Cancel is not touched, so the move to the new
        // cell is not refused.
        f.sys.dialogs().msgBox("With a value of 3 for Urgency the Probability of Occurrence must be 1.",
                               plat::MsgButtons::Ok, plat::MsgIcon::Exclamation, "Invalid value");
        list.setText(OldRow, LandUsesCol::ProbabilityOfOccurence, "1");
    });
}

void flxLandUsesVulnerability_BeforeRowColChange(MainWindowForm& f, int OldRow, int OldCol, int, int, bool&) {
    reportErrors("Quarnel.flxLandUsesVulnerability_BeforeRowColChange", [&] {
        plat::Grid& view = f.flxLandUsesVulnerability;
        // Only leaving the severity cell starts the fill. A recovery cleared later, with severity
        // still 0, stays blank until the severity cell is left again.
        if (OldRow < 1 || OldRow >= view.rows() || OldCol != LandUsesVulnerabilityCol::Severity) return;
        const std::string& severity = view.text(OldRow, LandUsesVulnerabilityCol::Severity);
        if (severity.empty()) return;
        const std::optional<std::int32_t> level = readWholeNumber(severity);
        if (!level || *level != 0) return;
        // Recovery first, then proportion affected; a filled one is kept.
        for (int c : {LandUsesVulnerabilityCol::Recovery, LandUsesVulnerabilityCol::ProportionAffected}) {
            // With severity "0", a blank recovery and a proportion affected of "2", the row ends
            // with "0" and "2".
            if (view.text(OldRow, c).empty()) view.setText(OldRow, c, "0");
        }
    });
}

}  // namespace quarnel
