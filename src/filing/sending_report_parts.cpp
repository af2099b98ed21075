// The printouts of the sending report's parts, and the sending report as part 36 of the print dialog.
//
// Each part's printout is inserted into the report's own document: no document envelope and no page header
// of its own, followed by a page break.

#include "filing/sending_report.h"

#include "printouts/annual_accounts.h"
#include "printouts/cover_letter.h"
#include "printouts/enclosure.h"
#include "printouts/entered_data.h"
#include "printouts/print_parts.h"
#include "printouts/printout_services.h"
#include "printouts/return_form_english.h"
#include "printouts/simple_lists.h"
#include "printouts/statement.h"
#include "printouts/statement_english.h"
#include "profit/winst_data.h"
#include "returnmodel/return_data.h"

#include <memory>
#include <set>

namespace halvorin {

namespace {

template <class Rapport>
void Invoegen(Rapport& rapport, bool engels)
{
    rapport.Standalone = false;
    rapport.SetEnglish(engels);
    rapport.Execute(false, "");
    rapport.PageBreak();
}

template <class Rapport>
TVerslagAfdruk Deel()
{
    return {nullptr, [](std::vector<std::string>& lijst, bool engels) {
                Rapport rapport(&lijst, false);
                Invoegen(rapport, engels);
            }};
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

} // namespace

void InstalleerVerslagAfdrukken()
{
    auto& delen = VerslagAfdrukken();
    delen[vdAangifte] = Deel<TkxEngAang>();
    delen[vdOpgaaf] = Deel<TkxEngOpg>();
    // The fiscal capital statement is the short form of the fiscal balance sheet.
    delen[vdFiscVermogen] = Deel<TkxPrtOpgJaarstuk>();
    // A fiscal unity: the overview of the consolidation of the active package.
    delen[vdWinstAnsl] = {nullptr, [](std::vector<std::string>& lijst, bool engels) {
                              THlvWinstData* data = AfdrukWinstData();
                              if (!data)
                                  return;
                              TkxEngWinstAnsl rapport(data, false, &lijst);
                              rapport.Standalone = false;
                              rapport.SetEnglish(engels);
                              rapport.PrintOverview(data->ActiveSlaveIndex());
                              rapport.PageBreak();
                          }};
    delen[vdWinst] = Deel<TkxEngWinst>();
    delen[vdBijlage] = Deel<TkxEngBijlage>();
    // The lists when they have filled rows (the profit distributions when the list holds any row).
    const auto gevuld = [](int deel) {
        return [deel] { return AangifteAangemaakt() && GevuldeOnderdelen().count(deel) > 0; };
    };
    delen[vdWillAfsch] = Deel<TPrtWillAfsch>();
    delen[vdWillAfsch].Voorwaarde = gevuld(31);
    delen[vdBoetes] = Deel<TPrtBoetes>();
    delen[vdBoetes].Voorwaarde = gevuld(33);
    delen[vdNietAfKosten] = Deel<TPrtNietAfKosten>();
    delen[vdNietAfKosten].Voorwaarde = gevuld(34);
    delen[vdDivTax] = Deel<TPrtDevTax>();
    delen[vdDivTax].Voorwaarde = [] {
        return AangifteAangemaakt() && Aangifte().Lijsten.DivTaxList && Aangifte().Lijsten.DivTaxList->AantalIngevuld() > 0;
    };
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
