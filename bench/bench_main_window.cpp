// links: forms foundation_ui foundation Qt6::Widgets
// The main window's start-up, from construction until it has started: nine page forms of 100 controls each
// are registered and created, the settings files read and written, the first page form opened. Target: under
// 300 ms. Runs under the offscreen platform in a temporary home; the start-up log of the last run is printed.
//
// The page switch between two page forms of 200 bound controls each (leave check, start, update cycle and
// focus step): target under 16 ms per switch, median. Following and searching a table of contents of 500
// entries (VolgToc, ZoekTocRec): target under 1 ms.
//
// The colour-scheme switch on a main window with nine page forms of 200 house controls each (labels, check
// boxes, combo boxes, radio groups, buttons and entry fields): the scheme's colours and the theme applier over
// the main window and every page form. Target: under 150 ms per switch, median.
#include "forms/combo_box.h"
#include "forms/form_control_utilities.h"
#include "forms/house_check_box.h"
#include "forms/house_labels.h"
#include "forms/radio_group.h"
#include "forms/main_window.h"
#include "forms/notebook.h"
#include "forms/page_forms.h"
#include "forms/house_controls.h"
#include "forms/variable_binding.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/settings_folders.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace halvorin;

class BenchPagina : public THlvSubForm {
public:
    explicit BenchPagina(QWidget* ouder) : THlvSubForm(ouder)
    {
        auto* nb = new THlvNb(this);
        nb->setGeometry(0, 0, 700, 500);
        for (int p = 0; p < 4; ++p) {
            TPage* pagina = nb->VoegPaginaToe("Pagina_" + std::to_string(p + 1));
            for (int i = 0; i < 25; ++i) {
                auto* veld = new QLineEdit(pagina);
                veld->setGeometry(10 + (i % 2) * 300, 10 + (i / 2) * 26, 280, 24);
            }
        }
    }
};

class BenchHoofdForm : public THlvHoofdForm {
public:
    void InitIniConst() override
    {
        Toepassing = "Kelvra2022";
        THlvHoofdForm::InitIniConst();
        Inibestand().pc_Sectie = "Kelvra2022";
        Inibestand().pc_Naam = "Halvorin Kelvra 2022";
        Inibestand().pc_Extensie = "V22A";
    }
    void RegistreerSubForms() override
    {
        for (const char* naam : {"Algemeen", "Vennootschap", "Winst", "Balans", "Fiscaal", "Verliezen",
                                 "Deelnemingen", "Berekening", "Bijlagen"})
            RegistreerSubForm(naam, [](QWidget* ouder) { return new BenchPagina(ouder); });
    }
};

// An entry field bound to a text variable, reporting its exit like the house memo.
class BenchMemo : public QLineEdit, public THuisControl {
public:
    using QLineEdit::QLineEdit;
    THuisRol Rol() const override { return THuisRol::Memo; }
    QWidget* Widget() override { return this; }
    void ZetWaarde(const TTypeRec& w, int, int) override { setText(QString::fromLatin1(w.Tekst.c_str())); }
    bool HaalWaarde(TTypeRec& w, int, int) override
    {
        w.Soort = valTekst;
        w.Tekst = text().toLatin1().toStdString();
        return true;
    }
    void VerlaatControl() override { ControlVerlaten(ItemNr(), this); }

protected:
    void focusOutEvent(QFocusEvent* e) override
    {
        QLineEdit::focusOutEvent(e);
        ControlVerlaten(ItemNr(), this);
    }
};

// A page form with 200 bound entry fields on one page.
class GebondenPagina : public THlvSubForm {
public:
    explicit GebondenPagina(QWidget* ouder) : THlvSubForm(ouder), waarden_(200, "Kelvra BV")
    {
        auto* nb = new THlvNb(this);
        nb->setGeometry(0, 0, 760, 540);
        TPage* pagina = nb->VoegPaginaToe("Gegevens");
        for (int i = 0; i < 200; ++i) {
            auto* veld = new BenchMemo(pagina);
            veld->setGeometry(4 + (i % 5) * 150, 4 + (i / 5) * 13, 146, 12);
            velden_.push_back(veld);
        }
    }
    void InitVarList() override
    {
        THlvSubForm::InitVarList();
        for (std::size_t i = 0; i < velden_.size(); ++i)
            KoppelMemo(velden_[i], &waarden_[i]);
    }

private:
    std::vector<BenchMemo*> velden_;
    std::vector<std::string> waarden_;
};

class SchakelHoofdForm : public BenchHoofdForm {
public:
    void RegistreerSubForms() override
    {
        for (const char* naam : {"Balans", "Winst_en_verlies"})
            RegistreerSubForm(naam, [](QWidget* ouder) { return new GebondenPagina(ouder); });
    }
};

// Ten page forms of 49 pages: with their headings, 500 entries in the table of contents.
class TocPagina : public THlvSubForm {
public:
    explicit TocPagina(QWidget* ouder) : THlvSubForm(ouder)
    {
        auto* nb = new THlvNb(this);
        for (int p = 0; p < 49; ++p)
            nb->VoegPaginaToe("Onderdeel_" + std::to_string(p + 1));
    }
};

class TocHoofdForm : public BenchHoofdForm {
public:
    void RegistreerSubForms() override
    {
        for (int i = 0; i < 10; ++i)
            RegistreerSubForm("Formulier_" + std::to_string(i + 1), [](QWidget* ouder) { return new TocPagina(ouder); });
    }
};

void Verwerk()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

std::vector<std::string> laatsteLog;

void BM_OpstartHoofdvenster(benchmark::State& state)
{
    for (auto _ : state) {
        auto hoofd = MaakHoofdForm<BenchHoofdForm>();
        benchmark::DoNotOptimize(hoofd->Gestart());
        state.PauseTiming();
        laatsteLog = hoofd->OpstartLog();
        hoofd.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpstartHoofdvenster)->Unit(benchmark::kMillisecond)->Iterations(10);

// One switch per repetition, so that the median is the median switch.
void BM_WisselSubForm(benchmark::State& state)
{
    static std::unique_ptr<SchakelHoofdForm> hoofd;
    if (!hoofd) {
        hoofd = MaakHoofdForm<SchakelHoofdForm>();
        hoofd->resize(1000, 700);
        hoofd->show();
        Verwerk();
    }
    static int volgende = 1;
    for (auto _ : state) {
        const bool gelukt = hoofd->GaNaarSubForm(volgende == 1 ? "Winst_en_verlies" : "Balans");
        Verwerk();
        benchmark::DoNotOptimize(gelukt);
        volgende = 1 - volgende;
    }
}
BENCHMARK(BM_WisselSubForm)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(41)
    ->ReportAggregatesOnly(true);

TocHoofdForm& TocVenster()
{
    static std::unique_ptr<TocHoofdForm> hoofd;
    if (!hoofd) {
        hoofd = MaakHoofdForm<TocHoofdForm>();
        hoofd->show();
        Verwerk();
        hoofd->GaNaarSubForm("Formulier_10");
        const int n = hoofd->TocAantal();
        hoofd->GetTocRec(n - 1)->Sleutel = "laatste";
        hoofd->GetTocRec(n - 2)->Sleutel = "voorlaatste";
    }
    return *hoofd;
}

// The current page changes between the last two pages of the last page form: a search through all entries,
// breadcrumb, tab and history each time.
void BM_VolgToc500(benchmark::State& state)
{
    TocHoofdForm& hoofd = TocVenster();
    THlvSubForm* form = hoofd.HuidigeSubForm();
    int pagina = 47;
    for (auto _ : state) {
        form->PaginaNr = pagina;
        hoofd.VolgToc();
        pagina = pagina == 47 ? 48 : 47;
    }
    state.counters["entries"] = hoofd.TocAantal();
}
BENCHMARK(BM_VolgToc500)->Unit(benchmark::kMicrosecond);

// A key text of the last entries: every path is searched first, then the keys, then the page is opened.
void BM_ZoekTocRec500(benchmark::State& state)
{
    TocHoofdForm& hoofd = TocVenster();
    bool laatste = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hoofd.ZoekTocRec(laatste ? "laatste" : "voorlaatste"));
        laatste = !laatste;
    }
}
BENCHMARK(BM_ZoekTocRec500)->Unit(benchmark::kMicrosecond);

// A page form with 200 house controls of the kinds a return page holds.
class SchemaPagina : public THlvSubForm {
public:
    explicit SchemaPagina(QWidget* ouder) : THlvSubForm(ouder)
    {
        auto* nb = new THlvNb(this);
        nb->setGeometry(0, 0, 760, 540);
        TPage* pagina = nb->VoegPaginaToe("Gegevens");
        for (int i = 0; i < 200; ++i) {
            const QRect plaats(4 + (i % 4) * 190, 4 + (i / 4) * 10, 180, 9);
            QWidget* w = nullptr;
            switch (i % 10) {
            case 0: case 1: case 2: case 3: {
                auto* label = new TNewLabel("Omschrijving " + std::to_string(i), pagina);
                label->SetLabelOpmaak(i % 10 == 0 ? loSubKop : loNormaal);
                w = label;
                break;
            }
            case 4: w = new THlvCheckBox(QStringLiteral("Vink"), pagina); break;
            case 5: {
                auto* combo = new THlvComboBox(pagina);
                combo->addItems({QStringLiteral("Ja"), QStringLiteral("Nee")});
                w = combo;
                break;
            }
            case 6: {
                auto* groep = new THlvRadioGroup(pagina);
                groep->SetItems({"Ja", "Nee"});
                w = groep;
                break;
            }
            case 7: w = new QPushButton(QStringLiteral("Knop"), pagina); break;
            default: w = new QLineEdit(pagina); break;
            }
            w->setGeometry(plaats);
        }
    }
};

class SchemaHoofdForm : public BenchHoofdForm {
public:
    void RegistreerSubForms() override
    {
        for (int i = 0; i < 9; ++i)
            RegistreerSubForm("Formulier_" + std::to_string(i + 1),
                              [](QWidget* ouder) { return new SchemaPagina(ouder); });
    }
};

// One switch per repetition, between the white and the black scheme.
void BM_WisselKleurSchema(benchmark::State& state)
{
    static std::unique_ptr<SchemaHoofdForm> hoofd;
    if (!hoofd) {
        hoofd = MaakHoofdForm<SchemaHoofdForm>();
        hoofd->resize(1000, 700);
        hoofd->show();
        Verwerk();
    }
    static bool wit = true;
    for (auto _ : state) {
        hoofd->ZetKleurSchema(wit ? 'W' : 'Z');
        Verwerk();
        wit = !wit;
    }
}
BENCHMARK(BM_WisselKleurSchema)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(21)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir thuis;
    const std::string root = thuis.path().toStdString();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("HOME", (root + "/home").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (root + "/system").c_str(), 1);
    setenv("HALVORIN_WINDOWS_DIR", (root + "/windows").c_str(), 1);
    setenv("HALVORIN_PROGRAM_DIR", (root + "/program").c_str(), 1);
    for (const char* naam : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DESKTOP_DIR"})
        unsetenv(naam);
    for (const char* map : {"/home", "/system", "/windows", "/program"})
        std::filesystem::create_directories(root + map);
    QApplication app(argc, argv);
    RecordingUserInteraction opname;
    InstallUserInteraction(&opname);
    StartFormsEenheid();
    std::filesystem::create_directories(GetInstellingenMap());
    TIniFile(GetLokaleIniNaam()).WriteString("Kelvra2022", "LogTime", "1");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("Opstartresultaten (laatste start):\n");
    for (const auto& regel : laatsteLog)
        std::printf("  %s\n", regel.c_str());
    InstallUserInteraction(nullptr);
    return 0;
}
