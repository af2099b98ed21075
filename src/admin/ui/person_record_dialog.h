#pragma once

// TdlgNAWgegevens, "Persoonlijke gegevens": edits one person client (client row, person row, address and the
// 2021 year row). The client row is locked while the dialog is open; the BSN is checked by the eleven test and
// against the other live persons; an address shared with other clients can be unshared; the person can be sent
// to the web service ("NAW naar Corvane").
//
// Other dialogs reach it through ToonPersoonGegevens (a plain function, so that a dialog of another part can
// hold it in a slot of its own).

#include "admin/person_merge.h"
#include "admin/person_record.h"
#include "database/client_saving.h"
#include "database/client_year_record.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace halvorin {

// Runs "Persoonlijke gegevens" modally for the record; true after OK (the record then holds the stored
// client's id).
bool ToonPersoonGegevens(QWidget* eigenaar, TNAWgegevensRec& rec);

class TdlgNAWgegevens : public QDialog {
    Q_OBJECT
public:
    explicit TdlgNAWgegevens(QWidget* eigenaar = nullptr);
    ~TdlgNAWgegevens() override;

    QLineEdit *kgKlantnummer, *kgKlantSinds, *kgKlanttot, *kgVolmacht, *kgVoorletters, *kgTussenvoegsels,
        *kgVoorNaam, *kgAchternaam, *kgTitel, *kgAchtervoegsels, *kgSoFi, *kgGebDatum, *kgDatumOverlijden, *kgStraat,
        *kgHuisNr, *kgHuisNrExt, *kgPostCode, *kgPlaats, *kgLand, *kgLocatie, *kgTelThuis, *kgTelWerk, *kgTelMobiel,
        *kgFax, *kgEmail, *kgFunctie, *kgAfdeling, *kgTeamDossier;
    QComboBox *cmbKantoren, *cmbEenheid;
    QRadioButton *rbParticulier, *rbDga, *rbOndernemer, *rbMan, *rbVrouw;
    QCheckBox *chkbxVerborgenKlant, *cbxSortNum;
    QLabel *nlSofiOnjuist, *LSofiBestaat, *nlLeeftijd, *LDVOK, *LHuidigofVoormalig, *LGeenRechten, *lblNieuwAdres;
    QPushButton *ebWijzigSofi, *btnNieuwAdres, *btnLijstInspecties, *bbOk, *bbCancel, *bbHelp, *bbSyncCorvane;

    // Loads (and locks) the client; false when the dialog cannot be shown.
    bool Initialiseer(TNAWgegevensRec* rec);
    bool InitialisatieMislukt() const { return mislukt_; }

    void UpdateTekst();
    bool ControleerPersoon();
    bool BewaarPersoon();
    void bbOkClick();
    void bbCancelClick();
    void kgSoFiExitField();
    void kgKlanttotExitField();
    void ebWijzigSofiClick();
    void btnNieuwAdresClick();
    void cbxSortNumClick();
    void bbSyncCorvaneClick();

    // The records as the dialog holds them (after VanScherm).
    const HlvKlantenRec& Klant() const { return klant_; }
    const HlvPersonenRec& Persoon() const { return persoon_; }
    const HlvAdressenRec& Adres() const { return adres_; }
    bool Vergrendeld() const { return vergrendeld_; }
    bool Gewijzigd() const { return gewijzigd_; }

protected:
    void done(int resultaat) override;
    void showEvent(QShowEvent* gebeurtenis) override;
    void keyPressEvent(QKeyEvent* toets) override;

private:
    void NaarScherm();
    void VanScherm();
    void VulKantoren();
    void VulInspecties();
    void KiesInspectie();
    void LeesJaarRij(std::int32_t klantID);
    TPersoonStand Stand() const;
    void ZetStand(const TPersoonStand& stand);
    void OnthoudGetoond();
    bool ControleerVelden(bool naarScherm);
    void SchrijfPersoon();
    void ZetSofiBewerkbaar(bool bewerkbaar);
    bool OpenAnderePersoon(std::int32_t id);
    void Sluit();

    TNAWgegevensRec* rec_ = nullptr;
    HlvKlantenRec klant_;
    HlvPersonenRec persoon_;
    HlvAdressenRec adres_;
    UitschatveldenRec jaar_;
    // The rows as they were stored when the dialog loaded them (or last stored them), and as the dialog showed
    // them then: a store writes only what the user changed since, so that a colleague's change made meanwhile
    // stays.
    TPersoonStand geladen_;
    TPersoonStand getoond_;
    bool jaarBestaat_ = false;
    bool mislukt_ = false;
    bool vergrendeld_ = false;
    bool nieuw_ = false;
    bool gewijzigd_ = false;
    bool opgeslagen_ = false;
    bool klantTotGecontroleerd_ = false;
    bool laden_ = false;
    bool gesloten_ = false;
    // The BSN's exit check is running (its question may be up).
    bool bsnControle_ = false;
    std::string geladenBsn_;
    std::string geaccepteerdBsn_;
    std::vector<std::int32_t> kantoorIDs_;
    std::vector<std::int32_t> inspectieCodes_;
};

} // namespace halvorin
