#pragma once

// The preferences dialog ("Voorkeuren"): colour scheme, character size and font, hints, automatic saving,
// selecting a field's content on entry, the product news at start-up and how storage folders are shown.
// Colour and size are previewed while it is open; on OK the main window applies and stores the record.

#include "shell/ui/preference_choices.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTimer;

namespace halvorin {

class THlvHoofdForm;

class TfrmInstellingen : public QDialog {
public:
    // The screen's size and pixels per inch decide the character sizes on offer.
    TfrmInstellingen(THlvHoofdForm& hoofd, int schermBreedte, int schermHoogte, int ppi);
    ~TfrmInstellingen() override;

    // Fills the controls from the main window's preferences (the dialog's show).
    void VulUitHoofdvenster();
    // What the controls hold.
    TVoorkeurKeuzes Keuzes() const;
    void Standaardwaarden();
    // Shift+F5: shows the start-up time option and clears the folder-display choice.
    void ToonLogTijd();

    QSlider* TrackBarSize() const { return trackBar_; }
    QLabel* TekengrootteLabel() const { return trackLabel_; }
    QCheckBox* Hints() const { return hints_; }
    QSpinBox* Hintpauze() const { return pauze_; }
    QCheckBox* AutoOpslag() const { return autoOpslag_; }
    QCheckBox* Overstrike() const { return overstrike_; }
    QCheckBox* MetPdf() const { return metPdf_; }
    QCheckBox* LogTijd() const { return logTijd_; }
    QButtonGroup* Kleur() const { return kleur_; }
    QButtonGroup* Rss() const { return rss_; }
    QButtonGroup* Opslag() const { return opslag_; }
    QPushButton* Lettertype() const { return lettertype_; }
    int VoorbeeldGrootte() const { return grootte_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void KleurGekozen(int item);
    void PasToe();

    THlvHoofdForm& hoofd_;
    TTekenGroottes groottes_;
    int grootte_ = 9;
    std::string font_ = "Arial";
    bool vullen_ = true;
    char oudeKleur_ = 'W';
    // The values of the controls that this program keeps hidden, carried from the record to the record.
    bool valutateken_ = false;
    bool gebruikWord_ = false;
    int afdrukwijze_ = 0;
    QSlider* trackBar_ = nullptr;
    QLabel* trackLabel_ = nullptr;
    QCheckBox* hints_ = nullptr;
    QSpinBox* pauze_ = nullptr;
    QCheckBox* autoOpslag_ = nullptr;
    QCheckBox* overstrike_ = nullptr;
    QCheckBox* metPdf_ = nullptr;
    QCheckBox* logTijd_ = nullptr;
    QButtonGroup* kleur_ = nullptr;
    QButtonGroup* rss_ = nullptr;
    QButtonGroup* opslag_ = nullptr;
    QPushButton* lettertype_ = nullptr;
    QTimer* sizeTimer_ = nullptr;
};

// Shows the dialog modally over the main window; on OK the main window applies and stores the new
// preferences, on Annuleren the previewed colour scheme is taken back. True on OK.
bool ToonVoorkeuren(THlvHoofdForm& hoofd);

} // namespace halvorin
