#pragma once

// "Zoeken": finds a page of the return by words. Every word typed must occur, in any order and case, in a
// table-of-contents entry's caption, display title or keywords; the matching entries are listed in
// table-of-contents order. Results are shown by a 100 ms timer, which takes only the newest queued list, so
// fast typing shows only the last result. The keyword index is added to the table of contents at start-up.

#include "forms/dialog_forms.h"

#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace halvorin {

class THlvHoofdForm;
class TXqHoofdForm;
struct TTocRec;

// What the frame keeps between searches: the table of contents to search, the entry chosen (none at the start
// of every search), the last search text and the last selected list position.
struct TZoekStatus {
    std::vector<TTocRec*> Toc;
    TTocRec* Gekozen = nullptr;
    std::string LaatsteTekst;
    int LaatstePositie = -1;
};

// The lines and entries of a search (unchanged and false for a blank text).
bool Zoek(const std::vector<TTocRec*>& toc, const std::string& tekst, std::vector<std::string>& regels,
          std::vector<TTocRec*>& treffers);

class TdlgZoeken : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TdlgZoeken(QWidget* eigenaar = nullptr);
    ~TdlgZoeken() override;

    void Initialiseer(void* parameter) override;
    void SetHelpContext() override;
    void UpdateVerzoek() override {}

    // Stores the selected result as the chosen entry and closes with OK; nothing without a selection.
    void OKClick();
    // Whether the results of typed text still wait for the timer that shows them.
    bool ResultatenWachten() const { return !wachtrij_.empty(); }

    QLineEdit* SearchKey1 = nullptr;
    QListWidget* HlvListBox1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    bool event(QEvent* gebeurtenis) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;

private:
    struct TResultaat {
        std::vector<std::string> Regels;
        std::vector<TTocRec*> Treffers;
    };
    void SearchKey1Change();
    void Timer1Timer();

    TZoekStatus* status_ = nullptr;
    std::vector<TResultaat> wachtrij_;
    std::vector<TTocRec*> getoond_;
};

// The frame's search (F3): the dialog over the main window's table of contents, then the chosen page.
void ZoekScherm(THlvHoofdForm& hoofd);
// Adds the keyword index to the main form's table of contents.
void VulTrefwoorden(TXqHoofdForm& hoofd);

} // namespace halvorin
