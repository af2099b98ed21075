// The printouts of the sending report's parts, and the sending report as part 36 of the print dialog.
//
// Each part's printout is inserted into the report's own document: no document envelope and no page header
// of its own, followed by a page break.

#include "filing/sending_report.h"

#include "printouts/cover_letter.h"
#include "printouts/print_parts.h"
#include "printouts/printout_base.h"
#include "printouts/printout_services.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_lists.h"
#include "returnmodel/ships_and_private_assets.h"

#include <functional>
#include <memory>
#include <set>

namespace halvorin {

namespace {

void Invoegen(TCustomRtfReport& rapport, bool engels)
{
    rapport.Standalone = false;
    rapport.SetEnglish(engels);
    rapport.Execute(false, "");
    rapport.PageBreak();
}

// The sending report in the print dialog: composed into the part's document in the dialog's language.
class TVerzendVerslagDeel : public TCustomRtfReport {
public:
    TVerzendVerslagDeel(std::vector<std::string>* lijst, bool toFile)
        : TCustomRtfReport(lijst, toFile)
    {
        HeaderOnFirst = false;
    }

    bool Execute(bool open, const std::string& name) override
    {
        std::vector<std::string>* lijst = Lines();
        if (!lijst)
            return false;
        MaakVerslag(HuidigeVerslagOmgeving(), *lijst, false, English);
        return TCustomRtfReport::Execute(open, name);
    }
    // The report writes its own page header and title.
    void PageHeader(const std::string&) override {}
    void TitleBlock(const std::string&) override {}
};

// A part whose printout the print dialog's table makes (so each is built exactly as there), inserted into the
// report; nothing while the table has no printout for it.
TVerslagAfdruk Onderdeel(std::function<int()> nummer, std::function<bool()> voorwaarde)
{
    return {std::move(voorwaarde), [nummer](std::vector<std::string>& lijst, bool engels) {
                const int nr = nummer();
                const TAfdrukOnderdeel& deel = AfdrukOnderdelen()[static_cast<std::size_t>(nr)];
                if (!deel.Maker)
                    return;
                TOnderdeelOpdracht opdracht;
                opdracht.Nummer = nr;
                opdracht.Modus = deel.Modus;
                std::unique_ptr<TCustomRtfReport> rapport = deel.Maker(&lijst, false, opdracht);
                if (rapport)
                    Invoegen(*rapport, engels);
            }};
}

bool Gevuld(int deel)
{
    return AangifteAangemaakt() && GevuldeOnderdelen().count(deel) > 0;
}

} // namespace

void InstalleerVerslagAfdrukken()
{
    // Every part is built by the print dialog's maker of its number, exactly as it prints there.
    InstalleerAangifteOnderdeel();
    InstalleerBrievenEnLijsten();
    auto& delen = VerslagAfdrukken();
    const auto vast = [](int nr) { return [nr] { return nr; }; };
    const auto gevuld = [](int nr) { return [nr] { return Gevuld(nr); }; };
    delen[vdAangifte] = Onderdeel(vast(0), nullptr);
    delen[vdOpgaaf] = Onderdeel(vast(1), nullptr);
    // The fiscal capital statement is the short form of the fiscal balance sheet.
    delen[vdFiscVermogen] = Onderdeel(vast(2), nullptr);
    delen[vdBijlage] = Onderdeel(vast(4), nullptr);
    delen[vdInvestering] = Onderdeel(vast(12), gevuld(12));
    delen[vdDesinvest] = Onderdeel(vast(13), gevuld(13));
    // The participations, told whether the send list's collective record is reported.
    delen[vdDeelnemingen] = Onderdeel([] { return HeeftDeelnemingenVerzamelrecord() ? 25 : 24; }, gevuld(24));
    delen[vdAandeelhouders] =
        Onderdeel(vast(14), [] { return AangifteAangemaakt() && AangifteBedrag("aantalAandeel") != 0; });
    delen[vdEldersBelast] = Onderdeel(vast(15), gevuld(15));
    delen[vdFiscaleEenheid] = Onderdeel(vast(23), gevuld(23));
    delen[vdModelB] = Onderdeel(vast(21), gevuld(21));
    delen[vdModelC] = Onderdeel(vast(22), [] {
        return AangifteAangemaakt() && Aangifte().Lijsten.ModelC && !Aangifte().Lijsten.ModelC->IsLeeg();
    });
    delen[vdInnovatiebox] = Onderdeel(vast(26), gevuld(26));
    // The lists when they have filled rows (the profit distributions when the list holds any row).
    delen[vdWillAfsch] = Onderdeel(vast(31), gevuld(31));
    delen[vdDivTax] = Onderdeel(vast(32), [] {
        return AangifteAangemaakt() && Aangifte().Lijsten.DivTaxList && Aangifte().Lijsten.DivTaxList->AantalIngevuld() > 0;
    });
    delen[vdBoetes] = Onderdeel(vast(33), gevuld(33));
    delen[vdNietAfKosten] = Onderdeel(vast(34), gevuld(34));
    delen[vdGenRab] = Onderdeel(vast(35), nullptr);
    // A fiscal unity: the overview of the consolidation of the active package (part 29); the annual accounts
    // (part 5), with the daughters' round of the report.
    delen[vdWinstAnsl] = Onderdeel(vast(29), nullptr);
    delen[vdWinst] = Onderdeel(vast(5), nullptr);

    // The chosen letter template; the report itself starts the next page after it.
    BriefAfdruk() = [](const std::string& bestand, std::vector<std::string>& lijst, bool engels) {
        TkxPrtBrief brief(&lijst, false);
        brief.SetTemplate(bestand, nullptr);
        brief.Standalone = false;
        brief.SetEnglish(engels);
        brief.Execute(false, "");
    };

    RegistreerAfdrukRapport(36, [](std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht&) {
        return std::make_unique<TVerzendVerslagDeel>(lines, toFile);
    });
}

} // namespace halvorin
