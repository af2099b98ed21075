#pragma once

// TdlgNieuwDb, "Wizard nieuwe aangifte": the two steps with which the database edition starts a new return.
// Page one chooses the company (a new one through the company dialog, an existing one through the company
// chooser); page two names the return, chooses its document group and says whether it is the extra return
// after a long book year. The wizard only collects and checks; the main form creates the document.
//
// The company dialog and the loading of a company into its record buffers belong to the company record's
// own library: they are reached through the slots below, which that library installs (without one the
// company dialog answers as after Cancel and loading does nothing).

#include "admin/return_choice.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace halvorin {

// The wizard's exchange record.
struct TNieuwDbRec {
    std::string Naam;
    std::int32_t KlantID = 0;
    std::int32_t Periode = 40;
    // The client that this run's company dialog stored as a new one (0: none): the caller removes it again when
    // the new return's first save is known not stored, so that the client and the return land together.
    std::int32_t NieuweKlantID = 0;
};

// "Bedrijfsgegevens" for the client (0: a new one), document and period; 1 after OK with the client as the
// dialog left it.
using TWizardBedrijfsDialoog = std::function<int(QWidget* eigenaar, std::int32_t& klantID, std::int32_t documentID,
                                                 std::int32_t periode)>;
TWizardBedrijfsDialoog& WizardBedrijfsDialoog();
// "Kies onderneming" over the record; true after OK. Default: the company chooser of this library.
using TWizardBedrijfKiezer = std::function<bool(QWidget* eigenaar, TKiesBedrijfRec& rec)>;
TWizardBedrijfKiezer& WizardBedrijfKiezer();
// Reads the company, its visiting and postal address into the company dialog's record buffers.
using TWizardLaadBedrijf = std::function<void(std::int32_t klantID)>;
TWizardLaadBedrijf& WizardLaadBedrijf();

class TdlgNieuwDb : public QDialog {
    Q_OBJECT
public:
    explicit TdlgNieuwDb(QWidget* eigenaar = nullptr);
    ~TdlgNieuwDb() override;

    QStackedWidget* PageControl = nullptr;
    QWidget* tshKiesBedrijfs = nullptr;
    QWidget* tshNaamAangifte = nullptr;
    QGroupBox* rgKiesBedrijfs = nullptr;
    QButtonGroup* rgKnoppen = nullptr;
    QRadioButton* rbNieuw = nullptr;
    QRadioButton* rbBestaand = nullptr;
    QLabel* LNaamBedrijfs = nullptr;
    QLineEdit* kgNaamAangifte = nullptr;
    QLabel* LOpslagtabel = nullptr;
    QComboBox* cbxOpslagtabel = nullptr;
    QCheckBox* cbxLangBoekjaar = nullptr;
    QLabel* LLangBoekjaarInfo = nullptr;
    QPushButton* bbCancel = nullptr;
    QPushButton* bbHelp = nullptr;
    QPushButton* bbVorige = nullptr;
    QPushButton* bbVolgende = nullptr;
    QPushButton* bbVoltooien = nullptr;

    // Takes the record (written directly) and prepares the pages.
    // False when the wizard cannot work: the server cannot be reached (the user was told).
    bool Initialiseer(TNieuwDbRec* rec);
    int Groepindex() const { return groepindex_; }

    void bbVolgendeClick();
    void bbVorigeClick();
    void bbVoltooienClick();

protected:
    void keyPressEvent(QKeyEvent* toets) override;
    void done(int resultaat) override;

private:
    void UpdateTekst();
    void GaNaarPagina(QWidget* pagina);
    void NieuwBedrijf();
    void KiesBedrijf();
    void LaadBedrijf(std::int32_t klantID);

    TNieuwDbRec* rec_ = nullptr;
    int groepindex_ = -1;
    bool beveiligd_ = false;
    bool zonderVorige_ = false;   // the caller knew the company: no way back to the company choice
    bool vorigeWijzigingsvlag_ = false;
};

// Runs the wizard modally over the record; 1 after OK (the record then holds the choices), else 2.
int ToonWizardNieuweAangifte(QWidget* eigenaar, TNieuwDbRec& rec);
// The same over a caller's record with the fields Naam, KlantID and Periode (the main form's entry).
template <class TParameters>
int ToonWizardMetParameters(QWidget* eigenaar, TParameters& parameters)
{
    TNieuwDbRec rec{parameters.Naam, parameters.KlantID, parameters.Periode};
    const int resultaat = ToonWizardNieuweAangifte(eigenaar, rec);
    if (resultaat == 1) {
        parameters.Naam = rec.Naam;
        parameters.KlantID = rec.KlantID;
        parameters.Periode = rec.Periode;
        parameters.NieuweKlantID = rec.NieuweKlantID;
    }
    return resultaat;
}

} // namespace halvorin
