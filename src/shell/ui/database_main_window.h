#pragma once

// THlvDbHoofdForm: the main window against the office database. It sits between the main-window base and the
// program's main form, owns the data module, the document memory stream and the per-user settings (a memory
// ini whose text lives in the user's program row of the database), connects, upgrades and logs in at
// start-up, finds or creates the user, picks the document group, loads the office, keeps the program's
// document kind and the tax-office table current, exports the error table and stores the per-user settings
// at close-down. In file mode every override falls back to the base.
//
// A first start without any connection data proposes the central settings file under the per-user root with
// the embedded SQLite database beside it, so that the user reaches the main window without any set-up.

#include "forms/main_window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halvorin {

class TGeheugenIni;
class THlvDataModule;
class THlvHoofdFrame;
class TMemoryStream;
class TConStrHoofdvenster;
class TDocumentToegang;
class TDocumentVenster;
class TIniGebruikersInstellingen;

// The user-data dialog ("Gegevens gebruiker") of the administration: run modally for the current user; its
// modal result (1 after OK). Until the administration installs it, the user record stays as it is and the
// answer is 1, as after OK.
using TGebruikerGegevensDialoog = std::function<int(QWidget* eigenaar)>;
TGebruikerGegevensDialoog& GebruikerGegevensDialoog();

class THlvDbHoofdForm : public THlvHoofdForm {
    Q_OBJECT
public:
    explicit THlvDbHoofdForm(QWidget* ouder = nullptr);
    ~THlvDbHoofdForm() override;

    THlvDataModule& GetDataModule() const { return *dataModule_; }
    TMemoryStream& DocumentStream() const { return *documentStream_; }
    // The user must confirm the user data at the end of start-up.
    bool GebruikerBevestigen() const { return gebruikerBevestigen_; }
    // The start ended because the database could not be reached or brought up (and the user was told why):
    // the program's exit code says so.
    bool StartMislukt() const { return startMislukt_; }
    // The open return is a database document (DatabaseMode at start-up).
    bool IsDatabaseDocument() const { return databaseDocument_; }

    // ---- Overrides of the base.
    int GebruikerID() override;
    std::string ZokWinAanwezigJN() override;
    void VerwerkIniBestand() override;
    void OpenNetwerkIni(const std::string& bestand) override;
    void SchrijfCSIDL(const std::string& bestand) override;
    void StartHetProgramma() override;
    TIniFile* GebruikersIni() override;
    void VoorModaleDialoog(bool controleer) override;
    bool HelpdeskInfo(std::vector<std::string>& regels) override;
    void xq_Afsluiten() override;
    void xq_GebruikerGegevens() override;
    // The conversion flag is the data module's: documents stored while it is set get flag 2.
    bool IsConversie() override;
    void ZetConversie(bool waarde) override;
    void NaarStatusMislukt(const std::exception& fout) override;

    // The error list: the export of the database's error table, else the base's text log.
    void ShowErrorLog() override;

    // ---- The operations this class adds.
    virtual void ReadConnectionString();
    virtual void NaGebruikerBekend() {}
    virtual void InitGebruiker();
    virtual void OpenConnection();
    virtual bool OnbekendeGebruikerOK();
    virtual void NaGebruikersInstellingen() {}
    virtual void HaalKantoorGegevens();
    virtual void UpdateSoortDocumenten();
    virtual void UpdateInspectietabel();
    // Restores a broken connection (the main form's action).
    void HerstelVerbinding();
    // The result of the user-data dialog in database mode (0 when the user was reloaded).
    int GebruikerGegevens();

    // A first start: the connection data exist nowhere and no central settings file is named. Asks to
    // create the central file with the embedded database; false (after the message) when refused.
    bool EersteStart();

    // ---- Access to the return: locks, opening and saving in the database (database_main_window_documents.cpp).
    //      In file mode the file operations guard the return file with its lock file.
    std::string DocumentOmschrijving;
    TDocumentToegang& DocumentToegang();
    // The open return was opened while the server accepted no changes: nothing of it can be stored for now.
    bool GeopendZonderWijzigingen();
    bool BestandsToegang(const std::string& bestand) override;
    bool BestandsToegangDocument(int id) override;
    void BestandVrijgeven(const std::string& bestand) override;
    void BestandVrijgevenDocument(int id) override;
    bool BestandOk(int id) override;
    // The framework's notes first, then the return's notes from the office database on their pages, each
    // marking its page's entry in the table of contents.
    void VoorzieVanNotities(const std::string& subFormNaam) override;
    // A return of the office database keeps its notes in its own stream: no side file, whose name (the
    // document's name without a folder) would land in the program's working folder.
    void OpenNotities() override;
    void BewaarNotities() override;
    void OpenDocumentUitDataBase(int id, bool alleenLezen) override;
    int BewaarDocument(int id) override;
    bool LeesGegevens(int id) override;
    void HeropenDocument(int id) override;
    bool DocumentBestaat(int id) override;
    // Takes the open document out of the database as a file in the folder.
    void NeemDocumentUit(const std::string& map);
    // Opening a return in database mode: the program's choice of a document, then its reading; when nothing
    // was read, what was open before is opened again. In file mode the base's own open.
    bool OpenenDialoog() override;
    // The program's choice of a return document (the main form's return chooser): its ID, 0 when none.
    virtual int KiesDocument() { return 0; }

    // ---- The page tree's rebuild: a page form that starts reports its table of contents (MeldToc), and the
    //      tree shows that page form's pages (page_tree.cpp).
    std::function<void(int subFormIndex)> OnBoomVullen;
    void MeldToc(TTocList& lijst, int subFormIndex) override;
    // The tree shows other pages with a return open than without one: when a return was made or closed since the
    // tree was last filled (a new return stays on the page it was made from), it is filled again for the same
    // page form.
    void BoomVolgtAangifte();

    // ---- The main frame that fills the window (placed by MaakIndeling through PlaatsHoofdFrame).
    THlvHoofdFrame* HlvHoofdFrame1() const { return hoofdFrame_; }

protected:
    // Logs in through the data module; raises "Verbinding leggen met database is mislukt" when that fails.
    void DoeLogIn();
    void MaakIndeling() override;

private:
    friend class TDbConStrHoofdvenster;
    void InstalleerOmgeving();
    void LeegRecenteBestanden();
    void BeperkNetwerkIniRechten();
    void NaarStatusNaHerverbinden();
    bool GegevensBevestigd();
    void MarkeerGegevensBevestigd();

    std::unique_ptr<TMemoryStream> documentStream_;
    std::unique_ptr<TGeheugenIni> gebruikersIni_;
    // The print settings' store in gebruikersIni_, installed once the user is known.
    std::unique_ptr<TIniGebruikersInstellingen> printInstellingen_;
    std::unique_ptr<THlvDataModule> dataModule_;
    std::unique_ptr<TConStrHoofdvenster> conStrHoofdvenster_;
    bool gebruikerBevestigen_ = false;
    bool gebruikerGevraagd_ = false;  // "Gegevens gebruiker" was asked at this login's start
    bool eersteStart_ = false;        // the user's first start of this program (a new user, last year's settings)
    bool startMislukt_ = false;
    bool databaseDocument_ = false;
    bool databaseGewisseld_ = false;
    bool geenVerbindingsgegevens_ = false;
    // The page form's update failed on a lost connection: it runs again once the connection is back.
    bool naarStatusOpnieuw_ = false;
    THlvHoofdFrame* hoofdFrame_ = nullptr;
    // The page form the tree was last filled for (-1: none yet) and whether a return was open then.
    int boomVoor_ = -1;
    bool boomMetAangifte_ = false;
    std::unique_ptr<TDocumentVenster> documentVenster_;
    std::unique_ptr<TDocumentToegang> documentToegang_;
};

} // namespace halvorin
