#pragma once

// The note a user attaches to a page of the return ("Aantekening"): a text, a title, and a status that turns
// it into the user's own warning with a date to solve it by. Stored in the office database through the note
// store; the current page's notes marker and the warnings list follow it.

#include "forms/dialog_forms.h"

#include <cstdint>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace halvorin {

class THlvMemo;
class THlvRadioGroup;
class THuisControl;

// The note handed to the note dialog, and edited by it.
struct TNoteRec {
    std::string Titel;          // at most 255 characters; the window caption
    std::string Tekst;
    int Severity = 0;           // 0 none, 6 not ready, 7 remark, 8 warning, 9 showstopper
    std::string Deadline;       // "ddmmyyyy", empty for none
    double DatumInvoer = 0;     // 0 = none
    double DatumMutatie = 0;
    bool ToonMarkering = true;  // the "Eigen markering" group
    bool ToonTitel = true;      // the title row and the dates (and the deadline while a status is chosen)
};

// The one-cell column grid of the note dialog's title and deadline: a cell of a value kind and a length.
THuisControl* MaakEenCelGrid(QWidget* ouder, TvalType soort, int lengte);

class TfrmNotitie : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TfrmNotitie(QWidget* eigenaar = nullptr);

    void Initialiseer(void* parameter) override;
    void InitVarList() override;
    bool CloseQuery() override;

    THlvMemo* Memo1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    THlvRadioGroup* rgStatus = nullptr;
    QToolButton* sbTeBeoordelen = nullptr;
    QToolButton* sbKomtOvereen = nullptr;
    QToolButton* sbWijktAf = nullptr;
    QToolButton* sbInBezwaar = nullptr;
    QToolButton* sbFout = nullptr;
    THuisControl* kgTitel = nullptr;
    THuisControl* kgDeadLine = nullptr;
    QLabel* LDatumInvoer = nullptr;
    QLabel* LDatumMutatie = nullptr;
    QPushButton* bbOk = nullptr;

    int StatusItem() const { return statusItem_; }
    // The memo's limit: the longest storable text, or the stored note's length when that is longer.
    int MaxLengte() const { return maxLengte_; }

protected:
    void closeEvent(QCloseEvent* gebeurtenis) override;

private:
    void KiesStatus(int item);
    void ToonRegels();
    void BewaarNaarRecord();

    TNoteRec* rec_ = nullptr;
    std::string tekst_;
    std::string titel_;
    std::string deadline_;
    std::int32_t statusItem_ = 0;
    int maxLengte_ = 255;
    QWidget* titelRij_ = nullptr;
    QWidget* deadlineRij_ = nullptr;
    QWidget* datumRij_ = nullptr;
};

// A note's text as lines (CR LF, CR or LF end a line); an empty text has no lines.
std::vector<std::string> RegelsVan(const std::string& tekst);

// Shows, edits and stores the note of a page (document id 0 in the file-based edition).
void ToonNotitie(std::int32_t aangifteId, const std::string& subForm, const std::string& pagina,
                 std::int32_t contextNr);

} // namespace halvorin
