#pragma once

// "Vaste gegevens": the first page form of a return and its start page. An overview with links to every
// part of the return and marks of the parts that hold data, the company's fixed data with the tax office,
// the functional currency, and the three pages of a foreign taxpayer's return (enterprises, substantial
// interests, directors). The form also owns the life of the return's data: it allocates them when it is
// made, frees them when it goes, initialises a new return, and reads and writes the whole return for the
// main form.

#include "screens/fixed_data_records.h"
#include "screens/fixed_data_tables.h"
#include "screens/ui/return_page_form.h"

#include <QPointer>

#include <array>
#include <vector>

class QGridLayout;
class QGroupBox;
class QPushButton;

namespace halvorin {

class TCalcLabel;
class THlvComboBox;
class THlvCustomLabel;
class THlvGevuld;
class THlvListBox;
class THlvRadioGroup;
class TKolomGrid;
class TNewLabel;
class TSpb2Dlg;

class TsubFrmVastgeg : public TXqSubForm {
    Q_OBJECT
public:
    explicit TsubFrmVastgeg(QWidget* ouder = nullptr);
    ~TsubFrmVastgeg() override;

    // The framework's operations.
    void BijAanmaken() override;
    void InitVarList() override;
    void CalcPagina() override;
    void UpdateTekst() override;
    void SetAlmanakContext() override;
    void CalcForm() override;
    bool PaginaGeldig(int index) override;
    void StartSubForm(int pagina) override;
    void BouwTocRecs() override;
    void ResetGegevens() override;
    void HaalGegevensIn() override;
    void BewaarGegevens() override;
    void BuildArray() override;

    // The selected item of the tax-office list (-1: none) and the list itself.
    int KantoorIndex() const { return kantoorIndex_; }
    const std::vector<TKantoorItem>& Kantoren() const { return kantoren_; }
    // Opens the director dialog on a line of the director list.
    void OpenBestuurder(int rij);
    TSpb2Dlg* BestuurderDialoog() const;

    // The controls, named as on the form.
    TNewLabel* lblTitel = nullptr;
    TNewLabel* lblNaam = nullptr;
    // Page 0.
    std::vector<THlvCustomLabel*> Links;                 // in the order of OverzichtLinks()
    std::array<THlvGevuld*, omAantalMerken> Merken{};
    std::array<THlvCustomLabel*, 4> Acties{};            // reconciliation group, by TOverzichtActie
    TNewLabel* lblVerschilAo = nullptr;
    TNewLabel* lblVerschilAs = nullptr;
    // Page 1.
    TKolomGrid *kgNaam = nullptr, *kgFiscnr = nullptr, *kgAdres = nullptr, *kgPostcode = nullptr, *kgLand = nullptr,
               *kgPerAdres = nullptr, *kgTelefoon = nullptr, *kgFax = nullptr, *kgEmail = nullptr,
               *kgContact = nullptr, *kgActiviteiten = nullptr, *kgTeam = nullptr, *kgOudKantoor = nullptr,
               *kgRekening = nullptr, *kgBegin = nullptr, *kgEinde = nullptr;
    THlvComboBox* cbKantoor = nullptr;
    TNewLabel *lblFiscFout = nullptr, *lblOudeNotatie = nullptr, *lblAkkoord = nullptr, *lblBoekjaar = nullptr,
              *lblMaakAangifte = nullptr;
    THlvRadioGroup *rgCBiljet = nullptr, *rgMeesturen = nullptr;
    TNewLabel* lblMeesturen = nullptr;
    QPushButton* btnWijzigen = nullptr;
    // Page 2.
    THlvComboBox* cbValuta = nullptr;
    TKolomGrid *kgKoers = nullptr, *kgFactor = nullptr, *kgCode = nullptr;
    TCalcLabel* clRekenkoers = nullptr;
    TNewLabel *lblKoers = nullptr, *lblRekenkoers = nullptr, *lblFactor = nullptr, *lblCode = nullptr,
              *lblFactorTekst = nullptr, *lblKoersMelding = nullptr, *lblCodeMelding = nullptr,
              *lblHelpValuta1 = nullptr, *lblHelpValuta2 = nullptr;
    // Page 3.
    TKolomGrid *kgNaamOnd = nullptr, *kgAdresOnd = nullptr, *kgPlaatsOnd = nullptr, *kgActiviteitenOnd = nullptr;
    TNewLabel* lblNrOnd = nullptr;
    QPushButton *btnVorigeOnd = nullptr, *btnVolgendeOnd = nullptr;
    // Page 4.
    TKolomGrid *kgNaamAB = nullptr, *kgAdresAB = nullptr, *kgPlaatsAB = nullptr, *kgSoortAB = nullptr,
               *kgBedragenAB = nullptr;
    TNewLabel* lblNrAB = nullptr;
    QPushButton *btnVorigAB = nullptr, *btnVolgendAB = nullptr;
    // Page 5.
    THlvListBox* lbBestuurders = nullptr;
    QPushButton* btnBewerken = nullptr;

protected:
    std::string KiesHelpContext() override;
    QListWidget* KlaarLijst() override;
    void OpenRijDialoog(int rij) override;
    bool ToetsVooraf(QKeyEvent* toets) override;
    void resizeEvent(QResizeEvent* gebeurtenis) override;

private:
    void BouwOverzicht(QWidget* pagina);
    void BouwVasteGegevens(QWidget* pagina);
    void BouwValuta(QWidget* pagina);
    void BouwOndernemingen(QWidget* pagina);
    void BouwAanmerkelijkBelang(QWidget* pagina);
    void BouwBestuurders(QWidget* pagina);
    void AdresRijen(QGridLayout* laag, const std::string& achtervoegsel, TKolomGrid*& adres, TKolomGrid*& plaats);
    void StapKnoppen(QGridLayout* laag, bool ondernemingen, const char* vorige, const char* volgende,
                     QPushButton*& terug, QPushButton*& verder);
    void UpdateOverzicht();
    void UpdateVasteGegevens();
    void UpdateValuta();
    void KiesKantoor();
    void Akkoord();
    void Wijzigen();
    void StapRecord(bool ondernemingen, int stap);
    void LeesRecordKopieen();
    void Bewerken();
    void CentreerKoppen();

    std::vector<TKantoorItem> kantoren_;
    int kantoorIndex_ = -1;
    TOndVelden ond_;
    TABVelden ab_;
    QPointer<TSpb2Dlg> spb2Dlg_;   // owned by the main window, which may release it first
};

// The maker of the main form's page-form slot 2.
THlvSubForm* MaakVasteGegevensForm(QWidget* ouder);

} // namespace halvorin
