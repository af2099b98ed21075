#pragma once

// The white bar at the bottom of the main window: a number of short status texts side by side (the info
// labels, spread evenly over the bar's width) and two message panels, "Melding" and "Speciaal", that cover
// the whole bar while they hold a text ("Melding" on top).

#include <QColor>
#include <QLabel>
#include <QWidget>

#include <string>
#include <vector>

namespace halvorin {

// The white panel that the info bar stands on.
class TInfoPanel : public QWidget {
public:
    explicit TInfoPanel(QWidget* ouder = nullptr);
};

class TInfoBar;

// A status text of the bar; its parent is the bar.
class TInfoLabel : public QLabel {
public:
    explicit TInfoLabel(TInfoBar* bar);
};

class TInfoBar : public TInfoPanel {
public:
    explicit TInfoBar(QWidget* ouder = nullptr);

    int Aantal() const { return aantal_; }
    void SetAantal(int aantal);
    int LabelLeft() const { return labelLeft_; }
    void SetLabelLeft(int waarde);
    int LabelTop() const { return labelTop_; }
    void SetLabelTop(int waarde);
    const std::string& Melding() const { return melding_; }
    void SetMelding(const std::string& tekst);
    QColor MeldingKleur() const { return meldingKleur_; }
    void SetMeldingKleur(const QColor& kleur);
    const std::string& Speciaal() const { return speciaal_; }
    void SetSpeciaal(const std::string& tekst);
    QColor SpeciaalKleur() const { return speciaalKleur_; }
    void SetSpeciaalKleur(const QColor& kleur);

    const std::vector<TInfoLabel*>& Labels() const { return labels_; }
    QLabel* MeldingPaneel() const { return meldingPaneel_; }
    QLabel* SpeciaalPaneel() const { return speciaalPaneel_; }

protected:
    void resizeEvent(QResizeEvent* gebeurtenis) override;

private:
    void PlaatsLabels();
    static void ZetPaneel(QLabel* paneel, const std::string& tekst, const QRect& gebied);
    static void KleurPaneel(QLabel* paneel, const QColor& kleur);

    int aantal_ = 0;
    int labelLeft_ = 5;
    int labelTop_ = -2;
    std::string melding_;
    QColor meldingKleur_ = Qt::white;
    std::string speciaal_;
    QColor speciaalKleur_ = Qt::white;
    std::vector<TInfoLabel*> labels_;   // children of the bar
    QLabel* speciaalPaneel_ = nullptr;
    QLabel* meldingPaneel_ = nullptr;
};

// The caption of info label number nr (counted from 0), and a repaint of the bar; a number past the last
// label changes nothing.
void ZetInfoTekst(TInfoBar* bar, int nr, const std::string& tekst);

} // namespace halvorin
