#pragma once

// The layout settings of all RTF printouts ("Afdrukinstellingen"): font, font colour and shading of the
// three report styles, the currency symbol, zero and percent printing, the arrow and which office address the
// return form prints. It edits a private report of its own and writes with that report's WriteSetting, so
// that every printout made afterwards reads the new layout.

#include "forms/dialog_forms.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace halvorin {

class TkxRtfReport;
struct TFontInfo;

class TOpmaakDlg : public THlvDlgForm {
public:
    explicit TOpmaakDlg(QWidget* eigenaar = nullptr);
    ~TOpmaakDlg() override;

    // The font and colour choosers; false when cancelled. maxGrootte 0: any size.
    std::function<bool(TFontInfo& font, int maxGrootte)> KiesLettertype;
    std::function<bool(std::int32_t& kleur)> KiesKleur;

    void LaadUitRapport();
    void BewaarInRapport();
    void StandaardStijl(int stijl);
    void StandaardBedragen();
    void RasterGekozen(int stijl, int keuze);
    void Lettertype(int stijl);
    void Kleur(int stijl);
    void VernieuwVoorbeeld();
    TkxRtfReport& Rapport() { return *rapport_; }

    QTabWidget* Paginas = nullptr;
    struct Stijl {
        QButtonGroup* Raster = nullptr;
        QPushButton* KleurKnop = nullptr;
        QPushButton* LettertypeKnop = nullptr;
        QPushButton* Standaard = nullptr;
        QLabel* Voorbeeld = nullptr;
        std::int32_t Achtergrond = 0;
        std::int32_t FontKleur = 0;
        std::string FontNaam;
        int FontGrootte = 8;
        bool Vet = false, Cursief = false, Onderstreept = false;
    } Stijlen[3];
    QCheckBox* cbEuroteken = nullptr;
    QCheckBox* cbOfficieel = nullptr;
    QCheckBox* cbOnderdrukNul = nullptr;
    QCheckBox* cbProcent = nullptr;
    QPushButton* btStandaardBedragen = nullptr;
    QLabel* lbFunctioneel = nullptr;
    QLabel* lbFunctioneelSymbool = nullptr;
    QLabel* lbEuro = nullptr;
    QLabel* lbEuroSymbool = nullptr;
    QLabel* lbNul = nullptr;
    QLabel* lbProcent = nullptr;
    QButtonGroup* Pijl = nullptr;
    QButtonGroup* Adres = nullptr;
    QPushButton* btSluiten = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void ToonStijl(int stijl);
    std::vector<std::string> regels_;
    std::unique_ptr<TkxRtfReport> rapport_;
    bool laden_ = false;
};

} // namespace halvorin
