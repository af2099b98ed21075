#pragma once

// The office database's error table (HlvFoutMeldingen) as the shell uses it: the error routine's record of
// each message while the database is connected, and the ";"-separated export of the whole table.

#include "foundation/error_routine.h"

#include <cstdint>
#include <functional>
#include <string>

namespace halvorin {

class THlvDataModule;

// What the main window adds to a recorded message: the page form and dialog in use, the open document.
struct TFoutContext {
    std::string SubForm;
    std::string ActiveDialog;
    std::int64_t DocumentID = 0;
    std::string Bestandsnaam;
};

// Records the error routine's messages in the module's database. The main window installs it while its
// data module exists.
class TDbFoutmeldingenTabel final : public FoutmeldingenTabel {
public:
    TDbFoutmeldingenTabel(THlvDataModule& module, std::function<TFoutContext()> context);
    bool IsVerbonden() override;
    bool InsertFoutmelding(const std::string& programmaNaam, const std::string& versieTekst, double datumTijd,
                           const std::string& melding) override;

private:
    THlvDataModule& module_;
    std::function<TFoutContext()> context_;
};

// The fixed name of the export file, in the user's settings folder.
std::string FoutmeldingenExportNaam();

// Writes the error table into the file: one line per row, newest first (Datum descending), the fields ID,
// Datum, Foutmelding, WelkProgramma, VersieNr, SubForm, ActiveDialog, DocumentID, Bestandsnaam,
// ComputerName and the user's display name joined by ";". Line breaks inside a field become blanks, so
// that every row stays one line. Raises on failure; the file is written whole or not at all.
void ExporteerFoutmeldingen(THlvDataModule& module, const std::string& bestand);

} // namespace halvorin
