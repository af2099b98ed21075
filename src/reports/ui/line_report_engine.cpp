/*
 * Hands the framework's report calls to the line engine's free functions, after keeping the
 * settings folder in step with the framework's.
 */
#include "reports/ui/line_report_engine.h"

#include "forms/main_window_services.h"
#include "reports/line_report.h"
#include "reports/print_settings.h"
#include "reports/ui/print_settings_dialog.h"

namespace halvorin {

void TLijnRapportMotor::WinPrinterLees(const std::string& map, const std::string& naam)
{
    TRapportMotor::WinPrinterLees(map, naam);
    // An empty folder leaves the storage place as it was.
    if (!map.empty())
        ZetOpslagPrinter(map);
    halvorin::WinPrinterLees();
    WinPrinterCalc();
}

bool TLijnRapportMotor::Afdrukinstellingen()
{
    ToonAfdrukinstellingen(HoofdForm ? HoofdForm->Venster() : nullptr);
    return true;
}

// Without the namespace prefix the member would call itself endlessly.
void TLijnRapportMotor::OpenOutput() { halvorin::OpenOutput(); }
void TLijnRapportMotor::SchrijfRegel(const std::string& tekst) { halvorin::SchrijfRegel(tekst); }
void TLijnRapportMotor::LeegRegelBuffer() { halvorin::LeegRegelBuffer(); }
void TLijnRapportMotor::SluitOutput() { halvorin::SluitOutput(); }

void InstalleerLijnRapportMotor()
{
    // Static, because the framework keeps only its address.
    static TLijnRapportMotor motor;
    InstalleerRapportMotor(&motor);
}

} // namespace halvorin
