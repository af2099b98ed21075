#pragma once

// "Bewerken tekst": the dialog in which the user writes the own text (up to 20 lines of 70 characters, Dutch
// or English) that belongs to a question of a page. One instance lives beside the main window; a page assigns
// it the question's label and the text row and starts it. Hiding it stores the text and asks for an update.

#include "forms/dialog_forms.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;

namespace halvorin {

class THlvEtiket;
class THlvMemo;
class THlvPanel;
class THlvRadioGroup;
class TRegelBewaker;

class TBijlageSpDlg : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TBijlageSpDlg(QWidget* eigenaar = nullptr);
    ~TBijlageSpDlg() override;

    // Sets the dialog up for row 1..200 of the texts; maxRegels 0 or less means 20; toetsModus 1: Shift+F4
    // switches the language, 2: PgUp and PgDn leave for the previous or next text of the calling page.
    bool Assign(QWidget* label, int rij, int maxRegels, QWidget* aanroeper, int toetsModus);
    void SaveText();

    bool Assigned = false;
    int Row = 1;
    int Language = 0;
    int MaxLines = 20;
    int KeyMode = 0;
    QWidget* Caller = nullptr;

    void InitVarList() override;

    THlvMemo* HlvMemo1 = nullptr;
    THlvPanel* pHeader = nullptr;
    THlvRadioGroup* rbTaal = nullptr;
    QLabel* Label1 = nullptr;
    THlvEtiket* HlvEtiket1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void MemoGewijzigd();
    void TaalGewijzigd();
    int Limiet() const { return MaxLines > 0 ? MaxLines : 20; }
    std::unique_ptr<TRegelBewaker> bewaker_;
};

// Installs the own-text dialog as the one that the pages' explanation buttons open: instantie gives the
// main window's instance, toon starts it through the main window (false when it could not start).
void InstalleerEigenTekstDialoog(std::function<TBijlageSpDlg*()> instantie, std::function<bool(TBijlageSpDlg*)> toon);

} // namespace halvorin
