// links: screens_ui screens profit_ui profit returnmodel forms foundation_ui foundation Qt6::Widgets
// Switching between the return's page forms on a large return: a fiscal unity of 100 subsidiaries and 99 rows
// in the investment, disinvestment, earlier-years, participation, shareholder, fines and non-deductible-cost
// lists (the profit data has the rows that the annual-accounts form registers, no totals tree). One switch is the whole cycle: the leave check of the page form shown, the start of the next one on
// its first page, its bindings, page calculation and update, and the events that follow. Target: median
// under 30 ms per switch, and at most five times a bare hide-and-show of the same widgets, measured in the
// same run (BM_KaleWissel). The forms: "Fiscale eenheid", "Jaarstukken", "Opgaaf", "Aangifte",
// "Investeringen", "Deelnemingen", "Andere specificaties" (the fixed-data form needs the main window's
// fixed-data services and is left out). Runs under the offscreen platform.
#include "foundation/ui/screen_routines_ui.h"
#include "forms/form_control_utilities.h"
#include "../tests/forms/test_main_window.h"

#include "forms/variable_binding.h"
#include "returnmodel/investment_lists.h"
#include "returnmodel/participations.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/ui/fiscal_unity_form.h"
#include "screens/ui/investments_form.h"
#include "screens/ui/other_specs_form.h"
#include "screens/ui/participations_form.h"
#include "screens/ui/return_page_form.h"
#include "screens/ui/return_screen_parts.h"
#include "screens/ui/statement_form.h"
#include "screens/ui/tax_return_form.h"

#include "profit/winst_data.h"

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace halvorin;

class OpenDiensten : public TAangifteHoofdDiensten {
public:
    bool AangifteOpen() override { return true; }
};

void Verwerk()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

template <class Lijst, class Zet>
void Vul(Lijst& lijst, int aantal, Zet zet)
{
    lijst.Clear();
    for (int i = 0; i < aantal; ++i)
        zet(lijst.NieuweRegel(), i);
    lijst.NieuweRegel();
}

struct Omgeving {
    OpenDiensten diensten;
    std::unique_ptr<THlvWinstData> winst = std::make_unique<THlvWinstData>();
    std::unique_ptr<test::TestHoofdForm> hoofd;
    int aantal = 0;

    Omgeving()
    {
        StartFormsEenheid();
        HerstelVarList();
        MaakAangifte();
        InitHerberekening();
        ZetAangifteHoofdDiensten(&diensten);
        ZetWinstDataBron([this] { return winst.get(); });
        ZetTocNavigatie([](const std::string&) { return true; });
        TAangifteData& a = Aangifte();
        a.Strings[7] = "01012021";
        a.Strings[8] = "31122021";
        a.JaNee[13] = "j";
        TAangifteLijsten& l = a.Lijsten;
        const auto inv = [](auto& r, int i) {
            r.Omschr = "Bedrijfsmiddel " + std::to_string(i + 1);
            r.DatumInvest = "01062021";
            r.DatumIngebruik = "01072021";
            r.InvestBedrag = 1000.0L + i;
            r.InvAftrekkeus = "j";
        };
        Vul(*l.InvList, 99, inv);
        Vul(*l.DesList, 99, [](auto& r, int i) {
            r.Omschr = "Verkocht " + std::to_string(i + 1);
            r.DatumInvest = "2018";
            r.Volgnummer = i + 1;
            r.VoorAftrek = 500;
        });
        Vul(*l.IVJList, 99, [](auto& r, int i) {
            r.Omschr = "Vorig jaar " + std::to_string(i + 1);
            r.TotAftrek = 300;
        });
        Vul(*l.Deelneming, 99, [](auto& r, int i) {
            r.Naam = "Deelneming " + std::to_string(i + 1);
            r.Plaats = "Utrecht";
            r.Land = "NLD";
            r.Nominal = 1000.0L * (i + 1);
        });
        Vul(*l.AandeelList, 99, [](auto& r, int i) {
            r.Naam = "Aandeelhouder " + std::to_string(i + 1);
            r.NominaleWaarde = 100;
        });
        Vul(*l.BoeteLijst, 99, [](auto& r, int i) {
            r.Omsch = "Boete " + std::to_string(i + 1);
            r.Waarde = 50;
        });
        Vul(*l.NietAfLijst, 99, [](auto& r, int i) {
            r.Omsch = "Kosten " + std::to_string(i + 1);
            r.Waarde = 75;
        });
        HerberekenGeforceerd();

        hoofd = std::make_unique<test::TestHoofdForm>();
        hoofd->resize(1000, 700);
        hoofd->MaakSubForm("Fiscale eenheid", [](QWidget* o) { return MaakFiscaleEenheidForm(o); });
        hoofd->MaakSubForm("Jaarstukken", [](QWidget* o) { return MaakJaarstukForm(o); });
        hoofd->MaakSubForm("Opgaaf", [](QWidget* o) { return MaakOpgaafForm(o); });
        hoofd->MaakSubForm("Aangifte", [](QWidget* o) { return MaakAangifteForm(o); });
        hoofd->MaakSubForm("Investeringen", [](QWidget* o) { return MaakInvesteringenForm(o); });
        hoofd->MaakSubForm("Deelnemingen", [](QWidget* o) { return MaakDeelnemingenForm(o); });
        hoofd->MaakSubForm("Andere specificaties", [](QWidget* o) { return MaakAndereSpecificatiesForm(o); });
        aantal = static_cast<int>(hoofd->subForms.size());
        // The annual-accounts form has registered its rows; the unity gets its 100 subsidiaries now.
        winst->SetFiscaleEenheid(true);
        for (int i = 0; i < 100; ++i)
            winst->AddSlave();
        winst->ActivateMaster();
        hoofd->show();
        Verwerk();
        // Every form once, so that the first-time costs are out of the measurement.
        for (int i = 0; i < aantal; ++i) {
            const bool gelukt = hoofd->ActiveerSubForm(i, 0);
            Verwerk();
            if (!gelukt || hoofd->huidig != hoofd->subForms[static_cast<std::size_t>(i)] || hoofd->huidig->PaginaNr != 0)
                std::fprintf(stderr, "Wissel naar %s mislukt\n", hoofd->namen[static_cast<std::size_t>(i)].c_str());
        }
        std::fprintf(stderr, "Deelnemingen in de lijst: %d, regels: %d\n", Aangifte().Lijsten.Deelneming->Count(),
                     static_cast<TsubFrmDochters*>(hoofd->subForms[5])->lvDeelneming->topLevelItemCount());
    }
};

Omgeving& Env()
{
    static Omgeving omgeving;
    return omgeving;
}

// One switch per repetition, so that the median is the median switch.
void BM_PaginaFormWissel(benchmark::State& state)
{
    Omgeving& o = Env();
    static int volgende = 0;
    for (auto _ : state) {
        const bool gelukt = o.hoofd->ActiveerSubForm(volgende, 0);
        Verwerk();
        benchmark::DoNotOptimize(gelukt);
        volgende = (volgende + 1) % o.aantal;
    }
}
BENCHMARK(BM_PaginaFormWissel)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(71)
    ->ReportAggregatesOnly(true);

// The same widgets hidden and shown without the page protocol.
void BM_KaleWissel(benchmark::State& state)
{
    Omgeving& o = Env();
    static int volgende = 0;
    for (auto _ : state) {
        for (THlvSubForm* form : o.hoofd->subForms)
            if (form->isVisible())
                form->hide();
        o.hoofd->subForms[static_cast<std::size_t>(volgende)]->show();
        Verwerk();
        volgende = (volgende + 1) % o.aantal;
    }
}
BENCHMARK(BM_KaleWissel)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(71)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
