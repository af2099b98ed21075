#pragma once

// Moves the value items of the profit rows between the profit data and the workbook model: the code list and
// the return's fiscal numbers that the workbook checks against, the import of the sheets into the packages
// (one sheet per package, found by kind and fiscal number) and the export of every package into a sheet.

#include <string>
#include <vector>

namespace halvorin {

class THlvWinstData;
class TExcelTab;
class TExcelWorksheet;

class TExcelImport {
public:
    explicit TExcelImport(THlvWinstData& winst) : winst_(winst) {}

    // The code list (every importable row of the active package with its label without the numbering) and
    // the return's fiscal numbers: every member's that is not empty, or the return's own.
    void VulCodes(TExcelWorksheet& werkmap) const;
    // The sheets into the packages; toevoegen keeps the items already present, otherwise every row of a
    // target package is emptied first. Two or more sheets make the return a fiscal unity. A subsidiary sheet
    // ("j") goes to the member with its fiscal number, or to a new member with the sheet's number and name.
    // A return that is no fiscal unity becomes one with its own company as the parent (member 0, with the
    // return's name and fiscal number); a subsidiary sheet with the parent's fiscal number fills the parent.
    void Importeer(TExcelWorksheet& werkmap, bool toevoegen);
    // The members that Importeer would add, one line per sheet (its title, the company name and the fiscal
    // number, or that they are missing); empty when no member would be added.
    std::vector<std::string> NieuweLeden(const TExcelWorksheet& werkmap) const;
    // Every package into a sheet: "j" for a single company; "f", "m", "j"... for a fiscal unity.
    void Exporteer(TExcelWorksheet& werkmap) const;

private:
    // Whether a subsidiary sheet carries the parent's (the return's own) fiscal number.
    bool WordtMoeder(const TExcelTab& tab) const;

    THlvWinstData& winst_;
};

} // namespace halvorin
