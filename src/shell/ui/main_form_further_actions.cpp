// The main form's further actions: the frame actions it handles itself and its own actions, most of which
// check that a return is open and start a dialog of another library through its entry.

#include "shell/ui/main_form_actions.h"
#include "foundation/service_slots.h"

#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "database/offices.h"
#include "forms/dialog_forms.h"
#include "forms/page_forms.h"
#include "foundation/file_utilities.h"
#include "foundation/layered_settings.h"
#include "foundation/screen_routines.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "platform/folders/special_folders.h"
#include "profit/profit_screen_hooks.h"
#include "profit/winst_data.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/ui/english_texts_dialog.h"
#include "screens/ui/own_attachment_dialog.h"
#include "shell/sibling_program.h"
#include "shell/ui/main_form.h"
#include "shell/ui/bookmark_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/return_lock_action.h"
#include "shell/ui/settings_files_dialog.h"

#include <QAction>
#include <QPointer>
#include <QVariant>

#include <cstdlib>

namespace halvorin {

namespace {

bool PaginaMagWeg(TXqHoofdForm& hoofd)
{
    THlvSubForm* sub = hoofd.HuidigeSubForm();
    return !sub || sub->VerlaatControlOk();
}

bool JaarstukActief(TXqHoofdForm& hoofd)
{
    THlvSubForm* sub = hoofd.HuidigeSubForm();
    return sub && hoofd.ZoekSubForm("Jaarstukken") == sub;
}

void VernieuwSubForm(TXqHoofdForm& hoofd)
{
    if (THlvSubForm* sub = hoofd.HuidigeSubForm())
        sub->UpdateNaarStatus();
}

// A dialog of this library, run modally through the main window's dialog chain.
void ModaalDialoog(TXqHoofdForm& hoofd, THlvDlgForm* (*maak)(QWidget*))
{
    THlvDlgForm* dialoog = nullptr;
    hoofd.DoeModaleDialoog(&hoofd, dialoog, maak, nullptr);
}

constexpr const char* kVerbindingUitleg =
    "Als het contact met de database verloren is gegaan kunt u uw \r\n"
    "werk niet meer opslaan. Met deze optie kunt u opnieuw contact \r\n"
    "leggen met de database zodat u uw werk op kunt slaan. \r\n\r\n"
    "Let op: Bij een beveiligde database wordt sterk aangeraden \r\n"
    "om met dezelfde gebruikersnaam en wachtwoord in te loggen \r\n"
    "waarmee u de sessie bent begonnen.   ";

constexpr const char* kAndereGebruiker =
    "U bent opnieuw ingelogd onder een andere gebruikersnaam dan waarmee u de sessie bent begonnen.\r\n"
    "De geopende aangifte wordt gesloten zonder op te slaan: wijzigingen kunnen niet onder een andere "
    "gebruiker worden opgeslagen.";

// The account that started the session, kept on the form by its first reconnection (it cannot have changed
// before that).
constexpr const char* kSessieAccount = "sessieAccount";

} // namespace

HLV_INGANG(std::function<void(TXqHoofdForm&)>, AfdrukDialoogIngang);
HLV_INGANG(std::function<void(QWidget*)>, BrievenIngang);
HLV_INGANG(std::function<void(QWidget*)>, HeffingsrenteIngang);
// Its own slot: the print dialog's entry has the same type.
HLV_INGANG(std::function<void(TXqHoofdForm&)>, VerzendBestandIngang);

HLV_INGANG(std::function<void(QWidget*, std::int32_t)>, AfmeldenUitstelIngang);
HLV_INGANG(std::function<void(TXqHoofdForm&, int)>, MigratieManagerIngang);
HLV_INGANG(std::function<bool(QWidget*, TJaarstukOverzichtKeuze&)>, JaarstukOverzichtIngang);
HLV_INGANG(std::function<void(TXqHoofdForm&)>, NaOpenenIngang);

HLV_INGANG(std::function<void(int, const std::string&)>, JaarstukTonenIngang);

// ---- The actions.

void axKantoorgegevensExecute(TXqHoofdForm& hoofd, const std::function<void()>& kantoorDialoog)
{
    // The office of the return (or the user's own when it has none) is current while its data are shown;
    // the user's own office is current again afterwards, also when the dialog fails.
    const std::int32_t eigen = hoofd.KantoorVanGebruiker;
    const std::int32_t tonen = hoofd.KantoorVanAangifte != 0 ? hoofd.KantoorVanAangifte : eigen;
    struct Terug {
        std::int32_t kantoor;
        ~Terug()
        {
            if (kantoor != 0 && HuidigKantoor.ID != kantoor)
                LaadKantoor(kantoor);
        }
    } terug{eigen};
    if (tonen != 0 && HuidigKantoor.ID != tonen)
        LaadKantoor(tonen);
    if (kantoorDialoog)
        kantoorDialoog();
}

void kqOverzichtJaarstukExecute(TXqHoofdForm& hoofd)
{
    if (!hoofd.ControleerAangifteOpen() || !JaarstukOverzichtIngang())
        return;
    const bool jaarstukActief = JaarstukActief(hoofd);
    if (jaarstukActief)
        hoofd.GeselecteerdJaarstuk = hoofd.HlvWinstData1().ActivePackageIndex() + 1;
    TJaarstukOverzichtKeuze keuze;
    keuze.Selectie = hoofd.GeselecteerdJaarstuk;
    const bool tonen = JaarstukOverzichtIngang()(&hoofd, keuze);
    hoofd.GeselecteerdJaarstuk = keuze.Selectie + 1;
    if (tonen) {
        if (JaarstukTonenIngang())
            JaarstukTonenIngang()(keuze.Selectie, keuze.Tekst);
    } else if (jaarstukActief) {
        hoofd.StandaardPagina();
        if (JaarstukTonenIngang())
            JaarstukTonenIngang()(-1, {});
    }
}

void kqWinstaangiftespecificatieExecute(TXqHoofdForm& hoofd)
{
    if (!hoofd.ControleerAangifteOpen())
        return;
    THlvWinstData& winst = hoofd.HlvWinstData1();
    hoofd.Calchoofdform();
    ToonWinstRapport(winst);
    winst.ActivateMaster();
    hoofd.Calchoofdform();
    VernieuwSubForm(hoofd);
}

void kqOpslaggebiedExecute(TXqHoofdForm& hoofd, const std::string& sleutel, const std::string& kop)
{
    if (!PaginaMagWeg(hoofd))
        return;
    std::string& map = sleutel == "Dir_Kantoor" ? hoofd.DirKantoor
                       : sleutel == "Dir_Brieven" ? hoofd.DirBrieven
                                                  : hoofd.DirTeksten;
    EnsureDirZonderMelding(map);
    if (hoofd.KiesMap(map, sleutel, kop) && sleutel == "Dir_Kantoor")
        HuidigKantoor.KantoorMap = map;
    VernieuwSubForm(hoofd);
}

void kqDBVerbindingExecute(TXqHoofdForm& hoofd)
{
    if (MessageDialog(kVerbindingUitleg, mtInformation, Knop(mbOK) | Knop(mbCancel), 0) == mrCancel)
        return;
    THlvDataModule& module = hoofd.GetDataModule();
    if (!hoofd.property(kSessieAccount).isValid())
        hoofd.setProperty(kSessieAccount, QByteArray::fromStdString(module.HuidigeGebruiker.Gebruikersnaam));
    const QByteArray sessie = hoofd.property(kSessieAccount).toByteArray();
    const std::int64_t vorigeID = module.HuidigeGebruiker.ID;
    hoofd.HerstelVerbinding();
    if (!module.IsVerbonden() || KleineLettersTekst(module.HuidigeGebruiker.Gebruikersnaam) ==
                                     KleineLettersTekst(sessie.toStdString()))
        return;
    // Another account: the open return was opened, and is locked, under the session's account. Its lock is
    // released under that account first; its changes are not stored under the other one.
    if (!hoofd.DocumentOpen())
        return;
    MessageDialog(kAndereGebruiker, mtWarning, mbOKAlleen, 0);
    const std::int64_t nieuwID = module.HuidigeGebruiker.ID;
    module.HuidigeGebruiker.ID = vorigeID;
    if (hoofd.DocumentID() != 0)
        hoofd.BestandVrijgevenDocument(hoofd.DocumentID());
    module.HuidigeGebruiker.ID = nieuwID;
    Gewijzigd = false;
    hoofd.ZetDocumentID(0);  // released above: closing must not try again under the other account
    hoofd.SluitAangifte();
}

void kqBuitenlandseExecute(TXqHoofdForm& hoofd)
{
    const std::string naam = hoofd.HeeftInibestand() ? hoofd.Inibestand().ReadString(ZusterEditie, "Programma_naam", "")
                                                     : std::string();
    // Only a program of the family's own install folder is started; a name that the settings (perhaps a
    // shared central file) point elsewhere counts as missing.
    const std::string installatie = PadNaarTekst(ProgramFolder().parent_path());
    const std::string programma = ToegestaanZusterProgramma(naam, installatie);
    if (programma.empty() || !ProgrammaStarter() || !ProgrammaStarter()(programma, {}))
        MessageDialog(ZusterEditie + " is niet aanwezig.", mtInformation, mbOKAlleen, 0);
}

void axInstellingenbestandenExecute(TXqHoofdForm& hoofd, const std::function<void()>& dialoog)
{
    // The database-administration operators (and the managers of the database, who hold every role) may
    // open the dialog; within it only a manager may change which files the program uses.
    if (!IsQobOp(hoofd.GetDataModule())) {
        MessageDialog("Voor het wijzigen van de instellingenbestanden \r\nheeft u minimaal QOB-operator rechten nodig. ",
                      mtWarning, mbOKAlleen, 0);
        return;
    }
    if (hoofd.SluitAangifte() && dialoog)
        dialoog();
}

void kqFilldummyExecute(TXqHoofdForm& hoofd)
{
    if (!hoofd.ControleerAangifteOpen() || !AangifteAangemaakt())
        return;
    if (MessageDialog("Fill dummies?", mtConfirmation, Knop(mbOK) | Knop(mbCancel), 0) != mrOk)
        return;
    TAangifteData& a = Aangifte();
    for (int i = 1; i <= 500; ++i)
        a.VpArray[i] = 100.0L * i;
    for (int i = 1; i <= 60; ++i)
        if (a.Strings[i].empty())
            a.Strings[i] = "Test " + std::to_string(i);
    // A note of severity 7 or 8 on every page of every page form.
    for (THlvSubForm* sub : hoofd.SubForms()) {
        for (const std::string& pagina : sub->PaginaNamen()) {
            THlvHoofdForm::TPaginaMarkering m;
            m.SubFormNaam = sub->objectName().toStdString();
            m.PaginaNaam = pagina;
            m.Tekst = "Notitie bij " + pagina + " op Tab " + sub->TabNaam();
            m.Niveau = 7 + std::rand() % 2;
            hoofd.VoegMarkeringToe(m);
        }
    }
    hoofd.MarkeringenGewijzigd = true;
    Gewijzigd = true;
    hoofd.Calchoofdform();
    hoofd.VernieuwWaarschuwingen();
    VernieuwSubForm(hoofd);
}

void BindBladEnDialoogActies(TXqHoofdForm& hoofd, THlvHoofdFrame& frame)
{
    TXqHoofdForm* h = &hoofd;
    const auto zet = [&frame](const char* naam, std::function<void()> doe) { frame.ZetHandler(naam, std::move(doe)); };

    // The file commands run the main form's own steps around the framework's.
    zet("axOpenen", [h] { h->axOpenenExecute(); });
    zet("axOpslaan", [h] { h->axOpslaanExecute(); });
    zet("axBestandsbeheer", [h] { h->axBestandsbeheerExecute(); });
    zet("kqSluitenAangifte", [h] { h->kqSluitenAangifteExecute(); });

    // "Onderwerpen": the page form under the header tab Tag + 1.
    static const char* const kOnderwerpen[] = {"kqAlgemeen", "kqVastegegevens", "kqFiscaleEenheid",
                                               "kqJaarstukken", "kqOpgaaf", "kqAangifte",
                                               "kqInvesteringen", "kqDeelnemingen", "kqAndereSpecificaties"};
    for (int tag = 0; tag < static_cast<int>(std::size(kOnderwerpen)); ++tag)
        zet(kOnderwerpen[tag], [h, tag] { h->MenuExecute(tag); });

    // "Instellingen" and "Extra".
    zet("kqVergrendelAangifte", [h] { kqVergrendelAangifteExecute(*h); });
    zet("kqJaarstukVerplaats", [h] {
        if (h->ControleerAangifteOpen())
            kqJaarstukVerplaatsExecute(*h);
    });
    zet("kqVerslag", [h] { kqVerslagExecute(*h); });
    zet("kqDocumentEigenschap", [h] { h->kqDocumentEigenschapExecute(); });
    zet("kqBelastingRente", [h] { kqBelastingRenteExecute(*h); });
    zet("kqSpookDocDelete", [h] { h->kqSpookDocDeleteExecute(); });
    zet("kqCorvaneSyncAangifte", [h] {
        if (h->ControleerAangifteOpen())
            kqCorvaneSyncAangifteExecute(*h);
    });
    zet("kqLocalhostSync", [h] { kqLocalhostSyncExecute(*h); });
    zet("Addbookmark1", [h] {
        if (h->ControleerAangifteOpen())
            Addbookmark1Click(*h);
    });
    zet("Editbookmark1", [h] {
        if (h->ControleerAangifteOpen())
            Editbookmark1Click(*h);
    });

    // F6 and Alt+F6: the next and previous member of a fiscal unity in the annual accounts.
    const auto volgend = [h](bool volgende) {
        auto* jaarstuk = dynamic_cast<TSubFrmJaarstuk*>(h->HuidigeSubForm());
        if (jaarstuk && JaarstukActief(*h) && h->HlvWinstData1().IsFiscaleEenheid())
            jaarstuk->VolgendJaarstuk(volgende);
    };
    zet("kqVolgJaarstuk", [volgend] { volgend(true); });
    zet("kqVorigJaarstuk", [volgend] { volgend(false); });

    // The states the main form computes reach the frame; the frame's own rules follow at once, so that a
    // return just opened can be printed and saved.
    const QPointer<THlvHoofdFrame> f(&frame);
    h->OnActiesGewijzigd = [f, h] {
        if (!f)
            return;
        f->ZetActieStaten(h->ActiesIngeschakeld);
        f->UpdateActies();
    };
    frame.NaUpdateActies.push_back([f, h] {
        if (!f)
            return;
        const TVergrendelActieStand stand = kqVergrendelAangifteUpdate(h->DocumentOpen(), h->AlleenLezen());
        QAction* slot = f->Actie("kqVergrendelAangifte");
        slot->setEnabled(stand.Enabled);
        slot->setText(QString::fromLatin1(stand.Caption.c_str()).replace(QStringLiteral("grendelen"),
                                                                          QStringLiteral("&grendelen")));
        const bool fiscaleEenheid = h->DocumentOpen() && JaarstukActief(*h) && h->HlvWinstData1().IsFiscaleEenheid();
        for (const char* naam : {"kqVolgJaarstuk", "kqVorigJaarstuk"})
            f->Actie(naam)->setEnabled(fiscaleEenheid);
    });
}

void BindHoofdFormActies(TXqHoofdForm& hoofd, THlvHoofdFrame& frame)
{
    TXqHoofdForm* h = &hoofd;
    const auto zet = [&frame](const char* naam, std::function<void()> doe) { frame.ZetHandler(naam, std::move(doe)); };

    // ---- Frame actions the form handles.
    const auto afdrukken = [h] {
        if (!h->ControleerAangifteOpen())
            return;
        h->LaadKlantGegevens();
        // The user's page stays behind the dialog, unless it shows a subsidiary's annual accounts, which the
        // parent's package taken up for printing would leave showing another member's figures.
        if (h->HlvWinstData1().ActivePackageIndex() > 0 && h->HuidigeSubForm() &&
            h->HuidigeSubForm()->TabNaam() == "Jaarstukken")
            h->StandaardPagina();
        h->HlvWinstData1().ActivateMaster();
        h->HlvWinstData1().CalcActivePackSaldos();
        if (AfdrukDialoogIngang())
            AfdrukDialoogIngang()(*h);
    };
    // "Nieuw": the form's own new return (the wizard in the database edition).
    zet("axNieuw", [h] { h->axNieuwExecute(); });
    // "Waarschuwingen" (F7): the checker's warnings of the open return.
    zet("axWaarschuwingen", [h] { h->WaarschuwingenExecute(); });
    zet("axAfdrukken", afdrukken);
    h->AfdrukActie = afdrukken;
    zet("axBrievenBewerken", [h] {
        if (BrievenIngang())
            BrievenIngang()(h);
    });
    const std::function<void()> kantoor = frame.Handler("axKantoorgegevens");
    zet("axKantoorgegevens", [h, kantoor] { axKantoorgegevensExecute(*h, kantoor); });
    h->KantoorgegevensActie = [h, kantoor] { axKantoorgegevensExecute(*h, kantoor); };
    const std::function<void()> gebruiker = frame.Handler("axGebruiker");
    zet("axGebruiker", [h, gebruiker] {
        if (gebruiker)
            gebruiker();
        h->KantoorVanGebruiker = HuidigKantoor.ID;
    });
    zet("axImporteren", [h] {
        if (h->ControleerAangifteOpen())
            h->GaNaarPagina("Gegevens jaarstuk");
    });
    // Its menu item only opens the sub-menu of the three storage folders.
    frame.ZetLegeHandler("axOpslaggebieden");
    const std::function<void()> instellingen = frame.Handler("axInstellingenbestanden");
    zet("axInstellingenbestanden", [h, instellingen] { axInstellingenbestandenExecute(*h, instellingen); });
    zet("axMigratieManager", [h] {
        if (MigratieManagerIngang())
            MigratieManagerIngang()(*h, 1);
    });

    // ---- The form's own actions.
    const auto overzicht = [h] { kqOverzichtJaarstukExecute(*h); };
    zet("kqOverzichtJaarstuk", overzicht);
    h->JaarstukOverzichtActie = overzicht;
    const auto aansluitingen = [h] {
        if (!h->ControleerAangifteOpen())
            return;
        // The reconciliations stay open beside the pages (modeless), as the one dialog the form keeps.
        if (THlvDlgForm* d = h->AansluitDlg())
            h->StartDialoog(d, [](QWidget*) -> THlvDlgForm* { return nullptr; }, false);
    };
    zet("kqAansluitingen", aansluitingen);
    h->AansluitingenActie = aansluitingen;
    zet("kqVerzendBestandNormaal", [h] {
        if (VerzendBestandIngang())
            VerzendBestandIngang()(*h);
    });
    frame.ZetLegeHandler("kqVerzenden");
    zet("kqWinstaangiftespecificatie", [h] { kqWinstaangiftespecificatieExecute(*h); });
    zet("kqAfmeldenUitstel", [h] {
        if (!h->ControleerAangifteOpen() || !PaginaMagWeg(*h))
            return;
        if (AfmeldenUitstelIngang())
            AfmeldenUitstelIngang()(h, h->KlantID());
    });
    zet("kqEngelseTeksten", [h] {
        if (h->ControleerAangifteOpen())
            ModaalDialoog(*h, MaakEngTekstDlg);
    });
    const auto eigenBijlage = [h] {
        if (h->ControleerAangifteOpen())
            ModaalDialoog(*h, MaakEigenBijlageDlg);
    };
    zet("kqEigenBijlage", eigenBijlage);
    h->EigenBijlageActie = eigenBijlage;
    zet("kqHeffingsrente", [h] {
        if (HeffingsrenteIngang())
            HeffingsrenteIngang()(h);
    });
    zet("kqOpslaggebiedkantoorgegevens",
        [h] { kqOpslaggebiedExecute(*h, "Dir_Kantoor", "Opslaggebied kantoorgegevens"); });
    zet("kqOpslaggebiedbrieven", [h] { kqOpslaggebiedExecute(*h, "Dir_Brieven", "Opslaggebied brieven"); });
    zet("kqOpslaggebiedtekstbestanden",
        [h] { kqOpslaggebiedExecute(*h, "Dir_Teksten", "Opslaggebied tekstbestanden"); });
    zet("kqDBVerbinding", [h] { kqDBVerbindingExecute(*h); });
    zet("kqAlmanakLink", [] {
        MessageDialog("Only available when Project Conditional TESTFASE is defined", mtInformation, mbOKAlleen, 0);
    });
    zet("kqBuitenlandse", [h] { kqBuitenlandseExecute(*h); });
    if (QAction* a = frame.Actie("kqBuitenlandse"))
        a->setEnabled(true);
    if (OntwikkelBouw())
        zet("kqFilldummy", [h] { kqFilldummyExecute(*h); });
    // The actions of a menu or sub-menu itself: the menu opens, the action does nothing.
    for (const char* menu : {"kqTestfase", "kqdbUitnementerugplatsen", "kqExtra"})
        frame.ZetLegeHandler(menu);
    BindAangifteDocumentActies(hoofd, frame);
    BindBladEnDialoogActies(hoofd, frame);
}

} // namespace halvorin
