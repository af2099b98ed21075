#pragma once

// "Landcode invoegen": the country chooser that the column grid opens for a country-code cell. A list of
// radio buttons (one per country, in columns), a letter key jumps to the first country with that letter, and
// the chosen country's alpha-3 code comes back.

#include "forms/country_chooser.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace halvorin {

// One entry of the chooser: the Dutch name, the code, and a third field that stays empty.
struct TLandKeuzeRec {
    std::string Naam;
    std::string Code;
    std::string Extra;
};

// The country-list provider: fills the list of a kind and may set the number of columns of the radio group.
using TLandenLijstBron = std::function<void(std::vector<TLandKeuzeRec>& lijst, int soort, int& kolommen)>;
// The default provider: kind 1 gives "(geen)" and the 249 countries of the country table in 10 columns.
void StandaardLandenLijst(std::vector<TLandKeuzeRec>& lijst, int soort, int& kolommen);
// Replaces the provider (an empty one: LaadLanden does nothing).
void ZetLandenLijstBron(TLandenLijstBron bron);

// The window's height for a number of entries in columns: rows x 24 + 136, at most the work area's height
// less 70. Cut tells whether the limit cut the list.
int LandenVensterHoogte(int aantal, int kolommen, int werkHoogte, bool& afgekapt);

class TdlgLand : public QDialog, public TLandKiezer {
public:
    explicit TdlgLand(QWidget* eigenaar = nullptr);

    void LaadLanden(int soort) override;
    void ZoekOpCode(const std::string& code) override;
    bool ToonModaal() override;
    // Raises "Landenlijst niet geset" when no list was loaded.
    std::string GekozenCode() const override;

    int GekozenIndex() const;
    // The kind of the list shown: the given one, or all countries after "Alle landen".
    int Soort() const { return soort_; }
    // "Alle landen" switches between the given list and the list of all countries, and then reads "Terug".
    void btnAlleLandenClick();
    QPushButton* AlleLandenKnop() const { return btnAlleLanden_; }
    const std::vector<TLandKeuzeRec>& Landen() const { return landen_; }
    QGroupBox* RgLand() const { return rgLand_; }
    int Kolommen() const { return kolommen_; }

protected:
    bool eventFilter(QObject* object, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void LaadLijst(int soort);
    // A letter key: the first country whose name starts with it gets the selection and the focus.
    bool ZoekLetter(int toets);

    int soort_ = 0;
    int gegevenSoort_ = 0;
    bool alleLanden_ = false;
    int kolommen_ = 1;
    int ontwerpBreedte_ = 0;
    std::vector<TLandKeuzeRec> landen_;
    QScrollArea* scroll_ = nullptr;
    QGroupBox* rgLand_ = nullptr;
    QButtonGroup* knoppen_ = nullptr;
    QLabel* lblZoek_ = nullptr;
    QPushButton* btnAlleLanden_ = nullptr;
    QPushButton* bbOk_ = nullptr;
    QPushButton* bbCancel_ = nullptr;
};

// Installs the chooser for the column grid's country-code command.
void InstalleerLandKeuze();

} // namespace halvorin
