// The Data menu: which table a command acts on, the tab-separated export of that table, and the
// import of a tab-separated file into the entry list on the page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid.h"

namespace quarnel {

class MainWindowForm;

// Import numbers: the entry list a file is appended to.
enum ImportList : std::int32_t {
    kImportNone = 0,
    kImportSpecies = 1,
    kImportHabitatTypes = 2,
    kImportJurisUnits = 3,
    kImportLandUses = 4,
    kImportBins = 5,
    kImportFunctions = 6,
};

// Header kinds of an export: which unit names replace the numbers heading the unit columns.
enum ExportHeader : std::int32_t {
    kHeaderPlain = 0,
    kHeaderHabitatNames = 1,
    kHeaderJurisUnitNames = 2,
    kHeaderLandUseNames = 3,
};

// The table that the Data menu command `command` ("Import" or "Export") acts on, from the page shown;
// nullptr when the page has none for it. Sets importNumber, fileName (the suggested name) and
// headerKind where the table has them, and leaves them alone otherwise. On pages with two tables,
// Export asks which one.
plat::Grid* GetCurrentGrid(MainWindowForm& f, std::int32_t& importNumber, std::string& fileName,
                           std::string& command, std::int32_t& headerKind);

// Runs a Data menu command: "Import" or "Export".
void MenuSelectionDataGrid(MainWindowForm& f, std::string command);

// The lines of the export of `grid`: its cells joined by TAB, fixed row and column and hidden
// columns included; for header kinds 1 to 3 the unit columns are headed with the units' names.
std::vector<std::string> exportLines(MainWindowForm& f, const plat::Grid& grid, std::int32_t headerKind);

// An import file held in memory, read record by record. A record is one line, ended by CR LF, LF or
// CR, split at every TAB. A field that both starts and ends with a quote is taken as a spreadsheet
// quoted it ("...", with "" for a quote): it may hold TABs, and its quotes are dropped. Any other
// field, one that starts with a quote included, is taken as it stands; no field joins two lines.
class ImportFile {
public:
    // Reads the whole file; raises the platform's file error when it cannot be read.
    void open(const std::string& path);
    void openText(std::string text);  // for text already in memory
    void close();
    bool isOpen() const { return open_; }
    bool eof() const { return pos_ >= text_.size(); }
    bool empty() const { return text_.empty(); }
    // Fields of the next record and whether it was an empty line; raises past the end.
    bool readRecord(std::vector<std::string>& fields);
    // How many records the reading from here hands over, after a first line of headers when
    // firstLineIsHeader, up to the end or an empty line. Reads no field, so a file far beyond the
    // project's limits is measured in one quick pass.
    long long countRecords(bool firstLineIsHeader) const;
    // Line number (from 1) at which the record last read began.
    int recordLine() const { return recordLine_; }
    // Line (from 1) of the first NUL character, which no text file holds; 0 when there is none.
    int nulLine() const;
    // Whether anything but line ends followed the position reached when the file was closed.
    bool textRemainedAtClose() const { return remainedAtClose_; }

private:
    std::string text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int recordLine_ = 0;
    bool open_ = false;
    bool remainedAtClose_ = false;
};

// Reads the next record of the open import file into Fields; returns the number of fields, or 0 for
// an empty line, in which case the file is closed.
std::int32_t GetCheckData(ImportFile& file, std::vector<std::string>& fields);

// Appends the records of the tab-separated file fileName to the entry list importNumber, growing
// the tables that follow the list as a growth per row would; a first line of headers is dropped when
// firstLineIsHeader. Fields that cannot be used are left empty and listed in a summary at the end;
// a file that cannot be read is reported and changes nothing.
void ImportData(MainWindowForm& f, std::int32_t importNumber, std::string fileName, bool firstLineIsHeader);

// The file-error box of the Data and Graph menus and the results report: names the file and the
// platform's reason.
void showFileError(MainWindowForm& f, const std::string& path, bool writing, const std::string& reason);

}  // namespace quarnel
