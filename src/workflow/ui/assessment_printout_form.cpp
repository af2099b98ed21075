#include "workflow/ui/assessment_printout_form.h"

#include "forms/hlv_form.h"
#include "reports/line_report.h"
#include "reports/print_settings.h"
#include "workflow/ui/interest_controls.h"

namespace halvorin {

TfrmAanslagSchermAf::TfrmAanslagSchermAf(QWidget* eigenaar) : TfrmSchermPrtStrList(eigenaar)
{
    setObjectName(QStringLiteral("frmAanslagSchermAf"));
}

void TfrmAanslagSchermAf::Initialiseer(void* parameter)
{
    auto& e = RegelEngine();
    e.OutputSoort = 0;
    e.Verzamelen = false;
    // The client is read before the preview starts: a client that cannot be found stops it here.
    if (parameter != nullptr)
        afdruk_.Initialiseer(*static_cast<const THlvAanslagRec*>(parameter));
    TfrmSchermPrtStrList::Initialiseer(parameter);
}

void TfrmAanslagSchermAf::VulAfdruk()
{
    WinPrinterLees();
    WinPrinterCalc();
    InitKopRegels();
    auto& e = RegelEngine();
    e.Verzamelen = e.NieuweVerzameling = true;
    e.OutputSoort = 0;
    Weergave = 2 | 8;
    PrintJob([this] { afdruk_.DrukAanslagOverzicht(); });
}

void DrukAanslagAf(const THlvAanslagRec& aanslag)
{
    THlvAanslagRec kopie = aanslag;
    // A client that is neither person nor company is reported before the preview opens.
    bool klantGevonden = false;
    VangUitzondering([&] {
        TAanslagAfdruk proef;
        proef.Initialiseer(kopie);
        klantGevonden = true;
    });
    if (!klantGevonden)
        return;
    ToonWerkstroomDialoog([](QWidget* e) -> THlvDlgForm* { return new TfrmAanslagSchermAf(e); }, &kopie);
}

} // namespace halvorin
