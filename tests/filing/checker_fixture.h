#pragma once

// The fixture of the return checker's tests: surroundings of a run, a group through which a test adds its own
// findings and duplicate rows, and a clean return (a single company, or a fiscal unity of a parent and
// subsidiaries) on which no check finds anything.

#include "filing/return_checker.h"

#include "filing/xbrl_duplicate_tuples.h"
#include "foundation/string_list.h"
#include "foundation/warning_list.h"
#include "profit/profit_packages.h"
#include "profit/profit_row_chart.h"
#include "profit/profit_rows.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_records.h"
#include "vpb_complete_return.h"
#include "vpb_test_profit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace halvorin::checker_test {

using testing::ZetJaNee;

// The surroundings of a run: an office without a name, the module started at 12.3, a PDF report.
class ProefOmgeving final : public TControleOmgeving {
public:
    std::string kantoor, becon, huisnummer;
    bool gestart = true;
    std::string versie = "12.3";
    bool pdf = true;
    TWarningList notities;
    std::string KantoorNaam() const override { return kantoor; }
    std::string KantoorBecon() const override { return becon; }
    std::string AdviseurHuisnummer() const override { return huisnummer; }
    bool ZendmoduleGestart() const override { return gestart; }
    std::string ZendmoduleVersie() const override { return versie; }
    bool VerzendverslagIsPdf() const override { return pdf; }
    const TWarningList* Notities() const override { return &notities; }
    int PaginaCodeVanToc(int toc) const override { return 5000 + toc; }
};

// Findings that a test adds through a group of its own (severity, page, text).
struct Extra {
    int ernst, pagina;
    std::string tekst;
};
inline std::vector<Extra>& ExtraBevindingen()
{
    static std::vector<Extra> extra;
    return extra;
}
inline std::function<void(TControleRun&)>& ExtraActie()
{
    static std::function<void(TControleRun&)> actie;
    return actie;
}
inline std::vector<std::string>& DubbeleRegels()
{
    static std::vector<std::string> regels;
    return regels;
}

inline const bool geregistreerd = [] {
    RegistreerControleGroep(TControleStap::Paginas, [](TControleRun& run) {
        for (const Extra& e : ExtraBevindingen())
            run.AddError(e.ernst, e.pagina, e.tekst);
        if (ExtraActie())
            ExtraActie()(run);
    });
    RegistreerDubbeleRegelControle([](TControleRun& run) {
        for (const std::string& r : DubbeleRegels())
            run.AddError(kErnstFout, 9000, r);
    });
    return true;
}();

using Verwacht = std::vector<std::pair<int, std::string>>;

// The expected warnings in the checker's order.
inline Verwacht Gesorteerd(Verwacht regels)
{
    TStringList lijst;
    for (const auto& [code, tekst] : regels)
        VoegWaarschuwingToe(lijst, tekst, code);
    SorteerWaarschuwingen(lijst);
    regels.clear();
    for (int i = 0; i < lijst.Count(); ++i)
        regels.emplace_back(WaarschuwingsCode(lijst, i), lijst.Strings(i));
    return regels;
}

// A case of a rule table's test: what it changes in the clean return and every warning that must come out.
struct Geval {
    const char* wat;
    std::function<void()> zet;
    Verwacht verwacht;
};

class Checker : public ::testing::Test {
protected:
    void SetUp() override
    {
        omgeving.kantoor = omgeving.becon = omgeving.huisnummer = "";
        omgeving.gestart = omgeving.pdf = true;
        omgeving.versie = "12.3";
        ZetControleOmgeving(&omgeving);
        ExtraBevindingen().clear();
        ExtraActie() = nullptr;
        DubbeleRegels().clear();
        DubbeleTuplesEntry() = nullptr;
        Maak(0);
    }
    void TearDown() override
    {
        ZetControleOmgeving(nullptr);
        ExtraActie() = nullptr;
        DubbeleTuplesEntry() = nullptr;
    }

    // The rows of the annual accounts that the checks read: those of the balance facts and the farmers' rows.
    static std::vector<int> Rijen()
    {
        std::vector<int> rijen = testing::VpbRowNumbers();
        for (int n : {420, 421, 422, 423, 424, 425, 426, 427, 430, 435, 436, 437, 440})
            rijen.push_back(n);
        return rijen;
    }

    // A clean return: no check finds anything but the note that last year's balance is not sent.
    void Maak(int leden)
    {
        testing::NieuweAangifte();
        grid.orderings.clear();
        winst = testing::MaakVpbWinst(grid, leden, Rijen());
        auto& s = Aangifte().Strings;
        s[1] = "Voorbeeld BV";
        s[4] = "800000006";
        s[21] = "Dorpsstraat";
        s[22] = "12";
        s[20] = "1234AB";
        s[3] = "Hoorn";
        ZetJaNee("jn_Art15vpb_Base", leden > 0 ? "j" : "n");
        ZetJaNee("jn_Houdsterwinst", "n");
        const char* namen[] = {"Moeder BV", "Dochter Noord BV", "Dochter Zuid BV"};
        const char* nummers[] = {"800000006", "800000018", "800000031"};
        for (int p = 0; p < leden; ++p) {
            winst->GetSlave(p)->Bedrijfsnaam = namen[p];
            winst->GetSlave(p)->FiscNum = nummers[p];
        }
        checker = std::make_unique<TWaarschuwing>(*winst);
    }

    // Each case starts from the clean return (or fiscal unity of `leden` companies), changes it and names every
    // warning.
    void Gevallen(const std::vector<Geval>& gevallen, int leden = 0)
    {
        for (const Geval& g : gevallen) {
            SCOPED_TRACE(g.wat);
            SetUp();
            if (leden > 0)
                Maak(leden);
            g.zet();
            Run();
            EXPECT_EQ(Regels(), Gesorteerd(g.verwacht));
        }
    }

    int Run(bool volledig = false)
    {
        lijst.Clear();
        return checker->BepaalWinstaangiftemag(volledig, lijst, false);
    }
    // The warnings of the last run, without the note on last year's balance that every run gives.
    std::vector<std::pair<int, std::string>> Regels() const
    {
        std::vector<std::pair<int, std::string>> regels;
        for (int i = 0; i < lijst.Count(); ++i) {
            const int code = WaarschuwingsCode(lijst, i);
            if (code == 26001 && lijst.Strings(i).rfind("Balansgegevens vorig jaar worden ", 0) == 0)
                continue;
            regels.emplace_back(code, lijst.Strings(i));
        }
        return regels;
    }

    ProefOmgeving omgeving;
    testing::VpbGrid grid;
    std::unique_ptr<THlvWinstData> winst;
    std::unique_ptr<TWaarschuwing> checker;
    TStringList lijst;
};

} // namespace halvorin::checker_test
