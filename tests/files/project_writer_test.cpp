// The project file writer: the exact lines of a project, the conversions of cell texts into the
// file, and the save that replaces a file in one step or leaves it alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "files/project_test_support.h"
#include "files/project_writer.h"
#include "platform/numbers.h"
#include "support/file_size_limit.h"

namespace quarnel {
namespace {

using testing::Lines;
using testing::projectGolden;
using testing::readBytes;
using testing::writeBytes;

// The line of the project text that starts with `key` and " =".
std::string lineOf(const std::string& text, const std::string& key) {
    // The walk moves from CR LF to CR LF, so it needs text in which every line, the last one too,
    // ends with that pair.
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find("\r\n", pos);
        const std::string line = text.substr(pos, end - pos);
        // rfind with position 0 tests only the start of the line. The " =" keeps "Function2" from
        // matching a longer key such as "Function25", and leaves out the blank after the sign
        // because an empty line is trimmed to "key =".
        if (line.rfind(key + " =", 0) == 0) return line;
        pos = end + 2;
    }
    // A missing key comes back as a marker rather than an empty string, so the failed comparison
    // names the key that was looked for.
    return "<no line " + key + ">";
}

class ProjectWriterTest : public testing::ProjectWindowTest {};

// ---- Cell texts into the file -----------------------------------------------------------------

struct CellCase {
    // The text as it stands in the table, written with the separators of the locale the test sets.
    const char* cell;
    const char* number;  // numberToFile
    const char* label;   // labelToFile
};

TEST(ProjectFileForms, PointLocaleKeepsCellsWithoutCommasExactly) {
    const plat::LocaleScope point(plat::Locale('.', ","));
    // A comma separates values in the file, so none may survive inside one. "1,000" is a number as
    // a whole and loses its grouping comma in both forms. "1,000 - 5,000 km2" is not, so
    // numberToFile treats it as plain text and turns the commas into semicolons, while labelToFile
    // converts each number within it. CR and LF become one blank each.
    const CellCase cases[] = {
        {"0.5", "0.5", "0.5"},
        {"0.50", "0.50", "0.50"},
        {" 2", " 2", " 2"},
        {"1E-05", "1E-05", "1E-05"},
        {"1,000", "1000", "1000"},
        {"Fox, red", "Fox; red", "Fox; red"},
        {"10 - 25 km2", "10 - 25 km2", "10 - 25 km2"},
        {"1,000 - 5,000 km2", "1;000 - 5;000 km2", "1000 - 5000 km2"},
        {"a\r\nb", "a  b", "a  b"},
    };
    for (const CellCase& c : cases) {
        EXPECT_EQ(projectfile::numberToFile(c.cell), c.number) << c.cell;
        EXPECT_EQ(projectfile::labelToFile(c.cell), c.label) << c.cell;
    }
    EXPECT_EQ(projectfile::textToFile("x,y\nz"), "x;y z");
}

TEST(ProjectFileForms, DecimalCommaNumbersGoToTheFileWithAPointAndComeBack) {
    const plat::LocaleScope comma(plat::Locale(',', "."));
    // Here the point groups and the comma is the decimal sign: "1.000,25" loses the point and then
    // has its comma turned into one, giving 1000.25. In "2,5 - 10 km2" only labelToFile finds the
    // number 2,5; numberToFile sees text and writes 2;5.
    const CellCase cases[] = {
        {"0,5", "0.5", "0.5"},
        {"1.000,25", "1000.25", "1000.25"},
        {"120", "120", "120"},
        {"2,5 - 10 km2", "2;5 - 10 km2", "2.5 - 10 km2"},
        {"Fox, red", "Fox; red", "Fox; red"},
    };
    for (const CellCase& c : cases) {
        EXPECT_EQ(projectfile::numberToFile(c.cell), c.number) << c.cell;
        EXPECT_EQ(projectfile::labelToFile(c.cell), c.label) << c.cell;
    }
    // The way back restores the decimal comma but not the grouping: a cell of "1.000,25" goes out
    // as 1000.25 and returns as "1000,25". Text that is no number, such as "Y", passes through
    // unchanged.
    EXPECT_EQ(projectfile::numberFromFile("0.5"), "0,5");
    EXPECT_EQ(projectfile::numberFromFile("1000.25"), "1000,25");
    EXPECT_EQ(projectfile::numberFromFile("Y"), "Y");
    EXPECT_EQ(projectfile::labelFromFile("2.5 - 10 km2"), "2,5 - 10 km2");
    EXPECT_EQ(projectfile::labelFromFile("100+ km2"), "100+ km2");

    // A blank that groups digits goes; one before a dash or a unit is part of the label.
    const plat::LocaleScope blanks(plat::Locale(',', " "));
    const CellCase blankGroups[] = {
        {"10 - 25 km2", "10 - 25 km2", "10 - 25 km2"},
        {"1 000 - 5 000 km2", "1000 - 5000 km2", "1000 - 5000 km2"},
    };
    // Only the label form is compared for these cases; their number column is not checked.
    for (const CellCase& c : blankGroups) {
        EXPECT_EQ(projectfile::labelToFile(c.cell), c.label) << c.cell;
    }
}

// ---- Lines of a project -----------------------------------------------------------------------

TEST_F(ProjectWriterTest, NewProjectIsWrittenExactlyAsTheGoldenFile) {
    // The window is compared as the fixture made it, with nothing opened or typed, so a changed
    // default in the forms shows up here as well as a change in the writer.
    EXPECT_EQ(buildProjectText(*f), readBytes(projectGolden("new_project.qrl")));
}

TEST_F(ProjectWriterTest, FilledProjectIsWrittenInWindows1252WithCrLf) {
    Open(scratch.copyOf("filled_project.qrl"));
    const std::string path = scratch.file("resaved.qrl");
    Save(path);
    const std::string bytes = readBytes(path);
    // Opening and saving again must give back the golden bytes, so this fails when either the
    // reader or the writer drops or alters a value.
    EXPECT_EQ(bytes, readBytes(projectGolden("filled_project.qrl")));
    // The accented capital of the third species is one byte of the code page.
    EXPECT_TRUE(testing::contains(bytes,
                                  "Brown bear,\xC9"
                                  "cureuil roux\r\n"));
}

TEST_F(ProjectWriterTest, LinesAreTrimmedSoBlankNamesAtTheEndAreLost) {
    Open(scratch.copyOf("user_bins_project.qrl"));
    f->flxCandidateSpecies.setText(1, 1, "Fox");
    f->flxCandidateSpecies.setText(2, 1, "   ");
    // The joined values are "Fox,   "; trimming the line removes the three blanks of the second
    // name but keeps the comma, so the count of values still holds.
    EXPECT_EQ(lineOf(buildProjectText(*f), "Common Name"), "Common Name = Fox,");

    // Blanks inside the line stay; the reader drops those before the first value.
    f->flxCandidateSpecies.setText(1, 1, "   ");
    f->flxCandidateSpecies.setText(2, 1, "Bear  ");
    // Of the four blanks after the sign, one belongs to the " = " separator and three are the
    // first name. The two after "Bear" end the line and are trimmed.
    EXPECT_EQ(lineOf(buildProjectText(*f), "Common Name"), "Common Name =    ,Bear");
}

TEST_F(ProjectWriterTest, SpeciesWithoutActivitiesKeepTheirTemplateRowsAndHabitatLessUseLineIsEmpty) {
    // Typing the number alone is not enough; the click on the update button applies it. Three
    // species then give three empty values, which is two commas, while a line with one value per
    // habitat has none at all.
    f->txtTotalSpecies.userSetText("3");
    f->cmdUpdateSpecies.userClick();
    const std::string text = buildProjectText(*f);
    EXPECT_EQ(lineOf(text, "VulnerabilitybySpecies Severity"), "VulnerabilitybySpecies Severity = ,,");
    EXPECT_EQ(lineOf(text, "VulnerabilitybySpecies Proportion"), "VulnerabilitybySpecies Proportion = ,,");
    EXPECT_EQ(lineOf(text, "HeteroHabitat Population"), "HeteroHabitat Population =");
    EXPECT_EQ(lineOf(text, "Common Name"), "Common Name = ,,");
}

TEST_F(ProjectWriterTest, ColumnLinesFollowTheColumnsAsTheTablesStand) {
    Open(scratch.copyOf("filled_project.qrl"));
    // The row comes first, then the column: row 2 of column 2 is the second value of the Function2
    // line. Five columns are numbered 0 to 4, so column 4 gets a line of its own, with an empty
    // value for each of the three rows.
    f->FunctionalitySummary.setText(2, 2, "3");
    f->FunctionalitySummary.setCols(5);
    const std::string text = buildProjectText(*f);
    EXPECT_EQ(lineOf(text, "Function2"), "Function2 = 1,3,3");
    EXPECT_EQ(lineOf(text, "Function4"), "Function4 = ,,");
    EXPECT_EQ(lineOf(text, "Socio-Econ5"), "Socio-Econ5 = 2,2,2");
}

TEST_F(ProjectWriterTest, HomeRangeLineNamesTheChosenOptionAndTheBreakpoints) {
    Open(scratch.copyOf("user_bins_project.qrl"));
    EXPECT_EQ(lineOf(buildProjectText(*f), "Home-range definition"),
              "Home-range definition = user-defined bins,0.5,5,20");
    // With no option chosen the line drops the breakpoints too, not just the name of the option.
    for (plat::OptionButton& option : f->optHomeRangeType) option.setValue(false);
    EXPECT_EQ(lineOf(buildProjectText(*f), "Home-range definition"), "Home-range definition =");
}

TEST_F(ProjectWriterTest, CommasAndLineBreaksInTextCellsCannotSplitValues) {
    Open(scratch.copyOf("filled_project.qrl"));
    // Typing refuses these characters; a program write can still put them in.
    f->flxCandidateSpecies.setText(1, 1, "Wolf, grey");
    f->flxHabitatTypes.setText(2, 1, "Wet\r\nland");
    const std::string text = buildProjectText(*f);
    // The built text is still UTF-8, where the accented capital takes two bytes; the single byte
    // of the code page appears only in the saved file. The literal is split because the "c" that
    // follows is a hex digit and would be read as part of the escape.
    EXPECT_EQ(lineOf(text, "Common Name"),
              "Common Name = Wolf; grey,Brown bear,\xC3\x89"
              "cureuil roux");
    EXPECT_EQ(lineOf(text, "Habitat Type"), "Habitat Type = Forest,Wet  land");
}

TEST_F(ProjectWriterTest, SavingAnUnchangedProjectTwiceGivesTheSameBytes) {
    // The second save starts from the window as the first one left it, so a save that altered the
    // tables would show as a difference.
    Open(scratch.copyOf("filled_project.qrl"));
    Save(scratch.file("one.qrl"));
    Save(scratch.file("two.qrl"));
    EXPECT_EQ(readBytes(scratch.file("one.qrl")), readBytes(scratch.file("two.qrl")));
}

// ---- Replacing the file -----------------------------------------------------------------------

TEST(writeFileReplacing, ReplacesTheOldFileAndLeavesNoTemporaryFile) {
    testing::ScratchFolder folder;
    const std::string path = folder.file("p.qrl");
    writeBytes(path, "old contents");
    ::chmod(path.c_str(), 0640);
    writeFileReplacing(path, "new");
    EXPECT_EQ(readBytes(path), "new");
    // A temporary file left beside the target would be listed here as a second name.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"p.qrl"});
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits. A new file under the common umask of 022 would get 0644,
    // so 0640 shows that the mode was taken from the old file.
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the old file's permissions carry over";
}

TEST(writeFileReplacing, SavingThroughALinkKeepsTheLink) {
    testing::ScratchFolder folder;
    writeBytes(folder.file("real.qrl"), "old");
    std::filesystem::create_symlink(folder.file("real.qrl"), folder.file("link.qrl"));
    writeFileReplacing(folder.file("link.qrl"), "new");
    // Renaming a new file onto the link's own name would replace the link with a plain file and
    // leave real.qrl old, so the write has to go to the file the link points at.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.qrl")));
    EXPECT_EQ(readBytes(folder.file("real.qrl")), "new");
}

struct BadTarget {
    const char* name;
    const char* reason;
};

TEST(writeFileReplacing, RefusesTargetsItCannotWriteAndSaysWhy) {
    testing::ScratchFolder folder;
    std::filesystem::create_directory(folder.file("folder.qrl"));
    const BadTarget cases[] = {
        {"", "No file name was given."},
        {"folder.qrl", "It is a folder, not a file."},
        {"missing/p.qrl", "A file cannot be created in the folder"},
        {"sub/", "The file name is not valid."},
    };
    for (const BadTarget& c : cases) {
        // The empty name is passed on as it is; joined to the folder it would become a path ending
        // in a slash, which is a different case.
        const std::string path = *c.name ? folder.file(c.name) : std::string();
        try {
            writeFileReplacing(path, "bytes");
            // Reached only when nothing was thrown. ADD_FAILURE records the case without ending
            // the test, so the remaining targets are still tried.
            ADD_FAILURE() << c.name << " was written";
        } catch (const ProjectFileError& e) {
            EXPECT_TRUE(testing::contains(e.reason(), c.reason)) << c.name;
            EXPECT_EQ(e.file(), path);
        }
    }
}

// A folder this process cannot create files in: a read-only one, or, for a user whom permissions
// do not stop, a system folder that refuses new files.
std::string unwritableFolder(const testing::ScratchFolder& scratch) {
    const std::string locked = scratch.file("locked");
    std::filesystem::create_directory(locked);
    ::chmod(locked.c_str(), 0555);
    for (const std::string& candidate : {locked, std::string("/sys"), std::string("/proc")}) {
        const std::string probe = candidate + "/probe.tmp";
        // Permission bits alone do not decide this, since root can write into a 0555 folder, so
        // each candidate is tried by creating a file in it. The probe is removed again where that
        // succeeds.
        std::FILE* file = std::fopen(probe.c_str(), "w");
        if (!file) return candidate;
        std::fclose(file);
        std::remove(probe.c_str());
    }
    // Empty means that each candidate accepted a file; the caller has to skip its test then.
    return {};
}

TEST_F(ProjectWriterTest, SaveIntoAFolderThatCannotBeWrittenSaysWhyAndChangesNothing) {
    const std::string folder = unwritableFolder(scratch);
    if (folder.empty()) GTEST_SKIP() << "every folder is writable here";
    const std::string opened = scratch.copyOf("filled_project.qrl");
    Open(opened);
    f->flxCandidateSpecies.setText(1, 2, "Canis lupus lupus");

    Save(folder + "/project.qrl", "Save Project");
    EXPECT_TRUE(testing::contains(lastBox().prompt, folder + "/project.qrl"));
    EXPECT_TRUE(testing::contains(lastBox().prompt, "A file cannot be created in the folder"));
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    // A failed save must not move the project to the new path: the file name and the caption stay
    // with the opened file, and the changed flag stays set so that the edit still counts as
    // unsaved.
    EXPECT_EQ(g.gProjectFile, opened);
    EXPECT_EQ(f->window.caption(), "Quarnel - " + opened);
    EXPECT_TRUE(f->mProjectChanged);
}

using testing::FileSizeLimit;

TEST_F(ProjectWriterTest, SaveRefusesAReadOnlyFileAndLeavesItAsItWas) {
    const std::string path = scratch.copyOf("filled_project.qrl");
    Open(path);
    f->flxCandidateSpecies.setText(1, 1, "Timber wolf");
    // The edit so far lives only in the window, so these are the bytes of the golden copy.
    const std::string before = readBytes(path);
    ::chmod(path.c_str(), 0444);

    Save(path, "Save Project");
    EXPECT_TRUE(testing::contains(lastBox().prompt, "The file is read-only."));
    EXPECT_TRUE(testing::contains(lastBox().prompt, "No file has been changed."));
    // Replacing a file by renaming needs write permission on the folder only, so a read-only file
    // is kept only if the save looks at the file itself first.
    EXPECT_EQ(readBytes(path), before);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{"filled_project.qrl"});
}

TEST_F(ProjectWriterTest, ASaveCutShortLeavesATemporaryFileThatTheNextSaveRemoves) {
    const std::string path = scratch.file("p.qrl");
    // What a save killed after creating its temporary file leaves: a process long gone.
    const pid_t gone = ::fork();
    // _exit ends the child without running the exit handlers or flushing the buffers it shares
    // with the test program. The parent then waits for it, because a child not yet waited for
    // still holds its process number.
    if (gone == 0) ::_exit(0);
    int status = 0;
    ::waitpid(gone, &status, 0);
    // The name holds the target's name and the number of the process that wrote it, as in
    // ".p.qrl.4711-0.tmp". Using the number of a child that has ended makes the file an abandoned
    // one, not one of a save still running.
    writeBytes(scratch.file(".p.qrl." + std::to_string(gone) + "-0.tmp"), "Project Version = VERS");
    Save(path);
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{"p.qrl"});
    EXPECT_EQ(readBytes(path), readBytes(projectGolden("new_project.qrl")));
}

TEST_F(ProjectWriterTest, SaveThatFailsWhileWritingKeepsTheOldFileWhole) {
    const std::string path = scratch.copyOf("filled_project.qrl");
    Open(path);
    f->flxCandidateSpecies.setText(1, 1, "Timber wolf");
    const std::string before = readBytes(path);

    {
        // The limit of 100 bytes is far less than the project needs, so the write fails partway.
        // It is held in a block of its own so that it ends before the checks.
        const FileSizeLimit limit(100);
        Save(path, "Save Project");
    }
    EXPECT_TRUE(testing::contains(lastBox().prompt, "Writing the file failed"));
    // The old bytes survive because the new ones go to a temporary file, which takes the target's
    // place only once it is complete.
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{"filled_project.qrl"})
        << "no temporary file is left";
    EXPECT_EQ(f->window.caption(), "Quarnel - " + path);
}

}  // namespace
}  // namespace quarnel
