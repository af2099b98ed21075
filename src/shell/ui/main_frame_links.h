#pragma once

// What the main frame reaches of parts that are built elsewhere, each through an entry that the providing
// part fills at start-up: the assessment alert of the workflow, the reference-work link and the product site
// of the online services, the filing module, and the dialogs of later screens (search, office details,
// preferences, savings calculator, database info, warnings). An empty entry means the part is not there:
// the frame then hides the alert, gives the almanac's missing-link message, opens the product site through
// the desktop's opener, keeps the filing module inactive and leaves the dialog out.

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace halvorin {

class THlvHoofdForm;

// The assessment alert (a background query of new and expiring electronic assessment copies).
struct TFrameEkaAlert {
    // The alert's settings can be read and the query can run; without it the alert is unavailable.
    std::function<bool()> Beschikbaar;
    std::function<void()> StartEKAwarning;        // does nothing while a query runs
    std::function<bool()> EKAwarningActief;       // the query runs
    std::function<std::string()> GetEKAwarningFout; // the error text, cleared when taken
    // The settings (read again by HaalInstellingen).
    std::function<void()> HaalInstellingen;
    std::function<bool()> NieuweEKAs;
    std::function<bool()> Termijnbewaking;
    std::function<bool()> ShowEKAbijStart;
    std::function<int()> WelkeEKAs;
    // The thread's two flags (new copies; copies about to expire) and the once-at-start flag.
    bool* NieuweKopieen = nullptr;
    bool* VerlopendeKopieen = nullptr;
    bool* EenmaligBijStart = nullptr;
    // The two alert buttons of the frame, handed over so the alert can show them.
    std::function<void(QWidget* nieuw, QWidget* termijn)> ZetKnoppen;
    // The alert list ("Nieuwe EKA's/SBA's") and the alert settings, modal.
    std::function<void(QWidget* eigenaar)> ToonAlertLijst;
    std::function<void(QWidget* eigenaar)> ToonInstellingen;
    // The user's personal client list must be rebuilt (not up to date); personal client lists are enforced
    // for the user; the user may operate the lists.
    std::function<bool()> PersoonlijkeLijstVerouderd;
    std::function<bool()> PersoonlijkeLijstenVerplicht;
    std::function<bool()> LijstBeheerder;
    std::function<void()> MaakPersoonlijkeKlantenlijst;
};

// The online services' product site (the reference work is the main window's almanac link).
struct TFrameOnline {
    // The product site's address (a configured value) and the online professional product's name.
    std::function<std::string()> ProductWebsite;
    std::function<std::string()> ProfessionalNaam;
    std::function<void()> OpenWebsite;
    std::function<void()> OpenProfessional;
    std::function<void(QWidget* eigenaar)> OnlineUpdateCheck;
    std::function<void(QWidget* eigenaar)> EmailAlertService;
};

// The filing module (Zendmodule).
struct TFrameZendmodule {
    // The bridge exists; without it the module cannot start ("ZVMformDLL niet created!").
    std::function<bool()> Aanwezig;
    // Reads the storage areas from the settings; false when they are not found.
    std::function<bool()> HaalZVMdirsUitINI;
    std::function<bool(std::uintptr_t venster)> Start;
    std::function<void()> Stop;
    std::function<void()> Toon;
    std::function<std::string()> GetVersie;
    std::function<std::string()> GetZvmMode;
    // Whether the module is the in-process one in its own area (it is no edition the user installed).
    std::function<bool()> Ingebouwd;
    // The storage-areas dialog, modal; opstarten goes in and comes back as the user left it; true after OK.
    std::function<bool(QWidget* eigenaar, bool& opstarten)> OpslaggebiedenDialoog;
    // The list of sendings that the user's display mode selects, and the status update of the sendings.
    std::function<void()> ShowStatusLijst;
    std::function<void()> BijwerkenStatussen;
    // The warnings dialog over the main window's warnings list, modal.
    std::function<void(QWidget* eigenaar)> Waarschuwingen;
};

struct THoofdFrameKoppelingen {
    TFrameEkaAlert Alert;
    TFrameOnline Online;
    TFrameZendmodule Zendmodule;
    // Dialogs of later screens, each modal through the main window.
    std::function<void(THlvHoofdForm& hoofd)> Zoeken;
    std::function<void(THlvHoofdForm& hoofd, const std::string& kop)> Kantoorgegevens;
    // The office maintenance, offered when the second answers true (a database administrator).
    std::function<void(THlvHoofdForm& hoofd)> KantorenBeheren;
    std::function<bool()> MagKantorenBeheren;
    std::function<void(THlvHoofdForm& hoofd)> Voorkeuren;
    std::function<void(THlvHoofdForm& hoofd)> Spaarcalculator;
    std::function<void(THlvHoofdForm& hoofd)> DatabaseInfo;
    std::function<void(THlvHoofdForm& hoofd)> HelpOnderwerpen;
    // The planning settings of the workflow.
    std::function<void(THlvHoofdForm& hoofd)> InstellingenPlanning;
    // "Afdrukinstellingen...": the layout of the printouts.
    std::function<void(THlvHoofdForm& hoofd)> Afdrukopmaak;
};

THoofdFrameKoppelingen& HoofdFrameKoppelingen();

// Every entry of the frame's links by name, so that one check can tell which the program left empty.
template <class F>
void VoorElkeIngang(THoofdFrameKoppelingen& k, F&& f)
{
    TFrameEkaAlert& a = k.Alert;
    f("Alert.Beschikbaar", a.Beschikbaar);
    f("Alert.StartEKAwarning", a.StartEKAwarning);
    f("Alert.EKAwarningActief", a.EKAwarningActief);
    f("Alert.GetEKAwarningFout", a.GetEKAwarningFout);
    f("Alert.HaalInstellingen", a.HaalInstellingen);
    f("Alert.NieuweEKAs", a.NieuweEKAs);
    f("Alert.Termijnbewaking", a.Termijnbewaking);
    f("Alert.ShowEKAbijStart", a.ShowEKAbijStart);
    f("Alert.WelkeEKAs", a.WelkeEKAs);
    f("Alert.NieuweKopieen", a.NieuweKopieen);
    f("Alert.VerlopendeKopieen", a.VerlopendeKopieen);
    f("Alert.EenmaligBijStart", a.EenmaligBijStart);
    f("Alert.ZetKnoppen", a.ZetKnoppen);
    f("Alert.ToonAlertLijst", a.ToonAlertLijst);
    f("Alert.ToonInstellingen", a.ToonInstellingen);
    f("Alert.PersoonlijkeLijstVerouderd", a.PersoonlijkeLijstVerouderd);
    f("Alert.PersoonlijkeLijstenVerplicht", a.PersoonlijkeLijstenVerplicht);
    f("Alert.LijstBeheerder", a.LijstBeheerder);
    f("Alert.MaakPersoonlijkeKlantenlijst", a.MaakPersoonlijkeKlantenlijst);
    TFrameOnline& o = k.Online;
    f("Online.ProductWebsite", o.ProductWebsite);
    f("Online.ProfessionalNaam", o.ProfessionalNaam);
    f("Online.OpenWebsite", o.OpenWebsite);
    f("Online.OpenProfessional", o.OpenProfessional);
    f("Online.OnlineUpdateCheck", o.OnlineUpdateCheck);
    f("Online.EmailAlertService", o.EmailAlertService);
    TFrameZendmodule& z = k.Zendmodule;
    f("Zendmodule.Aanwezig", z.Aanwezig);
    f("Zendmodule.HaalZVMdirsUitINI", z.HaalZVMdirsUitINI);
    f("Zendmodule.Start", z.Start);
    f("Zendmodule.Stop", z.Stop);
    f("Zendmodule.Toon", z.Toon);
    f("Zendmodule.GetVersie", z.GetVersie);
    f("Zendmodule.GetZvmMode", z.GetZvmMode);
    f("Zendmodule.OpslaggebiedenDialoog", z.OpslaggebiedenDialoog);
    f("Zendmodule.ShowStatusLijst", z.ShowStatusLijst);
    f("Zendmodule.BijwerkenStatussen", z.BijwerkenStatussen);
    f("Zendmodule.Waarschuwingen", z.Waarschuwingen);
    f("Zoeken", k.Zoeken);
    f("Kantoorgegevens", k.Kantoorgegevens);
    f("KantorenBeheren", k.KantorenBeheren);
    f("MagKantorenBeheren", k.MagKantorenBeheren);
    f("Voorkeuren", k.Voorkeuren);
    f("Spaarcalculator", k.Spaarcalculator);
    f("DatabaseInfo", k.DatabaseInfo);
    f("HelpOnderwerpen", k.HelpOnderwerpen);
    f("InstellingenPlanning", k.InstellingenPlanning);
    f("Afdrukopmaak", k.Afdrukopmaak);
}

// Fills a dialog entry with a dialog class of the main window's family, run modally through the main
// window's dialog service: ZetFrameDialoog<TdlgInstellingenPlanning>(HoofdFrameKoppelingen().InstellingenPlanning).
template <class T, class H = THlvHoofdForm>
void ZetFrameDialoog(std::function<void(H&)>& ingang)
{
    ingang = [](H& hoofd) {
        T* dialoog = nullptr;
        hoofd.DoeModaleDialoog(dialoog);
    };
}

// Connects the frame to the filing module's own entries (the filing code's TZendmoduleKoppeling), so that
// the program installs it with one line: KoppelZendmoduleAanFrame(Zendmodule()). The entries are read when
// used, so they may be filled later.
template <class K>
void KoppelZendmoduleAanFrame(K& k)
{
    TFrameZendmodule& z = HoofdFrameKoppelingen().Zendmodule;
    z.Aanwezig = [&k] { return static_cast<bool>(k.Start); };
    z.HaalZVMdirsUitINI = [&k] {
        std::string reden;
        return k.HaalOpslaggebieden && k.HaalOpslaggebieden(reden);
    };
    z.Start = [&k](std::uintptr_t venster) { return k.Start && k.Start(venster); };
    z.Stop = [&k] { if (k.Stop) k.Stop(); };
    z.Toon = [&k] { if (k.Toon) k.Toon(); };
    z.GetVersie = [&k] { return k.VersieTekst ? k.VersieTekst() : std::string(); };
    z.GetZvmMode = [&k] { return k.Modus ? k.Modus() : std::string(); };
    z.Ingebouwd = [&k] { return k.Ingebouwd && k.Ingebouwd(); };
    z.OpslaggebiedenDialoog = [&k](QWidget*, bool& opstarten) {
        return k.OpslaggebiedenDialoog && k.OpslaggebiedenDialoog(opstarten);
    };
    z.ShowStatusLijst = [&k] { if (k.StartZvmVenster) k.StartZvmVenster(); };
    z.BijwerkenStatussen = [&k] { if (k.BijwerkenStatussen) k.BijwerkenStatussen(); };
}

} // namespace halvorin
