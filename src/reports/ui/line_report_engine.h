#pragma once

// The report engine behind the framework's report interface: the print settings are read through the line
// engine's settings (file or database), the settings dialog is "Afdrukinstellingen", and a line report goes
// into the line engine (buffer, pages, the installed device). InstalleerLijnRapporten installs it.

#include "forms/report_engine.h"

namespace halvorin {

class TLijnRapportMotor : public TRapportMotor {
public:
    // Remembers the folder and name; a folder becomes the storage place of the settings; then reads them
    // and computes the printer figures.
    void WinPrinterLees(const std::string& map, const std::string& naam) override;
    bool Afdrukinstellingen() override;
    void OpenOutput() override;
    void SchrijfRegel(const std::string& tekst) override;
    void LeegRegelBuffer() override;
    void SluitOutput() override;
};

// Installs the line engine as the framework's report engine (one for the whole program).
void InstalleerLijnRapportMotor();

} // namespace halvorin
