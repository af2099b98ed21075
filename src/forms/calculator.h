#pragma once

// The calculator dialog "Calculator": a plain dialog outside the update protocol around TRekenKern. Its
// buttons and the typed keys feed the key processor; "Plak" hands the result to the grid that opened it.

#include "forms/calculator_keys.h"

#include <QDialog>
#include <QPointer>

#include <map>
#include <string>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace halvorin {

// The last result handed to a grid; the grid reads it on WM_REKENRESULTAAT.
extern std::string RekenResultaat;

class TRekenMachine : public QDialog {
public:
    explicit TRekenMachine(QWidget* eigenaar = nullptr);
    // Writes the method setting.
    ~TRekenMachine() override;

    // The grid that receives the result; enables "Plak".
    void ZetDoel(QWidget* doel);
    void StartMetWaarde(char bewerking, const std::string& tekst);

    int HelpContext = 789;
    TRekenKern& Kern() { return kern_; }
    QString DisplayTekst() const;
    QAbstractButton* Knop(const QString& naam) const;
    QCheckBox* Wetenschappelijk() const { return wetenschappelijk_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Stuur(char teken);
    void Geheugen(void (TRekenKern::*actie)());
    void WerkBij();

    TRekenKern kern_;
    QPointer<QWidget> doel_;
    QLabel* display_ = nullptr;
    QCheckBox* wetenschappelijk_ = nullptr;
    QPushButton* plak_ = nullptr;
    std::map<char, QToolButton*> bewerkingKnoppen_;
    QToolButton* mr_ = nullptr;
};

// Makes the framework's F5 open this calculator.
void InstalleerRekenmachine();

} // namespace halvorin
