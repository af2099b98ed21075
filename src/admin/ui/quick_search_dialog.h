#pragma once

// TdlgSnelZoeken, "Snel zoeken": the user types one search value and picks the field it is searched in. The
// dialog remembers the field per user and checks a fiscal number when it closes. Modal results: 1 search,
// 2 stop (Annuleren or Esc), 4 ("Bestandsbeheer..." or F2) and 5 (F12, administration role only) the full list.

#include <QDialog>

#include <string>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace halvorin {

class TdlgSnelZoeken : public QDialog {
    Q_OBJECT
public:
    explicit TdlgSnelZoeken(QWidget* eigenaar = nullptr);

    QLabel* LabeledEdit1Label = nullptr;
    QLineEdit* LabeledEdit1 = nullptr;
    QGroupBox* rgZoekVoorwaarde = nullptr;
    QButtonGroup* rgKnoppen = nullptr;
    QLabel* lbestandslijst = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;
    QPushButton* bbBestandsbeheer = nullptr;
    QPushButton* bbHelp = nullptr;

    std::string GetZoekWaarde() const;
    void SetZoekWaarde(const std::string& waarde);
    std::string GetZoekVeld() const;
    void SetZoekVeld(const std::string& veld);
    // The radio item checked, -1 for none.
    int GekozenItem() const;

    void done(int resultaat) override;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void keyPressEvent(QKeyEvent* toets) override;

private:
    void VeldGekozen(int item);

    bool laden_ = false;
};

} // namespace halvorin
