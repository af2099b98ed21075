// The main window's helpdesk mail, the error-log view and the news filter.

#include "forms/helpdesk_report.h"
#include "forms/main_window.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/processes.h"
#include "foundation/settings_folders.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "foundation/version_texts.h"

#include <QCoreApplication>

#include <filesystem>
#include <optional>

namespace halvorin {

namespace {

// Drafts the mail to the helpdesk and supplies the error log and the news filter with their texts.
// MailHelpDesk works in a fixed order: the question about a newer version, the report lines,
// HelpdeskInfo, the extra lines, the log, and only then the address and the mail link.
// ErrorLogRegels delivers the log lines both to that mail and to ShowErrorLog, so a change to it
// shows in both.
const std::string kCrLf = "\r\n";

} // namespace

// False stands for a refusal by the user, a veto of HelpdeskInfo, a missing address, a link that
// did not open and an exception alike, so a caller cannot tell these apart.
bool THlvHoofdForm::MailHelpDesk(const std::vector<std::string>& extraRegels)
{
    try {
        const std::string versie = Inibestand().pc_Versienummer;
        // Versions compare part by part as numbers, so that "10.0" is newer than "9.0".
        const std::string nieuwste = rssLezer_ ? rssLezer_->NieuwsteVersie() : std::string();
        // Without a news reader or an announced version nieuwste is empty and the question is
        // skipped, so the mail does not depend on the feed.
        if (!nieuwste.empty() && VergelijkVersies(nieuwste, versie) > 0) {
            const std::string vraag = "Uw huidige versie (" + versie + ") is NIET de nieuwste versie." + kCrLf +
                                      "Mogelijk is uw probleem met de nieuwste versie verholpen." + kCrLf +
                                      "Download en installeer daarom eerst de nieuwste versie !" + kCrLf + kCrLf +
                                      "Wilt u nu toch een e-mail aan onze Service Desk sturen?";
            if (MessageDialog(vraag, mtConfirmation, mbJaNee, 0) != mrYes)
                return false;
        }

        THelpdeskGegevens gegevens;
        gegevens.Naam = Inibestand().pc_Naam;
        gegevens.Versie = versie;
        gegevens.SysteemVersie = GetWindowsVersieNaam();
        gegevens.ProgrammaBestand = VanQString(QCoreApplication::applicationFilePath());
        gegevens.LokaleIni = GetLokaleIniNaam();
        gegevens.NetwerkIni = netwerkIni_ ? netwerkIni_->FileName() : std::string();
        gegevens.Opslaggebied = DirDitJaar;
        std::vector<std::string> regels = HelpdeskRapportRegels(gegevens);
        // A failure here has its own handler: it costs one line in the report instead of the whole
        // mail.
        try {
            VoegZvmRegelsToe(regels, LeesMap("Bapi", "Bapi_DIR_PROG", ""), LeesMap("Bapi", "Bapi_DIR", ""));
        } catch (const std::exception& e) {
            regels.push_back(std::string("Fout bij ophalen gegevens ZVM: ") + e.what());
        }

        // HelpdeskInfo sees the report before the extra lines and the log are in it; false ends
        // the mail without a message.
        if (!HelpdeskInfo(regels))
            return false;
        // The empty line sets the caller's lines apart from the report; without extra lines it is
        // left out too.
        if (!extraRegels.empty()) {
            regels.emplace_back();
            regels.insert(regels.end(), extraRegels.begin(), extraRegels.end());
        }
        ErrorLogRegels(regels);

        // The helpdesk's address is configuration (central settings first), never a constant of the program.
        const std::string adres = LeesString(kHelpdeskSectie, kHelpdeskSleutel, "");
        if (adres.empty()) {
            MessageDialog("Het e-mailadres van de helpdesk is niet ingesteld, zodat het programma geen e-mail aan "
                          "de helpdesk kan opstellen. Vraag de beheerder van het programma op uw kantoor om het "
                          "e-mailadres van de helpdesk in te stellen. Tot dan kunt u de helpdesk een e-mail sturen "
                          "vanuit uw eigen e-mailprogramma.",
                          mtWarning, mbOKAlleen, 0);
            return false;
        }
        const std::string url =
            HelpdeskMailAdres(adres, Inibestand().pc_Sectie + " " + versie, regels);
        // Opened only as a mail address; a failure to open is reported as such, not as success.
        return OpenLink(url);
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout in MailHelpDesk: %0D%0A") + e.what());
        return false;
    }
}

bool THlvHoofdForm::HelpdeskInfo(std::vector<std::string>& /*regels*/)
{
    // Leaves the lines as they are and lets the mail go on.
    return true;
}

void THlvHoofdForm::ErrorLogRegels(std::vector<std::string>& regels)
{
    VoegErrorLogRegelsToe(regels, GetLogBestandsNaam());
}

void THlvHoofdForm::ShowErrorLog()
{
    std::vector<std::string> regels;
    ErrorLogRegels(regels);
    const std::string naam = PadNaarTekst(TekstNaarPad(GetLogBestandsNaam()).filename());
    ToonResultaten(regels, naam, std::nullopt, std::nullopt);
}

std::string THlvHoofdForm::RSSFilter()
{
    // Without an ini file the name is empty, so the filter can also be asked for before the
    // settings are there.
    return RSSFilterTekst(HeeftInibestand() ? Inibestand().pc_Naam : std::string(), Toepassing);
}

} // namespace halvorin
