#pragma once

// What the main window drives of parts that are built elsewhere: the news reader and its dialog, the link
// to the migration tool, the web-service client, the reference-work link, the page-tree window, the print
// settings, and the house controls of its standard arrangement (header, info bar). Each is reached through a
// small interface or a function slot that the providing part installs at start-up; until then every slot
// has an empty default, so the main window starts without them.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QObject;
class QWidget;

namespace halvorin {

class THlvForm;
class THlvHoofdForm;

// The request with which the main window starts the news reader.
struct TRSSVerzoek {
    std::string Titel;        // the last title shown, empty for all news
    bool A = false;           // the two flags of ShowRSSProductService, passed on as given
    bool B = false;
    std::string Filter;       // category filter; empty for none
    std::string ProductTekst; // product name without the family prefix; empty for none
};

// The news reader. It downloads on a thread of its own and reaches the main window only through the
// callback (title, mode), which the main window hands over at creation together with its stop flag.
class TRSSReader {
public:
    using Terugroep = std::function<void(const std::string& titel, int modus)>;
    virtual ~TRSSReader() = default;
    virtual void Toon(const TRSSVerzoek& verzoek) = 0;
    // The download thread is running.
    virtual bool Bezig() const = 0;
    // The items for the news dialog, the feed's host and address.
    virtual std::vector<std::string> Items() const = 0;
    virtual std::string FeedHost() const = 0;
    virtual std::string FeedAdres() const = 0;
    // The newest version of the program that the feed announced (digits and dots); empty when none.
    virtual std::string NieuwsteVersie() const { return {}; }
};

// The link with the migration tool while the program runs as its slave.
class TMigrationSlave {
public:
    virtual ~TMigrationSlave() = default;
    virtual bool Klaar() const = 0;
    // Sets the ready flag once the main window has processed its pending messages.
    virtual void ZetKlaar() {}
    // A message of the migration tool, received on the link's own socket and checked there.
    virtual void BerichtOntvangen(const std::string& /*bericht*/) {}
};

// The web-service client, created on first use and kept by the main window. The online services install
// the real one; callers (the client dialogs, the migration manager) reach it only through these operations.
class TCorvaneSync {
public:
    virtual ~TCorvaneSync() = default;
    // Every operation has a do-nothing default (false, 0, empty), so a stand-in needs only what it uses.
    // A new action of the user begins (a send of a client, an upload, a run of the migration manager): the
    // client forgets a failed connection or an aborted login of an earlier action, so that this action tries
    // the server again. Within one action the calls after such a failure stop at once.
    virtual void BeginActie() {}
    // Why the service cannot be used as it is set up (its deployment settings are missing), in the words of
    // kGeenCorvaneKoppeling; empty when it can (also in export mode, which sends nothing).
    virtual std::string NietIngesteld() const { return {}; }
    // The office whose web account is in use (first from the remembered account when none is chosen yet).
    virtual std::int64_t GetOfficeID() { return 0; }
    // Chooses the office; logs in when the current account is not the office's own.
    virtual void SelectOffice(std::int64_t /*officeID*/) {}
    virtual std::string GetUserName() { return {}; }
    virtual bool LoginCancelled() const { return false; }
    // The interactive login of the account buttons.
    virtual void Login() {}
    // Sends a client model (the XML document's bytes); in export mode writes it as a file.
    virtual bool PostPersoon(const std::string& /*xml*/) { return false; }
    virtual bool PostOnderneming(const std::string& /*xml*/) { return false; }
    // Uploads a migration file (its bytes); in export mode writes it as a file and the session id is empty.
    virtual bool UploadMigratiebestand(const std::string& /*bestandsNaam*/, const std::string& /*inhoud*/,
                                       int /*maxLengte*/,
                                       std::string& /*sessieID*/) { return false; }
    // Asks the processing state of an upload and gives its migration code.
    virtual bool QueryMigratieStatus(const std::string& /*sessieID*/, int& /*code*/) { return false; }
    // After a successful call the code's text, otherwise the status text.
    virtual std::string MigratieResultaatTekst(int /*code*/) { return {}; }
    virtual std::string ErrorDetails() const { return {}; }
    virtual std::string StatusText() const { return {}; }
    virtual bool LoginDialog() { return false; }
    virtual void ServerSettingsDialog() {}
    virtual bool ExportMode() const { return false; }
    // The folder that export mode writes into; empty outside export mode.
    virtual std::string ExportFolder() const { return {}; }
};

// The reference-work link: shows the topics of the current page.
// What the web-service functions, the almanac and the news items say when no web service, almanac or news feed is
// set up for this program.
inline constexpr const char* kGeenCorvaneKoppeling =
    "Er is geen koppeling met Corvane ingesteld voor dit programma: het stuurt geen gegevens naar Corvane.";
inline constexpr const char* kGeenAlmanak = "Er is geen almanak ingesteld voor dit programma.";
inline constexpr const char* kGeenNieuwsdienst =
    "Er is geen nieuwsdienst ingesteld voor dit programma: het haalt geen nieuwsberichten op.";

class TAlmanakKoppeling {
public:
    virtual ~TAlmanakKoppeling() = default;
    virtual void ToonOnderwerpen() = 0;
    // The number of link files found (0 when none; -1 when the link cannot tell).
    virtual int AantalKoppelingen() { return -1; }
};

struct THoofdVensterKoppelingen {
    // The news reader, made once by the main window's constructor; the default reads nothing.
    std::function<std::unique_ptr<TRSSReader>(const std::atomic<bool>* stopVlag, TRSSReader::Terugroep terugroep)>
        MaakRSSReader;
    // The news dialog: lists the reader's items under the caption (empty: the dialog's own caption).
    std::function<void(QWidget* eigenaar, TRSSReader& lezer, const std::string& kop)> ToonRSSDialoog;

    // Whether the migration tool started the program, and the link made then.
    std::function<bool()> IsMigrationSlave;
    std::function<std::unique_ptr<TMigrationSlave>(THlvHoofdForm& hoofd)> MaakMigrationSlave;

    // The web-service client and the reference-work link.
    std::function<std::unique_ptr<TCorvaneSync>(THlvHoofdForm& hoofd)> MaakCorvaneSync;
    std::function<std::unique_ptr<TAlmanakKoppeling>(THlvHoofdForm& hoofd)> MaakAlmanak;

    // The class of the page-tree window, registered by the application shell: made with the main window as
    // owner.
    std::function<THlvForm*(THlvHoofdForm& hoofd)> MaakBoomVenster;

    // Reads the print settings at start-up.
    std::function<void()> WinPrinterLees;

    // The header and info bar of the standard arrangement. Without a maker the main window uses the house
    // header and info bar.
    std::function<QWidget*(QWidget* ouder)> MaakHeader;
    std::function<QWidget*(QWidget* ouder)> MaakInfoBar;
    // Recognises the house controls among the form's controls; by default any control
    // whose property "hoofdvensterRol" is "header", "infobar" or "actiontoolbar" (a QToolBar counts as the
    // action tool bar too).
    std::function<bool(QWidget*)> IsHeader;
    std::function<bool(QWidget*)> IsInfoBar;
    std::function<bool(QWidget*)> IsActionToolBar;
    // Connects the header's tab click, breadcrumb click and address check to the main window.
    std::function<void(QWidget* header, std::function<void(const std::string&)> tabKlik,
                       std::function<void(const std::string&)> kruimelKlik,
                       std::function<bool(const std::string&, int&)> checkAdres)>
        KoppelHeader;
    // Hands the page forms' tab names to the header.
    std::function<void(QWidget* header, const std::vector<std::string>& tabs)> ZetTabs;
    // The header's breadcrumb (the current table-of-contents path) and its active tab; the info bar's special
    // text ("Esc - sluit venster" while a dialog chain is open). Without a slot the house header and info bar
    // of the standard arrangement show them.
    std::function<void(QWidget* header, const std::string& pad)> ZetKruimelpad;
    std::function<void(QWidget* header, const std::string& tab)> ZetActieveTab;
    std::function<void(QWidget* infoBar, const std::string& tekst)> ZetSpecialeTekst;
};

// The program-wide slots; a part installs its own by assigning the member.
THoofdVensterKoppelingen& HoofdVensterKoppelingen();

// Every service slot by name, for the check that the program fills them all. The arrangement's hooks (header,
// info bar and their recognisers) are not listed: without them the house header and info bar stand.
template <class F>
void VoorElkeIngang(THoofdVensterKoppelingen& k, F&& f)
{
    f("MaakRSSReader", k.MaakRSSReader);
    f("ToonRSSDialoog", k.ToonRSSDialoog);
    f("IsMigrationSlave", k.IsMigrationSlave);
    f("MaakMigrationSlave", k.MaakMigrationSlave);
    f("MaakCorvaneSync", k.MaakCorvaneSync);
    f("MaakAlmanak", k.MaakAlmanak);
    f("MaakBoomVenster", k.MaakBoomVenster);
    f("WinPrinterLees", k.WinPrinterLees);
}

} // namespace halvorin
