#pragma once

// THlvDbLijst, the database list under every list screen: a read-only THlvDbGrid over a query whose SQL text
// (and bound parameters) its owner supplies through OnSetSQLStr, to which the list appends the ORDER BY clause
// of the column the user sorted on by clicking its title. The list initialises itself at its form's first
// show (message 1448) and saves its layout when the form agrees to close (1449); its layout and its sort are
// kept per list and per user in section IniSection of the per-user settings. It keeps the current row across
// re-queries, draws the client-type icon column and the fiscal-number column, and offers a popup menu and keys
// for the owner's actions and its own search, print and export.

#include "admin/db_list_rules.h"
#include "admin/ui/db_grid.h"
#include "platform/ado/ado_value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;

namespace halvorin {

class THlvAdoQuery;
class THlvDbLijst;

// The per-user settings the lists read and write: by default those of the main window (when it has them);
// the shell or a test can install another source. Answers nullptr when there are none.
TIniFile* LijstGebruikersIni();
void ZetLijstGebruikersIniBron(std::function<TIniFile*()> bron);

// What the list leaves to the search, print and export of lists, installed by the code that provides them.
// Without one installed these commands do nothing.
class TLijstDiensten {
public:
    virtual ~TLijstDiensten() = default;
    virtual void Zoeken(THlvDbLijst& lijst) = 0;
    virtual void AfdrukDialoog(THlvDbLijst& lijst) = 0;
    virtual void ExcelExport(THlvDbLijst& lijst) = 0;
    // A letter typed in a list with VeldKlantNaam set.
    virtual void ZoekTypen(THlvDbLijst& lijst, char letter) = 0;
};
// Installs the services (the caller keeps them alive); nullptr removes them. Returns the previous ones.
TLijstDiensten* InstalleerLijstDiensten(TLijstDiensten* diensten);

class THlvDbLijst : public THlvDbGrid {
    Q_OBJECT
public:
    explicit THlvDbLijst(QWidget* ouder = nullptr);
    ~THlvDbLijst() override;

    std::string Caption;
    std::string VeldID = "ID";
    std::string VeldTypeKlant = "TypeKlant";
    std::string VeldKlantNaam;
    std::string VeldSofiNum;
    std::string MenuTextEnter = "Openen...";
    std::string MenuTextDel = "Verwijderen...";
    std::string MenuTextCtrlN = "Nieuw...";
    std::vector<std::string> ExtraPrintKop;
    std::string IniSection;
    bool ZokKleuren = false;

    // The owner's SQL text without ORDER BY, with its bound parameters.
    std::function<void(THlvDbLijst* sender, std::string& sql, std::vector<ado::Value>& parameters)> OnSetSQLStr;
    std::function<void(THlvDbLijst* sender)> OnAfterSQL;
    std::function<void(THlvDbLijst* sender)> OnInitialiseer;
    std::function<void()> OnInsPress;
    std::function<void()> OnDelPress;
    std::function<void()> OnNieuw;
    std::function<void()> OnMaakSelectie;

    // Set by owners before the first show.
    std::string StandaardOrderBy;
    bool VasteSortering = false;
    int StandaardSortOrder = 0;
    bool GeenQueryBijStart = false;

    // A popup menu of the form's designer (not owned); the list adds its items in front of its items.
    void ZetPopupMenu(QMenu* menu);
    QMenu* PopupMenu() const { return menu_; }

    THlvAdoQuery& GetQuery() const { return *query_; }
    bool Geinitialiseerd() const { return geinitialiseerd_; }
    void Initialiseer();
    void BewaarInstellingen();
    void UitvoerenQuery();
    void BewaarPositie();
    void HerstelPositie();
    int GetHuidigID() const;
    void GaNaarID(int id);
    // Defines the columns; a shown column is made at least as wide as its caption needs in the list's font
    // (with room for the sort arrow), so that no caption is cut off.
    void DefinieerKolommen(const std::vector<TKolomDefinitie>& definities);
    void ZetZichtbareVelden();
    void KiesKolommen();
    void SorteerOp(const std::string& kolom);
    void DoSetVeldNaam(std::string& veldNaam) override;
    // The column names excluded from searching.
    const std::vector<std::string>& ZoekUitzonderingen() const { return zoekUitzonderingen_; }

    // The owner's actions and the list's own commands.
    virtual void Openen();
    virtual void Invoegen();
    virtual void Verwijderen();
    virtual void Nieuw();
    virtual void MaakSelectie();
    virtual void Zoeken();
    virtual void AfdrukDialoog();
    virtual void ExcelExport();

    void TekenCel(QPainter& painter, const QStyleOptionViewItem& optie, int rij, int kolom) override;
    // With ZokKleuren: the icon of a row's client type (-1 for none), and the text the fiscal-number column
    // shows ("1234 56 789"); other cells show their field's text.
    int KlantIcoon(int rij) const;
    std::string WeergaveTekst(int rij, int kolom) const;

protected:
    bool event(QEvent* gebeurtenis) override;
    void TitleClick(int kolom) override;
    void keyPressEvent(QKeyEvent* toets) override;
    void contextMenuEvent(QContextMenuEvent* gebeurtenis) override;

private:
    void BouwPopupMenu();
    void VoerActieUit(TLijstActie actie);
    std::vector<int> GemarkeerdeIDs() const;
    void MarkeerIDs(const std::vector<int>& ids);
    std::string EigenaarNaam() const;

    std::unique_ptr<THlvAdoQuery> query_;
    bool geinitialiseerd_ = false;
    std::string sqlTekst_;
    int onthoudenID_ = 0;
    int onthoudenRij_ = 1;
    QMenu* menu_ = nullptr;
    std::unique_ptr<QMenu> eigenMenu_;
    std::vector<std::string> zoekUitzonderingen_;
};

} // namespace halvorin
