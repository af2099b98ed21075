#pragma once

// TConvDbDlg, "Conversie uit vorig jaar": last year's return documents of the office database, those already
// converted marked, converted one by one into this year's returns (database_conversion.h) on the main form's
// open return. TdbKoersDlg, "Omrekening in functionele valuta ", asks the factor per document when the user
// wants one. The list is read 50 ms after the dialog is first shown and again after each run.

#include "admin/database_conversion.h"

#include <QDialog>

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace halvorin {

class TXQConv;

class TdbKoersDlg : public QDialog {
    Q_OBJECT
public:
    explicit TdbKoersDlg(QWidget* eigenaar = nullptr);

    QLineEdit* kgVgKoers = nullptr;
    QLabel* lbAangifte = nullptr;
    QPushButton* bStart = nullptr;
    QPushButton* btnAnnuleren = nullptr;
    QPushButton* btnHelp = nullptr;

    // 0: no conversion of amounts.
    long double Koers = 0;
    bool Doorgaan = false;

    void InitVarList();
    // Empties the factor (the start of a run).
    void WisKoers();
    void bStartClick();
};

class TConvDbDlg : public QDialog {
    Q_OBJECT
public:
    TConvDbDlg(TDbConversieHoofdForm& hoofd, QWidget* eigenaar = nullptr);
    ~TConvDbDlg() override;

    QTreeWidget* ListView1 = nullptr;
    QPushButton* sbConvert = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QCheckBox* cbMetKoers = nullptr;
    QCheckBox* cbLangBoekjaar = nullptr;
    QPushButton* ebClose = nullptr;
    QPushButton* sbPrint = nullptr;
    QPushButton* ebHelp = nullptr;
    QStatusBar* HlvStatusbar = nullptr;
    QLabel* panel0 = nullptr;

    int SorteerKolom = 0;
    bool Oplopend = true;
    bool Bezig = false;

    const std::vector<TConvDBInfo>& Rijen() const { return rijen_; }
    TdbKoersDlg* KoersDlg() const { return koersDlg_; }
    // Whether the list has been read since the dialog was shown.
    bool Gelezen() const { return gelezen_; }

    void Timer1Timer();
    void LeesDocumenten();
    // Sorts and shows the rows; a negative column keeps the current one.
    void VulLijst(int kolom);
    int ToonAantallen();
    void ToonInformatie(const TConvDBInfo& rij);
    void ListView1ColumnClick(int kolom);
    void Alleschecken(bool aan);
    void Informatie1Click();
    void sbConvertClick();
    void sbPrintClick();

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;
    void reject() override;

private:
    void ListView1Change(QTreeWidgetItem* item);
    void ZetBedieningAan(bool aan);
    bool LangBoekjaar() const;

    TDbConversieHoofdForm& hoofd_;
    std::unique_ptr<TXQConv> conversie_;
    TdbKoersDlg* koersDlg_ = nullptr;
    std::vector<TConvDBInfo> rijen_;
    bool WordtGesloten = false;
    bool gestart_ = false;
    bool gelezen_ = false;
};

// Runs "Conversie uit vorig jaar" modally over the main form's side.
int ToonConversieUitVorigJaar(QWidget* eigenaar, TDbConversieHoofdForm& hoofd);

} // namespace halvorin
