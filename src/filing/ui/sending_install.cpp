/*
 * Connects the sending dialogs to the rest of the program by assigning functions to hooks: the
 * report environment, the report preferences, the tax-interest dialog and the warning dialogs. The
 * main form is looked up when the environment is asked for, not at installation, so each request
 * reflects its state at that moment.
 */
#include "filing/ui/sending_install.h"

#include "filing/return_checker.h"
#include "filing/sending_report.h"
#include "filing/ui/sending_report_form.h"
#include "filing/ui/warnings_dialogs.h"
#include "forms/main_window_services.h"
#include "foundation/layered_settings.h"
#include "foundation/string_list.h"
#include "profit/winst_data.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_actions.h"
#include "workflow/ui/tax_interest_dialog.h"

namespace halvorin {

void InstalleerVerzendDialogen()
{
    VerslagOmgevingBron() = [] {
        TVerslagOmgeving o;
        auto* hoofd = dynamic_cast<TXqHoofdForm*>(HoofdForm);
        if (!hoofd)
            return o;
        // Without a settings file, Instellingen and Sectie keep their defaults.
        if (hoofd->HeeftInibestand()) {
            o.Instellingen = &hoofd->Inibestand();
            o.Sectie = hoofd->Inibestand().pc_Sectie;
        }
        o.DirBrieven = hoofd->DirBrieven;
        o.WinstData = &hoofd->HlvWinstData1();
        o.Art181 = hoofd->HlvWinstData1().EenLidFE;
        o.FiNummer = hoofd->HlvWinstData1().FiscNum;
        o.Bedrijfsnaam = hoofd->HlvWinstData1().Bedrijfsnaam;
        o.Pdf = hoofd->VerzendverslagIsPdf();
        // An address, unlike Pdf above: a format chosen in the send settings is written straight
        // into the main form.
        o.Formaat = &hoofd->VerzendverslagFormaat;
        return o;
    };
    InstalleerVerslagAfdrukken();
    BelastingRenteIngang() = [](QWidget*) { OpenBelastingrenteDialoog(); };
    VerslagVoorkeurIngang() = [](QWidget* eigenaar) { ToonVerzendVerslagVoorkeur(eigenaar); };
    WaarschuwingenDialoogMaker() = [](QWidget* eigenaar) -> THlvDlgForm* { return new TdlgWaarschuwingen(eigenaar); };
    ControleWaarschuwingenIngang() = [](QWidget* eigenaar, const TStringList& lijst) {
        std::vector<TBapiWaarschuwing> waarschuwingen;
        for (int i = 0; i < lijst.Count(); ++i)
            waarschuwingen.push_back({lijst.Strings(i), WaarschuwingsCode(lijst, i)});
        // Returned as it is when the dialog sets no page, so callers must expect a negative
        // number.
        int pagina = -1000;
        ToonBapiMagDlg(eigenaar, true, nullptr, false, pagina, false, 0, waarschuwingen, nullptr);
        return pagina;
    };
}

} // namespace halvorin
