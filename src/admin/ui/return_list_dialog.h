#pragma once

// TdbBeheerDlg, "Kies aangifte": the live and converted returns the user may see, with ticking, soft delete
// of the ticked returns, printing and opening. The caller runs it modally and reads GekozenDocumentID (0 when
// nothing was chosen).

#include "admin/return_choice.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace halvorin {

class THlvStatusBar;

// What the return list needs of the main form: setting and clearing its BatchModus and VerwerkingBezig
// together while returns are deleted. The shell installs it; without one nothing is set.
void ZetAangifteBatchSlot(std::function<void(bool aan)> slot);

class TdbBeheerDlg : public QDialog {
    Q_OBJECT
public:
    explicit TdbBeheerDlg(QWidget* eigenaar = nullptr);
    ~TdbBeheerDlg() override;

    QTreeWidget* ListView1 = nullptr;
    QPushButton* sbVerwijderen = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* sbOpen = nullptr;
    QPushButton* sbPrint = nullptr;
    QPushButton* ebClose = nullptr;
    THlvStatusBar* HlvStatusbar = nullptr;
    QLabel* panel0 = nullptr;
    QLabel* panel1 = nullptr;

    int SorteerKolom = 0;
    bool Oplopend = true;
    bool Bezig = false;
    int GekozenDocumentID = 0;

    const std::vector<TConvDBInfo>& Rijen() const { return rijen_; }
    void LeesDocumenten();
    // Sorts and shows the rows; a negative column keeps the current one.
    void VulLijst(int kolom);
    int ToonAantallen();
    void KolomKlik(int kolom);
    void AllesVinken(bool aan);
    void sbOpenClick();
    void sbVerwijderenClick();
    void sbPrintClick();
    // Ctrl+F: the search over the list's text columns; Ctrl+E: the list as a worksheet (as a database list).
    void Zoeken();
    void ExcelExport();
    // Whether a printer is there to print on; without one "Afdrukken" shows the screen preview, which
    // prints and saves as PDF. Tests replace it.
    std::function<bool()> PrinterAanwezig;
    // Runs the search dialog; tests replace it.
    std::function<void(QDialog&)> ToonZoeken;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;
    void reject() override;

private:
    void ItemGewijzigd(QTreeWidgetItem* item);
    void ZetBedieningAan(bool aan);

    std::vector<TConvDBInfo> rijen_;
    bool wordtGesloten_ = false;
    bool gelezen_ = false;
    int herstelID_ = 0;
};

} // namespace halvorin
