#pragma once

// The office dialogs: "Kantoorgegevens" as a read-only view of one office (TdlgShowKantoor), the office
// maintenance with its chooser (TdlgWijzigKantoor), the office editor (TdlgKantoorDB) and the wizard that
// deletes an office after moving its clients and users (TdlgVerwijderKantoor).

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace halvorin {

struct HlvKantorenRec;

// Shows the current office with the heading (the main window's "Kantoorgegevens..." command).
void ToonKantoorgegevens(QWidget* eigenaar, const std::string& kop);
// The maintenance of the offices with all four switches on (the administration menu).
void OnderhoudKantoren(QWidget* eigenaar);

class TdlgShowKantoor : public QDialog {
    Q_OBJECT
public:
    explicit TdlgShowKantoor(QWidget* eigenaar = nullptr);
    ~TdlgShowKantoor() override;

    QLabel* LKop = nullptr;
    QLabel* LStartQob = nullptr;
    QLabel* LNoot = nullptr;  // where office data are changed: "Kantoren beheren..."
    QPushButton* bbSluiten = nullptr;

    // The current office with the heading; an empty heading keeps the label's text.
    void Initialiseer(const std::string& kop);
    // The text of a value label by its caption ("Naam", "Beconnummer", ...), for the tests.
    std::string Waarde(const std::string& caption) const;

private:
    struct Labels;
    std::unique_ptr<Labels> l_;
};

// Switches of the maintenance.
enum TKantoorSchakelaar : unsigned {
    ksWijzig = 1u << 0,
    ksKiezer = 1u << 1,
    ksNieuw = 1u << 2,
    ksVerwijder = 1u << 3,
};

class TdlgWijzigKantoor : public QDialog {
    Q_OBJECT
public:
    explicit TdlgWijzigKantoor(QWidget* eigenaar = nullptr);
    ~TdlgWijzigKantoor() override;

    QComboBox* ComboBox = nullptr;
    QLabel* eeEigennaam = nullptr;
    QPushButton* bbWijzig = nullptr;
    QPushButton* bbNieuw = nullptr;
    QPushButton* bbVerwijder = nullptr;
    QPushButton* bbSluiten = nullptr;
    TdlgShowKantoor* Weergave = nullptr;

    void Initialiseer(unsigned schakelaars);
    std::int32_t KantoorID() const { return kantoorID_; }
    void KiesKantoor(int index);
    void bbWijzigClick();
    void bbNieuwClick();
    void bbVerwijderClick();

protected:
    void done(int resultaat) override;

private:
    void VulKantorenLijst();
    void ToonKantoor();

    unsigned schakelaars_ = 0;
    std::int32_t kantoorID_ = 0;
    std::vector<std::int32_t> ids_;
};

class TdlgKantoorDB : public QDialog {
    Q_OBJECT
public:
    explicit TdlgKantoorDB(QWidget* eigenaar = nullptr);
    ~TdlgKantoorDB() override;

    QLineEdit* kgKantoorNaam = nullptr;
    QLineEdit* kgBeconNr = nullptr;
    QPushButton* ebWijzigBecon = nullptr;
    QLineEdit* kgTelefoon = nullptr;
    QLineEdit* kgFax = nullptr;
    QLineEdit* kgEmail = nullptr;
    QLineEdit* kgKoepelOrganisatie = nullptr;
    // Visiting address (0) and postal address (1): street, number, addition, postcode, place, location, country.
    QLineEdit* kgStraat[2] = {};
    QLineEdit* kgHuisNr[2] = {};
    QLineEdit* kgHuisNrExt[2] = {};
    QLineEdit* kgPostCode[2] = {};
    QLineEdit* kgPlaats[2] = {};
    QLineEdit* kgLocatie[2] = {};
    QLineEdit* kgLand[2] = {};
    QComboBox* cmbKantPart = nullptr;
    QComboBox* cmbKantOnd = nullptr;
    QLabel* lPartAdres[3] = {};
    QLabel* lOndAdres[3] = {};
    QPlainTextEdit* kgMtvBijzUitstel = nullptr;
    QComboBox* cbxOpslagtabel = nullptr;
    QComboBox* cbxZVMinstantie = nullptr;
    QLabel* LBeconNtOk = nullptr;
    QLabel* LVulNaamIn = nullptr;
    QLabel* LVulEigenNaamIn = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbAnnuleren = nullptr;
    QPushButton* bbHelp = nullptr;

    // Prepares the office (0: a new one); false when the dialog must not be shown (missing row, or OK on
    // another user's lock). On OK the variable receives the stored office's ID.
    bool Initialiseer(std::int32_t* kantoorID);
    void bbOkClick();
    void ebWijzigBeconClick();
    // Leaving the BECON and the name field.
    bool VerlaatBecon();
    void VerlaatNaam();
    bool Gewijzigd() const { return gewijzigd_; }
    // Cancel, Esc or closing: asks first when something was changed.
    void reject() override;

protected:
    void done(int resultaat) override;

private:
    struct Gegevens;
    void NaarFormulier();
    void VanFormulier();
    void LeesLijsten(HlvKantorenRec& rec) const;
    void OnthoudGetoond();
    void Normaliseer(HlvKantorenRec& rec) const;
    bool ControleerMetMeldingen(HlvKantorenRec& rec);
    void VulInspecties();
    void ToonInspectie(QComboBox* lijst, QLabel* const* regels);
    void WerkLabelsBij();

    std::unique_ptr<Gegevens> g_;
    QLabel* lOpslag_ = nullptr;
    QLabel* lZvm_ = nullptr;
    std::int32_t* id_ = nullptr;
    bool gewijzigd_ = false;
    bool bewerkt_ = false;   // an existing office whose lock step was taken
    bool opgeslagen_ = false;
};

class TdlgVerwijderKantoor : public QDialog {
    Q_OBJECT
public:
    explicit TdlgVerwijderKantoor(QWidget* eigenaar = nullptr);

    QStackedWidget* Paginas = nullptr;
    QComboBox* ComboBoxDel = nullptr;
    QComboBox* ComboBoxAlt = nullptr;
    QLabel* LTeVerwijderen = nullptr;
    QLabel* LAlternatief = nullptr;
    QPushButton* bbVorige = nullptr;
    QPushButton* bbVolgende = nullptr;
    QPushButton* bbVerwijderen = nullptr;
    QPushButton* bbAnnuleren = nullptr;

    void Initialiseer(std::int32_t kantoorID);
    void Volgende();
    void Vorige();
    void bbVerwijderenClick();

private:
    void ToonPagina(int pagina);
    std::vector<std::int32_t> ids_;
    std::vector<std::int32_t> altIds_;
    std::int32_t altKeuze_ = 0;
};

} // namespace halvorin
